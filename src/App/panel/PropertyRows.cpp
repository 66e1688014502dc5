#include "App/panel/PropertyRows.h"

#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/ImageGraph.h"
#include "document/PageOptions.h"
#include "document/PanelRanges.h"
#include "document/RegularPolygon.h"
#include "document/TextGraph.h"
#include "platform/gdiplus/Enums.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace app {

using namespace document;
using namespace barcode;

bool IsMatrixSymbology(TBarcodeSymbology symbology)
{
    switch (symbology) {
    case bsAztec:
    case bsPdf417:
    case bsDataMatrix:
    case bsSemacode:
    case bsQRCode:
    case bsMaxiCode:
        return true;
    default:
        return false;
    }
}

QString GraphCategory(const TGraph& graph, const RowContext& context)
{
    return context.Captions.GraphKindName(QString::fromLatin1(graph.metaObject()->className()).section(u':', -1));
}

QStringList ScriptExpressionItems()
{
    return {
        QCoreApplication::translate("app", "Date MM-DD-YYYY [1-26-2010]"),
        QCoreApplication::translate("app", "Date DD-MM-YYYY [26-1-2010]"),
        QCoreApplication::translate("app", "Date YYYY-MM-DD [2010-1-26]"),
        QCoreApplication::translate("app", "Time HH:MM:SS   [12:06:18]"),
        QCoreApplication::translate("app", "Time HH:MM      [12:06]"),
    };
}

const QStringList& ScriptExpressionNames()
{
    static const QStringList names = {QStringLiteral("FUN_DATE_MDY"), QStringLiteral("FUN_DATE_DMY"),
                                      QStringLiteral("FUN_DATE_YMD"), QStringLiteral("FUN_TIME_HMS"),
                                      QStringLiteral("FUN_TIME_HM")};
    return names;
}

namespace {

// Adds the rows of one object under one category, each captioned by its key.
class RowWriter {
public:
    RowWriter(TPropertyFieldStore& rows, const RowContext& context, QString category)
        : m_rows(rows), m_context(context), m_category(std::move(category))
    {
    }

    QString Caption(TGraphProperties key) const { return m_context.Captions.Caption(key); }
    void SetCategory(QString category) { m_category = std::move(category); }

    void Real(TGraphProperties key, double value, double min, double max, double step)
    {
        m_rows.AddExtendedField(key, m_category, Caption(key), value, min, max, step);
    }
    void Real(TGraphProperties key, double value, const TPanelRange& range, double step)
    {
        Real(key, value, range.Lowest, range.Highest, step);
    }
    void Integer(TGraphProperties key, int value, int min, int max, int step)
    {
        m_rows.AddIntField(key, m_category, Caption(key), value, min, max, step);
    }
    void Integer(TGraphProperties key, int value, const TPanelRange& range, int step)
    {
        Integer(key, value, int(range.Lowest), int(range.Highest), step);
    }
    void Color(TGraphProperties key, int value) { m_rows.AddColorField(key, m_category, Caption(key), value); }
    void Check(TGraphProperties key, bool value) { m_rows.AddBooleanField(key, m_category, Caption(key), value); }
    void List(TGraphProperties key, const QStringList& items, int value)
    {
        ListCaptioned(key, Caption(key), items, value);
    }
    void ListCaptioned(TGraphProperties key, const QString& caption, const QStringList& items, int value)
    {
        m_rows.AddItemsField(key, m_category, caption, items, value);
    }
    void Text(TGraphProperties key, const QString& value) { m_rows.AddStringField(key, m_category, Caption(key), value); }
    void Memo(TGraphProperties key, const QString& value) { m_rows.AddMemoField(key, m_category, Caption(key), value); }
    void Fixed(TGraphProperties key, const QString& value)
    {
        m_rows.AddConstTextField(key, m_category, Caption(key), value);
    }
    void Picture(TGraphProperties key, const QString& value)
    {
        m_rows.AddOpenFileNameField(key, m_category, Caption(key), value, true);
    }
    void Font(TGraphProperties key, const platform::TFont& font)
    {
        TFontInfo info;
        FontToFontInfo(font, info);
        m_rows.AddFontField(key, m_category, Caption(key), info);
    }

private:
    TPropertyFieldStore& m_rows;
    const RowContext& m_context;
    QString m_category;
};

bool IsClass(const TGraph& graph, const char* className)
{
    return qstrcmp(graph.metaObject()->className(), className) == 0;
}

bool IsEanUpc(TBarcodeSymbology symbology)
{
    return symbology >= bsUpcA && symbology <= bsIsbn;
}

bool HasChecksumRows(TBarcodeSymbology symbology)
{
    switch (symbology) {
    case bsCode128:
    case bsCode16k:
    case bsCode32:
    case bsFedExGround96:
    case bsDeutschePostLeitcode:
    case bsDeutschePostIdentcode:
    case bsAustraliaPost:
        return false;
    default:
        return true;
    }
}

bool HasBearerBars(TBarcodeSymbology symbology)
{
    switch (symbology) {
    case bsCode128:
    case bsCode39:
    case bsCode93:
    case bsItf14:
    case bsIndustrial2of5:
    case bsInterleaved2of5:
    case bsMatrix2of5:
        return true;
    default:
        return false;
    }
}

void AddPositionRows(RowWriter& w, const TGraph& graph, double d)
{
    w.Real(proX, graph.Left() / d, PositionRange, 0.1);
    w.Real(proY, graph.Top() / d, PositionRange, 0.1);
    w.Real(proWidth, graph.Width() / d, SizeRange, 0.1);
    w.Real(proHeight, graph.Height() / d, SizeRange, 0.1);
    if (!IsClass(graph, "document::TAdvGrid"))
        w.Integer(proAngle, graph.Angle(), AngleRange, IsClass(graph, "document::TBarcodeGraph") ? 90 : 10);
}

void AddBorderRows(RowWriter& w, const TGraph& graph, double d, TUnitType unit, bool barcode)
{
    const TBorderStyle& border = *graph.Border();
    w.Color(proPenColor, border.Color());
    w.Integer(proPenColorAlpha, border.Alpha(), 0, 255, 10);
    if (barcode)
        return;
    w.Real(proPenWidth, border.Width() / d, BorderWidthRange, unit == Millimeter ? 0.1 : 0.01);
    w.List(proPenStyle, EnumNamesToList<platform::gdiplus::DashStyle>(9), border.Pattern());
}

void AddFillRows(RowWriter& w, const TFillStyle& fill)
{
    w.List(proBrushStyle, EnumNamesToList<TFillStyleType>(4), fill.Style());
    switch (fill.Style()) {
    case FillSolid:
        w.Color(proBrushColor, fill.Color());
        w.Integer(proBrushColorAlpha, fill.Alpha(), 0, 255, 10);
        break;
    case FillPattern:
        w.List(proBrushFillPattern, EnumNamesToList<TFillPatternType>(11), fill.Pattern());
        w.Color(proBrushPatternColor, int(fill.PatternColor() & 0xFFFFFF));
        w.Color(proBrushPatternBackColor, fill.Color());
        break;
    case FillGradient:
        w.Integer(proBrushGradientAngle, int(std::nearbyint(fill.GradientAngle())), AngleRange, 10);
        w.Color(proBrushGradientStartColor, fill.Color());
        w.Color(proBrushGradientColor, int(fill.GradientColor() & 0xFFFFFF));
        break;
    }
}

void AddMatrixRows(RowWriter& w, const TBarcodeX& x)
{
    switch (x.Symbology()) {
    case bsAztec:
        w.List(proCodeFormat, EnumNamesToList<TAztecCodeFormat>(4), x.AztecCodeFormat());
        if (x.AztecCodeFormat() == aztkAuto)
            w.Integer(proErrorCorrection, x.AztecCodeErrorCorrection(), 1, 4, 1);
        break;
    case bsPdf417:
        // The symbology takes 1 to 30 data columns, 0 choosing them itself.
        w.Integer(proPdf417Columns, x.Pdf417Columns(), 0, 30, 1);
        if (!x.Pdf417Micro())
            w.List(proErrorCorrection, EnumNamesToList<TPdf417ErrorCorrection>(5), x.Pdf417ErrorCorrectionLevel());
        w.Check(proPdf417Micro, x.Pdf417Micro());
        if (!x.Pdf417Micro())
            w.Check(proPdf417Truncated, x.Pdf417Truncated());
        break;
    case bsDataMatrix:
    case bsSemacode:
        w.List(proCodeFormat, EnumNamesToList<TDataMatrixFormat>(5), x.DataMatrixFormat());
        break;
    case bsQRCode:
        w.List(proEncoding, EnumNamesToList<TQRCodeEncoding>(5), x.QRCodeEncoding());
        w.List(proErrorCorrection, EnumNamesToList<TQRCodeErrorCorrectionLevel>(3), x.QRCodeErrorCorrectionLevel());
        w.List(proVersion, EnumNamesToList<TQRCodeVersion>(3), x.QRCodeVersion());
        break;
    case bsMaxiCode:
        w.Check(proParseTilde, x.MaxiCodeProcessTilde());
        w.List(proMode, EnumNamesToList<TMaxiCodeModes>(3), x.MaxiCodeMode());
        w.Integer(proMaxiSymbolCount, x.MaxiCodeSymbolCount(), 0, 999, 1);
        w.Integer(proMaxiSymbolIdx, x.MaxiCodeSymbolIndex(), 0, 999, 1);
        w.Text(proMaxiServiceClass, x.MaxiCodeServiceClass());
        w.Text(proMaxiCountryCode, x.MaxiCodeCountryCode());
        w.Text(proMaxiZipCode, x.MaxiCodeZipCode());
        break;
    default:
        break;
    }
}

void AddLinearRows(RowWriter& w, const TBarcodeGraph& graph, const TBarcodeX& x)
{
    const TBarcodeSymbology symbology = x.Symbology();
    w.Real(proBarHeight, x.BarHeight(), 0.01, 999, 0.1);
    w.ListCaptioned(proBarcodeAlign, QStringLiteral("Bar Align"), EnumNamesToList<TTextAlignH>(9),
                    graph.BarcodeAlign());
    w.Check(proDisplayCode, x.DisplayCode());
    w.List(proCodeAlignment, EnumNamesToList<TTextAlignment>(2), x.CodeAlignment());
    w.Font(proFont, *x.CodeFont());
    if (HasChecksumRows(symbology)) {
        w.Check(proChecksum, x.AddChecksum());
        w.Check(proDisplayChecksum, x.DisplayChecksum());
    }
    if (HasBearerBars(symbology)) {
        w.List(proBearerBarStyle, EnumNamesToList<TBearerBarStyle>(3), x.BearerBarStyle());
        w.Real(proBearerBarWidth, x.BearerBarWidth(), 0.001, 999, 0.01);
    }
    if (symbology == bsCode39 || symbology == bsCode93) {
        // The ratio must be above zero.
        w.Real(proBarRatio, x.BarRatio(), 0.001, 999, 0.1);
        w.Check(proExtended, x.Extended());
        w.Check(proDisplayStartStopChar, x.DisplayStartStopChar());
    }
    if (symbology == bsCodabar) {
        w.List(proStartChar, EnumNamesToList<TCodabarStartStopChar>(3), x.CodabarStartChar());
        w.List(proStopChar, EnumNamesToList<TCodabarStartStopChar>(3), x.CodabarStopChar());
    }
    if (symbology == bsRoyalMail)
        w.Check(proAddStartStopChar, x.Postal4StateAddStartStopChar());
    if (symbology == bsIsbt128)
        w.List(proIsbt128DataStructure, EnumNamesToList<TIsbt128DataStructure>(0), x.Isbt128DataStructure());
    if (IsEanUpc(symbology)) {
        w.Check(proGuardBar, x.GuardBar());
        w.Real(proGuardBarHeight, x.GuardBarHeight(), 0, 999, 0.1);
        w.Check(proDisplayIndicator, x.DisplayLightMarginIndicator());
        w.List(proSupplement, EnumNamesToList<TSupplement>(2), x.EanUpcSupplement());
        w.Real(proSupplementSeparation, x.EanUpcSupplementSeparation(), 0, 999, 0.1);
        w.Real(proSupplementTopMargin, x.EanUpcSupplementTopMargin(), 0, 999, 0.1);
    }
    if (symbology == bsCode128)
        w.List(proCode128CharSet, EnumNamesToList<TCode128CodeSet>(4), x.Code128CharSet());
}

void AddBarcodeRows(RowWriter& w, const TBarcodeGraph& graph)
{
    const TBarcodeX& x = *graph.BarCode();
    const TBarcodeSymbology symbology = x.Symbology();
    const bool matrix = IsMatrixSymbology(symbology);
    if (matrix || symbology == bsCode128 || symbology == bsUccEan128) {
        w.Check(proEncodeCtrlText, x.EncodeCtrlText());
        w.Check(proEncodeCtrlCode, x.EncodeCtrlCode());
    }
    w.Fixed(proSymbology, EnumNamesToList<TBarcodeSymbology>(2).value(symbology));
    w.Real(proBarWidth, x.BarWidth(), 0.001, 999, 0.01);
    if (matrix)
        AddMatrixRows(w, x);
    else
        AddLinearRows(w, graph, x);
}

void AddTextRows(RowWriter& w, const TTextGraph& text)
{
    w.Font(proFont, *text.Font());
    w.List(proTextType, EnumNamesToList<TTextType>(2), text.DrawStyle());
    if (text.DrawStyle() != ttParagraph)
        return;
    w.List(proTextAlignH, EnumNamesToList<TTextAlignH>(9), text.TextAlignH());
    w.List(proTextAlignV, EnumNamesToList<TTextAlignV>(9), text.TextAlignV());
    w.Check(proWordWrap, text.WordWrap());
}

void AddImageRows(RowWriter& w, const TImageGraph& image)
{
    w.Check(proImageOriginalSize, image.OriginalSize());
    if (!image.OriginalSize())
        w.Check(proImageAspectRatio, image.KeepAspectRatio());
    if (image.DataType() == dtConstant)
        w.Check(proImageEmbed, image.EmbedPicture());
}

// An expression that names none of the columns binds nothing: no column is shown as chosen, so
// that the row never claims a column the labels are not filled from.
int ColumnPosition(const QStringList& columns, const QString& expression)
{
    return int(columns.indexOf(expression));
}

void AddDataRows(RowWriter& w, const TDataGraph& graph, const RowContext& context)
{
    const auto* barcode = qobject_cast<const TBarcodeGraph*>(&graph);
    const bool picture = qobject_cast<const TImageGraph*>(&graph) != nullptr;
    const bool textData = !picture && (!barcode || IsMatrixSymbology(barcode->BarCode()->Symbology()));
    const TGraphProperties valueKey = picture ? proImageData : textData ? proTextData : proBarcodeData;

    QStringList dataTypes = EnumNamesToList<TGraphDataType>(2);
    if (picture)
        dataTypes.removeLast();
    w.List(proDataType, dataTypes, graph.DataType());
    switch (graph.DataType()) {
    case dtConstant:
        if (picture)
            w.Picture(valueKey, graph.GetDataValue());
        else if (textData)
            w.Memo(valueKey, graph.GetDataValue());
        else
            w.Text(valueKey, graph.GetDataValue());
        break;
    case dtDataTable:
        w.ListCaptioned(proDataExpression, w.Caption(proDataCol), context.DataColumns,
                        ColumnPosition(context.DataColumns, graph.DataExpression()));
        w.Fixed(valueKey, graph.GetDataValue());
        break;
    case dtScript:
        // An expression that names no date or time binds nothing: no item is chosen, so that
        // choosing any of them applies it.
        w.List(proDataExpression, ScriptExpressionItems(),
               int(ScriptExpressionNames().indexOf(graph.DataExpression())));
        w.Fixed(valueKey, graph.GetDataValue());
        break;
    }
    if (!barcode || !IsEanUpc(barcode->BarCode()->Symbology()) || barcode->BarCode()->EanUpcSupplement() == spNone)
        return;
    w.List(proBarcodeSuppDataType, EnumNamesToList<TGraphDataType>(2).mid(0, 2), barcode->SuppDataType());
    if (barcode->SuppDataType() == dtDataTable) {
        w.List(proBarcodeSuppDataExpression, context.DataColumns,
               ColumnPosition(context.DataColumns, barcode->SuppDataExpression()));
        w.Fixed(proBarcodeSuppData, barcode->SuppDataValue());
    } else {
        w.Text(proBarcodeSuppData, barcode->SuppDataValue());
    }
}

}  // namespace

void AddGraphRows(TPropertyFieldStore& rows, TGraph& graph, const RowContext& context)
{
    RowWriter w(rows, context, GraphCategory(graph, context));
    const double d = PanelUnitDivisor(context.Unit);
    AddPositionRows(w, graph, d);
    if (IsClass(graph, "document::TGraph"))
        return;
    auto* barcode = qobject_cast<TBarcodeGraph*>(&graph);
    auto* image = qobject_cast<TImageGraph*>(&graph);
    if (!image)
        AddBorderRows(w, graph, d, context.Unit, barcode != nullptr);
    if (!image && !barcode && !IsClass(graph, "document::TLine"))
        AddFillRows(w, *graph.Fill());
    if (auto* polygon = qobject_cast<TRegularPolygon*>(&graph)) {
        w.Integer(proPolygonVertices, polygon->Vertices(), 3, 99, 1);
        w.Real(proPolygonRadius, polygon->Radius(), PolygonRadiusRange, 0.1);
    }
    if (auto* grid = qobject_cast<TAdvGrid*>(&graph)) {
        w.Integer(proGridRows, grid->Rows(), 1, 18, 1);
        w.Integer(proGridCols, grid->Cols(), 1, 18, 1);
        w.Check(proGridLeft, grid->LeftBorder());
        w.Check(proGridTop, grid->TopBorder());
        w.Check(proGridRight, grid->RightBorder());
        w.Check(proGridBottom, grid->BottomBorder());
    }
    if (barcode)
        AddBarcodeRows(w, *barcode);
    if (auto* text = qobject_cast<TTextGraph*>(&graph))
        AddTextRows(w, *text);
    if (image)
        AddImageRows(w, *image);
    if (auto* data = qobject_cast<TDataGraph*>(&graph)) {
        w.SetCategory(context.Captions.Caption(catData));
        AddDataRows(w, *data, context);
    }
}

void AddSheetRows(TPropertyFieldStore& rows, const TPageOptions& page, const RowContext& context)
{
    RowWriter w(rows, context, context.Captions.Caption(catPage));
    const double d = PanelUnitDivisor(context.Unit);
    const auto length = [d](double value) { return RealText(value / d, 2); };
    w.Fixed(proLabelShape, EnumNamesToList<TPageOptions::TLabelShape>(2).value(page.LabelShape()));
    w.Fixed(proLabelWidth, length(page.LabelWidth()));
    if (page.LabelShape() == TPageOptions::lsDisc)
        w.Fixed(proLabelHole, length(page.LabelHoleDiameter()));
    else
        w.Fixed(proLabelHeight, length(page.LabelHeight()));
    w.Fixed(proCurrentPrinter, context.PrinterName.isEmpty() ? QCoreApplication::translate("app", "No printers") : context.PrinterName);
    w.Fixed(proLableLayout, QStringLiteral("%1 x %2").arg(page.Cols()).arg(page.Rows()));
    w.Fixed(proPaperType, page.PaperName());
    w.Fixed(proPaperWidth, length(page.PaperWidth()));
    w.Fixed(proPaperHeight, length(page.PaperHeight()));
}

void AddDataGridRows(TPropertyFieldStore& rows, const DataGridSummary& grid, const RowContext& context)
{
    RowWriter w(rows, context, context.Captions.Caption(catData));
    w.Fixed(proDataGridSource, grid.Source);
    w.Fixed(proDataGridRows, QString::number(grid.Rows));
    w.Fixed(proDataGridCols, QString::number(grid.Cols));
    w.Fixed(proDataGridReadOnly, QCoreApplication::translate("app", "True"));
    w.Fixed(proDataGridQtyCol, grid.QuantityColumn < 0 ? QCoreApplication::translate("app", "None") : QString::number(grid.QuantityColumn));
}

}  // namespace app
