#include "App/data/DataGrid.h"
#include "App/import/ImportError.h"
#include "App/import/OldLabelImport.h"
#include "App/import/OldLabelValues.h"
#include "OldLabelFixtures.h"
#include "ScriptedDialogs.h"
#include "barcode/component/BarcodeX.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/Line.h"
#include "document/TextGraph.h"
#include "document/UnitConversion.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/Pictures.h"
#include "oracles/Tool.h"
#include "oracles/ZxingDecoder.h"
#include "platform/gdiplus/Graphics.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>

#include <sys/wait.h>
#include <unistd.h>

using namespace importtest;
using app::ImportOldLabel;
using app::TDataSetting;
using app::TGridDataFrom;

namespace {

constexpr double kPt = 25.4 / 72;

app::ImportedOldLabel Import(const QByteArray& bytes, document::TUnitType unit = document::Millimeter,
                             const app::OldLabelContext& context = {}, const QString& fileName = {})
{
    return ImportOldLabel(bytes, fileName, TDataSetting{}, unit, context);
}

template <typename Graph>
Graph* GraphAt(const app::ImportedOldLabel& label, int index)
{
    return qobject_cast<Graph*>(label.Document->GraphRoot()->Graph(index));
}

int GraphCount(const document::TDocument& doc)
{
    return doc.GraphRoot()->GraphCount();
}

int GraphCount(const app::ImportedOldLabel& label)
{
    return GraphCount(*label.Document);
}

// A barcode of an imported label as the label draws it: the label's and the box's rectangles and
// the extent of the ink near the box, in pixels, and the picture of the box with a margin.
struct InkInLabel {
    QRect label;
    QRect box;
    QRect ink;
    QImage picture;
};

InkInLabel DrawnBarcode(document::TDocument& doc, const document::TGraph& code, double dpi)
{
    const auto pixels = [&](double length) { return document::ConvertUnitValue(doc.UnitType(), document::Inch, length) * dpi; };
    const document::TPageOptions& layout = *doc.PageOptions();
    QImage image(int(pixels(layout.LabelWidth()) + 0.5), int(pixels(layout.LabelHeight()) + 0.5), QImage::Format_ARGB32);
    image.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    image.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    image.fill(Qt::white);
    {
        platform::gdiplus::TGPGraphics g(&image);
        g.SetPageUnit(document::UnitTypeToGPUnit(doc.UnitType()));
        doc.Draw(&g);
    }
    InkInLabel found;
    found.label = image.rect();
    found.box = QRectF(pixels(code.Left()), pixels(code.Top()), pixels(code.Width()), pixels(code.Height())).toAlignedRect();
    const QRect around = found.box.adjusted(-60, -60, 60, 60).intersected(image.rect());
    found.picture = image.copy(around);
    QRect ink;
    for (int y = 0; y < found.picture.height(); ++y)
        for (int x = 0; x < found.picture.width(); ++x)
            if (qGray(found.picture.pixel(x, y)) < 128)
                ink |= QRect(x, y, 1, 1);
    found.ink = ink.translated(around.topLeft());
    return found;
}

void WriteFile(const QString& fileName, const QByteArray& bytes)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

TEST(OldLabelImport, HeaderSetsTheSheetLayoutAndTheDataTable)
{
    const auto label = Import(EmbeddedSample());
    const document::TPageOptions& layout = *label.Document->PageOptions();
    EXPECT_NEAR(layout.LabelWidth(), 50.8, 1e-5);
    EXPECT_NEAR(layout.LabelHeight(), 25.4, 1e-5);
    EXPECT_NEAR(layout.MarginTop(), 15, 1e-5);
    EXPECT_NEAR(layout.MarginLeft(), 5, 1e-5);
    EXPECT_NEAR(layout.PaperWidth(), 210, 1e-5);
    EXPECT_NEAR(layout.PaperHeight(), 297, 1e-5);
    EXPECT_TRUE(layout.PrintCropMark());
    EXPECT_EQ(layout.PageFooter(), "%p%");
    EXPECT_TRUE(layout.PrintPageFooter());
    EXPECT_EQ(label.DataSetting.DataFrom, TGridDataFrom::dfInner);
    ASSERT_TRUE(label.Data);
    EXPECT_EQ(label.Data->Cells.Row(0), (QStringList{"", "Name", "Code"}));
    EXPECT_EQ(label.Data->Cells.Row(1), (QStringList{"", QString::fromUtf8("M\xC3\xBCller"), "A-1"}));
    EXPECT_EQ(label.Data->Cells.Row(2), (QStringList{"", "Smith", "B-2"}));
    EXPECT_EQ(label.Data->ColWidths.value(1), 80);

    // A document in inches gets the same layout, converted back from millimetres.
    const auto inches = Import(EmbeddedSample(), document::Inch);
    EXPECT_EQ(inches.Document->UnitType(), document::Inch);
    EXPECT_NEAR(inches.Document->PageOptions()->LabelWidth(), 2, 1e-5);
    EXPECT_NEAR(GraphAt<document::TTextGraph>(inches, 0)->Width(), 100.0 / 72, 1e-5);
}

TEST(OldLabelImport, PageNumberFalseLeavesTheFooter)
{
    const auto label = Import(OldLabelBytes(Lines({"PAGENUMBER 0"}), QByteArray("1,1\r\n")));
    EXPECT_EQ(label.Document->PageOptions()->PageFooter(), document::TPageOptions().PageFooter());
    EXPECT_EQ(label.Document->PageOptions()->PrintPageFooter(), document::TPageOptions().PrintPageFooter());
}

TEST(OldLabelImport, ObjectBlocksBecomeGraphs)
{
    const auto label = Import(EmbeddedSample());
    ASSERT_EQ(GraphCount(label), 5);

    const auto* text = GraphAt<document::TTextGraph>(label, 0);
    ASSERT_TRUE(text);
    EXPECT_NEAR(text->Left(), 10 * kPt, 1e-5);
    EXPECT_NEAR(text->Top(), 20 * kPt, 1e-5);
    EXPECT_NEAR(text->Width(), 100 * kPt, 1e-5);
    EXPECT_NEAR(text->Height(), 30 * kPt, 1e-5);
    EXPECT_EQ(text->DataType(), document::dtDataTable);
    EXPECT_EQ(text->DataExpression(), "Name");
    EXPECT_EQ(text->Font()->Name(), "DejaVu Sans");
    EXPECT_EQ(text->Font()->Height(), -16);
    EXPECT_EQ(text->Font()->Style(), platform::TFont::fsBold | platform::TFont::fsItalic);
    EXPECT_EQ(text->Font()->Color(), platform::clRed);
    EXPECT_EQ(text->Fill()->Color(), platform::clRed);
    EXPECT_EQ(text->Fill()->Alpha(), 255);
    EXPECT_EQ(text->TextAlignH(), document::TextAlignRight);
    EXPECT_EQ(text->TextAlignV(), document::TextAlignVCenter);
    EXPECT_EQ(text->DrawStyle(), document::ttParagraph);

    auto* code = GraphAt<document::TBarcodeGraph>(label, 1);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->BarCode()->Symbology(), barcode::bsCode39);
    EXPECT_TRUE(code->BarCode()->Extended());
    EXPECT_EQ(code->GetDataValue(), "ABC123");
    EXPECT_TRUE(code->BarCode()->DisplayCode());
    EXPECT_TRUE(code->BarCode()->AddChecksum());
    EXPECT_EQ(code->BarCode()->CodeAlignment(), barcode::taBelowLeft);
    // Printer dots at 600 dpi when no printer is named, in the barcode's unit; the box takes the
    // width of the bars.
    EXPECT_EQ(code->BarCode()->BarcodeUnit(), barcode::buInch);
    EXPECT_NEAR(code->BarCode()->BarWidth(), 6.0 / 600, 1e-9);
    EXPECT_NEAR(code->Width(), document::ConvertUnitValue(document::Inch, document::Millimeter,
                                                          code->BarCode()->GetBarsSize().Width),
                1e-4);
    EXPECT_NEAR(code->Top(), 30 * kPt, 1e-5);
    EXPECT_NEAR(code->Height(), 42 * kPt, 1e-4);
    EXPECT_NEAR(code->BarCode()->BarRatio(), 3, 1e-9);
    EXPECT_TRUE(code->EncodingError().isEmpty()) << code->EncodingError().toStdString();

    const auto* rectangle = GraphAt<document::TRectangle>(label, 2);
    ASSERT_TRUE(rectangle);
    EXPECT_NEAR(rectangle->Left(), 0, 1e-5);
    EXPECT_NEAR(rectangle->Top(), 10 * kPt, 1e-5);
    EXPECT_NEAR(rectangle->Width(), 100 * kPt, 1e-5);
    EXPECT_NEAR(rectangle->Height(), 30 * kPt, 1e-5);
    EXPECT_EQ(rectangle->Border()->Color(), platform::clNavy);
    EXPECT_EQ(rectangle->Border()->Alpha(), 255);
    EXPECT_NEAR(rectangle->Border()->Width(), 2 * kPt, 1e-5);
    EXPECT_EQ(rectangle->Border()->Pattern(), platform::gdiplus::DashStyleDash);
    EXPECT_EQ(rectangle->Fill()->Color(), platform::clYellow);
    EXPECT_TRUE(rectangle->Locked());

    const auto* line = GraphAt<document::TLine>(label, 3);
    ASSERT_TRUE(line);
    EXPECT_EQ(line->Border()->Color(), platform::clWhite) << "a colour that is no name and no number is white";
    // Rising from the bottom left to the top right of its box.
    EXPECT_NEAR(line->GetCtrlHandleX("start"), 0, 1e-6);
    EXPECT_NEAR(line->GetCtrlHandleY("start"), 50 * kPt, 1e-4);
    EXPECT_NEAR(line->GetCtrlHandleX("end"), 100 * kPt, 1e-4);
    EXPECT_NEAR(line->GetCtrlHandleY("end"), 0, 1e-6);

    const auto* ellipse = GraphAt<document::TEllipse>(label, 4);
    ASSERT_TRUE(ellipse);
    EXPECT_EQ(ellipse->Angle(), 90);
}

TEST(OldLabelImport, KindsAndValuesTheOldVersionWrote)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    const QByteArray png = oracles::PictureBytes(image, "PNG");
    const QByteArray graphic = "Graphic=" + png.toHex().toUpper();

    const auto label = Import(OldLabelBytes(
        Lines({"LABELSIZE 100,100", "OBJECT Text", "End", "OBJECT Star", "X1=1", "Y1=1", "X2=2", "Y2=2", "End",
               "OBJECT Picture", "X1=0", "Y1=0", "X2=30", "Y2=20", graphic.constData(), "End", "OBJECT Barcode",
               "BarType=132", "FontSize=10", "ShowText=0", "X1=0", "Y1=0", "X2=100", "Y2=80", "End",
               "OBJECT Text", "FontName=No Such Font Anywhere", "AutoFill=0", "Alignment=middle", "End",
               "OBJECT Barcode", "BarType=14", "DataValue=ABC", "End"}),
        QByteArray("1,1\r\n")));
    ASSERT_EQ(GraphCount(label), 4) << "a block of its first line only and one of an unknown kind make no graph";
    const auto* picture = GraphAt<document::TImageGraph>(label, 0);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(picture->EmbedPicture());
    EXPECT_EQ(picture->PictureBytes(), png);
    EXPECT_EQ(picture->ImgWidth(), 3);
    auto* code = GraphAt<document::TBarcodeGraph>(label, 1);
    ASSERT_TRUE(code);
    EXPECT_EQ(code->BarCode()->Symbology(), barcode::bsCode39);
    EXPECT_TRUE(code->BarCode()->Extended()) << "BarType 132 acts as 4";
    EXPECT_FALSE(code->BarCode()->DisplayCode());
    const auto* text = GraphAt<document::TTextGraph>(label, 2);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->Font()->Name(), "Times New Roman");
    EXPECT_EQ(text->DrawStyle(), document::ttParagraph);
    EXPECT_EQ(text->TextAlignH(), document::TextAlignHCenter);
    auto* ean = GraphAt<document::TBarcodeGraph>(label, 3);
    ASSERT_TRUE(ean);
    EXPECT_EQ(ean->BarCode()->Symbology(), barcode::bsEan13);
    EXPECT_FALSE(ean->EncodingError().isEmpty()) << "a code its symbology cannot carry is imported and shows the error sign";

    EXPECT_EQ(app::OldHexBytes("0aZZ1"), QByteArray("\x0A\x00\x01", 3));
    EXPECT_EQ(app::OldColor("$FF0000"), platform::clBlue);
    EXPECT_EQ(app::OldColor("fuchsia"), platform::clFuchsia);
    EXPECT_EQ(app::OldColor("255"), platform::clRed);
}

// What prints follows "Modul" and the label printer's resolution: two dots of a 203 dpi printer
// print bars three times as wide as two dots of a 600 dpi one.
TEST(OldLabelImport, BarcodeWidthFollowsTheLabelsPrinter)
{
    std::map<int, double> printed;
    for (const int dpi : {203, 600}) {
        SCOPED_TRACE(dpi);
        oracles::FakePrinterCatalogue printers;
        printers.Names = {"Label Printer"};
        printers.Metrics.DotsPerInch = dpi;
        const auto label = Import(OldLabelBytes(Lines({"OUTPUTPRINTERNAME Label Printer", "OBJECT Barcode", "X1=0", "Y1=0",
                                                       "X2=144", "Y2=72", "DataValue=AB12", "Modul=2", "End"}),
                                                QByteArray("1,1\r\n")),
                                  document::Millimeter, {&printers, nullptr});
        auto* code = GraphAt<document::TBarcodeGraph>(label, 0);
        EXPECT_NEAR(code->BarCode()->BarWidth(), 2.0 / dpi, 1e-9);
        EXPECT_EQ(label.UsedPrinter, "Label Printer");
        const InkInLabel found = DrawnBarcode(*label.Document, *code, 600);
        ASSERT_TRUE(found.label.contains(found.box));
        // The bars' extent along a row through them (the code text below may be wider).
        const int boxTop = found.box.top() - std::max(0, found.box.top() - 60);
        const QImage row = found.picture.copy(0, boxTop + 10, found.picture.width(), 1);
        const QRect bars = oracles::DarkBox(row);
        printed[dpi] = bars.width() / 600.0;
        EXPECT_NEAR(printed[dpi], document::ConvertUnitValue(document::Millimeter, document::Inch, code->Width()), 2 / 600.0);
        EXPECT_EQ(oracles::decode(oracles::grayOf(found.picture)).text, "AB12");
    }
    EXPECT_NEAR(printed[203] / printed[600], 600.0 / 203, 0.05);
}

// EAN-13 and EAN-8 of the earlier version print with the module "Modul" gives them, on a 203 and a
// 600 dpi printer; the box takes the bars and the zones of the digits beside them, and both
// readers read the symbol.
TEST(OldLabelImport, EanBarsKeepTheirModuleBesideTheirDigits)
{
    const struct {
        const char* barType;
        const char* value;
        const char* format;
        int modules;
    } symbols[] = {{"BarType=14", "DataValue=4006381333931", "EAN13", 95}, {"BarType=13", "DataValue=96385074", "EAN8", 67}};
    constexpr int dots = 3;
    for (const auto& symbol : symbols) {
        for (const int dpi : {203, 600}) {
            SCOPED_TRACE(::testing::Message() << symbol.format << " at " << dpi << " dpi");
            oracles::FakePrinterCatalogue printers;
            printers.Names = {"Label Printer"};
            printers.Metrics.DotsPerInch = dpi;
            const auto label = Import(
                OldLabelBytes(Lines({"LABELSIZE 300,200", "OUTPUTPRINTERNAME Label Printer", "OBJECT Barcode", symbol.barType,
                                     "X1=36", "Y1=36", "X2=180", "Y2=108", symbol.value, "Modul=3", "End"}),
                              QByteArray("1,1\r\n")),
                document::Millimeter, {&printers, nullptr});
            auto* code = GraphAt<document::TBarcodeGraph>(label, 0);
            ASSERT_TRUE(code);
            ASSERT_TRUE(code->EncodingError().isEmpty()) << code->EncodingError().toStdString();
            const InkInLabel found = DrawnBarcode(*label.Document, *code, dpi);
            EXPECT_TRUE(found.box.adjusted(-2, -2, 2, 2).contains(found.ink));
            // The bars along a row through them, from the first guard bar to the last.
            const QPoint corner = found.box.topLeft() - found.box.adjusted(-60, -60, 60, 60).intersected(found.label).topLeft();
            const QRect bars = oracles::DarkBox(found.picture.copy(0, corner.y() + 10, found.picture.width(), 1));
            EXPECT_NEAR(bars.width(), symbol.modules * dots, 1) << "the module is not the printer's " << dots << " dots";
            QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/import"));
            const QString name =
                QStringLiteral(TORVANE_TEST_OUTPUT "/import/%1-%2dpi.png").arg(QLatin1String(symbol.format)).arg(dpi);
            ASSERT_TRUE(found.picture.save(name));
            const QString data = QString::fromLatin1(symbol.value).mid(10);
            EXPECT_EQ(oracles::decode(oracles::grayOf(found.picture), {false, QLatin1String(symbol.format)}).text, data);
            const oracles::ToolResult read = oracles::runTool(QStringLiteral("zbarimg"), {QStringLiteral("-q"), name});
            const QString zbarFormat = QLatin1String(symbol.format) == QLatin1String("EAN13") ? QStringLiteral("EAN-13")
                                                                                              : QStringLiteral("EAN-8");
            EXPECT_TRUE(read.out.contains((zbarFormat + u':' + data).toLatin1())) << read.out.toStdString();
        }
    }
}

TEST(OldLabelImport, EveryImportStartsFromCleanCorners)
{
    Import(OldLabelBytes(Lines({"OBJECT Rectangle", "X1=50", "Y1=60", "X2=70", "Y2=80", "End"}), QByteArray("1,1\r\n")));
    const auto label = Import(OldLabelBytes(Lines({"OBJECT Rectangle", "X2=30", "Y2=40", "End"}), QByteArray("1,1\r\n")));
    const auto* rectangle = GraphAt<document::TRectangle>(label, 0);
    EXPECT_NEAR(rectangle->Left(), 0, 1e-5);
    EXPECT_NEAR(rectangle->Width(), 30 * kPt, 1e-5);
    EXPECT_NEAR(rectangle->Height(), 40 * kPt, 1e-5);
}

TEST(OldLabelImport, ValuesOutsideTheirKindAreRefused)
{
    const char* const refused[][2] = {
        {"OBJECT Rectangle", "DataOrigin=1"}, {"OBJECT Text", "DataOrigin=3"}, {"OBJECT Rectangle", "PenStyle=9"},
        {"OBJECT Barcode", "BarType=25"},      {"OBJECT Rectangle", "FontName=Arial"}, {"OBJECT Text", "FontCharSet=256"},
        {"OBJECT Text", "FontSize=0"},        {"OBJECT Line", "X1=ten"},             {"OBJECT Text", "ReadOnly=maybe"},
        {"OBJECT Ellipse", "BarType=1"},       {"OBJECT Barcode", "Modul=0"},         {"OBJECT Picture", "Alignment=Left"},
    };
    for (const auto& [head, property] : refused) {
        EXPECT_THROW(Import(OldLabelBytes(Lines({head, property, "End"}), QByteArray("1,1\r\n"))), app::EImportError)
            << head << " " << property;
    }
    for (const char* header : {"LABELSIZE 144", "LABELSIZE 0,72", "MARGINTOP 1;5", "ROWS -1", "PAPERSIZE -2", "CUTMARK yes"})
        EXPECT_THROW(Import(OldLabelBytes(Lines({header}), QByteArray("1,1\r\n"))), app::EImportError) << header;
}

// Every truncation is refused but the one that ends the file with its label text: a label saved
// without data, whose table is empty.
TEST(OldLabelImport, EveryTruncationIsRefused)
{
    QTemporaryDir dir;
    const QByteArray samples[] = {EmbeddedSample(), LinkedSample(dir.filePath("absent.csv"))};
    for (const QByteArray& file : samples) {
        EXPECT_NO_THROW(Import(file));
        const qsizetype withoutData = 517 + qFromLittleEndian<quint32>(file.constData() + 513);
        for (qsizetype length = 0; length < file.size(); ++length) {
            if (length == withoutData) {
                EXPECT_NO_THROW(Import(file.left(length))) << length;
            } else {
                EXPECT_THROW(Import(file.left(length)), app::EImportError) << length << " of " << file.size();
            }
        }
    }
}

TEST(OldLabelImport, AnEmptyOrAbsentDataTableIsAnEmptyTable)
{
    const app::GridContent empty = app::TDataGrid().Content();
    const QByteArray header = Lines({"LABELSIZE 144,72", "DATAEMBED -1", "OBJECT Rectangle", "X1=0", "Y1=0", "X2=10", "Y2=10", "End"});
    const std::pair<const char*, QByteArray> files[] = {
        {"no data section", OldLabelBytes(header)},
        {"a data text of no bytes", OldLabelBytes(header, QByteArray())},
        {"a data text of a line end", OldLabelBytes(header, QByteArray("\r\n"))},
    };
    for (const auto& [what, file] : files) {
        const auto label = Import(file);
        EXPECT_EQ(GraphCount(label), 1) << what;
        ASSERT_TRUE(label.Data) << what;
        EXPECT_EQ(*label.Data, empty) << what;
    }
    EXPECT_THROW(Import(OldLabelBytes(header) + "\x05\x00"), app::EImportError) << "a length cut short";
}

TEST(OldLabelImport, LinkedDataIsReadThroughTheGridLoaders)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("parts.csv"), "Name,Code\r\nAnn,A-1\r\n");
    WriteFile(dir.filePath("label.tvr"), LinkedSample("parts.csv"));
    const auto label = ImportOldLabel(LinkedSample("parts.csv"), dir.filePath("label.tvr"), TDataSetting{}, document::Millimeter, {});
    EXPECT_EQ(label.DataSetting.DataFrom, TGridDataFrom::dfLink);
    EXPECT_EQ(label.DataSetting.FileName, "parts.csv");
    ASSERT_TRUE(label.Data);
    EXPECT_EQ(label.Data->Cells.Row(0), (QStringList{"", "Name", "Code"}));
    EXPECT_EQ(label.Data->Cells.Row(1), (QStringList{"", "Ann", "A-1"}));
    EXPECT_TRUE(label.DataProblem.isEmpty());

    // A missing data file: the message, and no data.
    setuptest::ScriptedDialogs dialogs;
    document::TDocument doc;
    doc.SetUnitType(document::Millimeter);
    app::TDataGrid grid;
    const app::DataTable before = grid.Table();
    TDataSetting setting;
    WriteFile(dir.filePath("lost.tvx"), LinkedSample(dir.filePath("gone.csv")));
    ASSERT_TRUE(app::LoadOldLabelFile(doc, grid, setting, dir.filePath("lost.tvx"), {nullptr, &dialogs}));
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0], "Data linking error, File " + dir.filePath("gone.csv") + " does not exist");
    EXPECT_EQ(grid.Table(), before);
    EXPECT_EQ(setting.DataFrom, TGridDataFrom::dfLink);
    EXPECT_FALSE(grid.Editable());
}

// Earlier-version labels link text, XLS and Access files in any case; other data files (XLSX
// came later) are not read, so a damaged one is no problem either.
TEST(OldLabelImport, LinkedDataOfTheFormatsOfTheEarlierVersionOnly)
{
    QTemporaryDir dir;
    WriteFile(dir.filePath("PARTS.CSV"), "Name\r\nAnn\r\n");
    WriteFile(dir.filePath("parts.xlsx"), "PK not a zip");
    WriteFile(dir.filePath("parts.xls"), "not a workbook");
    const auto text =
        ImportOldLabel(LinkedSample("PARTS.CSV"), dir.filePath("label.tvr"), TDataSetting{}, document::Millimeter, {});
    ASSERT_TRUE(text.Data);
    EXPECT_EQ(text.Data->Cells.Row(1), (QStringList{"", "Ann"}));
    const auto later =
        ImportOldLabel(LinkedSample("parts.xlsx"), dir.filePath("label.tvr"), TDataSetting{}, document::Millimeter, {});
    EXPECT_FALSE(later.Data);
    EXPECT_TRUE(later.DataProblem.isEmpty()) << later.DataProblem.toStdString();
    const auto damaged =
        ImportOldLabel(LinkedSample("parts.xls"), dir.filePath("label.tvr"), TDataSetting{}, document::Millimeter, {});
    EXPECT_FALSE(damaged.Data);
    EXPECT_TRUE(damaged.DataProblem.contains("parts.xls")) << damaged.DataProblem.toStdString();
}

// A linked data file outside the label's folder is read only when the user agrees, naming it.
TEST(OldLabelImport, LinkedDataOutsideTheLabelsFolderIsAskedFor)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("labels"));
    QDir(dir.path()).mkpath(QStringLiteral("private"));
    const QString data = dir.filePath("private/customers.csv");
    WriteFile(data, "Name\r\nSecret Customer\r\n");
    const QString label = dir.filePath("labels/label.tvr");
    WriteFile(label, LinkedSample(data));
    for (const app::MessageButton answer : {app::MessageButton::No, app::MessageButton::Yes}) {
        setuptest::ScriptedDialogs dialogs;
        dialogs.MessageAnswers = {answer};
        const auto imported = ImportOldLabel(LinkedSample(data), label, TDataSetting{}, document::Millimeter, {nullptr, &dialogs});
        ASSERT_EQ(dialogs.Messages.size(), 1);
        EXPECT_TRUE(dialogs.Messages[0].contains(data)) << dialogs.Messages[0].toStdString();
        EXPECT_EQ(imported.Data.has_value(), answer == app::MessageButton::Yes);
        EXPECT_EQ(imported.DataSetting.FileName, data);
    }
    EXPECT_FALSE(ImportOldLabel(LinkedSample(data), label, TDataSetting{}, document::Millimeter, {}).Data)
        << "with nobody to ask, nothing outside is read";
}

TEST(OldLabelImport, OpenCommandTakesTheLabelAndLeavesEverythingOnFailure)
{
    QTemporaryDir dir;
    const QString good = dir.filePath("good.tvx");
    const QString bad = dir.filePath("bad.tvx");
    WriteFile(good, EmbeddedSample());
    WriteFile(bad, EmbeddedSample().left(600));

    document::TDocument doc;
    app::TDataGrid grid;
    TDataSetting setting;
    EXPECT_FALSE(app::LoadOldLabelFile(doc, grid, setting, dir.filePath("none.tvx"), {}));
    ASSERT_TRUE(app::LoadOldLabelFile(doc, grid, setting, good, {}));
    EXPECT_EQ(doc.UnitType(), document::Inch);
    EXPECT_EQ(GraphCount(doc), 5);
    EXPECT_EQ(grid.Cell(1, 1), QString::fromUtf8("M\xC3\xBCller"));

    const QByteArray before = document::SaveDocumentBinary(doc);
    const app::DataTable table = grid.Table();
    EXPECT_THROW(app::LoadOldLabelFile(doc, grid, setting, bad, {}), app::EImportError);
    EXPECT_EQ(document::SaveDocumentBinary(doc), before);
    EXPECT_EQ(grid.Table(), table);
}

// Up to 50,000 objects come in, through the import and the label's own reading of what it made;
// a label of one more is refused with a message before any of its objects is made, and the open
// label stays.
TEST(OldLabelImport, ALabelOfFiftyThousandObjectsComesInAndOneMoreIsRefused)
{
    QTemporaryDir dir;
    const auto labelOf = [&](int objects) {
        const QString name = dir.filePath(QStringLiteral("many%1.tvx").arg(objects));
        WriteFile(name, OldLabelBytes(Lines({"LABELSIZE 144,72"}) +
                                      Lines({"OBJECT Line", "X1=0", "Y1=0", "X2=10", "Y2=10", "End"}).repeated(objects)));
        return name;
    };
    document::TDocument doc;
    app::TDataGrid grid;
    TDataSetting setting;
    ASSERT_TRUE(app::LoadOldLabelFile(doc, grid, setting, labelOf(document::MaxLabelObjects), {}));
    EXPECT_EQ(GraphCount(doc), 50000);

    const QString tooMany = labelOf(document::MaxLabelObjects + 1);
    try {
        app::LoadOldLabelFile(doc, grid, setting, tooMany, {});
        ADD_FAILURE() << "50,001 objects were imported";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Kind(), platform::ErrorKind::Resource);
        EXPECT_EQ(error.Message(),
                  QStringLiteral("The label is too large to be opened: it holds 50001 objects, and a label can hold at most 50000."));
    }
    EXPECT_EQ(GraphCount(doc), 50000);
}

TEST(OldLabelImport, AReadOnlyFileIsImportedAndNotTouched)
{
    QTemporaryDir dir;
    const QString fileName = dir.filePath("locked.tvx");
    WriteFile(fileName, EmbeddedSample());
    ASSERT_TRUE(QFile::setPermissions(fileName, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray hash = QCryptographicHash::hash(EmbeddedSample(), QCryptographicHash::Sha256);
    const QDateTime modified = QFileInfo(fileName).lastModified();

    document::TDocument doc;
    app::TDataGrid grid;
    TDataSetting setting;
    ASSERT_TRUE(app::LoadOldLabelFile(doc, grid, setting, fileName, {}));
    EXPECT_EQ(QFileInfo(fileName).lastModified(), modified);

    if (geteuid() == 0) {
        // Root may write to any file: the same import as an unprivileged user proves the file is
        // only read.
        ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                          QFile::ExeOther));
        std::fflush(nullptr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(2);
            document::TDocument childDoc;
            app::TDataGrid childGrid;
            TDataSetting childSetting;
            try {
                _exit(app::LoadOldLabelFile(childDoc, childGrid, childSetting, fileName, {}) ? 0 : 3);
            } catch (...) {
                _exit(4);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the import as user nobody failed";
    }
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256), hash);
}

}  // namespace

// The fuzz driver's seed corpus, replayed: every seed imports or is refused (the driver runs the
// same import under sanitizers); the whole label files among them import, their barcodes inside
// the label and read back by zxing-cpp from the label drawn at 600 dpi, in inches and millimetres.
TEST(OldLabelImport, FuzzSeedsImportOrAreRefused)
{
    const QDir dir(QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds"));
    int imported = 0;
    int barcodes = 0;
    for (const QString& name : dir.entryList(QDir::Files)) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        for (const document::TUnitType unit : {document::Inch, document::Millimeter}) {
            std::optional<app::ImportedOldLabel> label;
            try {
                label.emplace(Import(bytes, unit));
            } catch (const app::EImportError&) {
                continue;
            }
            imported += unit == document::Inch && GraphCount(*label) > 0;
            for (const document::TGraph* graph : label->Document->GraphRoot()->Graphs()) {
                const auto* code = qobject_cast<const document::TBarcodeGraph*>(graph);
                if (!code)
                    continue;
                ++barcodes;
                const InkInLabel found = DrawnBarcode(*label->Document, *code, 600);
                const QString where = name + (unit == document::Inch ? " in inches" : " in millimetres");
                EXPECT_TRUE(found.label.contains(found.box)) << where.toStdString();
                EXPECT_TRUE(found.box.adjusted(-2, -2, 2, 2).contains(found.ink)) << where.toStdString();
                EXPECT_EQ(oracles::decode(oracles::grayOf(found.picture)).text, code->GetDataValue() + u'$')
                    << where.toStdString();
            }
        }
    }
    EXPECT_GE(imported, 3);
    EXPECT_GE(barcodes, 4);
}
