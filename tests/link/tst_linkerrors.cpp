// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/linkerrors.h"
#include "link/serial/qtserialchannel.h"

#include <cerrno>

#include <QTest>

using namespace devicelink;

Q_DECLARE_METATYPE(devicelink::ChannelError)
Q_DECLARE_METATYPE(QSerialPort::SerialPortError)

class tst_LinkErrors : public QObject
{
    Q_OBJECT
private slots:
    void openFailureMessages_data();
    void openFailureMessages();
    void transferMessageCaptions();
    void classifyOpenFailure_data();
    void classifyOpenFailure();
    void permissionCureNamesTheGroup();
};

void tst_LinkErrors::openFailureMessages_data()
{
    QTest::addColumn<ChannelError>("error");
    QTest::addColumn<QString>("text");
    QTest::newRow("busy") << ChannelError::Busy << QStringLiteral("Com port is busy !, 8005");
    QTest::newRow("no such port") << ChannelError::NotFound
                                  << QStringLiteral("Invalid com port!, 8002");
    QTest::newRow("not permitted")
        << ChannelError::NoPermission << QStringLiteral("Unable to open com port!, 8012");
    QTest::newRow("anything else")
        << ChannelError::Other << QStringLiteral("Unable to open com port!, 8012");
}

void tst_LinkErrors::openFailureMessages()
{
    QFETCH(ChannelError, error);
    QFETCH(QString, text);
    const common::Message m = openFailureMessage(error);
    QCOMPARE(m.text, text);
    QCOMPARE(m.icon, common::Icon::Critical);
    QCOMPARE(m.caption, QStringLiteral("QZ300")); // the application title
}

void tst_LinkErrors::transferMessageCaptions()
{
    using common::MessageId;
    // the transfer commands' boxes carry the executable's name, but "No program loaded"
    for (MessageId id :
         {MessageId::ProgramNotCompiled, MessageId::UnableToOpenComPort, MessageId::UnableToConnect,
          MessageId::GetUnableToConnect, MessageId::CompareUnableToOpenComPort,
          MessageId::CompareUnableToConnect, MessageId::BadProgram, MessageId::VerifyOk})
        QVERIFY2(common::message(id).caption.isEmpty(), qPrintable(common::message(id).text));
    QCOMPARE(common::message(MessageId::NoProgramLoaded).caption, QStringLiteral("QZ300"));
}

void tst_LinkErrors::classifyOpenFailure_data()
{
    QTest::addColumn<QSerialPort::SerialPortError>("error");
    QTest::addColumn<int>("accessErrno");
    QTest::addColumn<ChannelError>("expected");
    // a held port and a device the user may not open are both PermissionError: only the
    // first is busy, told apart by access() asked beforehand
    QTest::newRow("held (lock file)") << QSerialPort::PermissionError << 0 << ChannelError::Busy;
    QTest::newRow("not permitted")
        << QSerialPort::PermissionError << EACCES << ChannelError::NoPermission;
    QTest::newRow("not permitted (EPERM)")
        << QSerialPort::PermissionError << EPERM << ChannelError::NoPermission;
    QTest::newRow("not readable for another reason")
        << QSerialPort::PermissionError << EIO << ChannelError::Other;
    QTest::newRow("no such device")
        << QSerialPort::DeviceNotFoundError << 0 << ChannelError::NotFound;
    QTest::newRow("missing path") << QSerialPort::NoError << ENOENT << ChannelError::NotFound;
    QTest::newRow("open error") << QSerialPort::OpenError << 0 << ChannelError::Other;
    QTest::newRow("unsupported") << QSerialPort::UnsupportedOperationError << 0
                                 << ChannelError::Other;
}

void tst_LinkErrors::classifyOpenFailure()
{
    QFETCH(QSerialPort::SerialPortError, error);
    QFETCH(int, accessErrno);
    QFETCH(ChannelError, expected);
    QCOMPARE(devicelink::classifyOpenFailure(error, accessErrno), expected);
}

void tst_LinkErrors::permissionCureNamesTheGroup()
{
    QCOMPARE(permissionCure(),
             QStringLiteral("permission denied: not in the dialout group \u2014 sudo usermod -aG "
                            "dialout $USER, then log in again"));
    QVERIFY(permissionCure(QStringLiteral("uucp")).contains(u"usermod -aG uucp $USER"));
    // the console and the terminals: no advice to join root or tty
    for (const QString &group : {QStringLiteral("root"), QStringLiteral("tty")}) {
        QVERIFY(!permissionCure(group).contains(u"usermod"));
        QVERIFY(permissionCure(group).contains(QStringLiteral("only the %1 group").arg(group)));
    }
}

QTEST_GUILESS_MAIN(tst_LinkErrors)
#include "tst_linkerrors.moc"
