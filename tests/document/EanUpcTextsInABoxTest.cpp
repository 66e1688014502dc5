// The texts of EAN/UPC symbols drawn in a label's box wider than the symbol: the bars are found in
// the picture (black), the texts (red) are compared with the bars they belong to, and everything
// stays inside the box.
#include "RenderedLabel.h"

#include "document/BarcodeGraph.h"
#include "document/Document.h"

#include <QMetaEnum>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace document {
namespace {

using namespace barcode;

constexpr double Dpi = 300;
constexpr double BoxLeft = 0.3;
constexpr double BoxTop = 0.3;
constexpr double BoxWidth = 2.8;
constexpr double BoxHeight = 1.0;

bool IsBar(QRgb pixel)
{
    return qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128;
}

bool IsText(QRgb pixel)
{
    return qRed(pixel) - qGreen(pixel) > 60;
}

// What the picture shows: the main symbol's bars, the add-on's bars (which begin lower) and the
// red pixels of the texts.
struct Found {
    QRect main;
    QRect addOn;
    std::vector<QPoint> text;
    QRect ink;  // bars and texts
};

Found Analyse(const QImage& picture)
{
    Found found;
    std::vector<int> tops(std::size_t(picture.width()), -1);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (IsBar(pixel)) {
                found.ink |= QRect(x, y, 1, 1);
                if (tops[std::size_t(x)] < 0)
                    tops[std::size_t(x)] = y;
            } else if (IsText(pixel)) {
                found.ink |= QRect(x, y, 1, 1);
                found.text.emplace_back(x, y);
            }
        }
    }
    const int top = *std::min_element(tops.begin(), tops.end(), [](int a, int b) {
        return (a < 0 ? INT_MAX : a) < (b < 0 ? INT_MAX : b);
    });
    // Every bar of the main symbol begins at the top of the bars; the add-on's begin lower.
    for (int x = 0; x < picture.width(); ++x) {
        const int columnTop = tops[std::size_t(x)];
        if (columnTop < 0)
            continue;
        QRect& part = columnTop > top + 5 ? found.addOn : found.main;
        part |= QRect(x, columnTop, 1, 1);
    }
    return found;
}

// The extent of the text pixels that the predicate picks.
QRect TextWhere(const Found& found, const std::function<bool(QPoint)>& picks)
{
    QRect box;
    for (const QPoint& point : found.text)
        if (picks(point))
            box |= QRect(point, QSize(1, 1));
    return box;
}

QString Name(TBarcodeSymbology symbology)
{
    return QString::fromLatin1(QMetaEnum::fromType<TBarcodeSymbology>().valueToKey(symbology));
}

struct Drawing {
    TBarcodeSymbology symbology;
    const char* code;
    TSupplement kind;
    const char* digits;
    TTextAlignment alignment;
    int points;
};

// One symbol in the box: its texts stand over the bars they belong to and inside the box.
void ExpectTextsByTheirBars(const Drawing& drawing)
{
    const QRect box = QRectF(BoxLeft * Dpi, BoxTop * Dpi, BoxWidth * Dpi, BoxHeight * Dpi).toAlignedRect();
    TDocument document;
    auto* graph = new TBarcodeGraph(nullptr, drawing.symbology);
    document.GraphRoot()->AddGraph(graph);
    TBarcodeX& x = *graph->BarCode();
    x.SetEanUpcSupplement(drawing.kind);
    graph->SetSuppDataValue(QLatin1String(drawing.digits));
    x.SetCodeAlignment(drawing.alignment);
    x.SetForeColor(0xFFFF0000);
    x.CodeFont()->SetSize(drawing.points);
    graph->SetDataValue(QLatin1String(drawing.code));
    graph->SetGraphBounds(false, BoxLeft, BoxTop, BoxWidth, BoxHeight, 0);
    const QImage picture = sample::RenderGraph(*graph, BoxLeft * 2 + BoxWidth, BoxTop * 2 + BoxHeight, Dpi);
    const bool above = IsAbove(drawing.alignment);
    sample::WriteTestPicture(QStringLiteral("addon-in-box-%1-%2-%3-%4pt.png")
                                 .arg(Name(drawing.symbology), QLatin1String(drawing.digits),
                                      above ? QStringLiteral("above") : QStringLiteral("below"))
                                 .arg(drawing.points),
                             picture);
    const Found found = Analyse(picture);
    ASSERT_FALSE(found.main.isEmpty());
    ASSERT_FALSE(found.addOn.isEmpty());

    EXPECT_TRUE(box.adjusted(-1, -1, 1, 1).contains(found.ink))
        << "ink from " << found.ink.left() << "," << found.ink.top() << " to " << found.ink.right() << ","
        << found.ink.bottom() << " outside the box";
    // A glyph's ink is not centred in its advance exactly: a sixth of the font's size.
    const double slack = drawing.points * Dpi / 72 / 6;
    const QRect& bars = found.addOn;
    const QRect digits = TextWhere(
        found, [&](QPoint p) { return p.x() > found.main.right() && p.x() <= bars.right() && p.y() < bars.top(); });
    ASSERT_FALSE(digits.isEmpty()) << "no add-on digits over the add-on";
    EXPECT_NEAR(digits.center().x(), bars.center().x(), slack) << "the digits are not centred on their bars";
    EXPECT_LE(digits.right(), bars.right());
    EXPECT_LT(digits.bottom(), bars.top());
    const QRect mark = TextWhere(found, [&](QPoint p) { return p.x() > bars.right() && p.y() < bars.top(); });
    ASSERT_FALSE(mark.isEmpty()) << "no light-margin mark right of the add-on";
    EXPECT_LT(mark.bottom(), bars.top());
    // The mark stands in the zone next to the last bar, which is a digit's zone wide.
    const double digit = double(digits.width()) / double(qstrlen(drawing.digits));
    EXPECT_LT(mark.left() - bars.right(), 1.5 * digit) << "the mark is not next to the add-on's bars";
    if (above) {
        const QRect code = TextWhere(
            found, [&](QPoint p) { return p.x() >= found.main.left() && p.x() <= found.main.right() && p.y() < found.main.top(); });
        ASSERT_FALSE(code.isEmpty());
        EXPECT_NEAR(code.center().x(), found.main.center().x(), slack) << "the code text is not centred on the main bars";
    }
}

TEST(EanUpcTextsInABox, AddOnDigitsAndMarkStandOverTheAddOnAndInsideTheBox)
{
    const struct {
        TBarcodeSymbology symbology;
        const char* code;
    } symbols[] = {
        {bsEan13, "400638133393"}, {bsEan8, "9638507"},      {bsUpcA, "03600029145"},
        {bsUpcE, "01234500006"},   {bsIsbn, "9780306406157"}};
    const struct {
        TSupplement kind;
        const char* digits;
    } addOns[] = {{spDigits2, "12"}, {spDigits5, "52495"}};
    for (const auto& symbol : symbols) {
        for (const auto& addOn : addOns) {
            for (const TTextAlignment alignment : {taBelowCenter, taAboveCenter}) {
                for (const int points : {10, 20}) {
                    SCOPED_TRACE(::testing::Message() << Name(symbol.symbology).toStdString() << " + " << addOn.digits
                                                      << (IsAbove(alignment) ? ", code above" : ", code below") << ", "
                                                      << points << " pt");
                    ExpectTextsByTheirBars({symbol.symbology, symbol.code, addOn.kind, addOn.digits, alignment, points});
                }
            }
        }
    }
}

}  // namespace
}  // namespace document
