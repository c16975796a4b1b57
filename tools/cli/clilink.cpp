// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "tools/cli/clilink.h"

#include "debug/core/protocoltrace.h"
#include "link/core/portmap.h"
#include "link/core/tapchannel.h"
#include "link/serial/qtserialchannel.h"
#include "tools/cli/clichannel.h"
#include "tools/cli/clicontext.h"
#include "tools/cli/commandline.h"

#include <QFileInfo>
#include <QJsonArray>

namespace cli {

QString PortTarget::tag() const
{
    if (devicelink::PortMap::comPortNumber(name))
        return name.toUpper();
    QString path = name;
    if (path.startsWith(QStringLiteral("/dev/")))
        path = path.mid(5);
    else
        path = QFileInfo(path).fileName();
    path.replace(u'/', u'-');
    return path.isEmpty() ? QStringLiteral("port") : path;
}

std::optional<std::vector<PortTarget>> portTargets(CliContext &context, const Arguments &args,
                                                   bool several)
{
    QStringList names = args.values.value(QStringLiteral("port"));
    if (names.isEmpty())
        names << QStringLiteral("COM1");
    if (!several && names.size() > 1) {
        context.usageError(QStringLiteral("this command takes one --port"));
        return std::nullopt;
    }
    const auto loaded = devicelink::PortMap::load(context.folder());
    bool named = false;
    std::vector<PortTarget> targets;
    for (const QString &name : std::as_const(names)) {
        named = named || devicelink::PortMap::comPortNumber(name) != 0;
        targets.push_back({name, loaded.ports.resolve(name)});
    }
    if (named) {
        for (const QString &problem : loaded.problems)
            context.errLine(QStringLiteral("qz300c: warning: ") + problem);
    }
    for (std::size_t i = 0; i < targets.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (devicelink::canonicalDevicePath(targets[i].device)
                == devicelink::canonicalDevicePath(targets[j].device)) {
                context.usageError(QStringLiteral("%1 and %2 are the same device (%3)")
                                       .arg(targets[j].name, targets[i].name, targets[i].device));
                return std::nullopt;
            }
        }
    }
    return targets;
}

bool TraceFile::open(CliContext &context, const QString &path)
{
    m_file.setFileName(path);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        context.errLine(
            QStringLiteral("qz300c: cannot write %1: %2").arg(path, m_file.errorString()));
        return false;
    }
    m_clock.start();
    return true;
}

void TraceFile::write(const QStringList &lines)
{
    if (!m_file.isOpen())
        return;
    for (const QString &line : lines) {
        if (!line.isEmpty())
            m_file.write(line.toUtf8() + '\n');
    }
    m_file.flush();
}

QJsonObject PortRecord::toJson() const
{
    QJsonObject o;
    o.insert(QStringLiteral("port"), target.name);
    o.insert(QStringLiteral("device"), target.device);
    o.insert(QStringLiteral("messages"), QJsonArray::fromStringList(messages));
    o.insert(QStringLiteral("statusTexts"), QJsonArray::fromStringList(statusTexts));
    o.insert(QStringLiteral("sent"), QString::fromLatin1(sent.toHex(' ')));
    o.insert(QStringLiteral("received"), QString::fromLatin1(received.toHex(' ')));
    o.insert(QStringLiteral("bytesCut"), bytesCut);
    o.insert(QStringLiteral("seconds"), seconds);
    return o;
}

PortLink::PortLink(CliContext &context, PortTarget target, TraceFile *trace, bool prefixLines)
    : m_context(context), m_trace(trace && trace->isOpen() ? trace : nullptr),
      m_protocol(std::make_unique<debug::ProtocolTrace>(prefixLines ? target.name : QString())),
      m_prefix(prefixLines)
{
    m_record.target = std::move(target);
    m_record.clock.start();
}

PortLink::~PortLink() = default;

void PortLink::errLines(const QString &text)
{
    for (const QString &line : text.split(u'\n'))
        m_context.errLine(m_prefix ? m_record.target.name + QStringLiteral(": ") + line : line);
}

void PortLink::showMessage(const common::Message &message)
{
    m_record.messages << message.text;
    errLines(message.text);
    if (m_trace)
        m_trace->write(
            m_protocol->note(m_trace->elapsed(), QStringLiteral("message: ") + message.text));
}

void PortLink::setStatusText(const QString &text)
{
    if (text.isEmpty())
        return;
    m_record.statusTexts << text;
    errLines(text);
}

std::unique_ptr<devicelink::ByteChannel>
PortLink::tapped(std::unique_ptr<devicelink::ByteChannel> inner)
{
    using Event = devicelink::TapChannel::Event;
    return std::make_unique<devicelink::TapChannel>(
        std::move(inner), [this](Event event, const QByteArray &bytes) {
            const auto keep = [this](QByteArray &into, const QByteArray &more) {
                if (into.size() + more.size() > kRecordedBytes) {
                    m_record.bytesCut = true;
                    return;
                }
                into += more;
            };
            if (event == Event::Sent)
                keep(m_record.sent, bytes);
            else if (event == Event::Received)
                keep(m_record.received, bytes);
            if (!m_trace)
                return;
            const qint64 ms = m_trace->elapsed();
            switch (event) {
            case Event::Opened:
                m_trace->write(m_protocol->opened(ms, QString::fromUtf8(bytes)));
                break;
            case Event::Sent:
                m_trace->write(m_protocol->sent(ms, bytes));
                break;
            case Event::Received:
                m_trace->write(m_protocol->received(ms, bytes));
                break;
            case Event::Failed:
                m_trace->write(m_protocol->failed(ms, QString::fromUtf8(bytes)));
                break;
            case Event::Closed:
                m_trace->write(m_protocol->closed(ms));
                break;
            }
        });
}

devicelink::ChannelMaker PortLink::channelMaker()
{
    return [this] { return tapped(devicelink::makeSerialChannel()); };
}

std::unique_ptr<devicelink::ByteChannel> PortLink::openChannel()
{
    std::unique_ptr<devicelink::ByteChannel> inner
        = openCliChannel(m_context, m_record.target.device, *this, *this);
    if (!inner)
        return nullptr;
    if (m_trace)
        m_trace->write(m_protocol->opened(m_trace->elapsed(), m_record.target.device));
    return tapped(std::move(inner));
}

} // namespace cli
