#include "pdf/FontQueries.h"

#include "pdf/ValueEncoding.h"

#include "platform/fonts/FontCatalogue.h"

namespace pdf {

namespace {

constexpr std::uint8_t DefaultCharset = 1;

std::uint8_t ResolvedCharset(std::uint8_t charset)
{
    return charset == DefaultCharset ? DefaultCharsetValue : charset;
}

}  // namespace

bool FindTrueTypeStyle(QString& fontName, TFontStyles& fontStyle)
{
    const std::optional<platform::FontFace> face = platform::FontCatalogue::system().findStyle(
        fontName, fontStyle.testFlag(fsBold), fontStyle.testFlag(fsItalic));
    if (!face)
        return false;
    fontName = face->family;
    fontStyle &= ~TFontStyles(fsBold | fsItalic);
    if (face->bold())
        fontStyle |= fsBold;
    if (face->italic)
        fontStyle |= fsItalic;
    return true;
}

QString FindFontForCharset(std::uint8_t charset)
{
    return platform::FontCatalogue::system().familyForCharset(ResolvedCharset(charset));
}

// Asked for with the default charset, the enumeration lists a family in every charset it has.
bool IsTrueTypeFont(const QString& name, std::uint8_t charset)
{
    if (name.isEmpty())
        return false;
    const platform::FontCatalogue& catalogue = platform::FontCatalogue::system();
    return charset == DefaultCharset ? catalogue.hasFamily(name) : catalogue.familySupportsCharset(name, charset);
}

}  // namespace pdf
