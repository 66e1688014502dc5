// The panel's rows for each kind of object, the sheet and the data table: which rows, in which
// order, of which kind and with which limits.
#include "App/panel/PropertyRows.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/BoxShapes.h"
#include "document/Line.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace app {
namespace {

using namespace document;
using namespace barcode;

QStringList Captions(const TPropertyFieldStore& rows)
{
    QStringList captions;
    for (const TField& field : rows.Fields())
        captions << field.Name;
    return captions;
}

const QStringList Position = {"Left", "Top", "Width", "Height", "Angle"};
const QStringList BarcodeBorder = {"Border Color", "Border Color Alpha"};
const QStringList LinearRows = {"Bar Height", "Bar Align", "Display Code", "Code Alignment", "Font"};

std::unique_ptr<TGraph> Barcode(TBarcodeSymbology symbology)
{
    return std::make_unique<TBarcodeGraph>(nullptr, symbology);
}

std::unique_ptr<TGraph> BoundEan13()
{
    auto graph = std::make_unique<TBarcodeGraph>(nullptr, bsEan13);
    graph->BarCode()->SetEanUpcSupplement(spDigits5);
    graph->SetSuppDataType(dtDataTable);
    graph->SetSuppDataExpression(QStringLiteral("Addon"));
    return graph;
}

struct GraphCase {
    const char* name;
    std::function<std::unique_ptr<TGraph>()> make;
    QString category;
    QStringList captions;
};

TEST(PropertyRows, EachKindShowsItsRowsInOrder)
{
    const GraphCase cases[] = {
        {"Code 128", [] { return Barcode(bsCode128); }, "Barcode",
         Position + BarcodeBorder +
             QStringList{"Encode Control Text", "Encode Control Code", "Symbology", "Bar Width"} + LinearRows +
             QStringList{"Bearer Bar Style", "Bearer Bar Width", "Code128 CharSet", "Data Type", "Barcode Data"}},
        {"Grid Matrix", [] { return Barcode(bsGridMatrix); }, "Barcode",
         Position + BarcodeBorder + QStringList{"Symbology", "Bar Width"} + LinearRows +
             QStringList{"Add Checksum", "Display Checksum", "Data Type", "Barcode Data"}},
        {"QR Code", [] { return Barcode(bsQRCode); }, "Barcode",
         Position + BarcodeBorder +
             QStringList{"Encode Control Text", "Encode Control Code", "Symbology", "Bar Width", "Encoding",
                         "Error Correction", "Version", "Data Type", "Text Data"}},
        {"EAN-13 with a bound add-on", BoundEan13, "Barcode",
         Position + BarcodeBorder + QStringList{"Symbology", "Bar Width"} + LinearRows +
             QStringList{"Add Checksum", "Display Checksum", "Show Guard Bar", "Guard Ba rHeight",
                         "Display Indicator", "Supplement Type", "Supplement Left Margin", "Supplement Top Margin",
                         "Data Type", "Barcode Data", "Supp Code Type", "Supp Code Expression", "Supp Code Value"}},
        {"group", [] { return std::make_unique<TGraph>(); }, "Group", Position},
        {"line", [] { return std::make_unique<TLine>(); }, "Line",
         Position + QStringList{"Border Color", "Border Color Alpha", "Border Width", "Border Style"}},
        {"picture", [] { return std::make_unique<TImageGraph>(); }, "Image",
         Position + QStringList{"Original Size", "Maintain Aspect Ratio", "Embed Picture", "Data Type", "Picture File"}},
    };
    RowContext context;
    context.DataColumns = {QStringLiteral("Code"), QStringLiteral("Addon")};
    for (const GraphCase& c : cases) {
        const std::unique_ptr<TGraph> graph = c.make();
        TPropertyFieldStore rows;
        AddGraphRows(rows, *graph, context);
        EXPECT_EQ(Captions(rows), c.captions) << c.name;
        EXPECT_EQ(rows.Field(0).Category, c.category) << c.name;
    }
}

TEST(PropertyRows, RowsHaveTheKindsAndValuesTheirObjectsGive)
{
    RowContext context;
    context.DataColumns = {QStringLiteral("Code"), QStringLiteral("Addon")};
    TPropertyFieldStore rows;
    const std::unique_ptr<TGraph> ean = BoundEan13();
    AddGraphRows(rows, *ean, context);
    const TField& expression = rows.Field(rows.FieldIndexOfTag(proBarcodeSuppDataExpression));
    EXPECT_EQ(expression.DataType, dtCombo);
    EXPECT_EQ(FieldValueText(expression), QStringLiteral("Addon"));
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proBarcodeSuppData)).DataType, dtConstText);
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proBarcodeSuppData)).Category, QStringLiteral("Data"));
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proAngle)).IncInt, 90);

    rows.ClearFields();
    const std::unique_ptr<TGraph> qr = Barcode(bsQRCode);
    AddGraphRows(rows, *qr, context);
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proTextData)).DataType, dtMemoText);
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proErrorCorrection)).ComboItems,
              (QStringList{"L", "M", "Q", "H"}));
}

TEST(PropertyRows, EveryRangeIsWhatItsSetterTakes)
{
    RowContext context;
    TPropertyFieldStore rows;
    const std::unique_ptr<TGraph> pdf = Barcode(bsPdf417);
    AddGraphRows(rows, *pdf, context);
    const TField& columns = rows.Field(rows.FieldIndexOfTag(proPdf417Columns));
    EXPECT_EQ(columns.MinIntValue, 0);
    EXPECT_EQ(columns.MaxIntValue, 30);
    EXPECT_GT(rows.Field(rows.FieldIndexOfTag(proBarWidth)).MinExtValue, 0);

    rows.ClearFields();
    const std::unique_ptr<TGraph> code39 = Barcode(bsCode39);
    AddGraphRows(rows, *code39, context);
    EXPECT_GT(rows.Field(rows.FieldIndexOfTag(proBarRatio)).MinExtValue, 0);
    EXPECT_GT(rows.Field(rows.FieldIndexOfTag(proBearerBarWidth)).MinExtValue, 0);
    EXPECT_GT(rows.Field(rows.FieldIndexOfTag(proBarHeight)).MinExtValue, 0);
}

TEST(PropertyRows, EverySymbologyShowsValuesItsRowsWouldTakeBack)
{
    const QMetaEnum symbologies = QMetaEnum::fromType<TBarcodeSymbology>();
    for (int i = 0; i < symbologies.keyCount(); ++i) {
        TDocument document;
        auto* graph = new TBarcodeGraph(nullptr, TBarcodeSymbology(symbologies.value(i)));
        document.AddGraph(graph);
        TPropertyFieldStore rows;
        AddGraphRows(rows, *graph, RowContext{});
        for (TField field : rows.Fields()) {
            if (field.DataType != dtInteger && field.DataType != dtExtended && field.DataType != dtCombo)
                continue;
            EXPECT_TRUE(CommitFieldText(field, FieldValueText(field), {}).Accepted)
                << symbologies.key(i) << " " << field.Name.toStdString();
        }
    }
}

TEST(PropertyRows, ACentimetreDocumentShowsItsMillimetresAsCentimetres)
{
    RowContext context;
    context.Unit = Centimeter;
    TDocument document;
    auto* line = new TLine;
    document.AddGraph(line);
    line->SetGraphBounds(false, 0, 0, 25, 5, 0);
    TPropertyFieldStore rows;
    AddGraphRows(rows, *line, context);
    EXPECT_EQ(FieldValueText(rows.Field(rows.FieldIndexOfTag(proWidth))), QStringLiteral("2.500"));
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proPenWidth)).IncExt, 0.01);
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proAngle)).IncInt, 10);
}

TEST(PropertyRows, TheSheetOfDiscsShowsTheHoleAndItsLayout)
{
    TDocument document;
    TPageOptions& page = *document.PageOptions();
    page.SetLabelShape(TPageOptions::lsDisc);
    page.SetCols(2);
    page.SetRows(5);
    TPropertyFieldStore rows;
    AddSheetRows(rows, page, RowContext{});
    EXPECT_EQ(Captions(rows), (QStringList{"Label Shape", "Label Width", "Hole Diameter", "Current Printer", "Layout",
                                           "Paper", "Paper Width", "Paper Height"}));
    EXPECT_EQ(rows.Field(0).Category, QStringLiteral("Label Summarize"));
    EXPECT_EQ(rows.Field(0).Text(), QStringLiteral("Disc"));
    EXPECT_EQ(rows.Field(3).Text(), QStringLiteral("No printers"));
    EXPECT_EQ(rows.Field(4).Text(), QStringLiteral("2 x 5"));
    for (const TField& field : rows.Fields())
        EXPECT_EQ(field.DataType, dtConstText) << field.Name.toStdString();
}

TEST(PropertyRows, ADataTableWithoutQuantityColumnSaysNone)
{
    TPropertyFieldStore rows;
    AddDataGridRows(rows, DataGridSummary{QStringLiteral("Inner"), 9, 3, -1}, RowContext{});
    EXPECT_EQ(Captions(rows), (QStringList{"Source", "Rows", "Columns", "Read Only", "Quantity Control Col"}));
    EXPECT_EQ(rows.Field(4).Text(), QStringLiteral("None"));
}

// A language that leaves some captions empty: its rows still show, captioned in English.
class SparseLanguage : public PropertyCaptions {
public:
    QString Caption(TGraphProperties key) const override
    {
        return key == proBrushFillPattern || key == proBrushPatternColor ? QString() : QStringLiteral("x");
    }
    QString GraphKindName(const QString&) const override { return QStringLiteral("Objekt"); }
};

TEST(PropertyRows, RowsWithEmptyCaptionsShowInEnglish)
{
    SparseLanguage language;
    RowContext context;
    context.Captions.SetLanguage(&language);
    TRectangle rectangle;
    rectangle.Fill()->SetStyle(FillPattern);
    TPropertyFieldStore rows;
    AddGraphRows(rows, rectangle, context);
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proBrushFillPattern)).Name, QStringLiteral("Pattern"));
    EXPECT_EQ(rows.Field(rows.FieldIndexOfTag(proBrushPatternColor)).Name, QStringLiteral("Forecolor"));
    EXPECT_GE(rows.FieldIndexOfTag(proBrushPatternBackColor), 0);
    EXPECT_EQ(rows.Field(0).Category, QStringLiteral("Objekt"));
}

TEST(PropertyRows, EveryKeyHasAnEnglishCaption)
{
    const QMetaEnum keys = QMetaEnum::fromType<TGraphProperties>();
    for (int i = 0; i < keys.keyCount(); ++i)
        EXPECT_FALSE(EnglishCaption(TGraphProperties(keys.value(i))).isEmpty()) << keys.key(i);
}

}  // namespace
}  // namespace app
