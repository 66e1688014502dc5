// The ".tvx7" label file: round trips, outside readers (python3-olefile, zlib-flate, Free Pascal's
// component streaming), older text grid streams, the data sources it names, and failures that
// must leave the old file and the open label's table as they were.
#include "DataFixtures.h"

#include "App/data/DataError.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/GridStream.h"
#include "App/data/LabelFile.h"
#include "App/data/ZlibStream.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "document/AppDefines.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/TextGraph.h"
#include "oracles/SmallDisk.h"
#include "oracles/Sanitizers.h"
#include "oracles/Tool.h"
#include "oracles/UnwrittenFifo.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"

#include "FpcConverter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QUuid>

#include <gtest/gtest.h>

using namespace app;
using datatest::Table;
using datatest::WriteFile;

namespace {

std::unique_ptr<document::TDocument> MakeLabel()
{
    auto label = std::make_unique<document::TDocument>();
    auto* text = new document::TTextGraph;
    label->GraphRoot()->AddGraph(text);
    text->SetGraphBounds(false, 0.2, 0.1, 2, 0.4, 0);
    text->SetDataType(document::dtDataTable);
    text->SetDataExpression(QStringLiteral("Name"));
    auto* code = new document::TBarcodeGraph(nullptr, barcode::bsCode128);
    label->GraphRoot()->AddGraph(code);
    code->SetDataValue(QStringLiteral("TVX-7 ü"));
    return label;
}

// A table of three columns (the fixed one included) and ten rows (the header included).
GridContent ThreeByTen()
{
    GridContent grid;
    grid.Cells = DataTable(3, 10);
    grid.Cells.SetCell(1, 0, QStringLiteral("Name"));
    grid.Cells.SetCell(2, 0, QStringLiteral("Qty"));
    for (int row = 1; row < 10; ++row) {
        grid.Cells.SetCell(1, row, row == 4 ? QString() : QStringLiteral("Näme, \"%1\"").arg(row));
        grid.Cells.SetCell(2, row, QString::number(row % 3));
    }
    grid.ColWidths = {50, 120, 33};
    grid.RowHeights = {22, 22, 40, 22, 22, 22, 22, 22, 22, 19};
    return grid;
}

QByteArray ReadAll(const QString& fileName)
{
    QFile file(fileName);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << fileName.toStdString();
    return file.readAll();
}

// A compound file of the given streams ("Data/..." below the storage "Data").
QByteArray CompoundFile(const QList<QPair<QString, QByteArray>>& streams)
{
    auto root = std::make_shared<platform::StorageNode>();
    root->name = QStringLiteral("Root Entry");
    root->type = platform::ElementType::Root;
    auto data = std::make_shared<platform::StorageNode>();
    data->name = QStringLiteral("Data");
    data->type = platform::ElementType::Storage;
    for (const auto& [path, bytes] : streams) {
        auto stream = std::make_shared<platform::StorageNode>();
        stream->name = path.section(QLatin1Char('/'), -1);
        stream->data = bytes;
        (path.startsWith(QStringLiteral("Data/")) ? data : root)->Insert(stream);
    }
    if (!data->children.empty())
        root->Insert(data);
    return platform::WriteCompoundFile(*root);
}

QByteArray Version(const char* version)
{
    return QByteArray("Dravik Torvane\r\n") + version + "\r\nQuorel Edition\r\n";
}

QByteArray Utf16Lines(const QString& text)
{
    return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

class LabelFile : public testing::Test {
protected:
    static void SetUpTestSuite() { document::RegisterDocumentClasses(); }

    QString Path(const char* name) const { return dir.filePath(QLatin1String(name)); }

    QTemporaryDir dir;
    TDataGrid grid;
    datatest::ScriptedDialogs dialogs;
    TDataSources sources{grid, dialogs};
};

}  // namespace

TEST_F(LabelFile, ALabelWithAThreeByTenTableRoundTrips)
{
    const auto label = MakeLabel();
    grid.LoadContent(ThreeByTen());
    grid.SetQuantityColumn(2);
    SaveProjectToFile(Path("round.tvx7"), *label, sources, grid);

    TDataGrid reopened;
    TDataSources reopenedSources(reopened, dialogs);
    reopened.ReplaceTable(DataTable(5, 5));
    const auto back = OpenProjectFile(Path("round.tvx7"), reopened, reopenedSources, dialogs);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(document::SaveDocumentText(*back), document::SaveDocumentText(*label));
    EXPECT_EQ(reopened.Content(), ThreeByTen());
    EXPECT_EQ(reopened.QuantityColumn(), 2);
    EXPECT_EQ(reopenedSources.DataSetting().DataFrom, TGridDataFrom::dfInner);
    EXPECT_FALSE(reopened.CanUndo());
}

TEST_F(LabelFile, OutsideReadersSeeItsElementsAndStreams)
{
    const auto label = MakeLabel();
    grid.LoadContent(ThreeByTen());
    SaveProjectToFile(Path("outside.tvx7"), *label, sources, grid);

    const QByteArray listing = datatest::RunPython(QStringLiteral(R"(
import json, olefile, sys
ole = olefile.OleFileIO(sys.argv[1])
out = {}
for path in ole.listdir(streams=True, storages=False):
    name = '/'.join(path)
    out[name] = name.replace('/', '_')
    with open(sys.argv[2] + '/' + out[name], 'wb') as f:
        f.write(ole.openstream(path).read())
print(json.dumps(sorted(out)))
)"),
                                                          {Path("outside.tvx7"), dir.path()});
    EXPECT_EQ(QJsonDocument::fromJson(listing).toVariant().toStringList(),
              (QStringList{"Data/Data.dat", "Data/DataSetting.dat", "Document.dat", "Version.dat"}));

    const QByteArray version = ReadAll(Path("Version.dat"));
    EXPECT_EQ(version, Version(qPrintable(document::AppDefines::GetAppVersion())));
    EXPECT_TRUE(UsesTextGridStream(QStringLiteral("7.3.9.9")));
    EXPECT_FALSE(UsesTextGridStream(document::AppDefines::GetAppVersion()))
        << "files of this version must announce the binary grid stream";

    const auto inflate = [](const QByteArray& stream) {
        const oracles::ToolResult result = oracles::runTool(QStringLiteral("zlib-flate"), {QStringLiteral("-uncompress")}, stream);
        EXPECT_TRUE(result.ok()) << result.err.toStdString();
        return result.out;
    };
    const QByteArray documentText = inflate(ReadAll(Path("Document.dat")));
    EXPECT_EQ(documentText, document::SaveDocumentText(*label));
    EXPECT_EQ(ReadGridStream(inflate(ReadAll(Path("Data_Data.dat")))), ThreeByTen());
    EXPECT_EQ(ReadAll(Path("Data_DataSetting.dat")), "\xEF\xBB\xBF[Setting]\r\nQuantityCtrlCol = -1\r\nDataFrom = dfInner\r\n");

    // Free Pascal's own streaming reads the document text; its binary form holds the same label.
    document::TDocument viaFpc;
    viaFpc.LoadFromBinary(fpc::RunFpc("--to-binary", documentText));
    EXPECT_EQ(document::SaveDocumentBinary(viaFpc), document::SaveDocumentBinary(*label));
}

TEST_F(LabelFile, VersionsCompareAsNumbers)
{
    struct Case {
        const char* left;
        const char* right;
        int sign;
    };
    for (const Case& c : {Case{"7.10.0.0", "7.4", 1}, Case{"10.0.0.0", "7.4", 1}, Case{"7.3.2000.1", "7.4", -1},
                          Case{"7.49.13606.3", "7.4", 1}, Case{"7.4.0.0", "7.4", 0}, Case{"7", "7.0.0.0", 0},
                          Case{"", "7.4", -1}}) {
        const int result = CompareVersions(QLatin1String(c.left), QLatin1String(c.right));
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.left << " vs " << c.right;
    }
}

TEST_F(LabelFile, OlderFilesKeepTheirTableAsTextAndLaterOnesAsBinary)
{
    const QByteArray documentText = document::SaveDocumentText(*MakeLabel());
    const QByteArray setting = "[Setting]\r\nQuantityCtrlCol=2\r\nDataFrom=dfInner\r\n";
    const QByteArray textGrid =
        Utf16Lines(QStringLiteral("3,2\r\ncw 1,80\r\n1,0,Name\r\n2,0,Qty\r\n1,1,a,b\r\n2,1,7\r\n"));
    GridContent binary = ThreeByTen();
    for (const auto& [version, stream] : {QPair<const char*, QByteArray>{"7.3.2000.1", textGrid},
                                          QPair<const char*, QByteArray>{"7.10.0.0", WriteGridStream(binary)},
                                          QPair<const char*, QByteArray>{"7.49.13606.3", WriteGridStream(binary)}}) {
        WriteFile(dir, QStringLiteral("old.tvx7"), CompoundFile({{"Version.dat", Version(version)},
                                                 {"Document.dat", DeflateZlib(documentText)},
                                                 {"Data/DataSetting.dat", setting},
                                                 {"Data/Data.dat", DeflateZlib(stream)}}));
        OpenProjectFile(Path("old.tvx7"), grid, sources, dialogs);
        if (stream == textGrid) {
            EXPECT_EQ(grid.Table(), Table({{"", "Name", "Qty"}, {"", "a,b", "7"}}));
            EXPECT_EQ(grid.ColWidth(1), 80);
        } else {
            EXPECT_EQ(grid.Content(), binary) << version;
        }
        EXPECT_EQ(grid.QuantityColumn(), 2);
    }
}

TEST_F(LabelFile, AFailedOpenLeavesTheTableAndItsHistory)
{
    grid.LoadContent(ThreeByTen());
    grid.SetCell(1, 1, QStringLiteral("edited"));
    const GridContent before = grid.Content();
    const QByteArray documentText = DeflateZlib(document::SaveDocumentText(*MakeLabel()));
    const QByteArray good = WriteLabelFile(*MakeLabel(), {}, -1, ThreeByTen());
    const QList<QPair<const char*, QByteArray>> damaged = {
        {"not a compound file", "just text"},
        {"truncated", good.left(good.size() / 2)},
        {"two version lines", CompoundFile({{"Version.dat", "Dravik Torvane\r\n7.5.0.0\r\n"}, {"Document.dat", documentText}})},
        {"no document", CompoundFile({{"Version.dat", Version("7.5.0.0")}})},
        {"document not deflated", CompoundFile({{"Version.dat", Version("7.5.0.0")}, {"Document.dat", "object X: TDocument"}})},
        {"document cut short", CompoundFile({{"Version.dat", Version("7.5.0.0")}, {"Document.dat", documentText.left(40)}})},
        {"foreign document", CompoundFile({{"Version.dat", Version("7.5.0.0")}, {"Document.dat", DeflateZlib("object X: TNothing\r\nend\r\n")}})},
        {"table damaged", CompoundFile({{"Version.dat", Version("7.5.0.0")},
                                        {"Document.dat", documentText},
                                        {"Data/DataSetting.dat", "[Setting]\r\nDataFrom = dfInner\r\n"},
                                        {"Data/Data.dat", DeflateZlib("TPF0\x0aTGridPropIO")}})},
    };
    for (const auto& [what, bytes] : damaged) {
        WriteFile(dir, QStringLiteral("damaged.tvx7"), bytes);
        try {
            OpenProjectFile(Path("damaged.tvx7"), grid, sources, dialogs);
            ADD_FAILURE() << what << ": opened";
        } catch (const EWrongLabelFile& error) {
            EXPECT_TRUE(error.Message().contains(Path("damaged.tvx7"))) << error.Message().toStdString();
        }
        EXPECT_EQ(grid.Content(), before) << what;
        EXPECT_TRUE(grid.CanUndo()) << what;
    }
    EXPECT_THROW(OpenProjectFile(Path("absent.tvx7"), grid, sources, dialogs), EWrongLabelFile);
}

// A FIFO that nobody writes, named as a label file or as a table's file, is no such file: it is
// refused at once rather than waited on.
TEST_F(LabelFile, AFifoIsRefusedWithoutWaiting)
{
    const oracles::UnwrittenFifo label(QStringLiteral("label.tvx7"));
    EXPECT_TRUE(label.ReturnsPromptly([&] {
        EXPECT_THROW(OpenProjectFile(label.Path(), grid, sources, dialogs), EWrongLabelFile);
    }));
    const oracles::UnwrittenFifo table(QStringLiteral("table.csv"));
    // The table is refused with its reason, not passed over as if it were missing.
    EXPECT_TRUE(table.ReturnsPromptly([&] { EXPECT_THROW(sources.LoadGridFromFile(table.Path(), {}), EDataError); }));
}

TEST_F(LabelFile, AFullDiskLeavesTheOldFileIntact)
{
    oracles::SmallDisk disk(256 * 1024);
    ASSERT_TRUE(disk.Mounted());
    const QString fileName = disk.FilePath(QStringLiteral("label.tvx7"));
    const auto label = MakeLabel();
    grid.LoadContent(ThreeByTen());
    SaveProjectToFile(fileName, *label, sources, grid);
    const QByteArray old = ReadAll(fileName);

    GridContent big;
    big.Cells = DataTable(3, 5000);
    for (int row = 0; row < 5000; ++row)
        big.Cells.SetCell(1, row, QUuid::createUuid().toString() + QUuid::createUuid().toString());
    grid.LoadContent(big);
    disk.Fill(64 * 1024);
    try {
        SaveProjectToFile(fileName, *label, sources, grid);
        ADD_FAILURE() << "saved on a full disk";
    } catch (const ELabelFileError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Write);
        EXPECT_TRUE(error.Message().contains(fileName)) << error.Message().toStdString();
    }
    EXPECT_EQ(ReadAll(fileName), old);
    EXPECT_EQ(disk.Entries(), QStringList{QStringLiteral("label.tvx7")});
}

TEST_F(LabelFile, ALinkedTableIsReadAgainAndBound)
{
    const QString csv = WriteFile(dir, QStringLiteral("rows.csv"), "Name,Qty\r\nAda,1\r\nGrace,2\r\n");
    dialogs.keepHeaders = false;
    ASSERT_TRUE(sources.Link(csv));
    const auto label = MakeLabel();
    SaveProjectToFile(Path("linked.tvx7"), *label, sources, grid);
    EXPECT_FALSE(ReadLabelFile(ReadAll(Path("linked.tvx7"))).Grid.has_value());

    TDataGrid reopened;
    TDataSources reopenedSources(reopened, dialogs);
    const auto back = OpenProjectFile(Path("linked.tvx7"), reopened, reopenedSources, dialogs);
    EXPECT_EQ(reopened.Table(), grid.Table());
    EXPECT_EQ(reopenedSources.DataSetting().DataFrom, TGridDataFrom::dfLink);
    EXPECT_EQ(qobject_cast<document::TTextGraph*>(back->GraphRoot()->Graphs()[0])->GetDataValue(), QStringLiteral("Ada"));

    QFile::remove(csv);
    EXPECT_TRUE(dialogs.errors.isEmpty());
    OpenProjectFile(Path("linked.tvx7"), reopened, reopenedSources, dialogs);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(csv)) << dialogs.errors[0].toStdString();
    EXPECT_EQ(reopenedSources.DataSetting().FileName, csv);
    EXPECT_EQ(reopened.RowCount(), 2);
}

TEST_F(LabelFile, AStoredQueryRunsOnlyWhenTheUserAgrees)
{
    const QString database = datatest::MakeSqlite(dir);
    const TDataSetting query{TGridDataFrom::dfDatabase, {}, {}, QStringLiteral("Driver=QSQLITE;Database=") + database,
                             QStringLiteral("SELECT name\r\nFROM items -- every item\r\nWHERE qty IS NOT NULL ORDER BY name")};
    WriteFile(dir, QStringLiteral("query.tvx7"), WriteLabelFile(*MakeLabel(), query, -1, {}));

    grid.LoadContent(ThreeByTen());
    dialogs.runStoredQuery = false;
    OpenProjectFile(Path("query.tvx7"), grid, sources, dialogs);
    ASSERT_EQ(dialogs.storedQueries.size(), 1);
    EXPECT_EQ(grid.RowCount(), 2);
    EXPECT_EQ(grid.Cell(1, 1), QString());
    EXPECT_EQ(sources.DataSetting().SQL, query.SQL);
    EXPECT_FALSE(sources.DatabaseOpen());

    dialogs.runStoredQuery = true;
    OpenProjectFile(Path("query.tvx7"), grid, sources, dialogs);
    EXPECT_EQ(grid.Table(), Table({{"", "name"}, {"", "bolt"}, {"", "washer"}}));
    EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfDatabase);

    // A query that fails is reported and stays the label's.
    QFile::remove(database);
    OpenProjectFile(Path("query.tvx7"), grid, sources, dialogs);
    EXPECT_EQ(dialogs.errors.size(), 1);
    EXPECT_EQ(sources.DataSetting(), query);
}

// The question before a received label's query, on the program's own window: it shows the
// statement (whole, or its start with the whole under the details) and the database it goes to,
// without the password, and the statement runs only after Yes.
TEST_F(LabelFile, TheStoredQueryQuestionShowsTheStatementAndItsDatabaseAndRunsOnlyAfterYes)
{
    const QString database = datatest::MakeSqlite(dir);
    const QString connection = QStringLiteral("Driver=QSQLITE;Database=%1").arg(database);
    const QString shortQuery = QStringLiteral("SELECT name FROM items ORDER BY name");
    const QString longQuery = QStringLiteral("SELECT name FROM items /*%1*/ ORDER BY name").arg(QString(3000, u'x'));
    struct Case {
        QString sql;
        QMessageBox::StandardButton answer;
        int rows;
    };
    for (const Case& test : {Case{shortQuery, QMessageBox::No, 2}, Case{shortQuery, QMessageBox::Yes, 4}, Case{longQuery, QMessageBox::Yes, 4}}) {
        SCOPED_TRACE(test.sql.left(40).toStdString());
        const TDataSetting stored{TGridDataFrom::dfDatabase, {}, {}, connection + QStringLiteral(";Password=hunter2"), test.sql};
        WriteFile(dir, QStringLiteral("received.tvx7"), WriteLabelFile(*MakeLabel(), stored, -1, {}));
        WidgetDataDialogs windows(nullptr);
        TDataGrid opened;
        TDataSources openedSources(opened, windows);
        QString question, details;
        bool ranBefore = true;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            watch.stop();
            question = box->text() + u'|' + box->informativeText();
            details = box->detailedText();
            ranBefore = openedSources.DatabaseOpen() || opened.RowCount() != 2;
            box->button(test.answer)->click();
        });
        watch.start(10);
        OpenProjectFile(Path("received.tvx7"), opened, openedSources, windows);
        EXPECT_FALSE(ranBefore);
        EXPECT_EQ(opened.RowCount(), test.rows);
        EXPECT_FALSE(question.contains(QStringLiteral("hunter2")) || details.contains(QStringLiteral("hunter2")));
        const QString shown = test.sql.size() > 2000 ? test.sql.left(2000) + QChar(0x2026) : test.sql;
        EXPECT_EQ(question, QStringLiteral("The label takes its data from a database. Run its query now?|Connection: %1\n\n%2").arg(connection, shown));
        EXPECT_EQ(details, test.sql.size() > 2000 ? QStringLiteral("Connection: %1\n\n%2").arg(connection, test.sql) : QString());
    }
}

TEST_F(LabelFile, AStoredStatementThatIsNoQueryIsRefusedByNameAndTheDatabaseKept)
{
    const QString database = datatest::MakeSqlite(dir);
    const QByteArray before = ReadAll(database);
    const TDataSetting stored{TGridDataFrom::dfDatabase, {}, {},
                              QStringLiteral("Driver=QSQLITE;Database=%1").arg(database),
                              QStringLiteral("DELETE FROM items RETURNING name")};
    WriteFile(dir, QStringLiteral("received.tvx7"), WriteLabelFile(*MakeLabel(), stored, -1, {}));
    dialogs.runStoredQuery = true;
    OpenProjectFile(Path("received.tvx7"), grid, sources, dialogs);
    ASSERT_EQ(dialogs.errors.size(), 1);
    EXPECT_TRUE(dialogs.errors[0].contains(QStringLiteral("\"DELETE\""))) << dialogs.errors[0].toStdString();
    EXPECT_EQ(ReadAll(database), before);
    EXPECT_EQ(sources.DataSetting().SQL, stored.SQL) << "the label keeps its query";
}

// A label names its pictures and its linked data file relative to its own folder; both are found
// there wherever the program runs, and a Refresh reads the same file again.
TEST_F(LabelFile, RelativeNamesAreTakenFromTheLabelsFolder)
{
    QDir(dir.path()).mkpath(QStringLiteral("label/data"));
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(Path("label/data/logo.png")));
    WriteFile(dir, QStringLiteral("label/data/rows.csv"), "Name\r\nAda\r\n");
    auto label = MakeLabel();
    auto* image = new document::TImageGraph;
    label->GraphRoot()->AddGraph(image);
    image->SetDataValue(QStringLiteral("data/logo.png"));
    const TDataSetting link{TGridDataFrom::dfLink, QStringLiteral("data/rows.csv"), {}, {}, {}};
    WriteFile(dir, QStringLiteral("label/label.tvx7"), WriteLabelFile(*label, link, -1, {}));

    ASSERT_NE(QDir::currentPath(), Path("label"));
    const auto back = OpenProjectFile(Path("label/label.tvx7"), grid, sources, dialogs);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(' ').toStdString();
    EXPECT_TRUE(dialogs.outsideFiles.isEmpty());
    EXPECT_EQ(grid.Table(), Table({{"", "Name"}, {"", "Ada"}}));
    const auto* shown = qobject_cast<document::TImageGraph*>(back->GraphRoot()->Graphs().back());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->PictureProblem().isEmpty()) << shown->PictureProblem().toStdString();
    EXPECT_EQ(shown->ImgWidth(), 30);
    EXPECT_EQ(sources.DataSetting().FileName, "data/rows.csv") << "the name is stored as the label gave it";

    WriteFile(dir, QStringLiteral("label/data/rows.csv"), "Name\r\nAda\r\nGrace\r\n");
    ASSERT_TRUE(sources.Refresh());
    EXPECT_EQ(grid.RowCount(), 3);
}

// A received label that names a data file outside its folder reads it only when the user agrees;
// a file below the label's folder is read without a question, a link that leads out is asked about.
TEST_F(LabelFile, ALinkedFileOutsideTheLabelsFolderIsReadOnlyWhenTheUserAgrees)
{
    QDir(dir.path()).mkpath(QStringLiteral("labels/below"));
    QDir(dir.path()).mkpath(QStringLiteral("private"));
    const QString outside = WriteFile(dir, QStringLiteral("private/customers.csv"), "Name\r\nSecret Customer\r\n");
    const QString below = WriteFile(dir, QStringLiteral("labels/below/rows.csv"), "Name\r\nAda\r\n");
    ASSERT_TRUE(QFile::link(outside, Path("labels/customers.csv")));
    const auto label = MakeLabel();
    for (const QString& linked : {outside, Path("labels/customers.csv")}) {
        WriteFile(dir, QStringLiteral("labels/received.tvx7"),
                  WriteLabelFile(*label, {TGridDataFrom::dfLink, linked, {}, {}, {}}, -1, {}));
        grid.LoadContent(ThreeByTen());
        dialogs.outsideFiles.clear();
        dialogs.readOutsideFile = false;
        OpenProjectFile(Path("labels/received.tvx7"), grid, sources, dialogs);
        EXPECT_EQ(dialogs.outsideFiles, QStringList{linked});
        EXPECT_EQ(grid.Table(), Table({{"", "Data1"}, {"", ""}})) << linked.toStdString();
        EXPECT_EQ(sources.DataSetting().DataFrom, TGridDataFrom::dfLink);
        EXPECT_EQ(sources.DataSetting().FileName, linked) << "the link stays the label's";
        EXPECT_TRUE(dialogs.errors.isEmpty());

        dialogs.readOutsideFile = true;
        OpenProjectFile(Path("labels/received.tvx7"), grid, sources, dialogs);
        EXPECT_EQ(grid.Cell(1, 1), "Secret Customer");
    }
    WriteFile(dir, QStringLiteral("labels/received.tvx7"),
              WriteLabelFile(*label, {TGridDataFrom::dfLink, below, {}, {}, {}}, -1, {}));
    dialogs.outsideFiles.clear();
    OpenProjectFile(Path("labels/received.tvx7"), grid, sources, dialogs);
    EXPECT_TRUE(dialogs.outsideFiles.isEmpty());
    EXPECT_EQ(grid.Cell(1, 1), "Ada");
}

// Saving keeps a symbolic link a link and writes the file it leads to; a read-only label is
// refused with the message of the interface language and stays as it was.
TEST_F(LabelFile, SavingWritesThroughALinkAndRefusesAReadOnlyFile)
{
    QDir(dir.path()).mkpath(QStringLiteral("real"));
    const auto label = MakeLabel();
    grid.LoadContent(ThreeByTen());
    SaveProjectToFile(Path("real/label.tvx7"), *label, sources, grid);
    ASSERT_TRUE(QFile::link(QStringLiteral("real/label.tvx7"), Path("shortcut.tvx7")));
    grid.SetCell(1, 1, QStringLiteral("changed"));
    SaveProjectToFile(Path("shortcut.tvx7"), *label, sources, grid);
    EXPECT_TRUE(QFileInfo(Path("shortcut.tvx7")).isSymLink());
    EXPECT_EQ(ReadLabelFile(ReadAll(Path("real/label.tvx7"))).Grid->Cells.Cell(1, 1), "changed");
    EXPECT_EQ(QDir(Path("real")).entryList(QDir::Files | QDir::Hidden), QStringList{"label.tvx7"});

    const QByteArray saved = ReadAll(Path("real/label.tvx7"));
    QFile::setPermissions(Path("real/label.tvx7"), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    document::AppDefines::SetMessageTexts([](document::AppDefines::TDlgMessage message) {
        return message == document::AppDefines::pmErr_ReadOnlyFile ? QStringLiteral("Schreibgeschützt: %1") : QString();
    });
    for (const char* name : {"real/label.tvx7", "shortcut.tvx7"}) {
        try {
            SaveProjectToFile(Path(name), *label, sources, grid);
            ADD_FAILURE() << name << ": saved over a read-only file";
        } catch (const ELabelFileError& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Write);
            EXPECT_EQ(error.Message(), QStringLiteral("Schreibgeschützt: %1").arg(Path(name)));
        }
    }
    document::AppDefines::SetMessageTexts({});
    EXPECT_EQ(ReadAll(Path("real/label.tvx7")), saved);
}

// A label whose document stream (written by gsf) inflates to 520 MiB is refused as soon as the
// inflated bytes pass the bound, before they are kept.
TEST_F(LabelFile, ADocumentThatInflatesBeyondTheBoundIsRefused)
{
    try {
        ReadLabelFile(ReadAll(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds/label-file/document-inflates-520MiB.tvx7")));
        ADD_FAILURE() << "read";
    } catch (const ELabelFileError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(QStringLiteral("more than 512 MiB"))) << error.Message().toStdString();
    }
}

// A small file of many objects (400,000 text objects: 49 MB of text from 2 MB of file) is refused
// with a message before the objects are made: in the process, and in the label-file tool held to
// 2 GB of memory, where it ends with the message and not with an abort.
TEST_F(LabelFile, ALabelOfTooManyObjectsIsRefusedWithAMessage)
{
    grid.Reset();
    const document::TDocument empty;
    const std::shared_ptr<platform::StorageNode> root =
        platform::ReadCompoundFile(WriteLabelFile(empty, {}, -1, grid.Content()));
    QByteArray text = document::SaveDocumentText(empty);
    // Into the root graph, whose "end" is the last but one.
    const qsizetype rootEnd = text.lastIndexOf("end", text.lastIndexOf("end") - 1);
    ASSERT_GT(rootEnd, 0);
    text.insert(rootEnd, QByteArray("object TTextGraph\r\n  DataValue = 'Torvane'\r\nend\r\n").repeated(400000));
    root->Find(QStringLiteral("Document.dat"))->data = DeflateZlib(text);
    const QByteArray bytes = platform::WriteCompoundFile(*root);
    EXPECT_LT(bytes.size(), 4 << 20);
    const QString tooMany =
        QStringLiteral("The label is too large to be opened: it holds more than 50000 objects, the most a label can hold.");
    try {
        ReadLabelFile(bytes);
        ADD_FAILURE() << "read";
    } catch (const ELabelFileError& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_TRUE(error.Message().contains(tooMany)) << error.Message().toStdString();
    }

    if (oracles::kUnderAddressSanitizer)
        return;  // its shadow memory does not fit in the address-space limit below
    const QString label = WriteFile(dir, QStringLiteral("many.tvx7"), bytes);
    const oracles::ToolResult limited = oracles::runTool(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -v 2097152 && exec \"$0\" unpack \"$1\" \"$2\""),
                               QStringLiteral(LABEL_FILE_PATH), label, Path("unpacked")});
    EXPECT_EQ(limited.exitCode, 1) << limited.err.toStdString();
    // The tool words it as the program does for an English user.
    EXPECT_TRUE(limited.err.contains(tooMany.toUtf8())) << limited.err.toStdString();
}
