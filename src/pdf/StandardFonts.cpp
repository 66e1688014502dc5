#include "pdf/StandardFonts.h"

namespace pdf {

namespace {

const std::array<TStandardFont, StandardFontCount> Fonts = {{
    {"Helvetica", 728, -210},
    {"Helvetica-Bold", 728, -210},
    {"Helvetica-Oblique", 728, -208},
    {"Helvetica-BoldOblique", 728, -210},
    {"Times-Roman", 613, -188},
    {"Times-Bold", 633, -209},
    {"Times-Italic", 613, -188},
    {"Times-BoldItalic", 633, -216},
    {"Courier", 693, -216},
    {"Courier-Bold", 677, -216},
    {"Courier-Oblique", 694, -216},
    {"Courier-BoldOblique", 677, -217},
    {"Symbol", 1000, 0},
    {"ZapfDingbats", 1000, 0},
}};

}  // namespace

const TStandardFont& StandardFont(int stdID)
{
    return Fonts.at(static_cast<std::size_t>(stdID));
}

std::optional<int> StandardFontID(const QString& upperName, bool bold, bool italic, bool emulate)
{
    const int variant = (bold ? 1 : 0) + (italic ? 2 : 0);
    if (upperName == QLatin1String("HELVETICA") || (emulate && upperName == QLatin1String("ARIAL")))
        return variant;
    if (upperName == QLatin1String("TIMES") || (emulate && upperName == QLatin1String("TIMES NEW ROMAN")))
        return 4 + variant;
    if (upperName == QLatin1String("COURIER") || (emulate && upperName == QLatin1String("COURIER NEW")))
        return 8 + variant;
    if (upperName == QLatin1String("SYMBOL"))
        return 12;
    if (upperName == QLatin1String("ZAPFDINGBATS"))
        return ZapfDingbatsID;
    return std::nullopt;
}

}  // namespace pdf
