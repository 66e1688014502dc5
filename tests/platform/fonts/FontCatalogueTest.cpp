// The font catalogue over fontconfig with the fonts scripts/install-deps installs.
#include "platform/fonts/FontCatalogue.h"
#include "platform/fonts/TrueTypeFont.h"

#include <gtest/gtest.h>

using platform::FontCatalogue;

namespace {

const FontCatalogue& Catalogue()
{
    return FontCatalogue::System();
}

}  // namespace

TEST(FontCatalogue, ListsInstalledOutlineFamiliesOnlyInAFixedOrder)
{
    const QStringList families = Catalogue().Families();
    // TrueType and CFF outlines (Noto Sans CJK, URW's base 35) alike.
    for (const char* family : {"Liberation Sans", "Liberation Serif", "DejaVu Sans", "Norasi", "WenQuanYi Micro Hei",
                               "Droid Sans Fallback", "Noto Sans CJK JP", "Noto Sans CJK KR", "Nimbus Roman"})
        EXPECT_TRUE(families.contains(QLatin1String(family))) << family;
    // Listing never substitutes, and the Type 1 files of URW's fonts are not listed beside their CFF faces.
    EXPECT_FALSE(families.contains(QStringLiteral("Arial")));
    for (const platform::FontFace& face : Catalogue().Faces(QStringLiteral("Nimbus Roman")))
        EXPECT_TRUE(face.file.endsWith(QLatin1String(".otf"))) << face.file.toStdString();
    // Qt's font database names the foundry of a family that two foundries have.
    EXPECT_TRUE(Catalogue().HasFamily(QStringLiteral("Nimbus Roman [urw]")));
    QStringList sorted = families;
    std::sort(sorted.begin(), sorted.end(), [](const QString& a, const QString& b) {
        const int folded = QString::compare(a, b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    EXPECT_EQ(families, sorted);
    EXPECT_EQ(Catalogue().Faces(QStringLiteral("liberation sans")).size(), 4u);
    EXPECT_TRUE(Catalogue().Faces(QStringLiteral("Arial")).empty());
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
    const std::optional<platform::FontFace> face = Catalogue().FindStyle(QLatin1String(c.family), c.bold, c.italic);
    ASSERT_TRUE(face.has_value());
    EXPECT_EQ(face->Bold(), c.expectBold);
    EXPECT_EQ(face->italic, c.expectItalic);
    EXPECT_EQ(face->width, 100);
}

TEST(FontCatalogue, RegularIsTheBookFaceNotAnExtraLightOne)
{
    // DejaVu Sans has an ExtraLight face beside its Book face (fonts-dejavu-extra).
    const std::optional<platform::FontFace> face = Catalogue().FindStyle(QStringLiteral("DejaVu Sans"), false, false);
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
    EXPECT_FALSE(Catalogue().FindStyle(QStringLiteral("Arial"), false, false).has_value());
    EXPECT_EQ(Catalogue().ResolveFamily(QStringLiteral("Arial")), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(Catalogue().ResolveFamily(QStringLiteral("Times New Roman")), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(Catalogue().ResolveFamily(QStringLiteral("liberation mono")), QStringLiteral("Liberation Mono"));
    const QString unknown = Catalogue().ResolveFamily(QStringLiteral("No Such Family 7"));
    EXPECT_TRUE(Catalogue().HasFamily(unknown)) << unknown.toStdString();
}

TEST(FontCatalogue, CharsetSupportComesFromTheCodePageBits)
{
    EXPECT_TRUE(Catalogue().FamilySupportsCharset(QStringLiteral("Liberation Sans"), 204));
    EXPECT_TRUE(Catalogue().FamilySupportsCharset(QStringLiteral("Liberation Sans"), 161));
    EXPECT_FALSE(Catalogue().FamilySupportsCharset(QStringLiteral("Liberation Sans"), 222));
    EXPECT_TRUE(Catalogue().FamilySupportsCharset(QStringLiteral("Norasi"), 222));
    EXPECT_TRUE(Catalogue().FamilySupportsCharset(QStringLiteral("WenQuanYi Micro Hei"), 134));
    EXPECT_FALSE(Catalogue().FamilySupportsCharset(QStringLiteral("Arial"), 0));
    const QString thai = Catalogue().FamilyForCharset(222);
    EXPECT_TRUE(Catalogue().FamilySupportsCharset(thai, 222)) << thai.toStdString();
    EXPECT_TRUE(Catalogue().FamilyForCharset(255).isEmpty());
}

TEST(FontCatalogue, EveryCharsetOfAnInstalledScriptHasAFamily)
{
    for (const std::uint8_t charset : {0, 128, 129, 134, 136, 161, 177, 204, 222, 238}) {
        const QString family = Catalogue().FamilyForCharset(charset);
        EXPECT_TRUE(Catalogue().FamilySupportsCharset(family, charset)) << int(charset) << " " << family.toStdString();
    }
}

// A character a family lacks is drawn by a face that has it, chosen with the look of the
// language; a character no installed face has gets none.
TEST(FontCatalogue, AFaceForACharacterTheFamilyLacks)
{
    struct Case {
        char32_t character;
        const char* language;
        const char* familyStart;
    };
    for (const Case& c : {Case{U'ก', "th", ""}, Case{U'あ', "ja", ""}, Case{U'漢', "zh-cn", "Noto Sans CJK SC"},
                          Case{U'한', "ko", ""}, Case{U'א', "he", ""}, Case{U'ب', "ar", ""}}) {
        SCOPED_TRACE(std::string(c.language));
        const std::optional<platform::FontFace> face = Catalogue().FaceForCharacter(
            QStringLiteral("DejaVu Sans"), false, false, c.character, QLatin1String(c.language));
        ASSERT_TRUE(face.has_value());
        EXPECT_TRUE(face->family.startsWith(QLatin1String(c.familyStart))) << face->family.toStdString();
        EXPECT_NE(platform::TrueTypeFont::FromFile(face->file, face->index).CharacterMap().Glyph(c.character), 0);
    }
    // A character of the Unicode's supplementary private use area that no installed face maps.
    EXPECT_FALSE(Catalogue().FaceForCharacter(QStringLiteral("DejaVu Sans"), false, false, 0x10FFFD).has_value());
}
