#include "platform/gdiplus/TextLayout.h"

#include "platform/gdiplus/Font.h"
#include "platform/gdiplus/GlyphOutlines.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>

#include <algorithm>
#include <limits>
#include <optional>

namespace platform::gdiplus {

namespace {

// Qt keeps line widths as 26.6 fixed point: stay well inside its range.
constexpr double unlimitedWidth = 1e7;
const QChar ellipsis(0x2026);

thread_local const QTextLayout* wholeLineBeingDrawn = nullptr;

QTextOption textOption(bool wrap, bool trailingSpaces)
{
    QTextOption option;
    option.setUseDesignMetrics(true);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(Qt::AlignLeft);
    if (trailingSpaces)
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    return option;
}

// Offset of a span of the given extent in a box: near, centre or far. A box of extent 0 aligns
// on its position: centred around it, or ending at it.
double aligned(StringAlignment alignment, double box, double extent, double padding)
{
    switch (alignment) {
    case StringAlignmentCenter: return (box - extent) / 2;
    case StringAlignmentFar: return box - padding - extent;
    default: return padding;
    }
}

// Paragraphs of the text, split at CR LF, LF or CR, each with the index of its first character.
std::vector<std::pair<QString, int>> paragraphs(const QString& text)
{
    std::vector<std::pair<QString, int>> result;
    int start = 0;
    for (int i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        result.emplace_back(text.mid(start, i - start), start);
        if (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    return result;
}

// The width of a line without the white space at its end.
double inkWidth(const QTextLayout& layout, const QTextLine& line)
{
    const QString text = layout.text();
    int end = line.textStart() + line.textLength();
    while (end > line.textStart() && text[end - 1].isSpace())
        --end;
    return line.cursorToX(end) - line.cursorToX(line.textStart());
}

// The width of a line as the layout counts it: without white space at its end unless that is measured.
double lineWidth(const QTextLayout& layout, const QTextLine& line)
{
    return layout.textOption().flags() & QTextOption::IncludeTrailingSpaces ? line.naturalTextWidth()
                                                                             : inkWidth(layout, line);
}

// A layout of the text with the options of textOption, not yet laid out. It keeps its shaping after
// the layout ends: the lines are measured, outlined and drawn from it.
std::shared_ptr<QTextLayout> newLayout(const QString& text, const QFont& font, bool wrap, bool trailingSpaces)
{
    auto layout = std::make_shared<QTextLayout>(text, font);
    layout->setCacheEnabled(true);
    layout->setTextOption(textOption(wrap, trailingSpaces));
    return layout;
}

// A text laid out in one unwrapped line, as a layout of its own would lay it out.
struct SingleLine {
    explicit SingleLine(std::shared_ptr<const QTextLayout> made) : layout(std::move(made)) {}

    std::shared_ptr<const QTextLayout> layout;
    // The line's lineWidth, found when first asked.
    double width()
    {
        if (!m_width)
            m_width = lineWidth(*layout, layout->lineAt(0));
        return *m_width;
    }

private:
    std::optional<double> m_width;
};

// The single line of the text, made once for a run of calls with the same text: a drawn text is
// often measured, placed and drawn in turn, each time at another size or in another box that do
// not change the line at the reference size.
SingleLine& singleLine(const QString& text, const QFont& font, bool trailingSpaces)
{
    struct Made {
        QString text;
        QFont font;
        bool trailingSpaces;
        SingleLine line;
    };
    thread_local std::optional<Made> last;
    if (last && last->trailingSpaces == trailingSpaces && last->text == text && last->font == font)
        return last->line;
    const std::shared_ptr<QTextLayout> layout = newLayout(text, font, false, trailingSpaces);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(unlimitedWidth);
    layout->endLayout();
    last = Made{text, font, trailingSpaces, SingleLine{layout}};
    return last->line;
}

}  // namespace

TextLayout::TextLayout(const QString& text, const QFont& referenceFont, double emSize, const QRectF& layoutRect,
                       const TGPStringFormat& format)
    : m_font(referenceFont)
{
    const double scale = emSize > 0 ? emSize / TGPFontFamily::referenceEm : 0;
    const bool vertical = format.HasFlag(StringFormatFlagsDirectionVertical);
    const double width = vertical ? layoutRect.height() : layoutRect.width();
    const double height = vertical ? layoutRect.width() : layoutRect.height();
    if (scale > 0) {
        m_width = std::max(width, 0.0) / scale;
        m_height = std::max(height, 0.0) / scale;
    }
    m_toWorld = QTransform::fromScale(scale, scale);
    if (vertical)
        m_toWorld = m_toWorld * QTransform().rotate(90) *
                    QTransform::fromTranslate(layoutRect.x() + layoutRect.width(), layoutRect.y());
    else
        m_toWorld = m_toWorld * QTransform::fromTranslate(layoutRect.x(), layoutRect.y());
    m_lineSpacing = QFontMetricsF(m_font).lineSpacing();
    m_padding = format.IsTypographic() ? 0 : TGPFontFamily::referenceEm / 6.0;
    m_clip = !format.HasFlag(StringFormatFlagsNoClip) && layoutRect.width() > 0 && layoutRect.height() > 0;
    m_clipRect = layoutRect;
    if (scale > 0 && !text.isEmpty())
        layOut(text, format);
}

TextLayout::~TextLayout() = default;

std::shared_ptr<const TextLayout> TextLayout::Of(const QString& text, const QFont& referenceFont, double emSize,
                                                 const QRectF& layoutRect, const TGPStringFormat& format)
{
    struct Made {
        QString text;
        QFont font;
        double emSize;
        QRectF rect;
        TGPStringFormat format;
        std::shared_ptr<const TextLayout> layout;
    };
    thread_local std::optional<Made> last;
    // The rectangle exactly: QRectF's own comparison forgives small differences.
    const auto same = [&layoutRect](const QRectF& r) {
        return r.x() == layoutRect.x() && r.y() == layoutRect.y() && r.width() == layoutRect.width() &&
               r.height() == layoutRect.height();
    };
    if (last && last->emSize == emSize && same(last->rect) && last->text == text && last->format == format &&
        last->font == referenceFont)
        return last->layout;
    auto layout = std::make_shared<const TextLayout>(text, referenceFont, emSize, layoutRect, format);
    last = Made{text, referenceFont, emSize, layoutRect, format, layout};
    return layout;
}

double TextLayout::naturalWidth(const QString& text) const
{
    const std::shared_ptr<const QTextLayout> layout = singleLine(text, m_font, false).layout;
    return layout->lineCount() > 0 ? layout->lineAt(0).naturalTextWidth() : 0;
}

QString TextLayout::trimmed(const QString& paragraph, double available, StringTrimming trimming,
                            std::vector<int>& sourceOfDisplay, int sourceStart) const
{
    const bool withEllipsis = trimming == StringTrimmingEllipsisCharacter || trimming == StringTrimmingEllipsisWord ||
                              trimming == StringTrimmingEllipsisPath;
    const double room = withEllipsis ? available - naturalWidth(QString(ellipsis)) : available;

    QTextLayout layout(paragraph, m_font);
    layout.setTextOption(textOption(false, false));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(unlimitedWidth);
    layout.endLayout();
    int cut = std::max(0, line.xToCursor(std::max(room, 0.0), QTextLine::CursorBetweenCharacters));
    while (cut > 0 && line.cursorToX(cut) > room)
        cut = layout.previousCursorPosition(cut);
    if (cut > 0 && (trimming == StringTrimmingWord || trimming == StringTrimmingEllipsisWord)) {
        const int space = paragraph.lastIndexOf(u' ', cut - 1);
        if (space > 0)
            cut = space;
    }
    for (int i = 0; i < cut; ++i)
        sourceOfDisplay.push_back(sourceStart + i);
    if (!withEllipsis)
        return paragraph.left(cut);
    sourceOfDisplay.push_back(sourceStart + cut);
    return paragraph.left(cut) + ellipsis;
}

void TextLayout::layOut(const QString& text, const TGPStringFormat& format)
{
    const double available = m_width > 0 ? std::max(m_width - 2 * m_padding, 0.0) : 0;
    const bool wrap = !format.HasFlag(StringFormatFlagsNoWrap) && m_width > 0;
    const bool trailingSpaces = format.HasFlag(StringFormatFlagsMeasureTrailingSpaces);

    QString display;
    for (const auto& [paragraph, start] : paragraphs(text)) {
        if (!display.isEmpty() || start > 0) {
            display += QChar::LineSeparator;
            m_sourceOfDisplay.push_back(start - 1);
        }
        if (!wrap && m_width > 0 && format.GetTrimming() != StringTrimmingNone && naturalWidth(paragraph) > available) {
            display += trimmed(paragraph, available, format.GetTrimming(), m_sourceOfDisplay, start);
            continue;
        }
        display += paragraph;
        for (int i = 0; i < paragraph.size(); ++i)
            m_sourceOfDisplay.push_back(start + i);
    }

    double top = 0;
    // An unwrapped text that breaks nowhere is one line whatever the box: the line of the text alone.
    SingleLine* alone = wrap ? nullptr : &singleLine(display, m_font, trailingSpaces);
    if (alone && alone->layout->lineCount() == 1 && alone->layout->lineAt(0).textLength() == display.size()) {
        m_layout = alone->layout;
        m_lines.push_back(Line{0, 0, 0, alone->width()});
        top = m_lineSpacing;
    } else {
        top = layOutLines(display, wrap, trailingSpaces, available, format);
    }

    const double offset = aligned(format.GetLineAlignment(), m_height, top, 0);
    // Qt's lines all stay at its origin; where a line goes is kept here in double precision,
    // because oversized layout boxes put lines beyond the range of Qt's fixed-point positions.
    for (Line& entry : m_lines) {
        entry.x = aligned(format.GetAlignment(), m_width, entry.width, m_padding);
        entry.top += offset;
    }
    if (!m_lines.empty()) {
        const QTextLine last = m_layout->lineAt(m_lines.back().index);
        const int end = last.textStart() + last.textLength();
        m_fitted = end > 0 ? m_sourceOfDisplay[std::size_t(end - 1)] + 1 : 0;
    }
}

double TextLayout::layOutLines(const QString& display, bool wrap, bool trailingSpaces, double available,
                               const TGPStringFormat& format)
{
    const std::shared_ptr<QTextLayout> layout = newLayout(display, m_font, wrap, trailingSpaces);
    m_layout = layout;
    layout->beginLayout();
    double top = 0;
    const bool lineLimit = format.HasFlag(StringFormatFlagsLineLimit);
    const bool noClip = format.HasFlag(StringFormatFlagsNoClip);
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(wrap ? std::clamp(available, 1.0, unlimitedWidth) : unlimitedWidth);
        if (m_height > 0 && !m_lines.empty()) {
            const bool outside = lineLimit ? top + m_lineSpacing > m_height * (1 + 1e-6) : top >= m_height;
            if (outside && !noClip)
                break;
        }
        m_lines.push_back(Line{line.lineNumber(), 0, top, lineWidth(*layout, line)});
        top += m_lineSpacing;
    }
    layout->endLayout();
    return top;
}

QRectF TextLayout::BoundingBox() const
{
    if (m_lines.empty())
        return QRectF(m_toWorld.map(QPointF(0, 0)), QSizeF(0, 0));
    double left = std::numeric_limits<double>::max();
    double right = std::numeric_limits<double>::lowest();
    for (const Line& line : m_lines) {
        left = std::min(left, line.x - m_padding);
        right = std::max(right, line.x + line.width + m_padding);
    }
    const double top = m_lines.front().top;
    const double bottom = m_lines.back().top + m_lineSpacing;
    return m_toWorld.mapRect(QRectF(left, top, right - left, bottom - top));
}

QTransform TextLayout::lineToWorld(const Line& line) const
{
    return QTransform::fromTranslate(line.x, line.top) * m_toWorld;
}

int TextLayout::displayIndex(int sourceIndex) const
{
    const auto found = std::lower_bound(m_sourceOfDisplay.begin(), m_sourceOfDisplay.end(), sourceIndex);
    return int(found - m_sourceOfDisplay.begin());
}

std::vector<QRectF> TextLayout::RangeBoxes(int first, int length) const
{
    std::vector<QRectF> boxes;
    if (length <= 0 || m_lines.empty())
        return boxes;
    const int from = displayIndex(first);
    const int to = displayIndex(first + length);
    for (const Line& entry : m_lines) {
        const QTextLine line = m_layout->lineAt(entry.index);
        const int start = std::max(from, line.textStart());
        const int end = std::min(to, line.textStart() + line.textLength());
        if (start >= end)
            continue;
        const double x1 = entry.x + line.cursorToX(start);
        const double x2 = entry.x + line.cursorToX(end);
        boxes.push_back(m_toWorld.mapRect(QRectF(std::min(x1, x2), entry.top, std::abs(x2 - x1), m_lineSpacing)));
    }
    return boxes;
}

void TextLayout::Draw(QPainter& painter, const QBrush& brush) const
{
    if (m_lines.empty())
        return;
    painter.save();
    if (m_clip)
        painter.setClipRect(m_clipRect, Qt::IntersectClip);
    const QTransform world = painter.transform();
    painter.setBrush(Qt::NoBrush);
    for (const Line& entry : m_lines) {
        const QTransform toWorld = lineToWorld(entry);
        painter.setTransform(toWorld * world);
        QBrush lineBrush(brush);
        lineBrush.setTransform(brush.transform() * toWorld.inverted());
        painter.setPen(QPen(lineBrush, 0));
        const QTextLine line = m_layout->lineAt(entry.index);
        wholeLineBeingDrawn = isWholeLine(line) ? m_layout.get() : nullptr;
        line.draw(&painter, QPointF(0, 0));
        wholeLineBeingDrawn = nullptr;
    }
    painter.restore();
}

bool TextLayout::isWholeLine(const QTextLine& line) const
{
    const QTextOption option = m_layout->textOption();
    return option.wrapMode() == QTextOption::NoWrap && !(option.flags() & QTextOption::IncludeTrailingSpaces) &&
           m_layout->lineCount() == 1 && line.textStart() == 0 && line.textLength() == m_layout->text().size();
}

const QTextLayout* TextLayout::WholeLineBeingDrawn() { return wholeLineBeingDrawn; }

QPainterPath TextLayout::Outline() const
{
    QPainterPath path;
    for (const Line& entry : m_lines) {
        QPainterPath glyphs;
        const QList<QGlyphRun> runs = m_layout->lineAt(entry.index).glyphRuns();
        for (const QGlyphRun& run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphIndexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphIndexes.size() && i < positions.size(); ++i)
                glyphs.addPath(GlyphOutline(font, glyphIndexes[i]).translated(positions[i]));
        }
        path.addPath(lineToWorld(entry).map(glyphs));
    }
    return path;
}

std::optional<QRectF> TextLayout::OutlineControlBox() const
{
    double left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const Line& entry : m_lines) {
        const QTransform toWorld = lineToWorld(entry);
        const QList<QGlyphRun> runs = m_layout->lineAt(entry.index).glyphRuns();
        for (const QGlyphRun& run : runs) {
            const QRawFont font = run.rawFont();
            const QList<quint32> glyphIndexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphIndexes.size() && i < positions.size(); ++i) {
                const std::optional<QRectF> glyph = GlyphControlBox(font, glyphIndexes[i]);
                if (!glyph)
                    continue;
                const QRectF box = toWorld.mapRect(glyph->translated(positions[i]));
                left = any ? std::min(left, box.left()) : box.left();
                top = any ? std::min(top, box.top()) : box.top();
                right = any ? std::max(right, box.right()) : box.right();
                bottom = any ? std::max(bottom, box.bottom()) : box.bottom();
                any = true;
            }
        }
    }
    if (!any)
        return std::nullopt;
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

}  // namespace platform::gdiplus
