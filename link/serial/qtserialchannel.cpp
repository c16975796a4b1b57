// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/serial/qtserialchannel.h"

#include "link/core/portmap.h"

#include <cerrno>
#include <cstring>
#include <sys/ioctl.h>
#include <unistd.h>

#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QSet>

namespace devicelink {

namespace {

// The devices held open by channels of this process, by canonical path.
QMutex &heldMutex()
{
    static QMutex mutex;
    return mutex;
}

QSet<QString> &heldPaths()
{
    static QSet<QString> paths;
    return paths;
}

QString systemDescription(int errnoValue)
{
    return QString::fromLocal8Bit(std::strerror(errnoValue));
}

} // namespace

ChannelError classifyOpenFailure(QSerialPort::SerialPortError error, int accessErrno)
{
    if (accessErrno == ENOENT || accessErrno == ENOTDIR
        || error == QSerialPort::DeviceNotFoundError)
        return ChannelError::NotFound;
    if (accessErrno != 0)
        return accessErrno == EACCES || accessErrno == EPERM
            ? ChannelError::NoPermission // not in the dialout group …: not busy
            : ChannelError::Other;
    if (error == QSerialPort::PermissionError)
        return ChannelError::Busy; // the lock file or an exclusive open by another holder
    return ChannelError::Other;
}

QtSerialChannel::QtSerialChannel(QObject *parent) : ByteChannel(parent)
{
    connect(&m_port, &QSerialPort::readyRead, this, &QtSerialChannel::readWaiting);
    connect(&m_port, &QSerialPort::errorOccurred, this, &QtSerialChannel::portError);
}

QtSerialChannel::~QtSerialChannel()
{
    close();
}

bool QtSerialChannel::isHeld(const QString &devicePath)
{
    const QString path = canonicalDevicePath(devicePath);
    const QMutexLocker lock(&heldMutex());
    return heldPaths().contains(path);
}

ChannelError QtSerialChannel::fail(ChannelError error, const QString &path,
                                   const QString &description)
{
    m_errorString = path.isEmpty() ? description : QStringLiteral("%1: %2").arg(path, description);
    return error;
}

ChannelError QtSerialChannel::open(const PortSpec &spec)
{
    const QString &path = spec.devicePath;
    if (m_port.isOpen())
        return fail(ChannelError::Busy, path, systemDescription(EBUSY));
    if (path.isEmpty())
        return fail(ChannelError::NotFound, QString(), QStringLiteral("No such port"));
    const QString canonical = canonicalDevicePath(path);
    const QByteArray native = QFile::encodeName(canonical);
    if (::access(native.constData(), F_OK) != 0) {
        const int e = errno;
        return fail(classifyOpenFailure(QSerialPort::NoError, e), path, systemDescription(e));
    }
    {
        const QMutexLocker lock(&heldMutex());
        if (heldPaths().contains(canonical))
            return fail(ChannelError::Busy, path,
                        systemDescription(EBUSY)
                            + QStringLiteral(" (held by another window of this program)"));
    }
    // asked first: a device the user may not open must not pass for a busy one
    if (::access(native.constData(), R_OK | W_OK) != 0) {
        const int e = errno;
        return fail(classifyOpenFailure(QSerialPort::PermissionError, e), path,
                    systemDescription(e));
    }

    m_port.setPortName(canonical);
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (!m_port.open(QIODevice::ReadWrite)) {
        const ChannelError error = classifyOpenFailure(m_port.error(), 0);
        const QString description = m_port.errorString();
        m_port.clearError();
        return fail(error, path, description);
    }
    // a freshly opened port starts with an empty receive buffer
    m_port.clear(QSerialPort::Input);
    m_port.readAll();
    m_heldPath = canonical;
    {
        const QMutexLocker lock(&heldMutex());
        heldPaths().insert(canonical);
    }
    m_errorString.clear();
    return ChannelError::None;
}

void QtSerialChannel::close()
{
    if (m_port.isOpen() && !m_closing) {
        // a failure the port reports while it closes is part of the closing
        m_closing = true;
        m_port.flush();
        m_port.close();
        m_closing = false;
    }
    m_heldTold = false;
    if (!m_heldPath.isEmpty()) {
        const QMutexLocker lock(&heldMutex());
        heldPaths().remove(m_heldPath);
        m_heldPath.clear();
    }
}

bool QtSerialChannel::write(const QByteArray &bytes)
{
    if (!m_port.isOpen()) {
        m_errorString = QStringLiteral("The port is not open");
        return false;
    }
    // straight to the system when nothing of the port's own waits before it: the port would
    // only hold the bytes, write them at the flush and watch the line for room once more
    qsizetype done = 0;
    if (m_port.bytesToWrite() == 0) {
        const int fd = m_port.handle();
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
            if (n > 0) {
                done += n;
                continue;
            }
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && errno != EAGAIN) {
                // the device has gone: the port closes as when it notices that itself
                lose(systemDescription(errno));
                return false;
            }
            break; // the system takes no more now: the port writes the rest when it can
        }
        if (done == bytes.size())
            return true;
    }
    const QByteArray rest = bytes.mid(done);
    if (m_port.write(rest) != rest.size()) {
        m_errorString = QStringLiteral("%1: %2").arg(m_heldPath, m_port.errorString());
        return false;
    }
    // hand the bytes to the system now rather than at the next pass of the event loop; the
    // device may turn out gone right there (the port has closed and told so then)
    m_port.flush();
    return m_port.isOpen();
}

void QtSerialChannel::readWaiting()
{
    if (m_polled)
        return; // left with the port until collected
    const QByteArray bytes = m_port.readAll();
    if (!bytes.isEmpty())
        Q_EMIT bytesReceived(bytes);
}

// Polled, the port keeps one byte: the first byte of a reply fills its buffer, and it then
// stops watching the system's input, so the reply's other bytes wake nobody until
// collectReceived() reads them. That byte is told but left in the buffer (emptied, the buffer
// would set the port watching again): from then on every reply stays with the system until
// collected and wakes nobody at all, and a device gone is seen at the next write. Not polled,
// the buffer has no bound and every arrival is told.
void QtSerialChannel::setPolledReception(bool polled)
{
    m_polled = polled;
    if (!polled && m_heldTold) {
        m_port.read(1); // told already
        m_heldTold = false;
    }
    m_port.setReadBufferSize(polled ? 1 : 0);
}

void QtSerialChannel::collectReceived()
{
    if (!m_port.isOpen())
        return;
    // what the port has taken from the system already, then what still waits there; exactly
    // the count the system gives, so the read never waits for more
    QByteArray bytes;
    const qint64 held = m_heldTold ? 0 : m_port.bytesAvailable();
    if (held > 0 && m_polled) {
        bytes = m_port.peek(held);
        m_heldTold = true;
    } else if (held > 0) {
        bytes = m_port.read(held);
    }
    const int fd = m_port.handle();
    int waiting = 0;
    if (::ioctl(fd, FIONREAD, &waiting) == 0 && waiting > 0) {
        const qsizetype had = bytes.size();
        bytes.resize(had + waiting);
        qsizetype got = 0;
        while (got < waiting) {
            const ssize_t n = ::read(fd, bytes.data() + had + got, size_t(waiting - got));
            if (n > 0)
                got += n;
            else if (n < 0 && errno == EINTR)
                continue;
            else
                break; // a failure: the next write reports it
        }
        bytes.truncate(had + got);
    }
    if (!bytes.isEmpty())
        Q_EMIT bytesReceived(bytes);
}

void QtSerialChannel::portError(QSerialPort::SerialPortError error)
{
    if (error != QSerialPort::ReadError && error != QSerialPort::WriteError
        && error != QSerialPort::ResourceError)
        return;
    lose(m_port.errorString());
}

void QtSerialChannel::lose(const QString &description)
{
    if (!m_port.isOpen() || m_closing)
        return;
    // the device has gone: deliver what came, then close at once (left open, the error
    // would come again and again). Whatever else fails meanwhile is this failure still.
    const QPointer<QtSerialChannel> self(this);
    m_closing = true;
    collectReceived();
    if (!self)
        return;
    m_closing = false;
    m_errorString = QStringLiteral("%1: %2").arg(m_heldPath, description);
    close();
    Q_EMIT errorOccurred(ChannelError::Other);
}

std::unique_ptr<ByteChannel> makeSerialChannel()
{
    return std::make_unique<QtSerialChannel>();
}

} // namespace devicelink
