#include "App/panel/PropertyPanel.h"

#include "App/panel/PropertyPanelHost.h"
#include "App/ui/DialogProvider.h"
#include "document/AdvGrid.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/PanelRanges.h"
#include "document/RegularPolygon.h"
#include "document/TextGraph.h"
#include "platform/text/Error.h"

#include <QColor>
#include <QPalette>

#include <exception>

namespace app {

using namespace document;
using namespace barcode;

PropertyPanel::PropertyPanel(PropertyPanelHost& host, DialogProvider& dialogs, QWidget* parent)
    : QObject(parent), FHost(host), FDialogs(dialogs), FVPT(new TVirtualPropertyTree(dialogs, parent))
{
    QPalette palette = FVPT->palette();
    palette.setColor(QPalette::Base, QColor(234, 242, 251));
    FVPT->setPalette(palette);
    FVPT->OnNewText = [this](TVirtualPropertyTree*, int fieldIndex, const QString&, TCommitKind kind) {
        VPTNewText(fieldIndex, kind);
    };
    connect(FVPT, &QObject::destroyed, this, [this] { FVPT = nullptr; });
}

PropertyPanel::~PropertyPanel()
{
    if (!FVPT)
        return;
    FVPT->OnNewText = nullptr;
    if (!FVPT->parent())
        delete FVPT;
}

RowContext PropertyPanel::Context()
{
    RowContext context;
    context.Captions = FCaptions;
    context.Unit = FHost.UnitType();
    context.DataColumns = FHost.DataColumns();
    context.PrinterName = FHost.CurrentPrinterName();
    return context;
}

void PropertyPanel::UpdateStatusTexts()
{
    QString unit;
    switch (FHost.UnitType()) {
    case Inch:
        unit = FCaptions.Caption(proUnitInch);
        break;
    case Millimeter:
        unit = FCaptions.Caption(proUnitMm);
        break;
    case Centimeter:
        unit = FCaptions.Caption(proUnitCm);
        break;
    default:
        break;
    }
    const TGraph* focused = FHost.FocusedGraph();
    const QString kind =
        focused ? FCaptions.GraphKindName(QString::fromLatin1(focused->metaObject()->className()).section(u':', -1))
                : FCaptions.GraphKindName(QString());
    FStatusTexts = {QStringLiteral(" %1: ").arg(FCaptions.Caption(proMousePos)),
                    QStringLiteral("%1: %2").arg(FCaptions.Caption(proUnitName), unit),
                    QStringLiteral(" %1: %2").arg(FCaptions.Caption(proActivatedGraph), kind)};
    if (OnStatusTexts)
        OnStatusTexts(FStatusTexts);
}

void PropertyPanel::UpdateGraphProperties()
{
    UpdateStatusTexts();
    TPropertyFieldStore& rows = FVPT->Fields();
    rows.ClearFields();
    FVPT->SetReadOnlyEditor(false);
    const RowContext context = Context();
    FRowsGraph = FHost.FocusedGraph();
    if (TGraph* graph = FHost.FocusedGraph())
        AddGraphRows(rows, *graph, context);
    else
        AddSheetRows(rows, *FHost.Document().PageOptions(), context);
    FVPT->RefreshFields();
    FVPT->viewport()->update();
}

void PropertyPanel::UpdateDataGridProperties(const DataGridSummary& grid)
{
    TPropertyFieldStore& rows = FVPT->Fields();
    rows.ClearFields();
    FRowsGraph = nullptr;
    AddDataGridRows(rows, grid, Context());
    FVPT->RefreshFields();
}

void PropertyPanel::VPTNewText(int fieldIndex, TCommitKind kind)
{
    TGraph* graph = FHost.FocusedGraph();
    if (!graph || graph != FRowsGraph || fieldIndex < 0 || fieldIndex >= FVPT->Fields().Count())
        return;
    // A copy: a rebuild while applying replaces the rows.
    const TField field = FVPT->Fields().Field(fieldIndex);
    const bool joinsLast = kind == TCommitKind::Continued && FLastTag == field.Tag && FLastGraph == graph;
    if (joinsLast)
        FHost.NoteJoinedChange();
    else
        FHost.SaveUndo();
    FLastTag = field.Tag;
    FLastGraph = graph;
    bool rebuild = false;
    QString refusal;
    try {
        rebuild = ApplyField(*graph, field);
    } catch (const platform::Error& error) {
        refusal = error.Message();
    } catch (const std::exception& error) {
        refusal = QString::fromLocal8Bit(error.what());
    }
    if (!refusal.isNull()) {
        if (!joinsLast)
            FHost.DiscardLastUndo();
        FLastTag = -1;
        FDialogs.ShowMessage(MessageKind::Warning, refusal);
        rebuild = true;
    }
    if (rebuild) {
        FHost.FocusEditor();
        UpdateGraphProperties();
    }
    FHost.RepaintEditor();
}

namespace {

// The focused object as a kind; nullptr for another kind, so that a row of one kind never
// touches an object of another.
template <class Kind>
Kind* As(TGraph& graph)
{
    return qobject_cast<Kind*>(&graph);
}

QString ColumnHeader(const QStringList& columns, int index)
{
    return columns.value(index);
}

bool ApplyBarcodeSetting(TBarcodeGraph& graph, const TField& field)
{
    TBarcodeX& x = *graph.BarCode();
    const TBarcodeSymbology symbology = x.Symbology();
    switch (field.Tag) {
    case proBarWidth:
        graph.SetBarWidth(field.Real());
        return false;
    case proBarHeight:
        graph.SetBarHeight(field.Real());
        return false;
    case proBarcodeAlign:
        graph.SetBarcodeAlign(TTextAlignH(field.Int()));
        return false;
    case proSupplement:
        graph.SetSupplement(TSupplement(field.Int()));
        return true;
    case proPdf417Micro:
        x.SetPdf417Micro(field.Flag());
        return true;
    case proDisplayCode:
        x.SetDisplayCode(field.Flag());
        break;
    case proEncodeCtrlText:
        x.SetEncodeCtrlText(field.Flag());
        break;
    case proEncodeCtrlCode:
        x.SetEncodeCtrlCode(field.Flag());
        break;
    case proCodeAlignment:
        x.SetCodeAlignment(TTextAlignment(field.Int()));
        break;
    case proChecksum:
        x.SetAddChecksum(field.Flag());
        break;
    case proDisplayChecksum:
        x.SetDisplayChecksum(field.Flag());
        break;
    case proAddStartStopChar:
        x.SetPostal4StateAddStartStopChar(field.Flag());
        break;
    case proDisplayStartStopChar:
        x.SetDisplayStartStopChar(field.Flag());
        break;
    case proStartChar:
        x.SetCodabarStartChar(TCodabarStartStopChar(field.Int()));
        break;
    case proStopChar:
        x.SetCodabarStopChar(TCodabarStartStopChar(field.Int()));
        break;
    case proDisplayIndicator:
        x.SetDisplayLightMarginIndicator(field.Flag());
        break;
    case proExtended:
        x.SetExtended(field.Flag());
        break;
    case proBarRatio:
        x.SetBarRatio(field.Real());
        break;
    case proGuardBar:
        x.SetGuardBar(field.Flag());
        break;
    case proGuardBarHeight:
        x.SetGuardBarHeight(field.Real());
        break;
    case proBearerBarStyle:
        x.SetBearerBarStyle(TBearerBarStyle(field.Int()));
        break;
    case proBearerBarWidth:
        x.SetBearerBarWidth(field.Real());
        break;
    case proSupplementSeparation:
        x.SetEanUpcSupplementSeparation(field.Real());
        break;
    case proSupplementTopMargin:
        x.SetEanUpcSupplementTopMargin(field.Real());
        break;
    case proCode128CharSet:
        x.SetCode128CharSet(TCode128CodeSet(field.Int()));
        break;
    case proPdf417Columns:
        x.SetPdf417Columns(field.Int());
        break;
    case proPdf417Truncated:
        x.SetPdf417Truncated(field.Flag());
        break;
    case proIsbt128DataStructure:
        x.SetIsbt128DataStructure(TIsbt128DataStructure(field.Int()));
        break;
    case proVersion:
        x.SetQRCodeVersion(TQRCodeVersion(field.Int()));
        break;
    case proMaxiSymbolCount:
        x.SetMaxiCodeSymbolCount(field.Int());
        break;
    case proMaxiSymbolIdx:
        x.SetMaxiCodeSymbolIndex(field.Int());
        break;
    case proMaxiServiceClass:
        x.SetMaxiCodeServiceClass(field.Text());
        break;
    case proMaxiCountryCode:
        x.SetMaxiCodeCountryCode(field.Text());
        break;
    case proMaxiZipCode:
        x.SetMaxiCodeZipCode(field.Text());
        break;
    case proMode:
        if (symbology == bsMaxiCode)
            x.SetMaxiCodeMode(TMaxiCodeModes(field.Int()));
        break;
    case proCodeFormat:
        if (symbology == bsAztec) {
            x.SetAztecCodeFormat(TAztecCodeFormat(field.Int()));
        } else if (symbology == bsDataMatrix || symbology == bsSemacode) {
            x.SetDataMatrixFormat(TDataMatrixFormat(field.Int()));
            // The box is derived again from the new symbol size.
            graph.SetWidth(graph.Width());
        }
        break;
    case proEncoding:
        if (symbology == bsQRCode)
            x.SetQRCodeEncoding(TQRCodeEncoding(field.Int()));
        else if (symbology == bsDataMatrix || symbology == bsSemacode)
            x.SetDataMatrixEncoding(TDataMatrixEncoding(field.Int()));
        break;
    case proErrorCorrection:
        if (symbology == bsAztec)
            x.SetAztecCodeErrorCorrection(field.Int());
        else if (symbology == bsPdf417)
            x.SetPdf417ErrorCorrectionLevel(TPdf417ErrorCorrection(field.Int()));
        else if (symbology == bsQRCode)
            x.SetQRCodeErrorCorrectionLevel(TQRCodeErrorCorrectionLevel(field.Int()));
        break;
    case proParseTilde:
        if (symbology == bsMaxiCode)
            x.SetMaxiCodeProcessTilde(field.Flag());
        else if (symbology == bsDataMatrix || symbology == bsSemacode)
            x.SetDataMatrixProcessTilde(field.Flag());
        break;
    default:
        break;
    }
    return false;
}

}  // namespace

void PropertyPanel::ShowBoundsRows(const TGraph& graph, double divisor)
{
    const std::pair<TGraphProperties, double> rows[] = {{proX, graph.Left()},
                                                         {proY, graph.Top()},
                                                         {proWidth, graph.Width()},
                                                         {proHeight, graph.Height()}};
    for (const auto& [key, value] : rows)
        FVPT->ShowFieldValue(FVPT->Fields().FieldIndexOfTag(key), value / divisor);
}

bool PropertyPanel::ApplyField(TGraph& graph, const TField& field)
{
    const double m = PanelUnitDivisor(FHost.UnitType());
    TBorderStyle& border = *graph.Border();
    TFillStyle& fill = *graph.Fill();
    bool bind = false;
    bool rebuild = false;
    switch (field.Tag) {
    case proX:
        graph.SetLeft(field.Real() * m);
        break;
    case proY:
        graph.SetTop(field.Real() * m);
        break;
    case proWidth:
        graph.SetWidth(field.Real() * m);
        break;
    case proHeight:
        graph.SetHeight(field.Real() * m);
        break;
    case proAngle:
        graph.SetAngle(quint16(field.Int()));
        // The graph turned about its rotation centre, which moved its origin.
        ShowBoundsRows(graph, m);
        break;
    case proPenColor:
        border.SetColor(platform::TColor(field.Int()));
        break;
    case proPenColorAlpha:
        border.SetAlpha(quint8(field.Int()));
        break;
    case proPenWidth:
        border.SetWidth(field.Real() * m);
        break;
    case proPenStyle:
        border.SetPattern(platform::gdiplus::DashStyle(field.Int()));
        break;
    case proBrushColor:
    case proBrushPatternBackColor:
    case proBrushGradientStartColor:
        fill.SetColor(platform::TColor(field.Int()));
        break;
    case proBrushColorAlpha:
        fill.SetAlpha(quint8(field.Int()));
        break;
    case proBrushStyle:
        fill.SetStyle(TFillStyleType(field.Int()));
        rebuild = true;
        break;
    case proBrushFillPattern:
        fill.SetPattern(TFillPatternType(field.Int()));
        break;
    case proBrushPatternColor:
        fill.SetPatternColor(uint(field.Int()));
        break;
    case proBrushGradientColor:
        fill.SetGradientColor(uint(field.Int()));
        break;
    case proBrushGradientAngle:
        fill.SetGradientAngle(field.Int());
        break;
    case proFont:
        if (auto* text = As<TTextGraph>(graph))
            FontInfoToFont(field.Font(), *text->Font());
        else if (auto* barcode = As<TBarcodeGraph>(graph))
            FontInfoToFont(field.Font(), *barcode->BarCode()->CodeFont());
        break;
    case proPolygonVertices:
        if (auto* polygon = As<TRegularPolygon>(graph))
            polygon->SetVertices(field.Int());
        break;
    case proPolygonRadius:
        if (auto* polygon = As<TRegularPolygon>(graph))
            polygon->SetRadius(float(field.Real()));
        break;
    case proGridRows:
    case proGridCols:
    case proGridLeft:
    case proGridTop:
    case proGridRight:
    case proGridBottom:
        if (auto* grid = As<TAdvGrid>(graph)) {
            if (field.Tag == proGridRows)
                grid->SetRows(field.Int());
            else if (field.Tag == proGridCols)
                grid->SetCols(field.Int());
            else if (field.Tag == proGridLeft)
                grid->SetLeftBorder(field.Flag());
            else if (field.Tag == proGridTop)
                grid->SetTopBorder(field.Flag());
            else if (field.Tag == proGridRight)
                grid->SetRightBorder(field.Flag());
            else
                grid->SetBottomBorder(field.Flag());
            // A row or column more or less moves the table's far edge.
            ShowBoundsRows(graph, m);
        }
        break;
    case proImageAspectRatio:
    case proImageOriginalSize:
    case proImageEmbed:
        if (auto* image = As<TImageGraph>(graph)) {
            if (field.Tag == proImageAspectRatio)
                image->SetKeepAspectRatio(field.Flag());
            else if (field.Tag == proImageOriginalSize)
                image->SetOriginalSize(field.Flag());
            else
                image->SetEmbedPicture(field.Flag());
            rebuild = true;
        }
        break;
    case proTextType:
    case proWordWrap:
    case proTextAlignH:
    case proTextAlignV:
        if (auto* text = As<TTextGraph>(graph)) {
            if (field.Tag == proTextType) {
                text->SetDrawStyle(TTextType(field.Int()));
                rebuild = true;
            } else if (field.Tag == proWordWrap) {
                text->SetWordWrap(field.Flag());
            } else if (field.Tag == proTextAlignH) {
                text->SetTextAlignH(TTextAlignH(field.Int()));
            } else {
                text->SetTextAlignV(TTextAlignV(field.Int()));
            }
        }
        break;
    case proTextData:
    case proBarcodeData:
    case proImageData:
        if (auto* data = As<TDataGraph>(graph)) {
            data->SetDataValue(field.Text());
            bind = true;
        }
        break;
    case proDataType:
        if (auto* data = As<TDataGraph>(graph)) {
            data->SetDataType(TGraphDataType(field.Int()));
            // The expression list then shows its first date, and that is what the object shows.
            if (data->DataType() == dtScript && !ScriptExpressionNames().contains(data->DataExpression()))
                data->SetDataExpression(ScriptExpressionNames().first());
            bind = rebuild = true;
        }
        break;
    case proDataExpression:
        if (auto* data = As<TDataGraph>(graph)) {
            if (data->DataType() == dtScript)
                data->SetDataExpression(ScriptExpressionNames().value(field.Int()));
            else if (data->DataType() == dtDataTable)
                data->SetDataExpression(ColumnHeader(FHost.DataColumns(), field.Int()));
            bind = rebuild = true;
        }
        break;
    case proBarcodeSuppDataType:
    case proBarcodeSuppData:
    case proBarcodeSuppDataExpression:
        if (auto* barcode = As<TBarcodeGraph>(graph)) {
            if (field.Tag == proBarcodeSuppDataType) {
                barcode->SetSuppDataType(TGraphDataType(field.Int()));
                rebuild = true;
            } else if (field.Tag == proBarcodeSuppData) {
                barcode->SetSuppDataValue(field.Text());
            } else {
                barcode->SetSuppDataExpression(ColumnHeader(FHost.DataColumns(), field.Int()));
                rebuild = true;
            }
            bind = true;
        }
        break;
    default:
        if (auto* barcode = As<TBarcodeGraph>(graph))
            rebuild = ApplyBarcodeSetting(*barcode, field);
        break;
    }
    if (bind)
        FHost.UpdateDataGraphs();
    return rebuild;
}

}  // namespace app
