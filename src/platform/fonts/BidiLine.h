#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace platform {

// One line of text laid out by the Unicode bidirectional algorithm (GNU FriBidi): the level each
// character is drawn at, after the line's own rules (blanks at its end take the paragraph's
// level), and where it stands from the left. Both are given per UTF-16 unit; the units of one
// character share them.
struct BidiLine {
    // The paragraph's direction.
    bool rightToLeft = false;
    // Odd levels read right to left.
    std::vector<int> levels;
    // The place of the unit's character in the line from the left, counted in characters.
    std::vector<qsizetype> visualPlaces;
};

// rightToLeft: the paragraph's direction; nothing to take it from the first character of a strong
// direction (left to right when there is none).
BidiLine LayOutBidi(const QString& text, std::optional<bool> rightToLeft);

}  // namespace platform
