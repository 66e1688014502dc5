// Our OpenType reader against fontTools on Debian's fonts (TrueType and CFF outlines), and against
// damaged files.
#include "platform/fonts/BigEndian.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"

#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>

#include <gtest/gtest.h>

#include <functional>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

using platform::EFontError;
using platform::TrueTypeFont;
using platform::TableTag;

namespace {

const QString LiberationSans = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
const QString Seeds = QStringLiteral(TORVANE_TEST_DATA "/fuzz-seeds");

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QJsonObject FontToolsFacts(const QString& path, int face, const QString& characters)
{
    const oracles::ToolResult result = oracles::runTool(
        oracles::debianPython(),
        {QStringLiteral(TORVANE_TEST_DATA "/font-facts.py"), path, QString::number(face), characters});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

// Where a table of the first face starts, from the directory.
std::uint32_t TableOffset(const QByteArray& file, std::uint32_t tag)
{
    const platform::BigEndianView view(file);
    for (int i = 0; i < view.U16(4); ++i)
        if (view.U32(12 + 16 * i) == tag)
            return view.U32(12 + 16 * i + 8);
    ADD_FAILURE() << "no table";
    return 0;
}

int DirectoryEntry(const QByteArray& file, std::uint32_t tag)
{
    const platform::BigEndianView view(file);
    for (int i = 0; i < view.U16(4); ++i)
        if (view.U32(12 + 16 * i) == tag)
            return 12 + 16 * i;
    return -1;
}

void ExpectRefused(const QByteArray& file, const char* fragment)
{
    try {
        TrueTypeFont font(file);
        font.Closure({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        ADD_FAILURE() << "accepted, expected: " << fragment;
    } catch (const EFontError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String(fragment))) << error.Message().toStdString();
    }
}

}  // namespace

struct FaceCase {
    const char* path;
    int face;
};

class TrueTypeAgainstFontTools : public testing::TestWithParam<FaceCase> {};

TEST_P(TrueTypeAgainstFontTools, GlyphsMetricsAndWidths)
{
    const QString path = QString::fromLatin1(GetParam().path);
    const QString characters = QStringLiteral("A a W ßéΩЖกข漢字\u20AC");
    const TrueTypeFont font = TrueTypeFont::FromFile(path, GetParam().face);
    const QJsonObject facts = FontToolsFacts(path, GetParam().face, characters);
    EXPECT_EQ(font.GlyphCount(), facts["glyphs"].toInt());
    EXPECT_EQ(font.UnitsPerEm(), facts["unitsPerEm"].toInt());
    const QJsonArray box = facts["box"].toArray();
    EXPECT_EQ(font.Metrics().box.xMin, box[0].toInt());
    EXPECT_EQ(font.Metrics().box.yMax, box[3].toInt());
    EXPECT_EQ(font.Metrics().ascender, facts["ascender"].toInt());
    EXPECT_EQ(font.Metrics().descender, facts["descender"].toInt());
    EXPECT_EQ(font.Metrics().winAscent, facts["winAscent"].toInt());
    EXPECT_EQ(font.Metrics().winDescent, facts["winDescent"].toInt());
    EXPECT_DOUBLE_EQ(font.Metrics().italicAngle, facts["italicAngle"].toDouble());
    EXPECT_EQ(font.Metrics().fixedPitch, facts["fixedPitch"].toBool());
    const QJsonObject chars = facts["characters"].toObject();
    for (const QChar c : characters) {
        const QJsonArray expected = chars[QString::number(c.unicode())].toArray();
        const std::uint16_t glyph = font.CharacterMap().Glyph(c.unicode());
        EXPECT_EQ(glyph, expected[0].toInt()) << int(c.unicode());
        EXPECT_EQ(font.AdvanceWidth(glyph), expected[1].toInt()) << int(c.unicode());
    }
}

INSTANTIATE_TEST_SUITE_P(DebianFonts, TrueTypeAgainstFontTools,
                         testing::Values(FaceCase{"/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf", 0},
                                         FaceCase{"/usr/share/fonts/truetype/liberation2/LiberationMono-Bold.ttf", 0},
                                         FaceCase{"/usr/share/fonts/truetype/dejavu/DejaVuSerif-Italic.ttf", 0},
                                         FaceCase{"/usr/share/fonts/truetype/tlwg/Norasi-Italic.ttf", 0},
                                         FaceCase{"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 1},
                                         FaceCase{"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf", 0},
                                         FaceCase{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
                                         FaceCase{"/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf", 0}));

TEST(TrueTypeFont, CompositeGlyphsPullInTheirComponents)
{
    const TrueTypeFont font = TrueTypeFont::FromFile(LiberationSans);
    const std::uint16_t eacute = font.CharacterMap().Glyph(U'é');
    const std::vector<platform::GlyphComponent> parts = font.Components(eacute);
    ASSERT_EQ(parts.size(), 2u);
    const std::vector<std::uint16_t> closure = font.Closure({eacute});
    EXPECT_EQ(closure.size(), 3u);
    for (const platform::GlyphComponent& part : parts)
        EXPECT_TRUE(std::find(closure.begin(), closure.end(), part.glyph) != closure.end());
}

TEST(TrueTypeFont, CollectionsHaveOneReaderPerFace)
{
    const QByteArray file = ReadFile(Seeds + QStringLiteral("/two-faces.ttc"));
    EXPECT_EQ(TrueTypeFont::FaceCount(file), 2);
    EXPECT_NE(TrueTypeFont(file, 0).CharacterMap().Glyph(U'é'), 0);
    EXPECT_NE(TrueTypeFont(file, 1).CharacterMap().Glyph(U'ß'), 0);
    EXPECT_NE(TrueTypeFont(file, 1).CharacterMap().Glyph(0x10300), 0);
    EXPECT_THROW(TrueTypeFont(file, 2), EFontError);
}

TEST(TrueTypeFont, DamagedFilesAreRefusedWithAReason)
{
    const QByteArray good = ReadFile(Seeds + QStringLiteral("/liberation-composite.ttf"));
    const TrueTypeFont font(good);
    const std::uint32_t glyf = TableOffset(good, TableTag("glyf"));
    const std::uint32_t head = TableOffset(good, TableTag("head"));
    const std::uint32_t hhea = TableOffset(good, TableTag("hhea"));
    const std::uint32_t maxp = TableOffset(good, TableTag("maxp"));
    const std::uint32_t loca = TableOffset(good, TableTag("loca"));
    const std::uint32_t cmap = TableOffset(good, TableTag("cmap"));
    const std::uint16_t eacute = font.CharacterMap().Glyph(U'é');
    const std::uint32_t eacuteData = glyf + static_cast<std::uint32_t>(
        good.indexOf(font.GlyphData(eacute), glyf) - glyf);

    struct Damage {
        const char* expected;
        std::function<void(QByteArray&)> apply;
    };
    const std::vector<Damage> damages = {
        {"too short", [](QByteArray& f) { f.truncate(8); }},
        {"not an OpenType or TrueType font", [](QByteArray& f) { platform::PutU32(f, 0, 0x12345678); }},
        {"no 'CFF ' table", [](QByteArray& f) { platform::PutU32(f, 0, TableTag("OTTO")); }},
        {"lies outside the file",
         [&](QByteArray& f) { platform::PutU32(f, DirectoryEntry(f, TableTag("glyf")) + 12, 0x7FFFFFF0); }},
        {"lies outside the file",
         [&](QByteArray& f) { platform::PutU32(f, DirectoryEntry(f, TableTag("hmtx")) + 8, 0xFFFFFFF0); }},
        {"directory runs past", [](QByteArray& f) { platform::PutU16(f, 4, 0xFFFF); }},
        {"has no glyphs", [&](QByteArray& f) { platform::PutU16(f, maxp + 4, 0); }},
        {"horizontal metrics count", [&](QByteArray& f) { platform::PutU16(f, hhea + 34, 0xFFFF); }},
        {"units per em", [&](QByteArray& f) { platform::PutU16(f, head + 18, 3); }},
        {"location of glyph", [&](QByteArray& f) { platform::PutU16(f, loca + 2, 0xFFFF); }},
        {"'loca' table is too short", [&](QByteArray& f) { platform::PutU32(f, DirectoryEntry(f, TableTag("loca")) + 12, 2); }},
        {"no Unicode character map", [&](QByteArray& f) { platform::PutU16(f, cmap + 2, 0); }},
        {"'loca' table is too short", [&](QByteArray& f) { platform::PutU16(f, maxp + 4, 60000); }},
        {"built from itself", [&](QByteArray& f) { platform::PutU16(f, eacuteData + 12, eacute); }},
        {"which the font does not have", [&](QByteArray& f) { platform::PutU16(f, eacuteData + 12, 9999); }},
    };
    for (const Damage& damage : damages) {
        QByteArray file = good;
        damage.apply(file);
        SCOPED_TRACE(damage.expected);
        ExpectRefused(file, damage.expected);
    }
}

TEST(TrueTypeFont, AGlyphTheFontDoesNotHaveIsAnError)
{
    const TrueTypeFont font = TrueTypeFont::FromFile(LiberationSans);
    EXPECT_THROW(font.AdvanceWidth(font.GlyphCount()), EFontError);
    EXPECT_THROW(font.GlyphData(-1), EFontError);
    EXPECT_THROW(font.Closure({static_cast<std::uint16_t>(font.GlyphCount())}), EFontError);
}

// The fuzz target's seeds, every truncation of one, and random mutations of all of them.
TEST(TrueTypeFont, SeedCorpusAndMutationsNeverCrash)
{
    std::mt19937 random(2026);
    const QStringList seeds = QDir(Seeds).entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(seeds.size(), 5);
    for (const QString& name : seeds) {
        const QByteArray seed = ReadFile(Seeds + QLatin1Char('/') + name);
        const auto run = [](const QByteArray& data) {
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.constData()),
                                   static_cast<std::size_t>(data.size()));
        };
        run(seed);
        for (qsizetype length = 0; length < seed.size(); length += 7)
            run(seed.left(length));
        for (int n = 0; n < 2000; ++n) {
            QByteArray data = seed;
            for (int k = 0; k < 1 + static_cast<int>(random() % 4); ++k) {
                const auto at = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(data.size()));
                data[at] = static_cast<char>(random() % 3 == 0 ? 0xFF : random());
            }
            run(data);
        }
    }
}
