// label-file pack DOC.txt [--csv TABLE.csv] OUT.tvx7 | label-file unpack IN.tvx7 DIR
// pack builds a label file from a label document in text form and, optionally, a CSV table whose
// first line names the columns (without one the table is the empty table of a new label).
// unpack writes the document text (document.txt), the table as CSV (table.csv, when the file keeps
// one) and the data settings (DataSetting.ini) into DIR, which is created when missing.
// Exit code 0 on success, 1 with a message on stderr when an input cannot be read or an output
// written (its reason in the program's English words), 2 on wrong usage.
#include "ToolWording.h"

#include "App/data/CsvReader.h"
#include "App/data/CsvWriter.h"
#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "document/Document.h"
#include "gallery/GalleryRegistration.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr qint64 kMaxInputBytes = qint64(1) << 30;

class EToolInput : public platform::Error {
public:
    explicit EToolInput(const QString& message) : Error(platform::ErrorKind::Read, message) {}
};

int Usage()
{
    std::fprintf(stderr, "usage: label-file pack DOC.txt [--csv TABLE.csv] OUT.tvx7\n"
                         "       label-file unpack IN.tvx7 DIR\n");
    return 2;
}

QByteArray ReadInput(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EToolInput(QStringLiteral("cannot open %1: %2").arg(fileName, file.errorString()));
    if (file.size() > kMaxInputBytes)
        throw EToolInput(QStringLiteral("%1 is larger than %2 MiB").arg(fileName).arg(kMaxInputBytes >> 20));
    return file.readAll();
}

// What a label file keeps of a CSV table: its lines below a fixed column, as an import makes it.
app::GridContent TableFromCsv(const QString& fileName)
{
    app::TDataGrid grid;
    try {
        const app::DataTable table = app::ReadCsv(ReadInput(fileName));
        if (table.RowCount() == 0 || table.ColCount() == 0)
            throw EToolInput(QStringLiteral("%1 holds no header line").arg(fileName));
        grid.ReplaceTable(table);
        grid.AddFixedCol();
    } catch (const EToolInput&) {
        throw;
    } catch (const platform::Error& error) {
        throw EToolInput(QStringLiteral("%1: %2").arg(fileName, error.Message()));
    }
    return grid.Content();
}

void Pack(const QString& documentFile, const QString& csvFile, const QString& outFile)
{
    document::TDocument label;
    try {
        label.LoadFromText(ReadInput(documentFile));
    } catch (const EToolInput&) {
        throw;
    } catch (const platform::Error& error) {
        throw EToolInput(QStringLiteral("%1: %2").arg(documentFile, error.Message()));
    }
    app::GridContent table;
    if (csvFile.isEmpty()) {
        app::TDataGrid grid;
        grid.Reset();
        table = grid.Content();
    } else {
        table = TableFromCsv(csvFile);
    }
    platform::WriteFileAtomically(outFile, app::WriteLabelFile(label, {}, -1, table));
}

void Unpack(const QString& inFile, const QString& outDir)
{
    const QByteArray bytes = ReadInput(inFile);
    app::LabelFileContent content;
    try {
        content = app::ReadLabelFile(bytes);
    } catch (const platform::Error& error) {
        throw EToolInput(QStringLiteral("%1: %2").arg(inFile, error.Message()));
    }
    const QDir dir(outDir);
    if (!dir.mkpath(QStringLiteral(".")))
        throw platform::EFileWriteError(QStringLiteral("cannot create the folder %1").arg(outDir));
    platform::WriteFileAtomically(dir.filePath(QStringLiteral("document.txt")), document::SaveDocumentText(*content.Document));
    if (content.Grid)
        app::ExportCsv(content.Grid->Cells, dir.filePath(QStringLiteral("table.csv")));
    if (content.Data) {
        if (!content.Data->DataFrom)
            std::fprintf(stderr, "label-file: %s names no known data source; written as dfInner\n", qPrintable(inFile));
        platform::WriteFileAtomically(dir.filePath(QStringLiteral("DataSetting.ini")),
                                      app::WriteDataSettingIni(content.Data->Setting, content.Data->QuantityCtrlCol));
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    tools::WordReasonsInEnglish();
    QStringList args = application.arguments().mid(1);
    const QString mode = args.value(0);
    QString csvFile;
    if (mode == QLatin1String("pack")) {
        const qsizetype csv = args.indexOf(QStringLiteral("--csv"));
        if (csv >= 0) {
            if (csv + 1 >= args.size())
                return Usage();
            csvFile = args.takeAt(csv + 1);
            args.removeAt(csv);
        }
    }
    if (args.size() != 3 || (mode != QLatin1String("pack") && mode != QLatin1String("unpack")))
        return Usage();
    try {
        document::RegisterDocumentClasses();
        gallery::RegisterGalleryClasses();
        if (mode == QLatin1String("pack"))
            Pack(args[1], csvFile, args[2]);
        else
            Unpack(args[1], args[2]);
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "label-file: %s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
