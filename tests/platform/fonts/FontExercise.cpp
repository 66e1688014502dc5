#include "FontExercise.h"

#include "platform/fonts/CffFont.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"

#include <algorithm>

namespace fonttest {

void ExerciseFont(const QByteArray& data)
{
    const int faces = std::min(platform::TrueTypeFont::faceCount(data), 4);
    for (int face = 0; face < faces; ++face) {
        try {
            const platform::TrueTypeFont font(data, face);
            std::vector<std::uint16_t> glyphs;
            for (const platform::CodeGlyph& entry : font.characterMap().entries()) {
                font.advanceWidth(entry.glyph);
                font.leftSideBearing(entry.glyph);
                glyphs.push_back(entry.glyph);
                if (glyphs.size() == 512)
                    break;
            }
            for (const std::uint16_t glyph : font.closure(glyphs))
                font.glyphData(glyph);
            if (font.outlines() == platform::OutlineKind::Cff) {
                const platform::CffFont cff(font.tableBytes(platform::tableTag("CFF ")));
                platform::CffSubroutineUse use(cff);
                for (const std::uint16_t glyph : glyphs)
                    if (glyph < cff.glyphCount())
                        use.addGlyph(glyph);
            }
        } catch (const platform::EFontError&) {
        }
    }
}

}  // namespace fonttest
