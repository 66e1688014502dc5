#pragma once

#include "platform/fonts/TrueTypeFont.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct hb_font_t;

namespace platform {

// One glyph of shaped text, in font units: where the pen moves after it, and where the glyph
// sits from the pen. `cluster` is the index of the first UTF-16 unit of the characters it
// stands for.
struct ShapedGlyph {
    std::uint16_t glyph = 0;
    qsizetype cluster = 0;
    int xAdvance = 0;
    int xOffset = 0;
    int yOffset = 0;  // upwards
};

// Lays text out in one face with HarfBuzz, as a text system does for scripts whose characters
// change shape or place with their neighbours (Arabic, Hebrew marks, Thai, the Indic scripts):
// the glyphs in visual order, left to right.
class TextShaper {
public:
    explicit TextShaper(std::shared_ptr<const TrueTypeFont> font);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    // rightToLeft: the direction of the text; nothing to take it from its script.
    std::vector<ShapedGlyph> Shape(const QString& text, std::optional<bool> rightToLeft) const;

private:
    std::shared_ptr<const TrueTypeFont> m_font;
    hb_font_t* m_hbFont = nullptr;
};

// Whether the text holds characters that a font draws right only when shaped: combining marks,
// scripts whose letters join or reorder, right-to-left scripts.
bool NeedsShaping(const QString& text);

// Characters that take no glyph and no room when a face has none for them (format controls,
// joiners, variation selectors).
bool IsDefaultIgnorable(char32_t character);

}  // namespace platform
