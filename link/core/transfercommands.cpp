// SPDX-License-Identifier: MIT
// SPDX-FileCopyrightText: 2026 QZ300 tool developers
#include "link/core/transfercommands.h"

#include "common/prompts.h"
#include "common/statussink.h"
#include "link/core/bytechannel.h"
#include "link/core/channelfactory.h"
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
    TransferJob(TransferCommands &owner, TransferCommand command, compiler::ProgramImage image,
                int comPort)
        : m_owner(owner), m_command(command), m_image(image), m_comPort(comPort)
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

    void run()
    {
        switch (m_command) {
        case TransferCommand::Put:
            startPut();
            break;
        case TransferCommand::Get:
            startGet();
            break;
        case TransferCommand::Compare:
            startCompare();
            break;
        }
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

private:
    using Handler = void (TransferJob::*)(const TransferResult &);

    // Put (mnuPrgUpload_Click)
    void startPut()
    {
        if (!m_image.isCompiled()) {
            if (show(MessageId::ProgramNotCompiled))
                end(CommandOutcome::NotCompiled);
            return;
        }
        if (!openPort(MessageId::UnableToOpenComPort))
            return;
        runExchange(TransferSession::sendPrg(m_image.frameBytes()), &TransferJob::programSent);
    }

    void programSent(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            if (show(MessageId::UnableToConnect))
                end(CommandOutcome::NoAnswer);
            return;
        }
        closePort();
        // the device stores the program; its Compare comes half a second later
        m_pause.start(transfer::kVerifyPause);
    }

    // Compare (mnuPrgVerify_Click), also the end of a Put
    void startCompare()
    {
        if (!m_image.isCompiled()) {
            if (show(MessageId::NoProgramLoaded))
                end(CommandOutcome::NotCompiled);
            return;
        }
        if (!openPort(MessageId::CompareUnableToOpenComPort))
            return;
        runExchange(TransferSession::readPrg(), &TransferJob::programReadForCompare);
    }

    void programReadForCompare(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            closePort();
            if (show(MessageId::CompareUnableToConnect))
                end(CommandOutcome::NoAnswer);
            return;
        }
        m_owner.m_receivedImage = result.received;
        closePort();
        // only the body is compared: not the header, the checksum or the closing bytes
        const QByteArray &device = result.received;
        const int length = m_image.codeLength();
        bool same = true;
        for (int i = compiler::kCodeStart; i < compiler::kCodeStart + length; ++i) {
            if (i >= device.size() || static_cast<std::uint8_t>(device.at(i)) != m_image.at(i)) {
                same = false;
                break;
            }
        }
        if (show(same ? MessageId::VerifyOk : MessageId::BadProgram))
            end(same ? CommandOutcome::Ok : CommandOutcome::BadProgram);
    }

    // Get (mnuPrgDownload_Click): needs no compiled program
    void startGet()
    {
        if (!openPort(MessageId::UnableToOpenComPort))
            return;
        runExchange(TransferSession::readPrg(), &TransferJob::programReadForGet);
    }

    void programReadForGet(const TransferResult &result)
    {
        if (result.outcome != TransferOutcome::Success) {
            reportFailure(result);
            if (show(MessageId::GetUnableToConnect))
                end(CommandOutcome::NoAnswer);
            return;
        }
        m_owner.m_receivedImage = result.received;
        const QPointer<TransferJob> self(this);
        Q_EMIT m_owner.programReceived(result.received); // while the port is still open
        if (self && !m_ended)
            end(CommandOutcome::Ok);
    }

    // Opens this job's own port object; a failure shows the port's message and then the
    // command's own, and ends the job, which has no port to close.
    bool openPort(MessageId failure)
    {
        if (!m_channel) {
            m_channel = m_owner.m_channels.createChannel();
            m_controller = std::make_unique<TransferController>(*m_channel);
            m_controller->setLogPath(m_owner.m_logPath);
            connect(m_controller.get(), &TransferController::finished, this,
                    &TransferJob::exchangeEnded);
        }
        const QPointer<TransferJob> self(this);
        const bool opened = OpenComPort(*m_channel, m_owner.m_ports.devicePath(m_comPort),
                                        m_owner.m_prompts, m_owner.m_status);
        if (!self || m_ended)
            return false;
        if (opened)
            return true;
        if (show(failure))
            end(CommandOutcome::PortNotOpened);
        return false;
    }

    void closePort()
    {
        if (m_channel)
            m_channel->close(); // only this job's own port: closing a closed one does nothing
    }

    void runExchange(TransferSession session, Handler handler)
    {
        m_handler = handler;
        m_exchangeRunning = true;
        m_owner.setExchangeRunning(true);
        m_controller->start(std::move(session));
    }

    void exchangeEnded(const TransferResult &result)
    {
        if (m_exchangeRunning) {
            m_exchangeRunning = false;
            m_owner.setExchangeRunning(false);
        }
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
            m_owner.m_status.setStatusText(result.errorDescription);
    }

    // Shows a box; false when the job has ended meanwhile (it may even be gone).
    bool show(MessageId id)
    {
        const QPointer<TransferJob> self(this);
        m_owner.m_prompts.showMessage(common::message(id));
        return self && !m_ended;
    }

    void end(CommandOutcome outcome)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_pause.stop();
        closePort();
        if (m_exchangeRunning) {
            m_exchangeRunning = false;
            m_owner.setExchangeRunning(false);
        }
        m_owner.jobFinished(this, outcome);
    }

    TransferCommands &m_owner;
    const TransferCommand m_command;
    const compiler::ProgramImage m_image; // the copy taken when the command started
    const int m_comPort;
    std::unique_ptr<ByteChannel> m_channel;
    std::unique_ptr<TransferController> m_controller;
    QTimer m_pause; // the half second between a Put and its Compare
    Handler m_handler = nullptr;
    bool m_exchangeRunning = false;
    bool m_ended = false;
};

TransferCommands::TransferCommands(ChannelFactory &channels, common::Prompts &prompts,
                                   common::StatusSink &status, QObject *parent)
    : QObject(parent), m_channels(channels), m_prompts(prompts), m_status(status)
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

void TransferCommands::put(const compiler::ProgramImage &image, int comPort)
{
    launch(std::make_unique<TransferJob>(*this, TransferCommand::Put, image, comPort));
}

void TransferCommands::get(int comPort)
{
    launch(std::make_unique<TransferJob>(*this, TransferCommand::Get, compiler::ProgramImage(),
                                         comPort));
}

void TransferCommands::compare(const compiler::ProgramImage &image, int comPort)
{
    launch(std::make_unique<TransferJob>(*this, TransferCommand::Compare, image, comPort));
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

void TransferCommands::launch(std::unique_ptr<TransferJob> job)
{
    TransferJob *raw = job.release();
    raw->setParent(this);
    m_jobs.push_back(raw);
    raw->run();
}

void TransferCommands::jobFinished(TransferJob *job, CommandOutcome outcome)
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
