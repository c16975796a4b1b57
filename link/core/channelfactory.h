// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include "link/core/bytechannel.h"

#include <functional>
#include <memory>

namespace devicelink {

// Makes port objects. Every command and window that talks to the device makes its own, so that
// one that fails to open never touches a port another one holds; two open on one device path
// are refused as busy (the serial implementation keeps the paths held in this process).
class ChannelFactory
{
public:
    virtual ~ChannelFactory() = default;
    virtual std::unique_ptr<ByteChannel> createChannel() = 0;
};

// A factory from a function (tests, tools).
class FunctionChannelFactory final : public ChannelFactory
{
public:
    using Function = std::function<std::unique_ptr<ByteChannel>()>;
    explicit FunctionChannelFactory(Function function) : m_function(std::move(function)) { }
    std::unique_ptr<ByteChannel> createChannel() override { return m_function(); }

private:
    Function m_function;
};

} // namespace devicelink
