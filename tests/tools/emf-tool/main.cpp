// emf-tool: looks into enhanced metafiles.
//
//   emf-tool dump IN.emf             one line per record: number, offset, type, size and fields
//   emf-tool to-pdf IN.emf OUT.pdf   the metafile played onto a one-page PDF of its size
//
// A file that cannot be read, or is not a sound enhanced metafile (to-pdf: whose header is not),
// or whose page would be larger than a PDF page can be, or that takes more memory than there is,
// is refused with one line on standard error naming the file and the fault, and exit status 1;
// wrong usage gives status 2.
// to-pdf writes the PDF even when records could not be drawn as they ask, names each of them on
// standard error, and exits with status 3. A record it cannot read is one of them: it is left
// out and the rest drawn; at a record whose size does not fit the drawing ends there.
// Faults are named in the program's English words; a FIFO, a device or a folder is refused at once.

#include "ToolWording.h"

#include "pdf/EMWParser.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/PDFPage.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/RecordText.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

#include <QBuffer>

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <cstdio>
#include <new>
#include <stdexcept>

namespace {

int usage()
{
    std::fputs("usage: emf-tool dump IN.emf\n       emf-tool to-pdf IN.emf OUT.pdf\n", stderr);
    return 2;
}

int fail(const QString& file, const QString& message)
{
    std::fprintf(stderr, "emf-tool: %s: %s\n", qPrintable(file), qPrintable(message));
    return 1;
}

int dump(const QString& path)
{
    platform::RegularFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(path, file.errorString());
    try {
        const platform::emf::EmfDocument document = platform::emf::ReadEmf(file.readAll());
        QTextStream out(stdout);
        for (std::size_t i = 0; i < document.records.size(); ++i) {
            const platform::emf::Record& record = document.records[i];
            out << QStringLiteral("%1 @%2 ").arg(i, 5).arg(record.offset, -8) << platform::emf::DescribeRecord(record) << '\n';
        }
    } catch (const platform::emf::EEmfError& error) {
        return fail(path, error.Message());
    }
    return 0;
}

QString noMemory() { return QStringLiteral("there is not enough memory to translate it"); }

int toPdf(const QString& in, const QString& out)
{
    platform::RegularFile file(in);
    if (!file.open(QIODevice::ReadOnly))
        return fail(in, file.errorString());
    platform::emf::EmfDocument metafile;
    try {
        metafile = platform::emf::ReadEmf(file.readAll(), platform::emf::DamagedRecords::Skip);
    } catch (const platform::emf::EEmfError& error) {
        return fail(in, error.Message());
    } catch (const std::bad_alloc&) {
        return fail(in, noMemory());
    }
    QStringList problems;
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    try {
        pdf::TPDFDocument document;
        document.SetCompression(pdf::TCompressionType::ctFlate);
        document.SetOutputStream(&pdf);
        document.BeginDoc();
        pdf::TPDFPage& page = *document.CurrentPage();
        // Page units are points here: the document keeps its resolution of 72.
        const QSize size = pdf::MetafileExtent(metafile, document.Resolution(), document.ReDrawEMFFile());
        try {
            page.SetWidth(std::max(size.width(), pdf::TPDFPage::kMinPageSide));
            page.SetHeight(std::max(size.height(), pdf::TPDFPage::kMinPageSide));
        } catch (const pdf::TPDFException& error) {
            return fail(in, QStringLiteral("the page its bounds ask for cannot be made: %1").arg(error.Message()));
        }
        problems = page.PlayMetaFile(metafile);
        document.EndDoc();
        platform::WriteFileAtomically(out, pdf.data());
    } catch (const platform::Error& error) {
        // A limit of memory or time is the metafile's doing; anything else the output's.
        return fail(error.Kind() == platform::ErrorKind::Resource ? in : out, error.Message());
    } catch (const std::runtime_error& error) {
        // The PDF writer's own errors.
        return fail(out, QString::fromUtf8(error.what()));
    } catch (const std::bad_alloc&) {
        return fail(in, noMemory());
    }
    for (const QString& problem : problems)
        std::fprintf(stderr, "emf-tool: %s: %s\n", qPrintable(in), qPrintable(problem));
    return problems.isEmpty() ? 0 : 3;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    tools::WordReasonsInEnglish();
    const QStringList arguments = application.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("dump"))
        return dump(arguments[2]);
    if (arguments.size() == 4 && arguments[1] == QLatin1String("to-pdf"))
        return toPdf(arguments[2], arguments[3]);
    return usage();
}
