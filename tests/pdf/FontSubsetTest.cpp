// Font programs the writer embeds, read back by fontTools: glyph counts, character maps, outlines
// and metrics against the installed fonts they came from.
#include "PdfOracles.h"

#include "pdf/AnsiFontSubset.h"
#include "pdf/CffSubset.h"
#include "pdf/SfntWriter.h"
#include "pdf/TTFData.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/BigEndian.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/TrueTypeFont.h"

#include "oracles/Tool.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace pdf;
using platform::TrueTypeFont;

namespace {

const QString LiberationSans = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf");
const QString MicroHei = QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");

QString Save(const QString& name, const QByteArray& bytes)
{
    const QString path = pdftest::OutputPath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

std::vector<std::uint16_t> Unicodes(const QString& text)
{
    std::vector<std::uint16_t> values;
    for (const QChar c : text)
        values.push_back(c.unicode());
    std::sort(values.begin(), values.end());
    return values;
}

}  // namespace

// "€" comes before "é" as a byte but after it in glyph order, "é" is built from two components.
TEST(FontSubset, SingleByteSubsetMapsEachCodeToItsOwnGlyph)
{
    const TrueTypeFont font = TrueTypeFont::FromFile(LiberationSans);
    const QString text = QStringLiteral("A€éz");
    const QString path = Save(QStringLiteral("subset-latin.ttf"), MakeAnsiFontSubset(font, Unicodes(text)));
    const QJsonObject facts = pdftest::SubsetFacts(path, LiberationSans, 0, text);
    pdftest::ExpectSameGlyphs(facts, text);
    // Glyphs 0..2, then A, z, é with e and acute, and €, each once.
    EXPECT_EQ(facts["glyphs"].toInt(), 3 + 6);
    EXPECT_EQ(facts["glyphOrder"].toInt(), facts["glyphs"].toInt());
    const QJsonObject mac = facts["macBytes"].toObject();
    const QJsonObject characters = facts["characters"].toObject();
    for (const QChar c : text)
        EXPECT_EQ(mac[QString::number(UnicodeToWinAnsi(c.unicode()))],
                  characters[QString::number(c.unicode())].toObject()["program"].toObject()["glyph"]);
    EXPECT_TRUE(facts["tables"].toArray().contains(QStringLiteral("fpgm")));
}

TEST(FontSubset, ALoneCharacterTravelsWithTheQuotationMark)
{
    const TrueTypeFont font = TrueTypeFont::FromFile(LiberationSans);
    const QString path = Save(QStringLiteral("subset-one.ttf"), MakeAnsiFontSubset(font, {'A'}));
    const QJsonObject facts = pdftest::SubsetFacts(path, LiberationSans, 0, QStringLiteral("\"A"));
    pdftest::ExpectSameGlyphs(facts, QStringLiteral("\"A"));
    EXPECT_EQ(facts["glyphs"].toInt(), 5);
    EXPECT_EQ(facts["characters"].toObject()["34"].toObject()["program"].toObject()["glyph"].toInt(), 3);
}

TEST(FontSubset, TwoCodesSharingAGlyphAndAFontWithoutHintingTables)
{
    const QString fixture = QStringLiteral(TORVANE_TEST_DATA "/shared-glyph.ttf");
    const TrueTypeFont font = TrueTypeFont::FromFile(fixture);
    const QString text = QStringLiteral("ABé");
    const QString path = Save(QStringLiteral("subset-shared.ttf"), MakeAnsiFontSubset(font, Unicodes(text)));
    const QJsonObject facts = pdftest::SubsetFacts(path, fixture, 0, text);
    pdftest::ExpectSameGlyphs(facts, text);
    const QJsonObject characters = facts["characters"].toObject();
    EXPECT_EQ(characters["65"].toObject()["program"].toObject()["glyph"],
              characters["66"].toObject()["program"].toObject()["glyph"]);
    for (const char* table : {"cvt ", "fpgm", "prep"})
        EXPECT_FALSE(facts["tables"].toArray().contains(QLatin1String(table))) << table;

    TTTFData data(std::make_shared<const TrueTypeFont>(font), true);
    data.GetCharID(U'é');
    const QString cid = Save(QStringLiteral("subset-shared-cid.ttf"), data.GetFontSubset());
    pdftest::ExpectSameGlyphs(pdftest::SubsetFacts(cid, fixture, 0, QStringLiteral("é")), QStringLiteral("é"));
}

TEST(FontSubset, CompositeSubsetKeepsGlyphNumbersAndUsesLongLocationsWhenNeeded)
{
    auto font = std::make_shared<const TrueTypeFont>(TrueTypeFont::FromFile(MicroHei, 0));
    TTTFData data(font, true);
    QString text;
    for (char32_t c = 0x4E00; c < 0x4E00 + 2500; ++c)
        if (font->CharacterMap().Glyph(c) != 0) {
            data.GetCharID(c);
            if (c % 97 == 0)
                text += QChar(static_cast<char16_t>(c));
        }
    const QString path = Save(QStringLiteral("subset-cjk.ttf"), data.GetFontSubset());
    const QJsonObject facts = pdftest::SubsetFacts(path, MicroHei, 0, text);
    EXPECT_TRUE(facts["longLoca"].toBool());
    EXPECT_EQ(facts["glyphs"].toInt(), font->GlyphCount());
    pdftest::ExpectSameGlyphs(facts, text);
    const QJsonObject characters = facts["characters"].toObject();
    for (const QString& key : characters.keys())
        EXPECT_EQ(characters[key].toObject()["program"].toObject()["glyph"],
                  characters[key].toObject()["source"].toObject()["glyph"]);
}

TEST(FontSubset, LocationsAreShortWhileTheyReach)
{
    EXPECT_FALSE(BuildLocations({0x1FFFE}).LongOffsets);
    EXPECT_EQ(BuildLocations({0x1FFFE}).Loca.toHex(), QByteArray("0000ffff"));
    EXPECT_TRUE(BuildLocations({0x1FFFE, 2}).LongOffsets);
    // Odd glyph lengths are padded, so that every glyph starts on an even offset.
    EXPECT_EQ(BuildLocations({3, 4}).Loca.toHex(), QByteArray("000000020004"));
}

TEST(FontSubset, TableDirectoryIsSortedAndTheWholeFileSumsToTheMagicNumber)
{
    const TrueTypeFont font = TrueTypeFont::FromFile(LiberationSans);
    const QByteArray file = MakeAnsiFontSubset(font, Unicodes(QStringLiteral("Hello")));
    const platform::BigEndianView view(file);
    const int count = view.U16(4);
    std::uint32_t previous = 0;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t tag = view.U32(12 + 16 * i);
        EXPECT_LT(previous, tag);
        previous = tag;
        EXPECT_EQ(view.U32(12 + 16 * i + 8) % 4, 0u);
    }
    EXPECT_EQ(file.size() % 4, 0);
    EXPECT_EQ(TableChecksum(file), 0xB1B0AFBAu);
}

TEST(FontSubset, AGlyphNumberTheFontDoesNotHaveIsAnError)
{
    TTTFData data(std::make_shared<const TrueTypeFont>(TrueTypeFont::FromFile(LiberationSans)), true);
    EXPECT_THROW(data.SetGlyphUsed(60000), platform::EFontError);
    data.SetGlyphUsed(36);
    EXPECT_EQ(data.UsedGlyphs().at(36), QStringLiteral("A"));
}

namespace {

QJsonObject CffSubsetFacts(const QString& program, const QString& source, int face, const std::vector<std::uint16_t>& glyphs)
{
    QStringList list;
    for (const std::uint16_t glyph : glyphs)
        list << QString::number(glyph);
    const oracles::ToolResult result =
        oracles::runTool(oracles::debianPython(), {QStringLiteral(TORVANE_TEST_DATA "/cff-subset-facts.py"), program,
                                                   source, QString::number(face), list.join(u',')});
    EXPECT_TRUE(result.ok()) << result.err.toStdString();
    return QJsonDocument::fromJson(result.out).object();
}

}  // namespace

// A compact font subset of a CID-keyed face (Noto Sans CJK, with 18 font DICTs) and of a name-keyed
// one (URW's Nimbus Roman): fontTools reads an Adobe-Identity font whose CIDs are the glyph numbers
// of the face, draws every kept glyph as the face draws it, and finds the subroutines no kept
// glyph calls emptied.
TEST(FontSubset, CompactFontSubsetKeepsGlyphsUnderTheirNumbers)
{
    struct Case {
        QString path;
        int face;
        QString text;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"), 0, QStringLiteral("日本語のテキスト 한국어 中文 Ag")},
        {QStringLiteral("/usr/share/fonts/opentype/urw-base35/NimbusRoman-Italic.otf"), 0, QStringLiteral("Größe Œuvre fi 123")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const TrueTypeFont font = TrueTypeFont::FromFile(c.path, c.face);
        const QByteArrayView table = font.TableBytes(platform::TableTag("CFF "));
        std::vector<std::uint16_t> glyphs;
        for (const char32_t ch : c.text.toUcs4())
            glyphs.push_back(font.CharacterMap().Glyph(ch));
        const QByteArray program = BuildCffSubset(platform::CffFont(table), glyphs);
        EXPECT_LT(program.size(), table.size() / 4);
        glyphs.push_back(0);
        std::sort(glyphs.begin(), glyphs.end());
        glyphs.erase(std::unique(glyphs.begin(), glyphs.end()), glyphs.end());
        const QJsonObject facts = CffSubsetFacts(Save(QFileInfo(c.path).baseName() + QStringLiteral("-subset.cff"), program), c.path, c.face, glyphs);
        EXPECT_EQ(facts["ros"].toArray(), QJsonArray({QStringLiteral("Adobe"), QStringLiteral("Identity"), 0}));
        QJsonArray cids;
        for (const std::uint16_t glyph : glyphs)
            cids.append(glyph);
        EXPECT_EQ(facts["cids"].toArray(), cids);
        for (const std::uint16_t glyph : glyphs)
            EXPECT_TRUE(facts["same"].toObject()[QString::number(glyph)].toBool()) << glyph;
        EXPECT_GT(facts["emptySubroutines"].toInt(), facts["subroutines"].toInt() / 2);
    }
}
