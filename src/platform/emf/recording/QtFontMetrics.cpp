#include "platform/emf/recording/QtFontMetrics.h"

#include <QFont>
#include <QRawFont>

#include <algorithm>

namespace platform::emf {

namespace {

constexpr int kPixels = 2048;

QRawFont rawFont(const LogFont& font)
{
    QFont qt(font.faceName);
    qt.setPixelSize(kPixels);
    qt.setWeight(QFont::Weight(std::clamp(font.weight > 0 ? font.weight : 400, 1, 1000)));
    qt.setItalic(font.italic);
    return QRawFont::fromFont(qt);
}

}  // namespace

FaceMetrics QtFontMetrics::FaceMetrics(const LogFont& font) const
{
    const QRawFont raw = rawFont(font);
    emf::FaceMetrics metrics;
    if (!raw.isValid())
        return metrics;
    metrics.ascent = raw.ascent() / kPixels;
    metrics.descent = raw.descent() / kPixels;
    metrics.averageWidth = raw.averageCharWidth() / kPixels;
    return metrics;
}

std::vector<double> QtFontMetrics::Advances(const LogFont& font, const QString& text) const
{
    const QRawFont raw = rawFont(font);
    std::vector<double> result(std::size_t(text.size()), 0.0);
    if (!raw.isValid())
        return result;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const QString character = pair ? text.mid(i, 2) : text.mid(i, 1);
        const QList<quint32> glyphs = raw.glyphIndexesForString(character);
        if (!glyphs.isEmpty()) {
            const QList<QPointF> advance = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            result[std::size_t(pair ? i + 1 : i)] = advance.front().x() / kPixels;
        }
        if (pair)
            ++i;
    }
    return result;
}

}  // namespace platform::emf
