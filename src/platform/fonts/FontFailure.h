#pragma once

#include <QObject>

namespace platform {

namespace FontFailures {
Q_NAMESPACE

// Why a font could not be read, found or used; the program words each in the user's language,
// with the values the comment names.
enum class FontFailure {
    NoGlyph,            // the glyph, the glyphs the font has
    SubsetTooLarge,
    FaceNotInstalled,   // the family asked for
};
Q_ENUM_NS(FontFailure)

}  // namespace FontFailures

using FontFailures::FontFailure;

}  // namespace platform
