#include "platform/printing/device/QueueDriverOutput.h"

#include "platform/printing/device/ProcessGroupRun.h"
#include "platform/text/Error.h"
#include "platform/printing/PrintFailure.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

#include <cups/cups.h>

namespace platform::printing {

namespace {

[[noreturn]] void Failed(const QString& queue, const QString& reason)
{
    throw Error(ErrorKind::Write,
                QCoreApplication::translate("app", "The driver of the printer %1 could not make the print file: %2")
                    .arg(queue, reason));
}

QByteArray FileBytes(const QString& queue, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        Failed(queue, file.errorString());
    return file.readAll();
}

// The queue's backend, from its device URI ("cups-pdf:/" gives "cups-pdf"); empty when unknown.
QString Backend(const QByteArray& queue)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
    if (!dest)
        return {};
    const char* uri = cupsGetOption("device-uri", dest->num_options, dest->options);
    const QString backend = uri ? QString::fromUtf8(uri).section(u':', 0, 0) : QString();
    cupsFreeDests(1, dest);
    return backend;
}

// The queue's PPD as the print service serves it, in a temporary file; no file for a queue
// without one (a raw queue).
class QueuePpd {
public:
    explicit QueuePpd(const QString& queue)
    {
        if (!m_file.open())
            Failed(queue, m_file.errorString());
        const QByteArray resource = "/printers/" + QUrl::toPercentEncoding(queue) + ".ppd";
        const http_status_t status = cupsGetFd(CUPS_HTTP_DEFAULT, resource.constData(), m_file.handle());
        m_file.close();
        if (status == HTTP_STATUS_OK)
            m_found = true;
        else if (status != HTTP_STATUS_NOT_FOUND)
            Failed(queue, QString::fromUtf8(cupsLastErrorString()));
    }

    QString File() const { return m_found ? m_file.fileName() : QString(); }

private:
    QTemporaryFile m_file;
    bool m_found = false;
};

QString CupsFilterProgram()
{
    const QString found = QStandardPaths::findExecutable(QStringLiteral("cupsfilter"));
    return found.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("cupsfilter"), {QStringLiteral("/usr/sbin")})
                           : found;
}

// How often the job's KeepGoing is asked while the driver works.
constexpr std::chrono::milliseconds kAskEvery{50};

// The filter's own lines about what went wrong, its debugging chatter left out.
QString FilterMessages(const QByteArray& errors)
{
    QStringList lines;
    for (const QByteArray& line : errors.split('\n'))
        if (!line.startsWith("DEBUG") && !line.startsWith("INFO") && !line.trimmed().isEmpty())
            lines << QString::fromLocal8Bit(line.trimmed());
    return lines.join(u' ').right(500);
}

// The options of the job, as the print service's own names for them, which the driver maps onto
// its printer's options where the printer has them.
QStringList JobOptions(const PrintFileJob& job)
{
    QStringList options{QStringLiteral("-n"), QString::number(std::max(1, job.Copies))};
    if (!job.Title.isEmpty())
        options << QStringLiteral("-t") << job.Title;
    if (!job.Paper.isEmpty())
        options << QStringLiteral("-o") << QStringLiteral("PageSize=") + job.Paper;
    if (job.Duplex)
        options << QStringLiteral("-o")
                << QStringLiteral("sides=") + (*job.Duplex == DeviceMode::LongEdge    ? QStringLiteral("two-sided-long-edge")
                                               : *job.Duplex == DeviceMode::ShortEdge ? QStringLiteral("two-sided-short-edge")
                                                                                      : QStringLiteral("one-sided"));
    if (job.Color)
        options << QStringLiteral("-o")
                << QStringLiteral("print-color-mode=") +
                       (*job.Color == DeviceMode::Monochrome ? QStringLiteral("monochrome") : QStringLiteral("color"));
    return options;
}

// Runs the queue's filters on the job and waits for them, asking the job's KeepGoing meanwhile;
// ends them all when it says stop (nothing) or the job's time is up (raises).
std::optional<QByteArray> RunFilters(const QString& queue, const QString& program, const QStringList& arguments,
                                     const PrintFileJob& job)
{
    const QTemporaryDir work;
    if (!work.isValid())
        Failed(queue, work.errorString());
    const QString output = work.filePath(QStringLiteral("driver-output"));
    const QString errors = work.filePath(QStringLiteral("driver-errors"));
    const QDeadlineTimer deadline(job.TimeLimit);
    ProcessGroupRun filters(program, arguments, output, errors);
    while (!filters.WaitFor(kAskEvery)) {
        if (job.KeepGoing && !job.KeepGoing()) {
            filters.Kill();
            return std::nullopt;
        }
        if (deadline.hasExpired()) {
            filters.Kill();
            throw Error(ErrorKind::Resource,
                        QCoreApplication::translate("app", "The driver of the printer %1 had not made the print file after %2 seconds and was ended.")
                            .arg(queue)
                            .arg(job.TimeLimit.count()));
        }
    }
    const ProcessGroupRun::Exit exit = filters.Result();
    if (!exit.StartError.isEmpty())
        Failed(queue, exit.StartError);
    QByteArray printed = FileBytes(queue, output);
    if (!exit.Normal || exit.Code != 0 || printed.isEmpty()) {
        QFile messages(errors);
        Failed(queue, FilterMessages(messages.open(QIODevice::ReadOnly) ? messages.readAll() : QByteArray()));
    }
    return printed;
}

}  // namespace

std::optional<QByteArray> QueueDriverOutput(const QString& queue, const QString& pdfFile, const PrintFileJob& job)
{
    if (Backend(queue.toUtf8()) == u"cups-pdf")
        return FileBytes(queue, pdfFile);
    const QueuePpd ppd(queue);
    if (ppd.File().isEmpty())
        return FileBytes(queue, pdfFile);
    const QString program = CupsFilterProgram();
    if (program.isEmpty())
        Failed(queue, platform::Worded(platform::PrintFailure::NoCupsFilter));
    // "-e" runs every filter the PPD names, "printer/foo" ends at the printer's own data.
    return RunFilters(queue, program,
                      QStringList{QStringLiteral("-p"), ppd.File(), QStringLiteral("-e"), QStringLiteral("-m"),
                                  QStringLiteral("printer/foo")} +
                          JobOptions(job) + QStringList{pdfFile},
                      job);
}

}  // namespace platform::printing
