#include "pdf/CatalogueFontMetrics.h"

#include "pdf/FontQueries.h"

#include "platform/fonts/BidiLine.h"
#include "platform/fonts/FontCatalogue.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TextShaper.h"
#include "platform/fonts/TrueTypeFont.h"

#include <map>
#include <mutex>
#include <tuple>

namespace pdf {

TCatalogueFontMetrics::TCatalogueFontMetrics() = default;
TCatalogueFontMetrics::~TCatalogueFontMetrics() = default;

// Every page's translation asks for the same few fonts: the face each resolves to is found once
// for the program, and read once (TrueTypeFont::Installed).
std::shared_ptr<const platform::TrueTypeFont> TCatalogueFontMetrics::face(const platform::emf::LogFont& font) const
{
    using Key = std::tuple<QString, bool, bool>;
    static std::mutex guard;
    static std::map<Key, std::shared_ptr<const platform::TrueTypeFont>> faces;
    const Key key = std::make_tuple(FaceForCharset(font.faceName.isEmpty() ? QStringLiteral("Arial") : font.faceName,
                                                   font.charSet)
                                        .toCaseFolded(),
                                    font.weight >= 600, font.italic);
    const std::lock_guard lock(guard);
    auto found = faces.find(key);
    if (found == faces.end()) {
        std::shared_ptr<const platform::TrueTypeFont> loaded;
        try {
            const platform::FontCatalogue& catalogue = platform::FontCatalogue::System();
            const auto style =
                catalogue.FindStyle(catalogue.ResolveFamily(std::get<0>(key)), std::get<1>(key), std::get<2>(key));
            if (style)
                loaded = platform::TrueTypeFont::Installed(style->file, style->index);
        } catch (const platform::EFontError&) {
            // No face: the device context places text without metrics.
        }
        found = faces.emplace(key, std::move(loaded)).first;
    }
    return found->second;
}

std::shared_ptr<const platform::TrueTypeFont> TCatalogueFontMetrics::fallback(const platform::emf::LogFont& font,
                                                                              char32_t character) const
{
    try {
        const auto face = platform::FontCatalogue::System().FaceForCharacter(font.faceName, font.weight >= 600,
                                                                            font.italic, character);
        return face ? platform::TrueTypeFont::Installed(face->file, face->index) : nullptr;
    } catch (const platform::EFontError&) {
        return nullptr;
    }
}

platform::emf::FaceMetrics TCatalogueFontMetrics::FaceMetrics(const platform::emf::LogFont& font) const
{
    platform::emf::FaceMetrics result;
    const std::shared_ptr<const platform::TrueTypeFont> truetype = face(font);
    if (!truetype)
        return result;
    const platform::FontMetrics& m = truetype->Metrics();
    const double em = m.unitsPerEm;
    // GDI's cell is the 'OS/2' clipping ascent and descent, like the tmAscent and tmDescent it reports.
    result.ascent = (m.winAscent > 0 ? m.winAscent : m.ascender) / em;
    result.descent = (m.winDescent > 0 ? m.winDescent : -m.descender) / em;
    // tmAveCharWidth is the 'OS/2' xAvgCharWidth.
    result.averageWidth = m.averageWidth / em;
    return result;
}

// Characters go to the face that draws them, and a face's stretch of one reading direction is laid
// out as a whole where its characters join, combine or read right to left, as a text system lays
// out text given without advances.
std::vector<double> TCatalogueFontMetrics::Advances(const platform::emf::LogFont& font, const QString& text) const
{
    std::vector<double> result(std::size_t(text.size()), 0.0);
    const std::shared_ptr<const platform::TrueTypeFont> truetype = face(font);
    if (!truetype)
        return result;
    for (const FaceRun& run : faceRuns(font, truetype, text))
        measureRun(text, run, result);
    return result;
}

std::vector<TCatalogueFontMetrics::FaceRun> TCatalogueFontMetrics::faceRuns(
    const platform::emf::LogFont& font, const std::shared_ptr<const platform::TrueTypeFont>& truetype,
    const QString& text) const
{
    const platform::BidiLine line = platform::LayOutBidi(text, std::nullopt);
    std::vector<FaceRun> runs;
    for (qsizetype i = 0; i < text.size();) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        // A character the face lacks advances as in the face the page draws it with.
        std::shared_ptr<const platform::TrueTypeFont> drawing = truetype;
        if (truetype->CharacterMap().Glyph(code) == 0)
            if (auto other = fallback(font, code))
                drawing = std::move(other);
        const int level = line.levels[std::size_t(i)];
        const qsizetype end = i + (pair ? 2 : 1);
        if (!runs.empty() && runs.back().face == drawing && runs.back().level == level)
            runs.back().end = end;
        else
            runs.push_back({i, end, std::move(drawing), level});
        i = end;
    }
    return runs;
}

void TCatalogueFontMetrics::measureRun(const QString& text, const FaceRun& run, std::vector<double>& advances)
{
    const QString part = text.mid(run.start, run.end - run.start);
    const double em = run.face->UnitsPerEm();
    const bool rightToLeft = run.level % 2 != 0;
    if (rightToLeft || platform::NeedsShaping(part)) {
        try {
            // A glyph's advance goes to the first unit of the characters it stands for.
            for (const platform::ShapedGlyph& glyph : platform::TextShaper(run.face).Shape(part, rightToLeft))
                advances[std::size_t(run.start + glyph.cluster)] += glyph.xAdvance / em;
            return;
        } catch (const platform::EFontError&) {
            // A face the shaper cannot lay out is measured glyph by glyph.
        }
    }
    for (qsizetype i = run.start; i < run.end; ++i) {
        const bool pair = text[i].isHighSurrogate() && i + 1 < run.end && text[i + 1].isLowSurrogate();
        const char32_t code = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        try {
            advances[std::size_t(pair ? i + 1 : i)] = run.face->AdvanceWidth(run.face->CharacterMap().Glyph(code)) / em;
        } catch (const platform::EFontError&) {
            // A glyph the face's metrics do not cover advances by nothing.
        }
        if (pair)
            ++i;
    }
}

}  // namespace pdf
