// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transfercommands.h"

#include "common/prompts.h"
#include "common/statussink.h"
#include "link/core/bytechannel.h"
#include "link/core/comparebody.h"
#include "link/core/comport.h"
#include "link/core/transfercontroller.h"

#include <algorithm>

#include <QPointer>
#include <QTimer>

namespace devicelink {

using common::MessageId;

// One run of a command: port closed → open → exchange → closed, as a chain of steps driven by
// the exchange's end and the pause timer. Every message box may process events (a modal box
// does), and anything may happen meanwhile, this job's end included: after each one the job
// checks that it still goes on.
class TransferJob final : public QObject
{
public:
    TransferJob(const JobOwner &owner, TransferCommand command, compiler::ProgramImage image,
                QString devicePath)
        : m_owner(owner), m_command(command), m_image(image), m_devicePath(std::move(devicePath))
    {
        m_pause.setSingleShot(true);
        m_pause.setTimerType(Qt::PreciseTimer);
        connect(&m_pause, &QTimer::timeout, this, &TransferJob::startCompare);
    }

    ~TransferJob() override
    {
        // the controller goes before the channel it works on
        m_controller.reset();
        if (m_channel)
            m_channel->close();
    }

    void cancel()
    {
        if (m_ended)
            return;
        if (m_controller && m_controller->isRunning()) {
            m_controller->cancel(); // ends through exchangeEnded()
            return;
        }
        m_pause.stop();
        end(CommandOutcome::Cancelled);
    }

    TransferCommand command() const { return m_command; }

    // Put (mnuPrgUpload_Click)
    void startPut()
    {
        if (!imageCompiled(MessageId::ProgramNotCompiled)
            || !openPort(MessageId::UnableToOpenComPort))
            return;
        exchangeStarts(&TransferJob::programSent);
        m_controller->start(TransferSession::sendPrg(m_image.frameBytes()));
    }

    // Compare (mnuPrgVerify_Click), also the end of a Put
    void startCompare()
    {
        if (!imageCompiled(MessageId::NoProgramLoaded)
            || !openPort(MessageId::CompareUnableToOpenComPort))
            return;
        exchangeStarts(&TransferJob::programReadForCompare);
        m_controller->start(TransferSession::readPrg());
    }

    // Get (mnuPrgDownload_Click): needs no compiled program
    void startGet()
    {
        if (!openPort(MessageId::UnableToOpenComPort))
            return;
        exchangeStarts(&TransferJob::programReadForGet);
        m_controller->start(TransferSession::readPrg());
    }

private:
    using Handler = void (TransferJob::*)(const TransferResult &);

    void programSent(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            finish(MessageId::UnableToConnect, CommandOutcome::NoAnswer);
            return;
        }
        closePort();
        // the device stores the program; its Compare comes half a second later
        m_pause.start(transfer::kVerifyPause);
    }

    void programReadForCompare(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            closePort();
            finish(MessageId::CompareUnableToConnect, CommandOutcome::NoAnswer);
            return;
        }
        m_owner.programRead(result.received);
        closePort();
        const bool same = sameProgramBody(m_image, result.received);
        if (same)
            finish(MessageId::VerifyOk, CommandOutcome::Ok);
        else
            finish(MessageId::BadProgram, CommandOutcome::BadProgram);
    }

    void programReadForGet(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            finish(MessageId::GetUnableToConnect, CommandOutcome::NoAnswer);
            return;
        }
        m_owner.programRead(result.received);
        const QPointer<TransferJob> self(this);
        m_owner.programReceived(result.received); // while the port is still open
        if (self && !m_ended)
            end(CommandOutcome::Ok);
    }

    // True when the image taken is a compiled program; otherwise shows the command's box for
    // that and ends the job.
    bool imageCompiled(MessageId notCompiled)
    {
        if (m_image.isCompiled())
            return true;
        finish(notCompiled, CommandOutcome::NotCompiled);
        return false;
    }

    // Opens this job's own port object; a failure shows the port's message and then the
    // command's own, and ends the job, which has no port to close.
    bool openPort(MessageId failure)
    {
        if (!m_channel) {
            m_channel = m_owner.makeChannel();
            m_controller = std::make_unique<TransferController>(*m_channel);
            m_controller->setLogPath(m_owner.logPath);
            connect(m_controller.get(), &TransferController::finished, this,
                    &TransferJob::exchangeEnded);
        }
        const QPointer<TransferJob> self(this);
        const bool opened = OpenComPort(*m_channel, m_devicePath, m_owner.prompts, m_owner.status);
        if (!self || m_ended)
            return false;
        if (opened)
            return true;
        finish(failure, CommandOutcome::PortNotOpened);
        return false;
    }

    void closePort()
    {
        if (m_channel)
            m_channel->close(); // only this job's own port: closing a closed one does nothing
    }

    // The exchange about to start ends in the handler.
    void exchangeStarts(Handler handler)
    {
        m_handler = handler;
        m_exchangeRunning = true;
        m_owner.exchangeRunning(true);
    }

    void exchangeStopped()
    {
        if (m_exchangeRunning) {
            m_exchangeRunning = false;
            m_owner.exchangeRunning(false);
        }
    }

    void exchangeEnded(const TransferResult &result)
    {
        exchangeStopped();
        if (result.outcome == TransferOutcome::Cancelled) {
            end(CommandOutcome::Cancelled);
            return;
        }
        // not from inside the controller's own signal: a handler shows boxes and may end the job
        QTimer::singleShot(0, this, [this, result] {
            if (!m_ended)
                (this->*m_handler)(result);
        });
    }

    // A run-time error (the log, the port) goes to the status bar before the command's message.
    void reportFailure(const TransferResult &result)
    {
        if (result.outcome == TransferOutcome::Failed)
            m_owner.status.setStatusText(result.errorDescription);
    }

    // Shows a box; false when the job has ended meanwhile (it may even be gone).
    bool show(MessageId id)
    {
        const QPointer<TransferJob> self(this);
        m_owner.prompts.showMessage(common::message(id));
        return self && !m_ended;
    }

    // Shows the command's last box, then ends it (unless it has ended meanwhile).
    void finish(MessageId id, CommandOutcome outcome)
    {
        if (show(id))
            end(outcome);
    }

    void end(CommandOutcome outcome)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_pause.stop();
        closePort();
        exchangeStopped();
        m_owner.ended(this, outcome);
    }

    const JobOwner &m_owner;
    const TransferCommand m_command;
    const compiler::ProgramImage m_image; // the copy taken when the command started
    const QString m_devicePath;
    std::unique_ptr<ByteChannel> m_channel;
    std::unique_ptr<TransferController> m_controller;
    QTimer m_pause; // the half second between a Put and its Compare
    Handler m_handler = nullptr;
    bool m_exchangeRunning = false;
    bool m_ended = false;
};

TransferCommands::TransferCommands(ChannelMaker makeChannel, common::Prompts &prompts,
                                   common::StatusSink &status, QObject *parent)
    : QObject(parent), m_owner {
                           std::move(makeChannel),
                           prompts,
                           status,
                           {},
                           [this](bool running) { setExchangeRunning(running); },
                           [this](const QByteArray &received) { m_receivedImage = received; },
                           [this](const QByteArray &received) { Q_EMIT programReceived(received); },
                           [this](TransferJob *job, CommandOutcome outcome) {
                               jobEnded(job, outcome);
                           }}
{
}

TransferCommands::~TransferCommands()
{
    // quietly: nobody listens any more
    blockSignals(true);
    cancelAll();
    for (TransferJob *job : std::as_const(m_jobs))
        delete job;
    m_jobs.clear();
}

void TransferCommands::setSource(std::function<const compiler::ProgramImage &()> image,
                                 std::function<int()> comPort)
{
    m_image = std::move(image);
    m_comPort = std::move(comPort);
}

void TransferCommands::put()
{
    adopt(TransferCommand::Put, m_image(), m_comPort()).startPut();
}

void TransferCommands::get()
{
    adopt(TransferCommand::Get, {}, m_comPort()).startGet();
}

void TransferCommands::compare()
{
    adopt(TransferCommand::Compare, m_image(), m_comPort()).startCompare();
}

void TransferCommands::put(const compiler::ProgramImage &image, int comPort)
{
    adopt(TransferCommand::Put, image, comPort).startPut();
}

void TransferCommands::get(int comPort)
{
    adopt(TransferCommand::Get, {}, comPort).startGet();
}

void TransferCommands::compare(const compiler::ProgramImage &image, int comPort)
{
    adopt(TransferCommand::Compare, image, comPort).startCompare();
}

void TransferCommands::cancelAll()
{
    // a copy: each job leaves the list as it ends
    const std::vector<TransferJob *> jobs = m_jobs;
    for (TransferJob *job : jobs) {
        if (std::find(m_jobs.begin(), m_jobs.end(), job) != m_jobs.end())
            job->cancel();
    }
}

TransferJob &TransferCommands::adopt(TransferCommand command, const compiler::ProgramImage &image,
                                     int comPort)
{
    auto *job = new TransferJob(m_owner, command, image, m_ports.devicePath(comPort));
    job->setParent(this);
    m_jobs.push_back(job);
    return *job;
}

void TransferCommands::jobEnded(TransferJob *job, CommandOutcome outcome)
{
    const auto it = std::find(m_jobs.begin(), m_jobs.end(), job);
    if (it == m_jobs.end())
        return;
    m_jobs.erase(it);
    const TransferCommand command = job->command();
    job->deleteLater();
    Q_EMIT finished(command, outcome);
}

void TransferCommands::setExchangeRunning(bool running)
{
    const int before = m_busy;
    m_busy = std::max(0, m_busy + (running ? 1 : -1));
    if ((before == 0) != (m_busy == 0))
        Q_EMIT busyChanged(m_busy > 0);
}

} // namespace devicelink
