#include "FontExercise.h"

#include "platform/fonts/CffFont.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"

#include <algorithm>

namespace fonttest {

void ExerciseFont(const QByteArray& data)
{
    const int faces = std::min(platform::TrueTypeFont::FaceCount(data), 4);
    for (int face = 0; face < faces; ++face) {
        try {
            const platform::TrueTypeFont font(data, face);
            std::vector<std::uint16_t> glyphs;
            for (const platform::CodeGlyph& entry : font.CharacterMap().Entries()) {
                font.AdvanceWidth(entry.glyph);
                font.LeftSideBearing(entry.glyph);
                glyphs.push_back(entry.glyph);
                if (glyphs.size() == 512)
                    break;
            }
            for (const std::uint16_t glyph : font.Closure(glyphs))
                font.GlyphData(glyph);
            if (font.Outlines() == platform::OutlineKind::Cff) {
                const platform::CffFont cff(font.TableBytes(platform::TableTag("CFF ")));
                platform::CffSubroutineUse use(cff);
                for (const std::uint16_t glyph : glyphs)
                    if (glyph < cff.GlyphCount())
                        use.AddGlyph(glyph);
            }
        } catch (const platform::EFontError&) {
        }
    }
}

}  // namespace fonttest
