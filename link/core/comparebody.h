// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#pragma once

#include <QByteArrayView>

namespace compiler {
class ProgramImage;
}

namespace devicelink {

// Compare's verdict: the program read from the device (its frame from the DLE STX on) holds the
// image's code bytes at the same indexes. The header, the checksum, the closing bytes and
// anything after them play no part; a reply too short to hold the whole body does not match.
bool sameProgramBody(const compiler::ProgramImage &image, QByteArrayView received);

} // namespace devicelink
