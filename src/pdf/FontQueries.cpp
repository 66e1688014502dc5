#include "pdf/FontQueries.h"

#include "pdf/ValueEncoding.h"

#include "platform/fonts/FontCatalogue.h"
#include "platform/fonts/FontError.h"

namespace pdf {

namespace {

constexpr std::uint8_t DefaultCharset = 1;

std::uint8_t ResolvedCharset(std::uint8_t charset)
{
    return charset == DefaultCharset ? DefaultCharsetValue : charset;
}

}  // namespace

namespace {

constexpr std::uint8_t SymbolCharset = 2;

}  // namespace

QString FaceForCharset(const QString& face, std::uint8_t charset)
{
    const QString upper = face.toUpper();
    if (upper == QLatin1String("WINGDINGS"))
        charset = SymbolCharset;
    const bool substitute = upper == QLatin1String("HELVETICA") && charset != 0;
    if (!substitute && IsTrueTypeFont(face, charset))
        return face;
    const platform::FontCatalogue& catalogue = platform::FontCatalogue::System();
    if (!substitute && !catalogue.HasFamily(face)) {
        try {
            const QString resolved = catalogue.ResolveFamily(face);
            if (IsTrueTypeFont(resolved, charset))
                return resolved;
        } catch (const platform::EFontError&) {
            // Nothing stands in for the name: the character set decides below.
        }
    }
    if (upper == QLatin1String("COURIER"))
        return QStringLiteral("Courier New");
    if (upper == QLatin1String("TIMES"))
        return QStringLiteral("Times New Roman");
    const QString found = FindFontForCharset(charset);
    return found.isEmpty() ? QStringLiteral("Arial") : found;
}

bool FindTrueTypeStyle(QString& fontName, TFontStyles& fontStyle)
{
    const std::optional<platform::FontFace> face = platform::FontCatalogue::System().FindStyle(
        fontName, fontStyle.testFlag(fsBold), fontStyle.testFlag(fsItalic));
    if (!face)
        return false;
    fontName = face->family;
    fontStyle &= ~TFontStyles(fsBold | fsItalic);
    if (face->Bold())
        fontStyle |= fsBold;
    if (face->italic)
        fontStyle |= fsItalic;
    return true;
}

QString FindFontForCharset(std::uint8_t charset)
{
    return platform::FontCatalogue::System().FamilyForCharset(ResolvedCharset(charset));
}

// Asked for with the default charset, the enumeration lists a family in every charset it has.
bool IsTrueTypeFont(const QString& name, std::uint8_t charset)
{
    if (name.isEmpty())
        return false;
    const platform::FontCatalogue& catalogue = platform::FontCatalogue::System();
    return charset == DefaultCharset ? catalogue.HasFamily(name) : catalogue.FamilySupportsCharset(name, charset);
}

}  // namespace pdf
