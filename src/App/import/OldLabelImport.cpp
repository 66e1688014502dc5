#include "App/import/OldLabelImport.h"

#include "App/data/DataDialogs.h"
#include "App/data/DataError.h"
#include "App/data/DataFileFormats.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/import/ImportError.h"
#include "App/import/OldLabelValues.h"
#include "App/ui/DialogProvider.h"
#include "barcode/UnitFunctions.h"
#include "barcode/component/BarcodeX.h"
#include "document/AppDefines.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/ImageGraph.h"
#include "document/Line.h"
#include "document/ObjectLimit.h"
#include "document/TextGraph.h"
#include "platform/files/FilePaths.h"
#include "platform/files/RegularFile.h"
#include "platform/fonts/FontCatalogue.h"
#include "platform/ini/IniText.h"
#include "platform/printing/PrinterCatalogue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace app {

using document::TGraph;

namespace {

// The label text's length stands after a part of the file that the import does not read.
constexpr qsizetype kLabelLengthOffset = 513;
constexpr int kDefaultPrinterDpi = 600;
constexpr double kMmPerPoint = 25.4 / 72;
// Larger files are no label files: the limit keeps a damaged one from taking all memory.
constexpr qint64 kMaxFileSize = 256LL * 1024 * 1024;

[[noreturn]] void Damaged(const QString& why)
{
    throw EImportError(platform::ErrorKind::Read, QCoreApplication::translate("app", "The file is no label file of the earlier version: %1.").arg(why));
}

// A length field and the bytes it counts, both checked against what is left of the file.
QByteArray CountedBytes(const QByteArray& file, qsizetype offset, const char* what)
{
    if (offset < 0 || file.size() - offset < 4)
        Damaged(QCoreApplication::translate("app", "it ends before the length of the %1").arg(QLatin1String(what)));
    const quint32 length = qFromLittleEndian<quint32>(file.constData() + offset);
    if (length > static_cast<quint64>(file.size() - offset - 4))
        Damaged(QCoreApplication::translate("app", "the %1 is longer than the rest of the file").arg(QLatin1String(what)));
    return file.mid(offset + 4, static_cast<qsizetype>(length));
}

QStringList TextLines(const QByteArray& bytes)
{
    return platform::ini::SplitLines(platform::ini::DecodeIniBytes(bytes).text);
}

// "keyword value": the keyword in upper case, the value trimmed; a line without a blank has none.
std::pair<QString, QString> KeywordLine(const QString& line)
{
    const qsizetype blank = line.indexOf(u' ');
    if (blank < 0)
        return {};
    return {line.left(blank).toUpper(), line.mid(blank + 1).trimmed()};
}

// The kinds of object the earlier versions wrote, each with the graph it becomes.
struct ObjectKind {
    const char* Name;
    std::unique_ptr<TGraph> (*Make)();
};

const ObjectKind kObjectKinds[] = {
    {"Text", []() -> std::unique_ptr<TGraph> { return std::make_unique<document::TTextGraph>(); }},
    {"Barcode", []() -> std::unique_ptr<TGraph> { return std::make_unique<document::TBarcodeGraph>(); }},
    {"Picture",
     []() -> std::unique_ptr<TGraph> {
         auto picture = std::make_unique<document::TImageGraph>();
         picture->SetEmbedPicture(true);
         return picture;
     }},
    {"Line", []() -> std::unique_ptr<TGraph> { return std::make_unique<document::TLine>(); }},
    {"Rectangle", []() -> std::unique_ptr<TGraph> { return std::make_unique<document::TRectangle>(); }},
    {"Ellipse", []() -> std::unique_ptr<TGraph> { return std::make_unique<document::TEllipse>(); }},
};

// The kind of a block's object, or nullptr for one the import does not know (it is passed over).
const ObjectKind* KindOfObject(const QString& name)
{
    for (const ObjectKind& kind : kObjectKinds)
        if (name == QLatin1String(kind.Name))
            return &kind;
    return nullptr;
}

// The kind a block's first line ("OBJECT Text") names.
QString BlockKind(const QString& head)
{
    const qsizetype blank = head.indexOf(u' ');
    return blank < 0 ? QString() : head.mid(blank + 1).trimmed();
}

// The data table's questions as the import answers them: a text file's first line is the
// header row, a spreadsheet's first sheet and an Access file's first table are read.
class ImportDataDialogs : public TDataDialogs {
public:
    std::optional<QString> ChooseSheetOrTable(const QStringList& names) override { return names.first(); }
    bool AskKeepColumnHeaders() override { return false; }
    std::optional<TSequenceSettings> AskSequence() override { return std::nullopt; }
    std::optional<QString> AskPassword(const QString&) override { return std::nullopt; }
    bool AskRunStoredQuery(const QString&, const QString&) override { return false; }
    bool AskReadOutsideFile(const QString&) override { return false; }
    ImportStep ImportProgress(const QString&) override { return {}; }
    void ShowError(const QString&) override {}
};

class OldLabelReader {
public:
    OldLabelReader(const QString& fileName, const OldLabelContext& context, ImportedOldLabel& result)
        : m_fileName(fileName), m_context(context), m_result(result)
    {
    }

    void Read(const QByteArray& file);

private:
    void ReadHeaderLine(const QString& keyword, const QString& value);
    void ReadBlock(const QStringList& lines, qsizetype first, qsizetype end);
    void ReadProperty(const QString& name, const QString& value);
    void Place();
    void SetLineEnds(TGraph& line, double left, double top, double right, double bottom);
    platform::TFont* CodeFont() const;
    template <typename Graph>
    Graph& As(const QString& name) const;
    double PrinterDpi();
    void ReadEmbeddedData(const QByteArray& file, qsizetype offset);
    void ReadLinkedData();

    QString m_fileName;
    const OldLabelContext& m_context;
    ImportedOldLabel& m_result;
    document::TDocument* m_doc = nullptr;
    // The block being read: its kind and graph, and the corners remembered for "Y2". The corners
    // carry over from block to block, as the earlier version wrote them.
    QString m_kind;
    TGraph* m_graph = nullptr;
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    bool m_modulRead = false;  // the block gave its barcode a bar width
    std::optional<int> m_printerDpi;
};

void OldLabelReader::Read(const QByteArray& file)
{
    const QByteArray label = CountedBytes(file, kLabelLengthOffset, "label text");
    m_doc = m_result.Document.get();
    const document::TUnitType unit = m_doc->UnitType();
    if (unit != document::Millimeter)
        m_doc->SetUnitType(document::Millimeter);

    const QStringList lines = TextLines(label);
    qsizetype line = 0;
    for (; line < lines.size(); ++line) {
        const auto [keyword, value] = KeywordLine(lines[line]);
        if (keyword == QLatin1String("OBJECT") && line + 1 < lines.size())
            break;
        try {
            ReadHeaderLine(keyword, value);
        } catch (const platform::Error& error) {
            throw EImportError(error.Kind(), QCoreApplication::translate("app", "Line %1: %2").arg(line + 1).arg(error.Message()));
        }
    }
    // The blocks are found first, so that a label of too many objects is refused before one is
    // made.
    std::vector<std::pair<qsizetype, qsizetype>> blocks;
    while (line < lines.size()) {
        qsizetype end = line;
        while (end < lines.size() && lines[end].trimmed() != QLatin1String("End"))
            ++end;
        blocks.emplace_back(line, end);
        line = end + 1;
    }
    const auto objects = std::count_if(blocks.begin(), blocks.end(), [&lines](const auto& block) {
        return block.second - block.first >= 2 && KindOfObject(BlockKind(lines[block.first]));
    });
    if (objects > document::MaxLabelObjects)
        document::RefuseTooLargeLabel(int(std::min<qsizetype>(objects, std::numeric_limits<int>::max())));
    for (const auto& [first, end] : blocks)
        ReadBlock(lines, first, end);
    if (unit != document::Millimeter)
        m_doc->SetUnitType(unit);

    if (m_result.DataSetting.DataFrom == TGridDataFrom::dfInner)
        ReadEmbeddedData(file, kLabelLengthOffset + 4 + label.size());
    else
        ReadLinkedData();
}

void OldLabelReader::ReadEmbeddedData(const QByteArray& file, qsizetype offset)
{
    // A label saved without data ends with its label text, or keeps an empty data text: its table
    // is an empty one.
    const QString text = offset == file.size()
                             ? QString()
                             : platform::ini::DecodeIniBytes(CountedBytes(file, offset, "data text")).text;
    if (text.trimmed().isEmpty()) {
        m_result.Data = TDataGrid().Content();
        return;
    }
    try {
        m_result.Data = ReadTextGridStream(QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2));
    } catch (const EDataError& error) {
        Damaged(QCoreApplication::translate("app", "its data table is damaged (%1)").arg(error.Message()));
    }
}

void OldLabelReader::ReadHeaderLine(const QString& keyword, const QString& value)
{
    document::TPageOptions& layout = *m_doc->PageOptions();
    const auto is = [&keyword](const char* a, const char* b = nullptr) {
        return keyword == QLatin1String(a) || (b && keyword == QLatin1String(b));
    };
    if (is("LABELSIZE", "SCALE")) {
        const QStringList size = value.split(u',');
        if (size.size() != 2)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "\"%1\" is no label size.").arg(value.left(60)));
        const int width = OldInteger(size[0]);
        const int height = OldInteger(size[1]);
        if (width <= 0 || height <= 0)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "\"%1\" is no label size.").arg(value.left(60)));
        layout.SetLabelWidth(width * kMmPerPoint);
        layout.SetLabelHeight(height * kMmPerPoint);
    } else if (is("LABELCORNERRADIUS", "LABELCR")) {
        const double radius = OldDecimal(value);
        if (layout.LabelWidth() > 0)
            layout.SetLabelCornerRadius(radius / layout.LabelWidth());
    } else if (is("PAPERSIZE")) {
        const int code = OldInteger(value);
        if (code < 0 || code > 0xFFFF)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no paper code.").arg(code));
        layout.SetPaperType(code);
    } else if (is("PAPERWIDTH")) {
        layout.SetPaperWidth(OldInteger(value) / 10.0);
    } else if (is("PAPERLENGTH")) {
        layout.SetPaperHeight(OldInteger(value) / 10.0);
    } else if (is("OUTPUTPRINTERNAME")) {
        layout.SetCurPrinterName(value);
    } else if (is("LABELCOUNT", "LABCOUNT")) {
        OldInteger(value);
    } else if (is("LAYOUTROWS", "ROWS") || is("LAYOUTCOLS", "COLS")) {
        const int count = OldInteger(value);
        if (count < 0)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no count of rows or columns.").arg(count));
        if (is("LAYOUTROWS", "ROWS"))
            layout.SetRows(count);
        else
            layout.SetCols(count);
    } else if (is("AUTOCALCLAYOUT", "AUTOCALE")) {
        layout.SetAutoCalcLayout(OldBoolean(value));
    } else if (is("CUTMARK")) {
        layout.SetPrintCropMark(OldBoolean(value));
    } else if (is("PAGENUMBER")) {
        if (OldBoolean(value)) {
            layout.SetPageFooter(QStringLiteral("%p%"));
            layout.SetPrintPageFooter(true);
        }
    } else if (is("MARGINTOP", "MT")) {
        layout.SetMarginTop(OldDecimal(value) * 10);
    } else if (is("MARGINLEFT", "ML")) {
        layout.SetMarginLeft(OldDecimal(value) * 10);
    } else if (is("MARGINRIGHT", "MR")) {
        layout.SetMarginRight(OldDecimal(value) * 10);
    } else if (is("MARGINBOTTOM", "MB")) {
        layout.SetMarginBottom(OldDecimal(value) * 10);
    } else if (is("HORIZONTALSPACE")) {
        layout.SetHorizGap(OldDecimal(value) * 10);
    } else if (is("VERTICALSPACE")) {
        layout.SetVertGap(OldDecimal(value) * 10);
    } else if (is("DATAEMBED")) {
        m_result.DataSetting.DataFrom = OldBoolean(value) ? TGridDataFrom::dfInner : TGridDataFrom::dfLink;
    } else if (is("DATAFILEPATH")) {
        m_result.DataSetting.FileName = value;
    } else if (is("DATAMDBTABLE")) {
        m_result.DataSetting.ExFileName = value;
    }
}

void OldLabelReader::ReadBlock(const QStringList& lines, qsizetype first, qsizetype end)
{
    m_kind = BlockKind(lines[first]);
    const ObjectKind* kind = KindOfObject(m_kind);
    if (end - first < 2 || !kind)
        return;
    std::unique_ptr<TGraph> graph = kind->Make();
    m_graph = graph.get();
    m_modulRead = false;
    m_doc->AddGraph(graph.release());
    for (qsizetype line = first + 1; line < end; ++line) {
        const qsizetype equals = lines[line].indexOf(u'=');
        if (equals < 0)
            continue;
        try {
            ReadProperty(lines[line].left(equals).trimmed(), lines[line].mid(equals + 1).trimmed());
        } catch (const platform::Error& error) {
            throw EImportError(error.Kind(), QCoreApplication::translate("app", "Line %1: %2").arg(line + 1).arg(error.Message()));
        }
    }
    // A bar width read before the code's other settings (ratio, check digit) keeps its module:
    // the box follows the bars as they end up, so that what prints has the file's module.
    if (m_modulRead)
        static_cast<document::TBarcodeGraph*>(m_graph)->SetBarWidth(
            static_cast<document::TBarcodeGraph*>(m_graph)->BarCode()->BarWidth());
}

template <typename Graph>
Graph& OldLabelReader::As(const QString& name) const
{
    auto* graph = qobject_cast<Graph*>(m_graph);
    if (!graph)
        throw EImportError(platform::ErrorKind::Convert,
                           QCoreApplication::translate("app", "\"%1\" does not apply to an object of the kind \"%2\".").arg(name, m_kind));
    return *graph;
}

platform::TFont* OldLabelReader::CodeFont() const
{
    if (auto* text = qobject_cast<document::TTextGraph*>(m_graph))
        return text->Font();
    if (auto* code = qobject_cast<document::TBarcodeGraph*>(m_graph))
        return code->BarCode()->CodeFont();
    return nullptr;
}

void OldLabelReader::ReadProperty(const QString& name, const QString& value)
{
    const bool isText = m_kind == QLatin1String("Text");
    const bool isBarcode = m_kind == QLatin1String("Barcode");
    const auto font = [&]() -> platform::TFont& {
        platform::TFont* codeFont = CodeFont();
        if (!codeFont)
            throw EImportError(platform::ErrorKind::Convert,
                               QCoreApplication::translate("app", "\"%1\" does not apply to an object of the kind \"%2\".").arg(name, m_kind));
        return *codeFont;
    };

    if (name == QLatin1String("X1")) {
        m_x1 = OldInteger(value);
    } else if (name == QLatin1String("Y1")) {
        m_y1 = OldInteger(value);
    } else if (name == QLatin1String("X2")) {
        m_x2 = OldInteger(value);
    } else if (name == QLatin1String("Y2")) {
        m_y2 = OldInteger(value);
        Place();
    } else if (name == QLatin1String("Angle")) {
        m_graph->SetAngle(static_cast<quint16>(((OldInteger(value) % 360) + 360) % 360));
    } else if (name == QLatin1String("PenColor")) {
        m_graph->Border()->SetColor(OldColor(value));
        m_graph->Border()->SetAlpha(isText ? 0 : 255);
    } else if (name == QLatin1String("PenStyle")) {
        const int style = OldInteger(value);
        if (style < platform::gdiplus::DashStyleSolid || style >= platform::gdiplus::DashStyleCustom)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no pen style.").arg(style));
        m_graph->Border()->SetPattern(static_cast<platform::gdiplus::DashStyle>(style));
    } else if (name == QLatin1String("PenWidth")) {
        const int width = OldInteger(value);
        if (width < 0)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no pen width.").arg(width));
        m_graph->Border()->SetWidth(width * kMmPerPoint);
    } else if (name == QLatin1String("BrushColor") || name == QLatin1String("FontColor")) {
        const platform::TColor color = OldColor(value);
        m_graph->Fill()->SetColor(color);
        m_graph->Fill()->SetAlpha(isBarcode ? 0 : 255);
        if (name == QLatin1String("FontColor")) {
            // The code font takes the colour; a barcode keeps its clear background (painting it in
            // the text colour would hide the bars).
            font().SetColor(color);
            if (!isBarcode)
                m_graph->Fill()->SetAlpha(255);
        }
    } else if (name == QLatin1String("ReadOnly")) {
        m_graph->SetLocked(OldBoolean(value));
    } else if (name == QLatin1String("DataOrigin")) {
        const int origin = OldInteger(value);
        if (origin < document::dtConstant || origin > document::dtScript)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no data origin.").arg(origin));
        As<document::TDataGraph>(name).SetDataType(static_cast<document::TGraphDataType>(origin));
    } else if (name == QLatin1String("DataExpression")) {
        As<document::TDataGraph>(name).SetDataExpression(value);
    } else if (name == QLatin1String("DataValue")) {
        As<document::TDataGraph>(name).SetDataValue(value);
    } else if (name == QLatin1String("FontName")) {
        font().SetName(platform::FontCatalogue::System().HasFamily(value) ? value : QStringLiteral("Times New Roman"));
    } else if (name == QLatin1String("FontCharSet")) {
        const int charset = OldInteger(value);
        if (charset < 0 || charset > 255)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no character set.").arg(charset));
        font().SetCharset(static_cast<platform::TFontCharset>(charset));
    } else if (name == QLatin1String("FontSize")) {
        const int size = OldInteger(value);
        if (size <= 0 || size > 1638)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no font size.").arg(size));
        font().SetSize(size);
    } else if (name == QLatin1String("Style")) {
        platform::TFont& codeFont = font();
        const QString letters = value.toUpper();
        platform::TFont::TFontStyles style = codeFont.Style();
        style.setFlag(platform::TFont::fsItalic, style.testFlag(platform::TFont::fsItalic) || letters.contains(u'I'));
        style.setFlag(platform::TFont::fsBold, style.testFlag(platform::TFont::fsBold) || letters.contains(u'B'));
        style.setFlag(platform::TFont::fsUnderline, style.testFlag(platform::TFont::fsUnderline) || letters.contains(u'U'));
        style.setFlag(platform::TFont::fsStrikeOut, style.testFlag(platform::TFont::fsStrikeOut) || letters.contains(u'S'));
        codeFont.SetStyle(style);
    } else if (name == QLatin1String("AutoFill")) {
        auto& text = As<document::TTextGraph>(name);
        if (value != QLatin1String("-1"))
            text.SetDrawStyle(document::ttParagraph);
    } else if (name == QLatin1String("FormatText")) {
        As<document::TTextGraph>(name).SetDrawStyle(value == QLatin1String("-1") ? document::ttParagraph : document::ttStretch);
    } else if (name == QLatin1String("Alignment")) {
        auto& text = As<document::TTextGraph>(name);
        text.SetTextAlignH(value == QLatin1String("Left")    ? document::TextAlignLeft
                           : value == QLatin1String("Right") ? document::TextAlignRight
                                                             : document::TextAlignHCenter);
        text.SetTextAlignV(document::TextAlignVCenter);
    } else if (name == QLatin1String("BarType")) {
        auto& code = As<document::TBarcodeGraph>(name);
        const int number = OldInteger(value);
        const auto type = OldBarcodeType(number);
        if (!type)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no barcode type of the earlier version.").arg(number));
        code.BarCode()->SetSymbology(type->Symbology);
        if (type->Extended)
            code.BarCode()->SetExtended(true);
    } else if (name == QLatin1String("Modul")) {
        auto& code = As<document::TBarcodeGraph>(name);
        const int dots = OldInteger(value);
        if (dots <= 0)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no bar width.").arg(dots));
        // Printer dots in inches, in the barcode's own unit; the box follows the bars, as it does
        // for every bar width given to a barcode.
        code.SetBarWidth(barcode::TUnitFunctions::ConvertToUnit(barcode::buInch, dots / PrinterDpi(),
                                                                code.BarCode()->BarcodeUnit(), 0));
        m_modulRead = true;
    } else if (name == QLatin1String("BarRatio")) {
        auto& code = As<document::TBarcodeGraph>(name);
        const int ratio = OldInteger(value);
        if (ratio <= 0)
            throw EImportError(platform::ErrorKind::Convert, QCoreApplication::translate("app", "%1 is no bar ratio.").arg(ratio));
        code.BarCode()->SetBarRatio(ratio);
    } else if (name == QLatin1String("ShowText")) {
        auto& code = As<document::TBarcodeGraph>(name);
        if (value == QLatin1String("1")) {
            code.BarCode()->SetDisplayCode(true);
        } else {
            code.BarCode()->SetDisplayCode(false);
            const int textHeight = static_cast<int>(std::lround(1.38 * std::abs(code.BarCode()->CodeFont()->Height())));
            const double height = code.Height() - textHeight * kMmPerPoint;
            if (height > 0)
                code.SetHeight(height);
        }
    } else if (name == QLatin1String("CheckSum")) {
        As<document::TBarcodeGraph>(name).BarCode()->SetAddChecksum(value == QLatin1String("-1"));
    } else if (name == QLatin1String("Align")) {
        auto& code = As<document::TBarcodeGraph>(name);
        const int align = OldInteger(value);
        if (align == 0 || align == 1 || align == 2 || align == 5)
            code.BarCode()->SetCodeAlignment(barcode::taBelowCenter);
        else if (align == 3)
            code.BarCode()->SetCodeAlignment(barcode::taBelowLeft);
        else if (align == 4)
            code.BarCode()->SetCodeAlignment(barcode::taBelowRight);
    } else if (name == QLatin1String("Graphic")) {
        As<document::TImageGraph>(name).LoadPictureStream(OldHexBytes(value));
    }
}

void OldLabelReader::Place()
{
    const double left = std::min(m_x1, m_x2) * kMmPerPoint;
    const double top = std::min(m_y1, m_y2) * kMmPerPoint;
    const double right = std::max(m_x1, m_x2) * kMmPerPoint;
    const double bottom = std::max(m_y1, m_y2) * kMmPerPoint;
    m_graph->SetLeft(left);
    m_graph->SetTop(top);
    m_graph->SetWidth(right - left);
    m_graph->SetHeight(bottom - top);
    if (qobject_cast<document::TLine*>(m_graph))
        SetLineEnds(*m_graph, left, top, right, bottom);
}

void OldLabelReader::SetLineEnds(TGraph& line, double left, double top, double right, double bottom)
{
    document::TCtrlHandle* start = line.CtrlHandleByName(QStringLiteral("start"));
    document::TCtrlHandle* end = line.CtrlHandleByName(QStringLiteral("end"));
    const bool falling = (m_x1 < m_x2 && m_y1 < m_y2) || (m_x1 > m_x2 && m_y1 > m_y2);
    if (falling) {
        const auto corner = line.ToGraphCoord(right, bottom);
        start->SetX(0);
        start->SetY(0);
        end->SetX(corner.X);
        end->SetY(corner.Y);
    } else {
        const auto low = line.ToGraphCoord(left, bottom);
        const auto high = line.ToGraphCoord(right, top);
        start->SetX(0);
        start->SetY(low.Y);
        end->SetX(high.X);
        end->SetY(0);
    }
}

double OldLabelReader::PrinterDpi()
{
    if (!m_printerDpi) {
        m_printerDpi = kDefaultPrinterDpi;
        const QString printer = m_doc->PageOptions()->CurPrinterName();
        if (m_context.Printers && !printer.isEmpty() && m_context.Printers->Printers().contains(printer)) {
            const int dpi = m_context.Printers->PageMetrics(printer).DotsPerInch;
            if (dpi > 0)
                m_printerDpi = dpi;
            m_result.UsedPrinter = printer;
        }
    }
    return *m_printerDpi;
}

void OldLabelReader::ReadLinkedData()
{
    QString dataFile = m_result.DataSetting.FileName;
    if (dataFile.isEmpty())
        return;
    if (QFileInfo(dataFile).isRelative() && !m_fileName.isEmpty())
        dataFile = QFileInfo(m_fileName).dir().filePath(dataFile);
    if (!QFileInfo::exists(dataFile)) {
        m_result.DataProblem = QCoreApplication::translate("app", "Data linking error, File %1 does not exist").arg(m_result.DataSetting.FileName);
        return;
    }
    // A data file outside the label's folder is read only when the user agrees; with nobody to
    // ask it is not read.
    if (!platform::IsInsideFolder(dataFile, QFileInfo(m_fileName).absolutePath()) &&
        (!m_context.Dialogs ||
         m_context.Dialogs->ShowMessage(MessageKind::Warning,
                                        document::AppDefines::MessageText(document::AppDefines::pmConf_ReadOutsideFile).arg(dataFile),
                                        MessageButton::Yes | MessageButton::No) != MessageButton::Yes))
        return;
    const DataFileFormat* format = FindDataFileFormat(dataFile);
    if (!format || !format->LinkedByOldLabels)
        return;
    TDataGrid grid;
    ImportDataDialogs questions;
    TDataSources sources(grid, questions);
    // The label keeps the table of a database; a workbook's sheet is the first one.
    const QString table = format->Kind == DataFileKind::Database ? m_result.DataSetting.ExFileName : QString();
    try {
        if (sources.LoadGridFromFile(dataFile, table))
            m_result.Data = grid.Content();
    } catch (const EDataError& error) {
        m_result.DataProblem = error.Message();
    }
}

}  // namespace

ImportedOldLabel::ImportedOldLabel() = default;
ImportedOldLabel::ImportedOldLabel(ImportedOldLabel&&) noexcept = default;
ImportedOldLabel::~ImportedOldLabel() = default;

bool IsOldLabelFile(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toUpper();
    return extension == QLatin1String("TVX") || extension == QLatin1String("TVR");
}

ImportedOldLabel ImportOldLabel(const QByteArray& bytes, const QString& fileName, const TDataSetting& setting,
                                document::TUnitType unit, const OldLabelContext& context)
{
    if (bytes.size() > kMaxFileSize)
        Damaged(QCoreApplication::translate("app", "it is larger than 256 MiB"));
    ImportedOldLabel result;
    result.Document = std::make_unique<document::TDocument>();
    result.Document->SetUnitType(unit);
    result.DataSetting = setting;
    try {
        OldLabelReader(fileName, context, result).Read(bytes);
    } catch (const std::bad_alloc&) {
        throw EImportError(platform::ErrorKind::Resource, QCoreApplication::translate("app", "There is not enough memory to import the label."));
    }
    return result;
}

bool LoadOldLabelFile(document::TDocument& document, TDataGrid& grid, TDataSetting& setting, const QString& fileName,
                      const OldLabelContext& context, QString* usedPrinter)
{
    if (!QFileInfo(fileName).isFile())
        return false;
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw EImportError(platform::ErrorKind::Read, QCoreApplication::translate("app", "\"%1\" cannot be opened: %2").arg(fileName, file.errorString()));
    if (file.size() > kMaxFileSize)
        Damaged(QCoreApplication::translate("app", "it is larger than 256 MiB"));
    const QByteArray bytes = file.readAll();
    if (bytes.size() != file.size())
        throw EImportError(platform::ErrorKind::Read, QCoreApplication::translate("app", "\"%1\" cannot be read: %2").arg(fileName, file.errorString()));

    ImportedOldLabel imported = ImportOldLabel(bytes, fileName, setting, document.UnitType(), context);
    // The imported objects are released before their stream is read into the label, so the
    // two copies are never held at once.
    const QByteArray stream = document::SaveDocumentBinary(*imported.Document);
    imported.Document.reset();
    document.LoadFromBinary(stream);
    setting = imported.DataSetting;
    if (imported.Data)
        grid.LoadContent(*imported.Data);
    // A linked table is read again from its file, so it is not edited here.
    grid.SetEditable(setting.DataFrom == TGridDataFrom::dfInner);
    if (!imported.DataProblem.isEmpty() && context.Dialogs)
        context.Dialogs->ShowMessage(MessageKind::Error, imported.DataProblem, MessageButton::Ok);
    if (usedPrinter)
        *usedPrinter = imported.UsedPrinter;
    return true;
}

}  // namespace app
