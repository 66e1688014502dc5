#include "platform/fonts/BidiLine.h"

#include <fribidi.h>

#include <limits>
#include <numeric>
#include <stdexcept>

namespace platform {

namespace {

// The code points of the text and, per code point, the UTF-16 unit it starts at. A surrogate
// without its partner counts as a character of its own.
std::vector<FriBidiChar> CodePoints(const QString& text, std::vector<qsizetype>& starts)
{
    std::vector<FriBidiChar> codes;
    codes.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        starts.push_back(i);
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            codes.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            codes.push_back(c.unicode());
        }
    }
    return codes;
}

}  // namespace

BidiLine LayOutBidi(const QString& text, std::optional<bool> rightToLeft)
{
    std::vector<qsizetype> starts;
    const std::vector<FriBidiChar> codes = CodePoints(text, starts);
    if (codes.size() > std::size_t(std::numeric_limits<FriBidiStrIndex>::max()))
        throw std::length_error("text too long to order by direction");
    const auto count = FriBidiStrIndex(codes.size());
    std::vector<FriBidiCharType> types(codes.size());
    std::vector<FriBidiBracketType> brackets(codes.size());
    std::vector<FriBidiLevel> levels(codes.size());
    std::vector<FriBidiStrIndex> order(codes.size());
    std::iota(order.begin(), order.end(), 0);
    fribidi_get_bidi_types(codes.data(), count, types.data());
    fribidi_get_bracket_types(codes.data(), count, types.data(), brackets.data());
    FriBidiParType direction = !rightToLeft ? FRIBIDI_PAR_ON : *rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_LTR;
    if (count > 0 &&
        (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), count, &direction, levels.data()) == 0 ||
         fribidi_reorder_line(0, types.data(), count, 0, direction, levels.data(), nullptr, order.data()) == 0))
        throw std::bad_alloc();
    BidiLine line;
    line.rightToLeft = FRIBIDI_IS_RTL(direction);
    line.levels.resize(std::size_t(text.size()));
    line.visualPlaces.resize(std::size_t(text.size()));
    for (std::size_t place = 0; place < order.size(); ++place) {
        const auto character = std::size_t(order[place]);
        const qsizetype end = character + 1 < starts.size() ? starts[character + 1] : text.size();
        for (qsizetype unit = starts[character]; unit < end; ++unit) {
            line.levels[std::size_t(unit)] = levels[character];
            line.visualPlaces[std::size_t(unit)] = qsizetype(place);
        }
    }
    if (text.isEmpty())
        line.rightToLeft = rightToLeft.value_or(false);
    return line;
}

}  // namespace platform
