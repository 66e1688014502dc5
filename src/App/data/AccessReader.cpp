#include "App/data/AccessReader.h"

#include "App/data/CsvReader.h"
#include "App/data/DataError.h"
#include "App/data/TextDecoding.h"
#include "platform/files/RegularFile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

namespace app {

namespace {

constexpr int kTimeoutMs = 10 * 60 * 1000;
constexpr qint64 kMaxOutputBytes = 512LL * 1024 * 1024;

// Every Access database (Jet 3 and 4, and the ACE of later versions) names its engine at byte 4
// of its first page.
constexpr qint64 kEngineNameOffset = 4;
const QByteArray kJetName = QByteArrayLiteral("Standard Jet DB");
const QByteArray kAceName = QByteArrayLiteral("Standard ACE DB");

// The reader is told why a file is not read in the user's words: the mdbtools programs say it
// in English only, so the file is looked at here first, and what they say is never shown.
void CheckIsAccessDatabase(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EDataError(platform::ErrorKind::Read,
                         QCoreApplication::translate("app", "The file cannot be opened: %1").arg(file.errorString()));
    const QByteArray head = file.read(kEngineNameOffset + kJetName.size());
    const QByteArray engine = head.mid(kEngineNameOffset);
    if (engine != kJetName && engine != kAceName)
        throw EDataError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The file is not an Access database."));
}

}  // namespace

AccessReader::AccessReader(const QString& fileName) : m_fileName(QFileInfo(fileName).absoluteFilePath()) {}

QByteArray AccessReader::Run(const QString& program, const QStringList& options, const QStringList& names,
                             const ImportStep& step) const
{
    CheckIsAccessDatabase(m_fileName);
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!environment.contains(QStringLiteral("MDB_JET3_CHARSET")))
        environment.insert(QStringLiteral("MDB_JET3_CHARSET"), QStringLiteral("CP1252"));
    process.setProcessEnvironment(environment);
    // After "--" every argument is a name, never an option, whatever it starts with.
    process.start(program, options + QStringList{QStringLiteral("--"), m_fileName} + names, QIODevice::ReadOnly);
    if (!process.waitForStarted())
        throw EDataError(platform::ErrorKind::Read,
                         QCoreApplication::translate("app", "Access databases are read by the mdbtools program \"%1\", which cannot be started: %2")
                             .arg(program, process.errorString()));
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    ImportPace pace(step);
    while (!process.waitForFinished(200)) {
        output += process.readAllStandardOutput();
        try {
            pace.Report(output.size(), 0);
        } catch (const EImportStopped&) {
            process.kill();
            process.waitForFinished();
            throw;
        }
        if (output.size() > kMaxOutputBytes || clock.elapsed() > kTimeoutMs) {
            process.kill();
            process.waitForFinished();
            throw EDataError(platform::ErrorKind::Resource,
                             QCoreApplication::translate("app", "The Access table is too large to import (more than %1 MiB or ten minutes).")
                                 .arg(kMaxOutputBytes / (1024 * 1024)));
        }
    }
    output += process.readAllStandardOutput();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw EDataError(platform::ErrorKind::Read,
                         QCoreApplication::translate("app", "The Access database is damaged, or of a version the mdbtools programs do not read."));
    return output;
}

QStringList AccessReader::TableNames() const
{
    QStringList names = DecodeDataText(Run(QStringLiteral("mdb-tables"), {QStringLiteral("-1")}, {})).split(u'\n');
    for (QString& name : names)
        if (name.endsWith(u'\r'))
            name.chop(1);
    names.removeAll(QString());
    return names;
}

DataTable AccessReader::ReadTable(const QString& table, const ImportStep& step) const
{
    const QByteArray csv = Run(QStringLiteral("mdb-export"),
                               {QStringLiteral("-D"), QStringLiteral("%Y-%m-%d"), QStringLiteral("-T"),
                                QStringLiteral("%Y-%m-%d %H:%M:%S"), QStringLiteral("-b"), QStringLiteral("strip"),
                                QStringLiteral("-B")},
                               {table}, step);
    return ReadCsvText(DecodeDataText(csv), u',', step);
}

}  // namespace app
