#pragma once

#include <set>

namespace pdf {

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = std::set<TFontStyle>;

}  // namespace pdf
