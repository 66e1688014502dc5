#include "oracles/CupsPdfQueue.h"

#include "oracles/Tool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>

namespace oracles {

namespace {

const QString kQueue = QStringLiteral("TorvanePDF");

bool schedulerRuns()
{
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).out.contains("scheduler is running");
}

bool queueExists(const QString& queue)
{
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), queue}).ok();
}

// The queues of the test processes: base, process id and count.
const QRegularExpression kOwnQueue(QStringLiteral("^Torvane\\w+_(\\d+)_\\d+$"));

// Removes the queues of test processes that are gone (a test that crashed could not remove its own).
void removeOrphanedQueues()
{
    const ToolResult queues = runTool(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    for (const QString& queue : QString::fromUtf8(queues.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch own = kOwnQueue.match(queue.trimmed());
        if (own.hasMatch() && !QFileInfo::exists(QStringLiteral("/proc/") + own.captured(1)))
            runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue.trimmed()});
    }
}

// Starts the print service when none runs and adds the queue when it is missing; false (with
// the test failed) when either cannot be done.
bool ensureQueue(const QString& queue, const QString& device, const QString& model, const char* package)
{
    // Every service started reads its configuration, which empties the spool's temporary folder,
    // before it finds the port taken. Two tests that both found none running would so delete the
    // files of a job already printing; one lock across the test processes starts it once.
    QLockFile setupLock(QDir::temp().filePath(QStringLiteral("torvane-cups-setup.lock")));
    if (!setupLock.tryLock(120000)) {
        ADD_FAILURE() << "another test holds the print service's setup lock for two minutes";
        return false;
    }
    if (!schedulerRuns()) {
        runTool(QStringLiteral("cupsd"), {});
        const QDeadlineTimer deadline(20000);
        while (!schedulerRuns() && !deadline.hasExpired())
            QThread::msleep(100);
        if (!schedulerRuns()) {
            ADD_FAILURE() << "cupsd cannot be started (scripts/install-deps installs cups-daemon)";
            return false;
        }
    }
    removeOrphanedQueues();
    if (!queueExists(queue)) {
        // A model that is a file is the queue's PPD itself.
        const QString modelOption = model.startsWith(u'/') ? QStringLiteral("-P") : QStringLiteral("-m");
        const ToolResult added = runTool(QStringLiteral("lpadmin"), {QStringLiteral("-p"), queue, QStringLiteral("-E"),
                                                                     QStringLiteral("-v"), device, modelOption, model});
        if (!added.ok() || !queueExists(queue)) {
            ADD_FAILURE() << "the queue " << queue.toStdString() << " cannot be added: " << added.err.toStdString()
                          << " (scripts/install-deps installs " << package << ")";
            return false;
        }
    }
    return true;
}

// cups-pdf writes into the submitting user's home, or a spool folder for anonymous jobs.
QStringList outputFolders()
{
    return {QDir::homePath() + QStringLiteral("/PDF"), QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")};
}

// The driver writes the file in place: it is done when the end-of-file mark is there.
bool isCompletePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16)
        return false;
    file.seek(file.size() - 16);
    return file.read(16).contains("%%EOF");
}

}  // namespace

QString cupsPdfQueue()
{
    return ensureQueue(kQueue, QStringLiteral("cups-pdf:/"), QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd"),
                       "printer-driver-cups-pdf")
               ? kQueue
               : QString();
}

CupsDriverQueue::CupsDriverQueue(const QString& base, const QString& model)
{
    static std::atomic<int> counter{0};
    const QString queue = QStringLiteral("Torvane%1_%2_%3").arg(base).arg(QCoreApplication::applicationPid()).arg(++counter);
    // Nothing listens on the discard port of this machine; jobs for the queue are printed to file.
    if (ensureQueue(queue, QStringLiteral("socket://127.0.0.1:9"), model, "cups-filters and cups-ppdc"))
        m_name = queue;
}

CupsDriverQueue::~CupsDriverQueue()
{
    if (!m_name.isEmpty()) {
        EXPECT_TRUE(runTool(QStringLiteral("lpadmin"), {QStringLiteral("-x"), m_name}).ok()) << m_name.toStdString();
    }
}

namespace {

// How long the hanging filter sleeps, as its command line shows it.
const QString kHangSeconds = QStringLiteral("120");

// A printer description whose only filter takes the PostScript that the print service makes of a
// job and never gives anything back.
QByteArray hangingPpd(const QString& filter)
{
    return QStringLiteral("*PPD-Adobe: \"4.3\"\n"
                          "*FormatVersion: \"4.3\"\n"
                          "*FileVersion: \"1.0\"\n"
                          "*LanguageVersion: English\n"
                          "*LanguageEncoding: ISOLatin1\n"
                          "*PCFileName: \"HANGING.PPD\"\n"
                          "*Manufacturer: \"Torvane\"\n"
                          "*Product: \"(Hanging)\"\n"
                          "*ModelName: \"Torvane Hanging Driver\"\n"
                          "*ShortNickName: \"Torvane Hanging Driver\"\n"
                          "*NickName: \"Torvane Hanging Driver\"\n"
                          "*PSVersion: \"(3010.000) 0\"\n"
                          "*cupsFilter: \"application/vnd.cups-postscript 0 %1\"\n"
                          "*OpenUI *PageSize: PickOne\n"
                          "*DefaultPageSize: A4\n"
                          "*PageSize A4: \"<</PageSize[595 842]>>setpagedevice\"\n"
                          "*CloseUI: *PageSize\n"
                          "*DefaultImageableArea: A4\n"
                          "*ImageableArea A4: \"0 0 595 842\"\n"
                          "*DefaultPaperDimension: A4\n"
                          "*PaperDimension A4: \"595 842\"\n")
        .arg(filter)
        .toLatin1();
}

bool writeFile(const QString& path, const QByteArray& content, QFile::Permissions permissions)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size() &&
           file.setPermissions(permissions);
}

}  // namespace

HangingCupsQueue::HangingCupsQueue() : m_folder(std::make_unique<QTemporaryDir>())
{
    // The print service runs a filter only from a folder that nobody else may write.
    const QFile::Permissions readable = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    const QFile::Permissions program = readable | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    const QString filter = m_folder->filePath(QStringLiteral("hanging-filter"));
    const QString ppd = m_folder->filePath(QStringLiteral("hanging.ppd"));
    const QByteArray script = QStringLiteral("#!/bin/sh\necho $$ >> '%1'\nexec sleep %2\n")
                                  .arg(m_folder->filePath(QStringLiteral("filters")), kHangSeconds)
                                  .toUtf8();
    if (!m_folder->isValid() || !QFile::setPermissions(m_folder->path(), program) ||
        !writeFile(filter, script, program) || !writeFile(ppd, hangingPpd(filter), readable)) {
        ADD_FAILURE() << "the hanging filter cannot be written into " << m_folder->path().toStdString();
        return;
    }
    m_queue = std::make_unique<CupsDriverQueue>(QStringLiteral("Hanging"), ppd);
}

HangingCupsQueue::~HangingCupsQueue()
{
    for (const qint64 pid : SleepingFilters())
        ::kill(pid_t(pid), SIGKILL);
}

QString HangingCupsQueue::Name() const
{
    return m_queue ? m_queue->Name() : QString();
}

QList<qint64> HangingCupsQueue::SleepingFilters() const
{
    QList<qint64> sleeping;
    QFile started(m_folder->filePath(QStringLiteral("filters")));
    if (!started.open(QIODevice::ReadOnly))
        return sleeping;
    // A process id is taken again once its process is gone: only the filter's own sleep counts.
    const QByteArray filterCommand = QByteArray("sleep\0", 6) + kHangSeconds.toLatin1() + '\0';
    for (const QByteArray& line : started.readAll().split('\n')) {
        bool ok = false;
        const qint64 pid = line.trimmed().toLongLong(&ok);
        QFile command(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (ok && pid > 0 && command.open(QIODevice::ReadOnly) && command.readAll() == filterCommand)
            sleeping << pid;
    }
    return sleeping;
}

QString uniqueJobTitle()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("torvane_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

QString waitForCupsPdf(const QString& jobTitle)
{
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (const QString& folder : outputFolders()) {
            const QStringList found =
                QDir(folder).entryList({jobTitle + QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
            if (!found.isEmpty() && isCompletePdf(QDir(folder).filePath(found.first())))
                return QDir(folder).filePath(found.first());
        }
        QThread::msleep(100);
    }
    ADD_FAILURE() << "cups-pdf wrote no file for the job " << jobTitle.toStdString();
    return {};
}

}  // namespace oracles
