#include "oracles/CupsPdfQueue.h"

#include "oracles/Tool.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace oracles {

namespace {

const QString kQueue = QStringLiteral("TorvanePDF");

bool schedulerRuns()
{
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-r")}).out.contains("scheduler is running");
}

bool queueExists()
{
    return runTool(QStringLiteral("lpstat"), {QStringLiteral("-p"), kQueue}).ok();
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
    // Every service started reads its configuration, which empties the spool's temporary folder,
    // before it finds the port taken. Two tests that both found none running would so delete the
    // files of a job already printing; one lock across the test processes starts it once.
    QLockFile setupLock(QDir::temp().filePath(QStringLiteral("torvane-cups-setup.lock")));
    if (!setupLock.tryLock(120000)) {
        ADD_FAILURE() << "another test holds the print service's setup lock for two minutes";
        return {};
    }
    if (!schedulerRuns()) {
        runTool(QStringLiteral("cupsd"), {});
        const QDeadlineTimer deadline(20000);
        while (!schedulerRuns() && !deadline.hasExpired())
            QThread::msleep(100);
        if (!schedulerRuns()) {
            ADD_FAILURE() << "cupsd cannot be started (scripts/install-deps installs cups-daemon)";
            return {};
        }
    }
    if (!queueExists()) {
        const ToolResult added = runTool(QStringLiteral("lpadmin"),
                                         {QStringLiteral("-p"), kQueue, QStringLiteral("-E"), QStringLiteral("-v"),
                                          QStringLiteral("cups-pdf:/"), QStringLiteral("-m"),
                                          QStringLiteral("lsb/usr/cups-pdf/CUPS-PDF_opt.ppd")});
        if (!added.ok() || !queueExists()) {
            ADD_FAILURE() << "the cups-pdf queue cannot be added: " << added.err.toStdString()
                          << " (scripts/install-deps installs printer-driver-cups-pdf)";
            return {};
        }
    }
    return kQueue;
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
