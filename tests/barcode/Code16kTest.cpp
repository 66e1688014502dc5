#include "BarsOracle.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/Code128Patterns.h"
#include "barcode/symbologies/Code16k.h"
#include "oracles/Zint.h"

#include <gtest/gtest.h>

#include <memory>

namespace barcode {
namespace {

constexpr double Module = 0.01;
constexpr int IndentModules = 10;  // rows start 0.1 inch right of the horizontal bars

std::unique_ptr<TCode16k> Encoded(const QString& code, TCode16kMode mode)
{
    auto encoder = std::make_unique<TCode16k>();
    encoder->BarWidth = Module;
    encoder->BarHeight = 0.1;
    encoder->Code16kMode = mode;
    encoder->SetCode(code);
    encoder->MakeBarcode();
    return encoder;
}

// The module rows of the symbol rows, without the horizontal bars and the indent.
oracles::ModuleRows SymbolRows(const TBars& bars)
{
    oracles::ModuleRows rows;
    for (const std::string& row : testing::ModuleRowsFor(bars, Module, TModuleLayout::Rows)) {
        const std::string symbolRow = row.substr(IndentModules);
        if (symbolRow.find('0') != std::string::npos)
            rows.push_back(symbolRow);
    }
    return rows;
}

// Reads the symbol character values back from a row's modules and checks both check characters by
// the rule of the Code 16K standard.
QList<int> ValuesOf(const oracles::ModuleRows& rows)
{
    QList<int> values;
    for (const std::string& row : rows) {
        for (int c = 0; c < 5; ++c) {
            const std::string modules = row.substr(8 + 11 * c, 11);
            QString widths;
            std::size_t start = 0;
            while (start < modules.size()) {
                std::size_t end = start;
                while (end < modules.size() && modules[end] == modules[start])
                    ++end;
                widths += QString::number(end - start);
                start = end;
            }
            int value = 0;
            while (value < Code128Patterns::ValueCount && Code128Patterns::Widths(value) != widths)
                ++value;
            values.append(value);
        }
    }
    return values;
}

bool ChecksAgree(const QList<int>& values)
{
    const qsizetype n = values.size() - 2;
    int c1 = 0;
    int c2 = 0;
    for (qsizetype i = 0; i < n; ++i) {
        c1 += static_cast<int>(i + 2) * values[i];
        c2 += static_cast<int>(i + 1) * values[i];
    }
    c1 %= 107;
    c2 = (c2 + static_cast<int>(n + 1) * c1) % 107;
    return values[n] == c1 && values[n + 1] == c2;
}

TEST(Code16k, EqualsZintForTwoToSixteenRows)
{
    struct Case {
        TCode16kMode mode;
        QString text;
    };
    QList<Case> cases;
    const QString digits = QStringLiteral("0123456789").repeated(16);
    const QString lower = QStringLiteral("abcdefghijklmnopqrstuvwxyz").repeated(3);
    const QString upper = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3);
    for (int rows = 2; rows <= 16; ++rows) {
        const int values = 5 * rows - 3;
        cases.append({c16kMode2, digits.left(2 * values)});
        cases.append({c16kMode1, lower.left(values)});
        cases.append({c16kMode1, upper.left(values)});  // zint carries capitals in set B too
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto encoder = Encoded(c.text, c.mode);
        const oracles::ModuleRows ours = SymbolRows(encoder->Bars);
        ASSERT_EQ(static_cast<int>(ours.size()), encoder->Lines());
        EXPECT_TRUE(oracles::sameModules(ours, oracles::zintDump(QStringLiteral("CODE16K"), c.text.toLatin1())));
        EXPECT_TRUE(ChecksAgree(ValuesOf(ours)));
    }
}

TEST(Code16k, RowsPaddingAndModeCharacter)
{
    struct Case {
        const char* text;
        TCode16kMode mode;
        int rows;
        QList<int> leading;  // mode character and the first data values
    };
    const Case cases[] = {
        {"", c16kMode0, 2, {0, 16, 103, 103, 103}},
        {"123", c16kMode2, 2, {2, 1, 23}},
        {"0005", c16kMode2, 2, {2, 0, 5}},
        {"ABCDEFG", c16kMode0, 2, {0, 33, 34}},
        {"ABCDEFGH", c16kMode0, 3, {7, 33, 34}},
        {"abcdefghij", c16kMode1, 3, {8, 65, 66}},
        {"a\tb", c16kMode1, 2, {1, 65, 66, 103}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto encoder = Encoded(QString::fromLatin1(c.text), c.mode);
        EXPECT_EQ(encoder->Lines(), c.rows);
        const QList<int> values = ValuesOf(SymbolRows(encoder->Bars));
        EXPECT_EQ(values.mid(0, c.leading.size()), c.leading);
        EXPECT_TRUE(ChecksAgree(values));
    }
}

TEST(Code16k, LongerThanSixteenRowsIsRefused)
{
    auto encoder = std::make_unique<TCode16k>();
    encoder->Code16kMode = c16kMode1;
    encoder->SetCode(QString(77, QLatin1Char('x')));
    EXPECT_NO_THROW(encoder->MakeBarcode());
    EXPECT_EQ(encoder->Lines(), 16);
    encoder = std::make_unique<TCode16k>();
    encoder->Code16kMode = c16kMode1;
    encoder->SetCode(QString(78, QLatin1Char('x')));
    EXPECT_THROW(encoder->MakeBarcode(), EBarcodeError);
}

// Beyond 77 data values, in every code set, the reason is the length.
TEST(Code16k, TooLongInEveryCodeSet)
{
    const struct {
        QString text;
        TCode16kMode mode;
    } cases[] = {
        {QString(78, QLatin1Char('A')), c16kMode0},
        {QString(78, QLatin1Char('x')), c16kMode1},
        {QString(156, QLatin1Char('1')), c16kMode2},
    };
    for (const auto& c : cases) {
        TCode16k encoder;
        encoder.Code16kMode = c.mode;
        encoder.SetCode(c.text);
        try {
            encoder.MakeBarcode();
            ADD_FAILURE() << c.text.size() << " characters are encoded";
        } catch (const EBarcodeError& error) {
            EXPECT_EQ(error.GetReason(), platform::Reason(BarcodeFailure::DataTooLong, {QStringLiteral("Code 16K")}))
                << c.text.size() << " characters: " << error.GetReason().Key().toStdString();
        }
    }
}

TEST(Code16k, InputCheckPerCodeSet)
{
    TCode16k encoder;
    encoder.Code16kMode = c16kMode2;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("1234")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("123")));
    EXPECT_FALSE(encoder.IsCodeValid(QString(20000, QLatin1Char('1')) + QLatin1Char('x')));
    encoder.Code16kMode = c16kMode1;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("abc~")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("a\tb")));
    encoder.Code16kMode = c16kMode0;
    EXPECT_TRUE(encoder.IsCodeValid(QStringLiteral("AB\t_")));
    EXPECT_FALSE(encoder.IsCodeValid(QStringLiteral("ab")));
}

}  // namespace
}  // namespace barcode
