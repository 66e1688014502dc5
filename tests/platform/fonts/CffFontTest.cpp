// Our reader of CFF outlines against fontTools on Debian's fonts, and against damaged tables.
#include "platform/fonts/CffFont.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"

#include "oracles/Tool.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

using platform::CffFont;
using platform::EFontError;
using platform::TrueTypeFont;
using platform::TableTag;

namespace {

const QString Seeds = QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds");

QJsonObject CffFacts(const QString& path, int face, const std::vector<std::uint16_t>& glyphs)
{
    QStringList list;
    for (const std::uint16_t glyph : glyphs)
        list << QString::number(glyph);
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral(TORVANE_TEST_DATA "/cff-facts.py"), path,
                                                   QString::number(face), list.join(u',')});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

}  // namespace

struct CffCase {
    const char* path;
    int face;
};

class CffAgainstFontTools : public testing::TestWithParam<CffCase> {};

// Glyphs, subroutines and the font DICT of each glyph, as fontTools reads them; every mapped
// glyph of the text walks to its end.
TEST_P(CffAgainstFontTools, StructureAndFontDicts)
{
    const QString path = QString::fromLatin1(GetParam().path);
    const TrueTypeFont font = TrueTypeFont::FromFile(path, GetParam().face);
    ASSERT_EQ(font.Outlines(), platform::OutlineKind::Cff);
    const CffFont cff(font.TableBytes(TableTag("CFF ")));
    std::vector<std::uint16_t> glyphs{0};
    for (const char32_t c : QStringLiteral("Agé漢字あ한").toUcs4())
        if (const std::uint16_t glyph = font.CharacterMap().Glyph(c))
            glyphs.push_back(glyph);
    const QJsonObject facts = CffFacts(path, GetParam().face, glyphs);
    EXPECT_EQ(cff.GlyphCount(), facts["glyphs"].toInt());
    EXPECT_EQ(cff.GlyphCount(), font.GlyphCount());
    EXPECT_EQ(cff.IsCidKeyed(), facts["cid"].toBool());
    EXPECT_EQ(int(cff.GlobalSubrs().size()), facts["globalSubrs"].toInt());
    const QJsonArray locals = facts["localSubrs"].toArray();
    ASSERT_EQ(int(cff.FontDicts().size()), locals.size());
    for (std::size_t fd = 0; fd < cff.FontDicts().size(); ++fd)
        EXPECT_EQ(int(cff.FontDicts()[fd].localSubrs.size()), locals[qsizetype(fd)].toInt()) << fd;
    platform::CffSubroutineUse use(cff);
    for (const std::uint16_t glyph : glyphs) {
        EXPECT_EQ(cff.FontDictOf(glyph), facts["fontDicts"].toObject()[QString::number(glyph)].toInt()) << glyph;
        use.AddGlyph(glyph);
    }
}

INSTANTIATE_TEST_SUITE_P(DebianFonts, CffAgainstFontTools,
                         testing::Values(CffCase{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
                                         CffCase{"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 3},
                                         CffCase{"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Regular.otf", 0},
                                         CffCase{"/usr/share/fonts/opentype/urw-base35/NimbusSans-Bold.otf", 0}));

// Damage put into the name-keyed seed's outlines is refused with a reason when the font is read
// or when a glyph's charstring is walked.
TEST(CffFont, DamagedOutlinesAreRefusedWithAReason)
{
    QFile file(Seeds + QStringLiteral("/nimbus-cff.otf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray good = file.readAll();
    const TrueTypeFont font(good);
    const QByteArrayView table = font.TableBytes(TableTag("CFF "));
    const CffFont cff(table);
    const qsizetype start = table.data() - good.constData();
    const auto at = [&](QByteArrayView view) { return start + (view.data() - table.data()); };
    const qsizetype glyph = at(cff.CharString(1));
    const qsizetype subr = at(cff.FontDicts()[0].localSubrs.at(0));
    ASSERT_GE(cff.CharString(1).size(), 5);

    struct Damage {
        const char* expected;
        std::function<void(QByteArray&)> apply;
    };
    const auto put = [](QByteArray& f, qsizetype offset, std::initializer_list<std::uint8_t> bytes) {
        for (const std::uint8_t b : bytes)
            f[offset++] = char(b);
    };
    const std::vector<Damage> damages = {
        {"not CFF version 1", [&](QByteArray& f) { put(f, start, {2}); }},
        {"Name INDEX has offsets of 7 bytes", [&](QByteArray& f) { put(f, start + 6, {7}); }},
        // A subroutine number far beyond the three local ones: 246 is 107, the bias another 107.
        {"calls subroutine 214 of 3", [&](QByteArray& f) { put(f, glyph, {246, 10}); }},
        // Subroutine 0 calls itself: 32 is -107, which the bias makes 0.
        {"deeper than 10 levels", [&](QByteArray& f) { put(f, glyph, {32, 10}); put(f, subr, {32, 10}); }},
        {"seac", [&](QByteArray& f) { put(f, glyph, {139, 139, 139, 139, 14}); }},
        {"more arguments than it gave", [&](QByteArray& f) { put(f, glyph, {10}); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.expected);
        QByteArray damaged = good;
        damage.apply(damaged);
        try {
            const TrueTypeFont face(damaged);
            const CffFont outlines(face.TableBytes(TableTag("CFF ")));
            platform::CffSubroutineUse(outlines).AddGlyph(1);
            ADD_FAILURE() << "accepted";
        } catch (const EFontError& error) {
            EXPECT_TRUE(error.Message().contains(QLatin1String(damage.expected))) << error.Message().toStdString();
        }
    }
}
