// The barcode object: every sample code drawn through the graph at several sizes and quarter
// turns is read back by zxing-cpp; the box follows the code; the component's block is stored byte
// for byte.
#include "RenderedLabel.h"

#include "document/AppDefines.h"
#include "document/BarcodeGraph.h"
#include "document/DataGraphProblems.h"
#include "document/Document.h"
#include "document/UnitConversion.h"
#include "oracles/ZxingDecoder.h"
#include "platform/streaming/ComponentStreams.h"

#include "FpcConverter.h"

#include <QMetaEnum>
#include <QRegularExpression>
#include <QTransform>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace document {
namespace {

using namespace barcode;

TBarcodeGraph* AddBarcode(TDocument& document, TBarcodeSymbology symbology)
{
    auto* graph = new TBarcodeGraph(nullptr, symbology);
    document.GraphRoot()->AddGraph(graph);
    return graph;
}

QString Name(TBarcodeSymbology symbology)
{
    return QString::fromLatin1(QMetaEnum::fromType<TBarcodeSymbology>().valueToKey(symbology));
}

// The graph drawn at 600 dpi in a picture that holds its turned box with a margin.
QImage Render(TBarcodeGraph& graph, double width, double height, quint16 angle)
{
    graph.SetGraphBounds(false, 0, 0, width, height, angle);
    return sample::RenderWithMargin(graph, 0.3, 600);
}

// What zxing-cpp reads from the sample code of each symbology it knows: the data with the check
// characters the symbology adds, GS1 element strings with their AIs in brackets.
const std::map<TBarcodeSymbology, const char*> SampleReadings = {
    {bsUpcA, "012345678905"},
    {bsUpcE, "01234565"},
    {bsEan8, "12345670"},
    {bsEan13, "123456789012"},  // a leading 0 makes it a UPC-A symbol to the reader
    {bsIsbn, "9780123456786"},
    {bsCodabar, "12345678$"},  // the sample's own start A and stop B take part in the check character
    {bsCode128, "12345678"},
    {bsCode32, "3PRM8N"},  // the pharmacy code in base 32, as Code 39 carries it
    {bsCode39, "12345678"},
    {bsCode93, "12345678"},
    {bsFedExGround96, "9611888012345601234562"},
    {bsIsbt128, "=A99992612345600"},
    {bsItf14, "00001234567895"},
    {bsInterleaved2of5, "0123456784"},
    {bsNumlyNumber, "0123456789123456789"},
    {bsOpc, "1234567897"},
    {bsPzn, "-01234562"},
    {bsVicsBol, "40201234560123456792"},
    {bsVicsScacPro, "9012KSCAC1234567890123456"},
    {bsUccEan128, "12345678"},
    {bsScc14, "0110123456012346"},
    {bsSscc18, "00001234561234567896"},
    {bsHibcLic39, "+A123ABCD12345W"},
    {bsHibcLic128, "+A123ABCD12345W"},
    {bsHibcPas39, "+/AB12345V"},
    {bsHibcPas128, "+/AB12345V"},
    {bsUspsPicCode128, "71123456789123456787"},
    {bsUspsPicUccEan128, "9101012345678123458783"},
    {bsUspsTrayLabel, "0123456789"},
    {bsUspsSackLabel, "12345678"},
    {bsItalianPost25, "012345678906"},
    {bsDeutschePostLeitcode, "12345123123125"},
    {bsDeutschePostIdentcode, "121231234565"},
    {bsDanishPostal39, "01234567899DK"},
    {bsFrenchPostal39AR, "RA123456786FR"},
    {bsSwissPostParcel, "991234567812345678"},
    {bsGS1128, "12345678"},
    {bsGS1DataBar, "00000123456784"},
    {bsGS1DataBarStacked, "00000123456784"},
    {bsGS1DataBarStackedOmnidirectional, "00000123456784"},
    {bsGS1DataBarExpanded, "(01)90012345678908(3103)001234"},
    {bsGS1DataBarExpandedStacked, "(12)345678"},
    {bsAztec, "12345678"},
    {bsPdf417, "12345678"},
    {bsDataMatrix, "12345678"},
    {bsSemacode, "12345678"},
    {bsQRCode, "12345678"},
    {bsMaxiCode, "12345678"},
};

// The reader finds a MaxiCode only in a picture of the upright symbol alone: the drawn symbol is
// cut out and turned back.
oracles::Decoded ReadMaxiCode(const QImage& image, quint16 angle)
{
    const sample::InkBox ink = sample::FindInk(image);
    const int margin = 60;
    const QImage symbol = image.copy(ink.left - margin, ink.top - margin, ink.right - ink.left + 2 * margin,
                                     ink.bottom - ink.top + 2 * margin);
    const QImage upright = symbol.transformed(QTransform().rotate(-angle)).convertToFormat(QImage::Format_RGB32);
    return oracles::decode(oracles::grayOf(upright), {true, QStringLiteral("MaxiCode")});
}

TEST(BarcodeGraph, EverySampleCodeReadsBackAtThreeSizesAndFourTurns)
{
    for (int s = 0; s < QMetaEnum::fromType<TBarcodeSymbology>().keyCount(); ++s) {
        const auto symbology = TBarcodeSymbology(s);
        SCOPED_TRACE(Name(symbology).toStdString());
        TDocument document;
        TBarcodeGraph* graph = AddBarcode(document, symbology);
        graph->SetDataValue(graph->GetDataValue());
        EXPECT_EQ(graph->EncodingError(), QString());
        // The sample fits the box it is inserted with, its texts made smaller where they are wider.
        EXPECT_EQ(graph->BoxProblem(0), QString()) << "the box the sample is inserted with";
        const auto reading = SampleReadings.find(symbology);
        const double width = std::max(graph->Width(), 0.8);
        for (const double scale : {1.0, 1.5, 2.2}) {
            for (const quint16 angle : {0, 90, 180, 270}) {
                SCOPED_TRACE(::testing::Message() << "scale " << scale << ", angle " << angle);
                const QImage image = Render(*graph, width * scale, 0.6 * scale, angle);
                EXPECT_EQ(graph->BoxProblem(0), QString());
                if (angle == 90 && scale == 1.5)
                    sample::WriteTestPicture(QStringLiteral("barcode-%1.png").arg(Name(symbology)), image);
                if (reading == SampleReadings.end()) {
                    // No reader here knows the symbology: the symbol is drawn, centred in its box
                    // (its human-readable text may be wider than a small box).
                    const sample::InkBox ink = sample::FindInk(image);
                    ASSERT_GE(ink.left, 0);
                    EXPECT_NEAR((ink.left + ink.right) / 2.0, image.width() / 2.0, 30);
                    EXPECT_NEAR((ink.top + ink.bottom) / 2.0, image.height() / 2.0, 0.3 * image.height());
                    continue;
                }
                const oracles::Decoded decoded =
                    symbology == bsMaxiCode ? ReadMaxiCode(image, angle) : oracles::decode(oracles::grayOf(image));
                EXPECT_EQ(decoded.text, QLatin1String(reading->second)) << decoded.format.toStdString();
            }
        }
    }
}

TEST(BarcodeGraph, InsertedCodesCarryTheirSampleAndAddOn)
{
    TBarcodeGraph ean(nullptr, bsEan13);
    EXPECT_EQ(ean.GetDataValue(), QStringLiteral("012345678901"));
    EXPECT_EQ(ean.BarCode()->Code(), QStringLiteral("012345678901"));
    EXPECT_TRUE(ean.BarCode()->AddChecksum());
    EXPECT_EQ(ean.SuppDataValue(), QStringLiteral("12345"));
    EXPECT_EQ(ean.Fill()->Alpha(), 0);
    EXPECT_EQ(qAlpha(ean.BarCode()->BackColor()), 0);
    TBarcodeGraph code39(nullptr, bsCode39);
    EXPECT_FALSE(code39.BarCode()->AddChecksum());
    EXPECT_EQ(code39.GetDataValue(), QStringLiteral("12345678"));
    TBarcodeGraph loaded;
    EXPECT_EQ(loaded.GetDataValue(), QStringLiteral("TempValue"));
}

TEST(BarcodeGraph, TheBoxFollowsTheCodeAboutItsAlignmentPoint)
{
    for (const TTextAlignH align : {TextAlignLeft, TextAlignHCenter, TextAlignRight}) {
        SCOPED_TRACE(int(align));
        TDocument document;
        TBarcodeGraph* graph = AddBarcode(document, bsCode128);
        graph->SetBarcodeAlign(align);
        graph->SetGraphBounds(false, 2, 1, 1, 0.5, 0);
        graph->SetDataValue(QStringLiteral("1234"));
        const double left = graph->Left();
        const double right = graph->Left() + graph->Width();
        const double centre = graph->Left() + graph->Width() / 2;
        graph->SetDataValue(QStringLiteral("ABCDEFGHIJKL"));
        EXPECT_GT(graph->Width(), right - left);
        switch (align) {
        case TextAlignLeft:
            EXPECT_NEAR(graph->Left(), left, 1e-9);
            break;
        case TextAlignHCenter:
            EXPECT_NEAR(graph->Left() + graph->Width() / 2, centre, 1e-9);
            break;
        case TextAlignRight:
            EXPECT_NEAR(graph->Left() + graph->Width(), right, 1e-9);
            break;
        }
    }
}

TEST(BarcodeGraph, ABoundGraphRedrawsTheNewSymbol)
{
    TDocument document;
    TBarcodeGraph* graph = AddBarcode(document, bsCode128);
    graph->SetDataType(dtDataTable);
    graph->SetDataExpression(QStringLiteral("Article"));
    for (const char* row : {"ROW-ONE", "ROW-TWO-42"}) {
        graph->SetDataValue(QLatin1String(row));
        const oracles::Decoded decoded = oracles::decode(oracles::grayOf(Render(*graph, graph->Width(), 0.6, 0)));
        EXPECT_EQ(decoded.text, QLatin1String(row));
    }
    TBarcodeGraph* ean = AddBarcode(document, bsEan13);
    ean->SetDataValue(QStringLiteral("12AB"));
    const std::vector<TDataGraphProblem> problems = FindDataGraphProblems(document);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].graph, ean);
}

// A bound code much longer than the one its box was made for widens the box past the label's
// edge, where the symbol is cut off: the row's problem, named before anything is output.
TEST(BarcodeGraph, ABoundSymbolThatRunsPastTheLabelIsAProblemOfItsRow)
{
    TDocument document;
    document.PageOptions()->SetLabelWidth(2.625);
    document.PageOptions()->SetLabelHeight(1);
    TBarcodeGraph* graph = AddBarcode(document, bsCode128);
    graph->SetDataValue(QStringLiteral("ROW0000"));
    graph->SetDataType(dtDataTable);
    graph->SetGraphBounds(false, 0.5, 0.1, 1.6, 0.8, 0);
    // Drawn once, as the designer shows it: the bars fill the box.
    sample::RenderGraph(*document.GraphRoot(), 2.625, 1, 96);
    const struct {
        const char* value;
        bool problem;
    } rows[] = {{"ROW0001", false}, {"ARTICLE-0002-WITH-A-LONG-NAME", true}, {"ROW0003", false}};
    for (const auto& row : rows) {
        graph->SetDataValue(QLatin1String(row.value));
        const std::vector<TDataGraphProblem> problems = FindDataGraphProblems(document);
        ASSERT_EQ(problems.size(), row.problem ? 1u : 0u) << row.value;
        if (row.problem) {
            EXPECT_TRUE(problems[0].message.contains(QStringLiteral("label's edge"))) << problems[0].message.toStdString();
        }
    }
    EXPECT_NEAR(graph->Left(), 0.5, 1e-5) << "the box came back with the shorter code";
    EXPECT_NEAR(graph->Width(), 1.6, 1e-5);
}

// A label stream as another program or a script writes it: graphs with their bounds only.
QByteArray WithoutHandles(QByteArray text)
{
    static const QRegularExpression handles(QStringLiteral("\\s*CtrlHandles = <(?:>|\\r\\n.*?end>)"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return QString::fromUtf8(text).remove(handles).toUtf8();
}

// A graph's box on a picture of its label, and the ink around it (a margin of 0.1 in shows ink
// outside the box), in pixels of the picture.
struct InkOfGraph {
    QRect box;
    QRect ink;
    QImage around;
};

InkOfGraph FindInkOf(const QImage& label, const TGraph& graph, double dpi)
{
    InkOfGraph result;
    result.box = QRectF(graph.Left() * dpi, graph.Top() * dpi, graph.Width() * dpi, graph.Height() * dpi).toAlignedRect();
    const int margin = int(0.1 * dpi);
    const QRect around = result.box.adjusted(-margin, -margin, margin, margin).intersected(label.rect());
    result.around = label.copy(around);
    const sample::InkBox ink = sample::FindInk(result.around);
    result.ink = QRect(QPoint(ink.left, ink.top), QPoint(ink.right, ink.bottom)).translated(around.topLeft());
    return result;
}

// An inch label (Avery 5160) with a Code 128 and a QR symbol of default settings, bound to a
// table and drawn row after row: each symbol keeps the extent it has in row 1, inside its box,
// and reads back, whether the file stores the graphs' handles or only their bounds.
TEST(BarcodeGraph, BoundRowsKeepTheirSymbolsInTheirBoxesOnAnInchLabel)
{
    constexpr double dpi = 300;
    TDocument design;
    design.PageOptions()->SetLabelWidth(2.625);
    design.PageOptions()->SetLabelHeight(1);
    TBarcodeGraph* linear = AddBarcode(design, bsCode128);
    TBarcodeGraph* matrix = AddBarcode(design, bsQRCode);
    for (TBarcodeGraph* graph : {linear, matrix}) {
        graph->SetDataValue(QStringLiteral("ROW0000"));
        graph->SetDataType(dtDataTable);
    }
    // Each symbol with room for its quiet zones.
    linear->SetGraphBounds(false, 0.1, 0.1, 1.35, 0.8, 0);
    matrix->SetGraphBounds(false, 1.7, 0.1, 0.8, 0.8, 0);
    const QByteArray text = SaveDocumentText(design);
    for (const QByteArray& stream : {text, WithoutHandles(text)}) {
        const bool handles = stream == text;
        SCOPED_TRACE(handles ? "with handles" : "bounds only");
        ASSERT_EQ(stream.contains("CtrlHandles"), handles);
        TDocument label;
        label.LoadFromText(stream);
        QList<QRect> firstInk;
        for (int row = 1; row <= 30; ++row) {
            const QString value = QStringLiteral("ROW%1").arg(row, 4, 10, QLatin1Char('0'));
            for (TGraph* graph : label.GraphRoot()->Graphs())
                qobject_cast<TBarcodeGraph*>(graph)->SetDataValue(value);
            const QImage picture = sample::RenderGraph(*label.GraphRoot(), 2.625, 1, dpi);
            if (row != 1 && row != 30)
                continue;
            sample::WriteTestPicture(QStringLiteral("bound-inch-label-%1-row%2.png").arg(handles).arg(row), picture);
            for (int i = 0; i < 2; ++i) {
                const InkOfGraph found = FindInkOf(picture, *label.GraphRoot()->Graph(i), dpi);
                EXPECT_TRUE(found.box.adjusted(-1, -1, 1, 1).contains(found.ink)) << "row " << row << ", symbol " << i;
                EXPECT_EQ(oracles::decode(oracles::grayOf(found.around)).text.toStdString(), value.toStdString()) << i;
                if (row == 1) {
                    firstInk << found.ink;
                } else {
                    EXPECT_EQ(found.ink, firstInk.value(i)) << "symbol " << i;
                }
            }
        }
    }
}

// The same QR symbol of default settings on the same label, written by a script (with or
// without handles) in an inch or a millimetre document, drawn as designed and bound to a row: the
// symbol fills its box and reads back, and its extent does not depend on the document's unit.
TEST(BarcodeGraph, AQrSymbolFillsItsBoxAlikeInInchAndMillimetreDocuments)
{
    constexpr double dpi = 600;
    std::map<std::pair<bool, bool>, QSizeF> inchExtent;
    for (const TUnitType unit : {Inch, Millimeter}) {
        const auto fromInches = [unit](double inches) { return ConvertUnitValue(Inch, unit, inches); };
        TDocument design;
        design.SetUnitType(unit);
        design.PageOptions()->SetLabelWidth(fromInches(2.625));
        design.PageOptions()->SetLabelHeight(fromInches(1));
        TBarcodeGraph* matrix = AddBarcode(design, bsQRCode);
        matrix->SetDataValue(QStringLiteral("ROW0000"));
        matrix->SetDataType(dtDataTable);
        matrix->SetGraphBounds(false, fromInches(1.7), fromInches(0.1), fromInches(0.8), fromInches(0.8), 0);
        const QByteArray text = SaveDocumentText(design);
        for (const QByteArray& stream : {text, WithoutHandles(text)}) {
            for (const bool bound : {false, true}) {
                const bool handles = stream == text;
                SCOPED_TRACE(::testing::Message() << (unit == Inch ? "inch" : "millimetre") << ", handles " << handles
                                                  << ", bound " << bound);
                TDocument label;
                label.LoadFromText(stream);
                auto* graph = qobject_cast<TBarcodeGraph*>(label.GraphRoot()->Graph(0));
                const QString value = bound ? QStringLiteral("ROW0001") : QStringLiteral("ROW0000");
                if (bound)
                    graph->SetDataValue(value);
                const QImage picture = sample::RenderGraph(*label.GraphRoot(), 2.625, 1, dpi);
                const sample::InkBox ink = sample::FindInk(picture);
                const QSizeF extent((ink.right - ink.left + 1) / dpi, (ink.bottom - ink.top + 1) / dpi);
                const double toInches = ConvertUnitValue(unit, Inch, 1);
                EXPECT_NEAR(graph->Width() * toInches, 0.8, 2 / dpi);
                EXPECT_NEAR(extent.width(), graph->Width() * toInches, 2 / dpi);
                EXPECT_NEAR(extent.height(), graph->Height() * toInches, 2 / dpi);
                EXPECT_EQ(oracles::decode(oracles::grayOf(picture)).text.toStdString(), value.toStdString());
                QSizeF& inInches = inchExtent[std::make_pair(handles, bound)];
                if (unit == Inch) {
                    inInches = extent;
                } else {
                    EXPECT_NEAR(extent.width(), inInches.width(), 1 / dpi);
                    EXPECT_NEAR(extent.height(), inInches.height(), 1 / dpi);
                }
            }
        }
    }
}

// Drawing fits the bars to the box from the symbol's size in single precision; a box that the
// bars already fill must keep its lengths as they are, or every drawn row encodes twice.
TEST(BarcodeGraph, RowsOfOneLengthDrawWithTheLengthsOfTheFirst)
{
    const struct {
        TBarcodeSymbology symbology;
        const char* rows[3];
    } cases[] = {
        {bsCode128, {"TV7-0001", "TV7-0002", "TV7-0003"}},
        {bsEan13, {"400638133393", "501234567890", "978020137962"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Name(c.symbology).toStdString());
        TDocument document;
        document.SetUnitType(Millimeter);
        TBarcodeGraph* graph = AddBarcode(document, c.symbology);
        graph->SetGraphBounds(false, 5, 5, 50, 15, 0);
        graph->SetDataValue(QLatin1String(c.rows[0]));
        sample::RenderGraph(*graph, 2.6, 1, 300);
        const double barHeight = graph->BarCode()->BarHeight();
        const double barWidth = graph->BarCode()->BarWidth();
        const double zone = graph->BarCode()->QuietZoneWidth();
        for (const char* row : c.rows) {
            graph->SetDataValue(QLatin1String(row));
            sample::RenderGraph(*graph, 2.6, 1, 300);
            EXPECT_EQ(graph->BarCode()->BarHeight(), barHeight) << row;
            EXPECT_EQ(graph->BarCode()->BarWidth(), barWidth) << row;
            EXPECT_EQ(graph->BarCode()->QuietZoneWidth(), zone) << row;
        }
    }
}

// A label as a script writes it: one barcode of each family bound to a table, in an inch and a
// millimetre document, with and without handles, never drawn before. Rows that give the symbol
// one value draw one picture, the first row included, and every symbol stays in its box.
TEST(BarcodeGraph, LabelsBoundToOneValueAreOnePictureInEveryFamily)
{
    constexpr double dpi = 200;
    constexpr double labelWidth = 2.6;
    constexpr double labelHeight = 1.2;
    const struct {
        TBarcodeSymbology symbology;
        const char* value;
        bool square;
    } families[] = {
        {bsEan13, "400638133393", false}, {bsEan8, "9638507", false},
        {bsUpcA, "03600029145", false},   {bsUpcE, "01234500006", false},
        {bsIsbn, "9783161484100", false}, {bsCode128, "TV7-0001", false},
        {bsCode39, "ROW0001", false},     {bsCode93, "ROW0001", false},
        {bsCodabar, "A40156B", false},    {bsCode11, "123-45", false},
        {bsInterleaved2of5, "1234567895", false}, {bsItf14, "1540014128876", false},
        {bsMsi, "1234", false},           {bsTelepen, "ROW1", false},
        {bsIsbt128, "A99992612345600", false},    {bsHibcLic128, "A123ABCD12345", false},
        {bsGS1128, "(01)95012345678903", false},  {bsGS1DataBar, "0950110153001", false},
        {bsGS1DataBarExpanded, "(01)98898765432106", false}, {bsCode16k, "ROW0001", false},
        {bsPharmacode, "1234", false},    {bsPostnet, "55555", false},
        {bsAustraliaPost, "1139987520", false}, {bsUspsOneCode4CB, "01234567094987654321", false},
        {bsPdf417, "ROW0001", false},     {bsQRCode, "ROW0001", true},
        {bsDataMatrix, "ROW0001", true},  {bsAztec, "ROW0001", true},
        {bsMaxiCode, "ROW0001", true},    {bsGridMatrix, "ROW0001", true},
    };
    for (const TUnitType unit : {Inch, Millimeter}) {
        const auto fromInches = [unit](double inches) { return ConvertUnitValue(Inch, unit, inches); };
        for (const auto& family : families) {
            TDocument design;
            design.SetUnitType(unit);
            design.PageOptions()->SetLabelWidth(fromInches(labelWidth));
            design.PageOptions()->SetLabelHeight(fromInches(labelHeight));
            TBarcodeGraph* graph = AddBarcode(design, family.symbology);
            graph->SetDataType(dtDataTable);
            graph->SetGraphBounds(false, fromInches(0.2), fromInches(0.15), fromInches(family.square ? 0.9 : 2.2),
                                  fromInches(0.9), 0);
            const QByteArray text = SaveDocumentText(design);
            for (const QByteArray& stream : {text, WithoutHandles(text)}) {
                QImage undrawnFirst;
                // The program draws the stored code before a run binds the rows; a tool binds them
                // at once: both give the same labels.
                for (const bool drawnFirst : {false, true}) {
                    SCOPED_TRACE(::testing::Message() << Name(family.symbology).toStdString() << ", "
                                                      << (unit == Inch ? "inch" : "millimetre") << ", "
                                                      << (stream == text ? "handles" : "bounds only") << ", "
                                                      << (drawnFirst ? "drawn first" : "bound first"));
                    TDocument label;
                    label.LoadFromText(stream);
                    auto* bound = qobject_cast<TBarcodeGraph*>(label.GraphRoot()->Graph(0));
                    if (drawnFirst)
                        sample::RenderGraph(*label.GraphRoot(), labelWidth, labelHeight, dpi);
                    QImage first;
                    for (int row = 1; row <= 3; ++row) {
                        bound->SetDataValue(QLatin1String(family.value));
                        ASSERT_TRUE(bound->EncodingError().isEmpty()) << bound->EncodingError().toStdString();
                        const QImage picture = sample::RenderGraph(*label.GraphRoot(), labelWidth, labelHeight, dpi);
                        if (row == 1) {
                            first = picture;
                            const double toInches = ConvertUnitValue(unit, Inch, 1);
                            const QRect box = QRectF(bound->Left() * toInches * dpi, bound->Top() * toInches * dpi,
                                                     bound->Width() * toInches * dpi, bound->Height() * toInches * dpi)
                                                  .toAlignedRect();
                            const sample::InkBox ink = sample::FindInk(picture);
                            EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(
                                QRect(QPoint(ink.left, ink.top), QPoint(ink.right, ink.bottom))))
                                << "ink " << ink.left << "," << ink.top << " to " << ink.right << "," << ink.bottom
                                << " outside the box " << box.left() << "," << box.top() << " to " << box.right()
                                << "," << box.bottom();
                        } else if (picture != first) {
                            const QString name = QStringLiteral("one-value-%1-row%2.png").arg(Name(family.symbology));
                            sample::WriteTestPicture(name.arg(1), first);
                            sample::WriteTestPicture(name.arg(row), picture);
                            ADD_FAILURE() << "row " << row << " draws another picture than row 1";
                        }
                    }
                    // Code 16K's height steps end a pixel apart from other starting heights.
                    if (!drawnFirst) {
                        undrawnFirst = first;
                    } else if (family.symbology != bsCode16k) {
                        EXPECT_TRUE(first == undrawnFirst) << "drawing the stored code first changes the labels";
                    }
                }
            }
        }
    }
}

TEST(BarcodeGraph, SizeRulesAndQuarterTurns)
{
    TDocument document;
    for (const TBarcodeSymbology square : {bsQRCode, bsAztec, bsMaxiCode, bsGridMatrix}) {
        TBarcodeGraph* graph = AddBarcode(document, square);
        graph->SetGraphBounds(false, 0, 0, 1.5, 0.4, 0);
        EXPECT_DOUBLE_EQ(graph->Height(), 1.5) << Name(square).toStdString();
    }
    TBarcodeGraph* matrix = AddBarcode(document, bsDataMatrix);
    matrix->BarCode()->SetDataMatrixFormat(dmtxfC12X36);
    matrix->SetGraphBounds(false, 0, 0, 1.5, 1, 0);
    EXPECT_NEAR(matrix->Height(), 0.5, 1e-6);

    TBarcodeGraph* graph = AddBarcode(document, bsCode128);
    for (const auto& [angle, snapped] : {std::pair{100, 90}, {316, 0}, {45, 0}, {46, 90}, {225, 180}, {226, 270}}) {
        graph->SetAngle(quint16(angle));
        graph->AdjustAngle();
        EXPECT_EQ(graph->Angle(), snapped) << angle;
    }
}

TEST(BarcodeGraph, CodesFitTheirBoxInEveryUnit)
{
    for (const TUnitType unit : {Inch, Millimeter, Centimeter, Pt, Pixel}) {
        SCOPED_TRACE(int(unit));
        TDocument document;
        document.SetUnitType(unit);
        TBarcodeGraph* graph = AddBarcode(document, bsCode128);
        graph->SetDataValue(QStringLiteral("UNIT-42"));
        const double width = ConvertUnitValue(Inch, unit, 2);
        const double height = ConvertUnitValue(Inch, unit, 0.8);
        graph->SetGraphBounds(false, ConvertUnitValue(Inch, unit, 0.3), ConvertUnitValue(Inch, unit, 0.3), width,
                              height, 0);
        const QImage image = sample::RenderGraph(*graph, 2.6, 1.4, 600);
        sample::WriteTestPicture(QStringLiteral("barcode-unit-%1.png").arg(int(unit)), image);
        EXPECT_EQ(oracles::decode(oracles::grayOf(image)).text, QStringLiteral("UNIT-42"));
        // The bars span the box's width: 0.3 to 2.3 inches.
        const sample::InkBox ink = sample::FindInk(image);
        EXPECT_NEAR(ink.left, 180, 6);
        EXPECT_NEAR(ink.right, 1380, 6);
    }
}

// A quiet zone a label's file gives a symbol without digits beside its bars is the file's own:
// fitting the box keeps it, and the bars leave it on both sides inside the box.
TEST(BarcodeGraph, ASymbolsOwnQuietZoneIsKeptInsideItsBox)
{
    TDocument document;
    TBarcodeGraph* graph = AddBarcode(document, bsCode128);
    graph->SetDataValue(QStringLiteral("ZONE-7"));
    graph->BarCode()->SetQuietZoneWidth(0.1);
    graph->SetGraphBounds(false, 0.3, 0.3, 2, 0.8, 0);
    EXPECT_DOUBLE_EQ(graph->BarCode()->QuietZoneWidth(), 0.1);
    const QImage image = sample::RenderGraph(*graph, 2.6, 1.4, 600);
    sample::WriteTestPicture(QStringLiteral("barcode-own-quiet-zone.png"), image);
    EXPECT_EQ(oracles::decode(oracles::grayOf(image)).text, QStringLiteral("ZONE-7"));
    // The box runs from 0.3 to 2.3 inches; the bars begin and end a zone (60 dots) inside it.
    const sample::InkBox ink = sample::FindInk(image);
    EXPECT_NEAR(ink.left, 240, 6);
    EXPECT_NEAR(ink.right, 1320, 6);

    TDocument loaded;
    loaded.LoadFromText(SaveDocumentText(document));
    auto* back = qobject_cast<TBarcodeGraph*>(loaded.GraphRoot()->Graph(0));
    ASSERT_TRUE(back);
    back->SetGraphBounds(false, 0.3, 0.3, 2.2, 0.8, 0);
    EXPECT_DOUBLE_EQ(back->BarCode()->QuietZoneWidth(), 0.1);
}

TEST(BarcodeGraph, TheComponentBlockRoundTripsByteForByte)
{
    TDocument document;
    TBarcodeGraph* graph = AddBarcode(document, bsEan13);
    graph->BarCode()->SetEanUpcSupplement(spDigits5);
    graph->SetSuppDataValue(QStringLiteral("54321"));
    graph->SetDataValue(QStringLiteral("400638133393"));
    graph->SetGraphBounds(false, 0.2, 0.2, 2, 1, 90);
    const QByteArray binary = SaveDocumentBinary(document);
    const QByteArray text = SaveDocumentText(document);
    EXPECT_TRUE(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", binary)) == binary);
    TDocument loaded;
    loaded.LoadFromText(text);
    EXPECT_EQ(SaveDocumentBinary(loaded), binary);
    auto* back = qobject_cast<TBarcodeGraph*>(loaded.GraphRoot()->Graph(0));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->BarCode()->Code(), QStringLiteral("400638133393"));
    EXPECT_EQ(back->BarCode()->EanUpcSupplementCode(), QStringLiteral("54321"));
    EXPECT_EQ(back->BarCode()->Symbology(), bsEan13);

    // The block itself is a component stream of its own that Free Pascal reads and writes.
    const QByteArray block = platform::WriteComponentBinary(*graph->BarCode());
    EXPECT_TRUE(block.startsWith(QByteArray("TPF0\x09TBarcodeX\x00", 15)));
    EXPECT_TRUE(fpc::RunFpc("--to-binary", fpc::RunFpc("--to-text", block)) == block);
}

// A data value of a million characters, as a cell of an imported table may hold: the graph keeps
// its box and says the data is invalid, for symbologies of every kind.
TEST(BarcodeGraph, AMillionCharacterValueIsInvalidData)
{
    for (const TBarcodeSymbology symbology : {bsTelepen, bsCode39, bsInterleaved2of5, bsPlanet, bsQRCode, bsEan13}) {
        SCOPED_TRACE(Name(symbology).toStdString());
        TDocument document;
        TBarcodeGraph* graph = AddBarcode(document, symbology);
        const double width = graph->Width();
        graph->SetDataValue(QString(1'000'000, QLatin1Char('7')));
        EXPECT_EQ(graph->EncodingError(), QStringLiteral("The data is invalid for this type of barcode!"));
        EXPECT_EQ(graph->Width(), width);
    }
}

// The check before a run asks the encoder too: values the input rule lets through but no symbol
// of the barcode's settings can carry are named there, and the answer follows the settings.
TEST(BarcodeGraph, TheCheckBeforeARunNamesWhatTheEncoderRefuses)
{
    struct Case {
        TBarcodeSymbology symbology;
        std::function<void(TBarcodeX&)> settings;
        QString refused;
        QString accepted;
    };
    const auto none = [](TBarcodeX&) {};
    const Case cases[] = {
        {bsQRCode, [](TBarcodeX& x) { x.SetQRCodeEncoding(qrecdNumeric); }, QStringLiteral("12a45"),
         QStringLiteral("12345")},
        {bsQRCode, [](TBarcodeX& x) { x.SetQRCodeEncoding(qrecdKanji); }, QStringLiteral("Hello"),
         QString::fromUtf8("\xe6\x97\xa5\xe6\x9c\xac")},
        {bsQRCode, [](TBarcodeX& x) { x.SetQRCodeEncoding(qrecdByte); }, QString(2954, QLatin1Char('a')),
         QString(2953, QLatin1Char('a'))},
        {bsCode16k, none, QString(78, QLatin1Char('A')), QString(20, QLatin1Char('A'))},
        {bsDataMatrix, none, QString(2336, QLatin1Char('A')), QString(200, QLatin1Char('A'))},
        // Beyond Limited's range: its input rule, which asks the encoder, refuses it already.
        {bsGS1DataBarLimited, none, QStringLiteral("2001234567890"), QStringLiteral("1001234567890")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.symbology).toStdString());
        TDocument document;
        TBarcodeGraph* graph = AddBarcode(document, c.symbology);
        c.settings(*graph->BarCode());
        const QString problem = graph->ValueProblem(c.refused);
        EXPECT_TRUE(problem.startsWith(QStringLiteral("The barcode cannot be encoded")) ||
                    problem == AppDefines::MessageText(AppDefines::pmErr_WrongBarcodeData))
            << problem.toStdString();
        EXPECT_EQ(graph->ValueProblem(c.accepted), QString());
        // Asked again, the same answers.
        EXPECT_FALSE(graph->ValueProblem(c.refused).isEmpty());
        EXPECT_EQ(graph->ValueProblem(c.accepted), QString());
    }

    // A setting that changes what encodes changes the answer for a value asked before.
    TDocument document;
    TBarcodeGraph* graph = AddBarcode(document, bsQRCode);
    graph->BarCode()->SetQRCodeEncoding(qrecdNumeric);
    EXPECT_FALSE(graph->ValueProblem(QStringLiteral("12a45")).isEmpty());
    graph->BarCode()->SetQRCodeEncoding(qrecdByte);
    EXPECT_EQ(graph->ValueProblem(QStringLiteral("12a45")), QString());
    graph->BarCode()->SetQRCodeEncoding(qrecdNumeric);
    EXPECT_FALSE(graph->ValueProblem(QStringLiteral("12a45")).isEmpty());
}

}  // namespace
}  // namespace document
