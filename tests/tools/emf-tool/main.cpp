// emf-tool: looks into enhanced metafiles.
//
//   emf-tool dump IN.emf     one line per record: number, offset, type, size and fields
//
// A file that cannot be read, or is not a sound enhanced metafile, is refused with one line on
// standard error naming the file and the fault, and exit status 1; wrong usage gives status 2.

#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>

namespace {

int usage()
{
    std::fputs("usage: emf-tool dump IN.emf\n", stderr);
    return 2;
}

int fail(const QString& file, const QString& message)
{
    std::fprintf(stderr, "emf-tool: %s: %s\n", qPrintable(file), qPrintable(message));
    return 1;
}

int dump(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, file.errorString());
    const QByteArray bytes = file.readAll();
    try {
        const platform::emf::EmfDocument document = platform::emf::readEmf(bytes);
        QTextStream out(stdout);
        for (std::size_t i = 0; i < document.records.size(); ++i) {
            const platform::emf::Record& record = document.records[i];
            out << QStringLiteral("%1 @%2 ").arg(i, 5).arg(record.offset, -8) << platform::emf::describeRecord(record) << '\n';
        }
    } catch (const platform::emf::EEmfError& error) {
        return fail(path, error.Message());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("dump"))
        return dump(arguments[2]);
    return usage();
}
