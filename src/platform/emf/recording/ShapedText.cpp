#include "platform/emf/recording/ShapedText.h"

#include "platform/gdiplus/GlyphOutlines.h"
#include "platform/gdiplus/TextLayout.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QtEndian>

namespace platform::emf {

namespace {

// Runs the layout of the text in one line, handing the line to `use`; nothing for no line.
template <class Use>
void layOutLine(const QString& text, const QFont& font, bool rightToLeft, Use use)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (line.isValid())
        line.setLineWidth(1e7);
    layout.endLayout();
    if (line.isValid())
        use(line);
}

ShapedText measured(const QTextLine& line, qsizetype length)
{
    ShapedText shaped;
    shaped.width = line.naturalTextWidth();
    shaped.advances.reserve(std::size_t(length));
    double previous = line.cursorToX(0);
    for (int i = 1; i <= length; ++i) {
        const double x = line.cursorToX(i);
        shaped.advances.push_back(std::abs(x - previous));
        previous = x;
    }
    return shaped;
}

}  // namespace

ShapedText ShapeText(const QString& text, const QFont& font, bool rightToLeft)
{
    ShapedText shaped;
    layOutLine(text, font, rightToLeft, [&](const QTextLine& line) { shaped = measured(line, text.size()); });
    return shaped;
}

std::optional<ShapedText> ShapedByDrawnLine(const QString& text, const QFont& font, bool rightToLeft)
{
    const QTextLayout* drawn = platform::gdiplus::TextLayout::WholeLineBeingDrawn();
    // The drawn layout takes its direction from its first strong character, a text laid out
    // alone from the caller: they agree when that character (if any) reads left to right.
    if (!drawn || rightToLeft || text.isRightToLeft() || drawn->text() != text || drawn->font() != font)
        return std::nullopt;
    const QTextOption option = drawn->textOption();
    if (!option.useDesignMetrics() || option.alignment() != Qt::AlignLeft)
        return std::nullopt;
    return measured(drawn->lineAt(0), text.size());
}

QPainterPath TextOutline(const QString& text, const QFont& font, bool rightToLeft)
{
    QPainterPath outline;
    layOutLine(text, font, rightToLeft, [&](const QTextLine& line) {
        const double left = rightToLeft ? line.cursorToX(text.size()) : line.cursorToX(0);
        const QList<QGlyphRun> runs = line.glyphRuns();
        for (const QGlyphRun& run : runs) {
            const QRawFont raw = run.rawFont();
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size() && i < positions.size(); ++i)
                outline.addPath(platform::gdiplus::GlyphOutline(raw, glyphs[i]).translated(positions[i] - QPointF(left, line.ascent())));
        }
    });
    outline.setFillRule(Qt::WindingFill);
    return outline;
}

double AverageCharacterWidth(const QRawFont& face)
{
    const QByteArray os2 = face.isValid() ? face.fontTable("OS/2") : QByteArray();
    if (os2.size() < 4 || face.unitsPerEm() <= 0)
        return 0;
    const qint16 average = qFromBigEndian<qint16>(os2.constData() + 2);
    return average > 0 ? average / face.unitsPerEm() : 0;
}

}  // namespace platform::emf
