// The font catalogue over fontconfig with the fonts scripts/install-deps installs.
#include "platform/fonts/FontCatalogue.h"

#include <gtest/gtest.h>

using platform::FontCatalogue;

namespace {

const FontCatalogue& Catalogue()
{
    return FontCatalogue::system();
}

}  // namespace

TEST(FontCatalogue, ListsInstalledTrueTypeFamiliesOnlyInAFixedOrder)
{
    const QStringList families = Catalogue().families();
    for (const char* family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Norasi", "WenQuanYi Micro Hei",
                               "Droid Sans Fallback"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
    // Listing never substitutes, and fonts with PostScript outlines are not TrueType families.
    EXPECT_FALSE(families.contains(QStringLiteral("Arial")));
    EXPECT_FALSE(families.contains(QStringLiteral("Nimbus Sans")));
    QStringList sorted = families;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    EXPECT_EQ(families, sorted);
    EXPECT_EQ(Catalogue().faces(QStringLiteral("liberation sans")).size(), 4u);
    EXPECT_TRUE(Catalogue().faces(QStringLiteral("Arial")).empty());
}

struct StyleCase {
    const char* family;
    bool bold;
    bool italic;
    bool expectBold;
    bool expectItalic;
};

class NearestStyle : public testing::TestWithParam<StyleCase> {};

TEST_P(NearestStyle, IsTheOneThatExistsNearestTheRequest)
{
    const StyleCase& c = GetParam();
    const std::optional<platform::FontFace> face = Catalogue().findStyle(QLatin1String(c.family), c.bold, c.italic);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->bold(), c.expectBold);
    EXPECT_EQ(face->italic, c.expectItalic);
    EXPECT_EQ(face->width, 100);
}

TEST(FontCatalogue, RegularIsTheBookFaceNotAnExtraLightOne)
{
    // DejaVu Sans has an ExtraLight face beside its Book face (fonts-dejavu-extra).
    const std::optional<platform::FontFace> face = Catalogue().findStyle(QStringLiteral("DejaVu Sans"), false, false);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->weight, 400) << face->file.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Families, NearestStyle,
                         testing::Values(StyleCase{"Liberation Sans", true, true, true, true},
                                         StyleCase{"Liberation Sans", false, true, false, true},
                                         StyleCase{"DejaVu Sans", true, false, true, false},
                                         StyleCase{"Norasi", false, true, false, true},
                                         // Regular only: every request gets the regular face.
                                         StyleCase{"WenQuanYi Micro Hei", true, true, false, false},
                                         StyleCase{"Droid Sans Fallback", true, false, false, false}));

TEST(FontCatalogue, AFamilyThatIsNotInstalledResolvesAndResolutionEnds)
{
    EXPECT_FALSE(Catalogue().findStyle(QStringLiteral("Arial"), false, false).has_value());
    EXPECT_EQ(Catalogue().resolveFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Catalogue().resolveFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Catalogue().resolveFamily(QStringLiteral("liberation mono")), QStringLiteral("Liberation Mono"));
    const QString unknown = Catalogue().resolveFamily(QStringLiteral("No Such Family 7"));
    EXPECT_TRUE(Catalogue().hasFamily(unknown)) << unknown.toStdString();
}

TEST(FontCatalogue, CharsetSupportComesFromTheCodePageBits)
{
    EXPECT_TRUE(Catalogue().familySupportsCharset(QStringLiteral("Liberation Sans"), 204));
    EXPECT_TRUE(Catalogue().familySupportsCharset(QStringLiteral("Liberation Sans"), 161));
    EXPECT_FALSE(Catalogue().familySupportsCharset(QStringLiteral("Liberation Sans"), 222));
    EXPECT_TRUE(Catalogue().familySupportsCharset(QStringLiteral("Norasi"), 222));
    EXPECT_TRUE(Catalogue().familySupportsCharset(QStringLiteral("WenQuanYi Micro Hei"), 134));
    EXPECT_FALSE(Catalogue().familySupportsCharset(QStringLiteral("Arial"), 0));
    const QString thai = Catalogue().familyForCharset(222);
    EXPECT_TRUE(Catalogue().familySupportsCharset(thai, 222)) << thai.toStdString();
    EXPECT_TRUE(Catalogue().familyForCharset(255).isEmpty());
}
