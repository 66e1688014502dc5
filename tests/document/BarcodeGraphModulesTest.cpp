// Symbologies that no reader here knows: the barcode graph's drawing, sampled module by module,
// shows the modules zint encodes for the same data.
#include "RenderedLabel.h"

#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "oracles/Zint.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace document {
namespace {

using namespace barcode;
using oracles::ModuleRows;

struct DarkColumns {
    std::size_t first = std::string::npos;
    std::size_t last = 0;
};

DarkColumns DarkColumnsOf(const ModuleRows& rows)
{
    DarkColumns columns;
    for (const std::string& row : rows) {
        const std::size_t first = row.find('1');
        if (first == std::string::npos)
            continue;
        columns.first = std::min(columns.first, first);
        columns.last = std::max(columns.last, row.rfind('1'));
    }
    return columns;
}

bool IsDark(const QImage& grey, int x, int y)
{
    return grey.constScanLine(y)[x] < 128;
}

struct InkSpan {
    int left = -1;
    int right = -1;
    int runs = 0;
    bool operator==(const InkSpan&) const = default;
};

InkSpan InkSpanOf(const QImage& grey, int y)
{
    InkSpan span;
    for (int x = 0; x < grey.width(); ++x) {
        if (!IsDark(grey, x, y))
            continue;
        span.runs += x == 0 || !IsDark(grey, x - 1, y);
        if (span.left < 0)
            span.left = x;
        span.right = x;
    }
    return span;
}

// The symbol's horizontal extent: the widest ink among pixel rows of several bars whose
// neighbours show the same, so that neither a bearer bar nor its blurred edge can widen it.
InkSpan SymbolSpan(const QImage& grey)
{
    InkSpan widest{grey.width(), -1};
    for (int y = 2; y + 2 < grey.height(); ++y) {
        const InkSpan span = InkSpanOf(grey, y);
        if (span.runs < 2 || !(InkSpanOf(grey, y - 2) == span) || !(InkSpanOf(grey, y + 2) == span))
            continue;
        widest.left = std::min(widest.left, span.left);
        widest.right = std::max(widest.right, span.right);
    }
    return widest;
}

// A separator or bearer rule is dark from end to end; a module row never is.
bool IsModuleRow(const std::string& row)
{
    return row.find('1') != std::string::npos && row.find('0') != std::string::npos;
}

// Distinct module rows top to bottom, each as many modules wide as `columns` spans; a row must
// stand for at least three pixel rows so that the edges between rows do not count.
ModuleRows ReadModuleRows(const QImage& image, const DarkColumns& columns)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const InkSpan span = SymbolSpan(grey);
    const int modules = int(columns.last - columns.first + 1);
    const double pitch = (span.right + 1 - span.left) / double(modules);
    ModuleRows rows;
    std::string previous;
    int repeats = 0;
    for (int y = 0; y < grey.height(); ++y) {
        std::string row;
        for (int m = 0; m < modules; ++m)
            row += IsDark(grey, int(span.left + (m + 0.5) * pitch), y) ? '1' : '0';
        repeats = row == previous ? repeats + 1 : 1;
        previous = row;
        if (repeats == 3 && IsModuleRow(row) && (rows.empty() || rows.back() != row))
            rows.push_back(row);
    }
    return rows;
}

// zint's rows cut to the dark columns, without rules or empty rows and with repeated rows once.
ModuleRows Distinct(const ModuleRows& zint, const DarkColumns& columns)
{
    ModuleRows rows;
    for (const std::string& row : zint) {
        const std::string cut = row.substr(columns.first, columns.last - columns.first + 1);
        if (IsModuleRow(cut) && (rows.empty() || rows.back() != cut))
            rows.push_back(cut);
    }
    return rows;
}

// The bars of a row as narrow and wide ("nwwnn…"): where zint's wide-to-narrow ratio or its
// spaces differ from ours by design, the bars still carry the same characters.
std::string BarWidths(const std::string& row)
{
    std::vector<std::size_t> runs;
    for (std::size_t i = row.find('1'); i != std::string::npos; i = row.find('1', i)) {
        const std::size_t end = std::min(row.find('0', i), row.size());
        runs.push_back(end - i);
        i = end;
    }
    const std::size_t narrow = runs.empty() ? 0 : *std::min_element(runs.begin(), runs.end());
    std::string widths;
    for (const std::size_t run : runs)
        widths += run * 2 > narrow * 3 ? 'w' : 'n';
    return widths;
}

// The bars across the middle of the drawn symbol, measured in pixels.
std::string DrawnBarWidths(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    const int y = grey.height() / 2;
    std::string row;
    for (int x = 0; x < grey.width(); ++x)
        row += IsDark(grey, x, y) ? '1' : '0';
    return BarWidths(row);
}

struct Case {
    TBarcodeSymbology symbology;
    bool barsOnly;  // compare the bars' narrow and wide pattern (see BarWidths)
    const char* zintSymbology;
    const char* zintData;  // nullptr: the graph's sample code
    QStringList zintArguments;
};

TEST(BarcodeGraphModules, SymbologiesNoReaderReadsDrawZintsModules)
{
    const Case cases[] = {
        {bsCode11, false, "CODE11", nullptr, {QStringLiteral("--vers=1")}},
        {bsMsi, true, "MSI_PLESSEY", nullptr, {QStringLiteral("--vers=1")}},
        {bsTelepen, false, "TELEPEN", nullptr, {}},
        {bsIndustrial2of5, true, "C25IND", nullptr, {QStringLiteral("--vers=1")}},
        {bsMatrix2of5, true, "C25STANDARD", nullptr, {QStringLiteral("--vers=1")}},
        {bsIATA2of5, true, "C25IATA", nullptr, {QStringLiteral("--vers=1")}},
        {bsPharmacode, false, "PHARMA", nullptr, {}},
        {bsPostnet, false, "POSTNET", nullptr, {}},
        {bsPlanet, false, "PLANET", nullptr, {}},
        {bsRoyalMail, false, "RM4SCC", nullptr, {}},
        {bsRoyalTpgPostKix, false, "KIX", nullptr, {}},
        {bsAustraliaPost, false, "AUSPOST", "12345678", {}},
        {bsUspsOneCode4CB, false, "USPS_IMAIL", "84123123456123456789", {}},
        {bsUspsFim, false, "FIM", "A", {}},
        {bsEanUpcAddOn2, false, "EANX", nullptr, {}},
        {bsEanUpcAddOn5, false, "EANX", nullptr, {}},
        {bsGS1DataBarLimited, false, "DBAR_LTD", nullptr, {}},
        {bsCode16k, false, "CODE16K", nullptr, {}},
        {bsGridMatrix, false, "GRIDMATRIX", nullptr, {}},
    };
    for (const Case& c : cases) {
        const char* name = QMetaEnum::fromType<TBarcodeSymbology>().valueToKey(c.symbology);
        SCOPED_TRACE(name);
        TDocument document;
        auto* graph = new TBarcodeGraph(nullptr, c.symbology);
        document.GraphRoot()->AddGraph(graph);
        graph->BarCode()->SetDisplayCode(false);
        // Our default starts Code 16K in set A; zint chooses the start that packs digits in pairs.
        graph->BarCode()->SetCode16kMode(c16kMode2);
        graph->SetDataValue(graph->GetDataValue());
        const QByteArray data = c.zintData ? QByteArray(c.zintData) : graph->GetDataValue().toLatin1();
        const ModuleRows zint = oracles::zintDump(QString::fromLatin1(c.zintSymbology), data, c.zintArguments);
        ASSERT_FALSE(zint.empty());
        const DarkColumns columns = DarkColumnsOf(zint);
        // Two pixels or more per module at 600 dpi, whatever the symbol's own width.
        const double width = std::max(2.0 * graph->Width(), (columns.last - columns.first + 1) * 2.5 / 600);
        graph->SetGraphBounds(false, 0, 0, width, std::max(2.0 * graph->Height(), 0.6), 0);
        const QImage image = sample::RenderWithMargin(*graph, 0.2, 600);
        sample::WriteTestPicture(QStringLiteral("modules-%1.png").arg(QString::fromLatin1(name)), image);
        if (c.barsOnly)
            EXPECT_EQ(DrawnBarWidths(image), BarWidths(zint.at(0)));
        else
            EXPECT_EQ(ReadModuleRows(image, columns), Distinct(zint, columns));
    }
}

}  // namespace
}  // namespace document
