#include "App/panel/PropertyCaptions.h"

#include <map>

namespace app {

using namespace document;

QString EnglishCaption(TGraphProperties key)
{
    static const std::map<TGraphProperties, const char*> captions = {
        {catPage, "Label Summarize"}, {catNormal, "General"}, {catData, "Data"}, {catText, "Text"},
        {catImage, "Image"}, {catBarcode, "Barcode"}, {proLabelWidth, "Label Width"},
        {proLabelHeight, "Label Height"}, {proLabelShape, "Label Shape"}, {proLabelHole, "Hole Diameter"},
        {proPaperWidth, "Paper Width"}, {proPaperHeight, "Paper Height"}, {proPaperType, "Paper"},
        {proCurrentPrinter, "Current Printer"}, {proLableLayout, "Layout"},
        {proOutputOrderHTL, "Left Top, Horizontal"}, {proOutputOrderHLB, "Left Bottom, Horizontal"},
        {proOutputOrderHRT, "Right Top, Horizontal"}, {proOutputOrderHRB, "Right Bottom, Horizontal"},
        {proOutputOrderVLT, "Left Top, Vertical"}, {proOutputOrderVLB, "Left Bottom, Vertical"},
        {proOutputOrderVRT, "Right Top, Vertical"}, {proOutputOrderVRB, "Right Bottom, Vertical"}, {proName, "Name"}, {proX, "Left"},
        {proY, "Top"}, {proWidth, "Width"}, {proHeight, "Height"}, {proAngle, "Angle"},
        {proPenColor, "Border Color"}, {proPenColorAlpha, "Border Color Alpha"}, {proPenWidth, "Border Width"},
        {proPenStyle, "Border Style"}, {proBrushColor, "Fill Color"}, {proBrushColorAlpha, "Fill ColorAlpha"},
        {proBrushStyle, "Fill Style"}, {proBrushFillPattern, "Pattern"}, {proBrushPatternBackColor, "Backcolor"},
        {proBrushPatternColor, "Forecolor"}, {proBrushGradientStartColor, "Start Color"},
        {proBrushGradientColor, "End Color"}, {proBrushGradientAngle, "Gradient Angle"}, {proFont, "Font"},
        {proPolygonVertices, "Vertices"}, {proPolygonRadius, "Radius"}, {proGridRows, "Rows"},
        {proGridCols, "Columns"}, {proGridLeft, "Draw Left Border"}, {proGridTop, "Draw Top Border"},
        {proGridRight, "Draw Right Border"}, {proGridBottom, "Draw Bottom Border"},
        {proImageAspectRatio, "Maintain Aspect Ratio"}, {proImageOriginalSize, "Original Size"},
        {proImageEmbed, "Embed Picture"}, {proTextType, "Text Type"}, {proWordWrap, "Word Wrap"},
        {proTextAlignH, "Horizontal Align"}, {proTextAlignV, "Vertical Align"}, {proTextData, "Text Data"},
        {proBarcodeData, "Barcode Data"}, {proImageData, "Picture File"}, {proDataType, "Data Type"},
        {proDataCol, "Data Column"}, {proDataExpression, "Data Expression"},
        {proBarcodeSuppDataType, "Supp Code Type"}, {proBarcodeSuppData, "Supp Code Value"},
        {proBarcodeSuppDataExpression, "Supp Code Expression"}, {proDataGridSource, "Source"},
        {proDataGridRows, "Rows"}, {proDataGridCols, "Columns"}, {proDataGridReadOnly, "Read Only"},
        {proDataGridQtyCol, "Quantity Control Col"}, {proMousePos, "Mouse Position"}, {proUnitName, "Unit"},
        {proUnitCm, "cm"}, {proUnitMm, "mm"}, {proUnitInch, "inch"}, {proActivatedGraph, "Active Object"},
        {proSymbology, "Symbology"}, {proDisplayCode, "Display Code"}, {proEncodeCtrlText, "Encode Control Text"},
        {proEncodeCtrlCode, "Encode Control Code"},
        {proFormatHumanReadableText, "Format Human Readable Text"}, {proCodeAlignment, "Code Alignment"},
        {proChecksum, "Add Checksum"}, {proDisplayChecksum, "Display Checksum"},
        {proAddStartStopChar, "Add Start Stop Char"}, {proDisplayStartStopChar, "Display Start Stop Char"},
        {proStartChar, "Start Char"}, {proStopChar, "Stop Char"}, {proDisplayIndicator, "Display Indicator"},
        {proBarcodeAlign, "Bar Align"}, {proExtended, "Extended"}, {proSupplement, "Supplement Type"},
        {proChecksumMode, "Checksum Mode"}, {proMode, "Mode"}, {proCodeFormat, "Code Format"}, {proEncoding, "Encoding"}, {proPattern, "Bar Pattern"}, {proVersion, "Version"},
        {proErrorCorrection, "Error Correction"}, {proParseTilde, "Parse Tilde"}, {proBarWidth, "Bar Width"},
        {proBarHeight, "Bar Height"}, {proBarRatio, "Ratio"}, {proModuleWidth, "Module Width"}, {proGuardBar, "Show Guard Bar"},
        {proGuardBarHeight, "Guard Ba rHeight"}, {proBearerBarStyle, "Bearer Bar Style"},
        {proBearerBarWidth, "Bearer Bar Width"}, {proSupplementSeparation, "Supplement Left Margin"},
        {proSupplementTopMargin, "Supplement Top Margin"}, {proCode128CharSet, "Code128 CharSet"},
        {proPdf417Rows, "Rows"}, {proPdf417Columns, "Columns"}, {proPdf417Truncated, "Truncated"}, {proPdf417Micro, "Micro Mode"},
        {proIsbt128DataStructure, "Isbt128 Data Structure"}, {proMaxiSymbolCount, "Symbol Count"},
        {proMaxiSymbolIdx, "Symbol Index"}, {proMaxiServiceClass, "Service Class"},
        {proMaxiCountryCode, "Country Code"}, {proMaxiZipCode, "Zip Code"},
    };
    return QString::fromLatin1(captions.at(key));
}

QString EnglishGraphKindName(const QString& className)
{
    static const std::map<QString, const char*> names = {
        {QStringLiteral("TRectangle"), "Rectangle"}, {QStringLiteral("TRoundRect"), "Round Rect"},
        {QStringLiteral("TEllipse"), "Ellipse"},     {QStringLiteral("TLine"), "Line"},
        {QStringLiteral("TRegularPolygon"), "Polygon"}, {QStringLiteral("TAdvGrid"), "Grid"},
        {QStringLiteral("TTextGraph"), "Text"},      {QStringLiteral("TBarcodeGraph"), "Barcode"},
        {QStringLiteral("TImageGraph"), "Image"},    {QString(), "Graph"},
    };
    const auto it = names.find(className);
    return QString::fromLatin1(it != names.end() ? it->second : "Group");
}

QString CaptionsWithFallback::Caption(TGraphProperties key) const
{
    const QString caption = m_language ? m_language->Caption(key) : QString();
    return caption.isEmpty() ? EnglishCaption(key) : caption;
}

QString CaptionsWithFallback::GraphKindName(const QString& className) const
{
    const QString name = m_language ? m_language->GraphKindName(className) : QString();
    return name.isEmpty() ? EnglishGraphKindName(className) : name;
}

}  // namespace app
