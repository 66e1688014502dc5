#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/Code128Values.h"
#include "barcode/symbologies/GS1ApplicationIdentifiers.h"
#include "barcode/symbologies/GS1_128.h"
#include "oracles/Zint.h"
#include "oracles/ZxingDecoder.h"

#include <gtest/gtest.h>

namespace barcode {
namespace {

constexpr double Module = 0.01;
const QChar Fnc1Mark(InternalChar::Fnc1);

QString Text(const char* latin1)
{
    return QString::fromLatin1(latin1);
}

struct Encoded {
    TBars bars;
    QString humanReadable;
};

Encoded EncodeGS1(const QString& code)
{
    TUccEan128 encoder;
    encoder.BarWidth = Module;
    encoder.BarHeight = 0.5;
    encoder.SetCode(code);
    encoder.MakeBarcode();
    Encoded encoded;
    encoded.bars.Assign(&encoder.Bars);
    encoded.humanReadable = encoder.HumanReadableText;
    return encoded;
}

oracles::Decoded Decode(const TBars& bars)
{
    return oracles::decodeRects(testing::DarkRectsOf(bars), {Module, 3, 10}, {false, QStringLiteral("Code128")});
}

struct ElementCase {
    const char* name;
    QString code;
    QByteArray data;        // as a reader transmits it after the GS1 flag: GS where FNC1 separates
    QString humanReadable;
};

void PrintTo(const ElementCase& c, std::ostream* os)
{
    *os << c.name;
}

std::vector<ElementCase> ElementCases()
{
    return {
        // 01 has a predefined length: no FNC1 after it, none at the end.
        {"FixedThenVariable", QStringLiteral("(01)12345678901231(10)AB123"), "0112345678901231" "10AB123",
         QStringLiteral("(01)12345678901231(10)AB123")},
        {"TwoVariable", QStringLiteral("(10)ABC(21)XYZ"), "10ABC\x1D" "21XYZ", QStringLiteral("(10)ABC(21)XYZ")},
        {"SerialShippingContainer", QStringLiteral("(00)123456789012345675"), "00123456789012345675",
         QStringLiteral("(00)123456789012345675")},
        {"WeightAndDate", QStringLiteral("(3103)001234(15)261231(10)L1"), "3103001234" "15261231" "10L1",
         QStringLiteral("(3103)001234(15)261231(10)L1")},
        // 7003 is ten digits of date and time; its length is not predefined, so FNC1 follows.
        {"ExpiryDateTime", QStringLiteral("(7003)2612311530(10)X"), "70032612311530\x1D" "10X",
         QStringLiteral("(7003)2612311530(10)X")},
        {"Gsin", QStringLiteral("(402)12345678901234560(21)7"), "40212345678901234560\x1D" "217",
         QStringLiteral("(402)12345678901234560(21)7")},
        {"Count8005", QStringLiteral("(8005)123456(10)A"), "8005123456\x1D" "10A", QStringLiteral("(8005)123456(10)A")},
        {"ThreeAis", QStringLiteral("(01)12345678901231(21)S/N 42(17)261231"),
         "0112345678901231" "21S/N 42\x1D" "17261231", QStringLiteral("(01)12345678901231(21)S/N 42(17)261231")},
        {"VariableLast99", QStringLiteral("(99)abc-XYZ"), "99abc-XYZ", QStringLiteral("(99)abc-XYZ")},
        {"RawFixed", QStringLiteral("0112345678901231"), "0112345678901231", QStringLiteral("(01)12345678901231")},
        {"RawVariable", QStringLiteral("10ABC"), "10ABC", QStringLiteral("(10)ABC")},
        {"RawWithFnc1", QStringLiteral("10ABC") + Fnc1Mark + QStringLiteral("21X"), "10ABC\x1D" "21X",
         QStringLiteral("(10)ABC(21)X")},
        // A mark written where the GS1 flag goes is that flag, not a separator.
        {"RawLeadingFnc1", Fnc1Mark + QStringLiteral("10ABC"), "10ABC", QStringLiteral("(10)ABC")},
        {"AiMarks", QChar(InternalChar::Ai2) + QStringLiteral("0112345678901231") + QChar(InternalChar::Ai2) + QStringLiteral("10A1"),
         "0112345678901231" "10A1", QStringLiteral("(01)12345678901231(10)A1")},
        {"ControlCharacter", Text("10A\x01" "b"), "10A\x01" "b", QStringLiteral("(10)Ab")},
    };
}

class GS1ElementStrings : public ::testing::TestWithParam<ElementCase> {};

TEST_P(GS1ElementStrings, DecodeWithFnc1WhereGS1PutsIt)
{
    const ElementCase& c = GetParam();
    const Encoded encoded = EncodeGS1(c.code);
    const oracles::Decoded decoded = Decode(encoded.bars);
    ASSERT_TRUE(decoded.valid) << decoded.error.toStdString();
    EXPECT_EQ(decoded.symbologyIdentifier, QStringLiteral("]C1"));
    EXPECT_EQ(decoded.bytes, c.data);
    EXPECT_EQ(encoded.humanReadable, c.humanReadable);
}

INSTANTIATE_TEST_SUITE_P(Cases, GS1ElementStrings, ::testing::ValuesIn(ElementCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GS1_128, NumericElementStringsEqualZint)
{
    const std::vector<std::pair<QString, QByteArray>> cases = {
        {QStringLiteral("(01)12345678901231(3103)001234"), "[01]12345678901231[3103]001234"},
        {QStringLiteral("(00)123456789012345675"), "[00]123456789012345675"},
        {QStringLiteral("(01)12345678901231(10)123456(21)12"), "[01]12345678901231[10]123456[21]12"},
    };
    for (const auto& [ours, zints] : cases)
        EXPECT_TRUE(oracles::sameModules(testing::ModuleRowsFor(EncodeGS1(ours).bars, Module),
                                         oracles::zintDump(QStringLiteral("GS1_128"), zints)))
            << ours.toStdString();
}

struct ValuesCase {
    QString code;
    QList<int> withoutCheck;
};

TEST(GS1_128, ChoosesStartAndSets)
{
    using namespace Code128Values;
    const std::vector<ValuesCase> cases = {
        {QString(), {StartB, Fnc1}},
        {QStringLiteral("0112"), {StartC, Fnc1, 1, 12}},
        {QStringLiteral("10A"), {StartC, Fnc1, 10, CodeB, 33}},
        {QStringLiteral("A"), {StartB, Fnc1, 33}},
        {Text("\x01" "a"), {StartA, Fnc1, 65, CodeB, 65}},
        // Four digits ahead switch to C, FNC1 marks in front of a pair included.
        {QStringLiteral("AB") + Fnc1Mark + QStringLiteral("1234"), {StartB, Fnc1, 33, 34, CodeC, Fnc1, 12, 34}},
        // Forced start: no FNC1 of the encoder's own.
        {QChar(InternalChar::ForcedC) + QStringLiteral("1234"), {StartC, 12, 34}},
        {QChar(InternalChar::ForcedB) + QStringLiteral("A") + QChar(InternalChar::ForcedC) + QStringLiteral("12") + QChar(InternalChar::ForcedA) +
             Text("\x01"),
         {StartB, 33, CodeC, 12, CodeA, 65}},
    };
    for (const ValuesCase& c : cases) {
        QList<int> expected = c.withoutCheck;
        int sum = expected.first();
        for (int i = 1; i < expected.size(); ++i)
            sum += expected[i] * i;
        expected.append(sum % 103);
        EXPECT_EQ(TUccEan128::SymbolValues(TUccEan128::FormatCodes(c.code)), expected) << c.code.toStdString();
    }
}

TEST(GS1_128, BracketedTextErrors)
{
    const std::vector<std::pair<QString, BarcodeFailure>> cases = {
        {QStringLiteral("(01)123"), BarcodeFailure::Gs1AiLength},
        {QStringLiteral("(7003)261231153000"), BarcodeFailure::Gs1AiLength},
        {QStringLiteral("(1)5"), BarcodeFailure::InvalidCode},
        {QStringLiteral("(10"), BarcodeFailure::InvalidCode},
        {QStringLiteral("(AB)12"), BarcodeFailure::InvalidCode},
        {QStringLiteral("(001)12"), BarcodeFailure::InvalidCode},
        {QStringLiteral("(5)12"), BarcodeFailure::InvalidCode},
        {QStringLiteral("(10)A(77)B"), BarcodeFailure::InvalidCode},
    };
    for (const auto& [code, message] : cases) {
        try {
            TUccEan128::FormatCodes(code);
            ADD_FAILURE() << code.toStdString() << " was accepted";
        } catch (const EBarcodeError& error) {
            EXPECT_TRUE(error.GetReason().Is(message)) << code.toStdString() << ": " << error.Message().toStdString();
        }
    }
    EXPECT_EQ(TUccEan128::FormatCodes(QStringLiteral("(99)")), QStringLiteral("99"));
}

TEST(GS1_128, RefusesCharactersNoCodeSetCarries)
{
    TUccEan128 encoder;
    const QString accented = QStringLiteral("(10)caf") + QChar(0x00E9);
    EXPECT_FALSE(encoder.IsCodeValid(accented));
    EXPECT_THROW(TUccEan128::SymbolValues(TUccEan128::FormatCodes(accented)), EBarcodeError);
    // A forced set that cannot carry the character.
    EXPECT_THROW(TUccEan128::SymbolValues(QChar(InternalChar::ForcedC) + QStringLiteral("123")), EBarcodeError);
    EXPECT_THROW(TUccEan128::SymbolValues(QChar(InternalChar::ForcedA) + QStringLiteral("a")), EBarcodeError);
    EXPECT_THROW(TUccEan128::SymbolValues(QChar(InternalChar::ForcedB) + Text("\x01")), EBarcodeError);
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("(01)12345678901231(10)A")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("(01)1234")));
}

TEST(GS1_128, ApplicationIdentifierTable)
{
    namespace AIs = GS1ApplicationIdentifiers;
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("00")), 20);
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("3100")), 10);
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("3699")), 10);
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("7003")), 14);
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("8020")), AIs::VariableLength);
    EXPECT_EQ(AIs::ElementLength(QStringLiteral("3939")), AIs::VariableLength);
    EXPECT_FALSE(AIs::ElementLength(QStringLiteral("3940")));
    EXPECT_FALSE(AIs::ElementLength(QStringLiteral("1")));
    EXPECT_TRUE(AIs::HasPredefinedLength(QStringLiteral("01")));
    EXPECT_TRUE(AIs::HasPredefinedLength(QStringLiteral("3103")));
    EXPECT_TRUE(AIs::HasPredefinedLength(QStringLiteral("413")));
    EXPECT_FALSE(AIs::HasPredefinedLength(QStringLiteral("402")));
    EXPECT_FALSE(AIs::HasPredefinedLength(QStringLiteral("8005")));
}

TEST(GS1_128, HumanReadableTextOfForcedAndSpecialTexts)
{
    EXPECT_EQ(EncodeGS1(QChar(InternalChar::ForcedC) + QStringLiteral("1234")).humanReadable, QStringLiteral("1234"));
    EXPECT_EQ(TUccEan128::FormatSpecialText(QChar(InternalChar::Ai3) + QStringLiteral("4021") + QChar(InternalChar::Ai4)),
              QStringLiteral("(402)1()"));
    EXPECT_EQ(TUccEan128::FormatSpecialText(QChar(InternalChar::Ai5) + QStringLiteral("12")), QStringLiteral("(12)"));
    EXPECT_EQ(TUccEan128::DelInvisibleChars(Text("a\x01\x7f" "b")), QStringLiteral("ab"));
}

TEST(GS1_128, FactoryAddsTheCheckDigitsOfScc14AndSscc18)
{
    TBarcodeFactory factory;
    factory.SetBarcodeSymbology(bsSscc18);
    factory.SetCode(QStringLiteral("0012345678901234567"));
    factory.Update();
    ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("(00)123456789012345675"));
    factory.SetBarcodeSymbology(bsScc14);
    factory.SetCode(QStringLiteral("011234567890123"));
    factory.Update();
    ASSERT_TRUE(factory.LastError.IsEmpty()) << factory.LastError.Text().toStdString();
    EXPECT_EQ(factory.DefaultHumanReadableText, QStringLiteral("(01)12345678901231"));
}

}  // namespace
}  // namespace barcode
