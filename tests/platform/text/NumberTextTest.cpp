#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include "oracles/CommaLocale.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using NumberText = oracles::CommaDecimalLocale;

TEST_F(NumberText, FormatsWithPointAndFifteenDigits)
{
    const std::pair<double, const char*> cases[] = {
        {0, "0"},           {1.5, "1.5"},         {-2.25, "-2.25"},       {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},           {123456789012345.0, "123456789012345"},
        {1e20, "1E20"},     {1.5e-7, "1.5E-7"},   {0.0001, "0.0001"},     {25.4, "25.4"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(FormatFloat(value), QString::fromLatin1(text)) << value;
}

TEST_F(NumberText, ParsesWhatItFormats)
{
    for (double value : {0.0, 1.5, -2.25, 0.1, 1e20, 1.5e-7, 123456.789})
        EXPECT_DOUBLE_EQ(ParseFloat(FormatFloat(value)), value);
    EXPECT_DOUBLE_EQ(ParseFloat(QStringLiteral("  +3.5e2 ")), 350.0);
    EXPECT_EQ(ParseInt(QStringLiteral(" -42")), -42);
    EXPECT_EQ(ParseInt(QStringLiteral("+7")), 7);
}

TEST_F(NumberText, RefusesWhatIsNotANumber)
{
    for (const char* text : {"", " ", "1,5", "1.5x", "abc", "--1", "+-1", "1 2"})
        EXPECT_THROW(ParseFloat(QString::fromLatin1(text)), EConvertError) << text;
    for (const char* text : {"", "1.0", "12a", "99999999999999999999"})
        EXPECT_THROW(ParseInt(QString::fromLatin1(text)), EConvertError) << text;
    try {
        ParseFloat(QStringLiteral("1,5"));
    } catch (const EConvertError& error) {
        EXPECT_EQ(error.GetReason(), Reason(ConvertFailure::NotAFloat, {QStringLiteral("1,5")}));
    }
}

}  // namespace
}  // namespace platform
