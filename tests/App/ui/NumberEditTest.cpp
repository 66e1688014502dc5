#include "App/ui/NumberEdit.h"

#include "oracles/CommaLocale.h"
#include "oracles/QtPrinters.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

using app::NumberEdit;

namespace {

void type(NumberEdit& field, const QString& text)
{
    field.findChild<QLineEdit*>()->setText(text);
}

void leave(NumberEdit& field)
{
    QFocusEvent leaving(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &leaving);
}

NumberEdit* lengthField(double maximum)
{
    auto* field = new NumberEdit;
    field->SetRange(0, maximum);
    return field;
}

TEST(NumberEdit, ATypedNumberIsTakenAsTypedAndStaysWhenTheFieldIsLeft)
{
    std::unique_ptr<NumberEdit> field(lengthField(999));
    QSignalSpy changes(field.get(), &NumberEdit::ValueChanged);
    type(*field, QStringLiteral("12.50"));
    EXPECT_EQ(field->Parsed(), 12.5);
    ASSERT_EQ(changes.size(), 1);
    EXPECT_EQ(changes[0][0].toDouble(), 12.5);
    leave(*field);
    EXPECT_EQ(field->text(), "12.50");
    EXPECT_EQ(changes.size(), 1);
}

TEST(NumberEdit, LeavingANumberOutsideTheLimitsPutsInTheNearestLimit)
{
    std::unique_ptr<NumberEdit> field(lengthField(999));
    QSignalSpy changes(field.get(), &NumberEdit::ValueChanged);
    type(*field, QStringLiteral("1200"));
    leave(*field);
    EXPECT_EQ(field->text(), "999");
    EXPECT_EQ(changes.last()[0].toDouble(), 999);
    type(*field, QStringLiteral("-4"));
    leave(*field);
    EXPECT_EQ(field->text(), "0");
}

TEST(NumberEdit, ATextThatIsNoNumberIsNeverTakenForOneAndIsRefusedOnLeaving)
{
    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("."),
                                QStringLiteral("1-"), QStringLiteral("1.2.3")}) {
        std::unique_ptr<NumberEdit> field(lengthField(1));
        field->SetValue(0.75);
        QSignalSpy changes(field.get(), &NumberEdit::ValueChanged);
        QSignalSpy refusals(field.get(), &NumberEdit::Refused);
        type(*field, text);
        EXPECT_FALSE(field->Parsed().has_value()) << text.toStdString();
        EXPECT_EQ(field->Value(), 0.75) << text.toStdString();
        leave(*field);
        EXPECT_EQ(changes.size(), 0) << text.toStdString();
        ASSERT_EQ(refusals.size(), 1) << text.toStdString();
        EXPECT_EQ(refusals[0][0].toString(), text);
        EXPECT_EQ(field->text(), "0.75") << "the last number is back, not 9.9 nor a limit";
    }
}

TEST(NumberEdit, EqualLimitsMeanNoLimits)
{
    NumberEdit field;
    field.SetRange(0, 0);
    field.SetValue(-3.5);
    EXPECT_EQ(field.text(), "-3.5");
    type(field, QStringLiteral("123456"));
    leave(field);
    EXPECT_EQ(field.text(), "123456");
}

// A maximum below the minimum (a room that the rest of a layout has taken) never throws and never
// crosses: the field goes up to the least number above its minimum that it shows, so it still
// clamps and what it shows is a number it takes. Limits that are no numbers change nothing.
TEST(NumberEdit, LimitsThatWouldCrossStayApartByTheLeastNumberShown)
{
    NumberEdit field;
    field.setObjectName(QStringLiteral("Spin_LabWidth"));
    field.SetMinimumExcluded(true);
    const struct {
        double minimum, maximum, expectedMaximum;
        const char* shown;
    } cases[] = {
        {0.0, -0.20108, 0.01, "0.01"},
        {0.0, -491.0, 0.01, "0.01"},
        {3.0, 1.0, 3.01, "3.01"},
        {0.0, 8.4, 8.4, "8.4"},
    };
    for (const auto& c : cases) {
        field.SetRange(0, 10);
        EXPECT_NO_THROW(field.SetRange(c.minimum, c.maximum)) << c.maximum;
        EXPECT_EQ(field.Minimum(), c.minimum);
        EXPECT_NEAR(field.Maximum(), c.expectedMaximum, 1e-12) << c.maximum;
        field.SetValue(25);
        EXPECT_EQ(field.text(), QString::fromLatin1(c.shown).replace(u'.', QLocale().decimalPoint()));
        EXPECT_TRUE(field.Parsed().has_value()) << "the number shown is one the field takes";
    }
    field.SetRange(0, 10);
    EXPECT_NO_THROW(field.SetRange(0, std::nan("")));
    EXPECT_NO_THROW(field.SetMaximum(-0.01));
    EXPECT_NEAR(field.Maximum(), 0.01, 1e-12);
    field.SetMaximum(0);
    EXPECT_EQ(field.Maximum(), 0) << "equal limits stay what they were: none";
}

TEST(NumberEdit, StepsAreRoundedToTheDecimalsAndKeptWithinTheLimits)
{
    std::unique_ptr<NumberEdit> field(lengthField(10));
    field->SetValue(1.25);
    field->stepBy(1);
    EXPECT_EQ(field->text(), "1.35");
    field->SetValue(0.05);
    field->stepBy(-1);
    EXPECT_EQ(field->text(), "0");
    field->SetValue(0.125);
    EXPECT_EQ(field->text(), "0.12") << "halves go to the even neighbour";
    field->SetValue(9.98);
    field->stepBy(3);
    EXPECT_EQ(field->text(), "10");
}

// Whatever the locale's separator, "," and "." both mark the decimals, and no typed character
// is dropped: "2,5" is never read as 25, and a letter makes the text one that is refused.
TEST(NumberEdit, NoTypedCharacterIsDroppedAndBothSeparatorsMarkDecimals)
{
    ASSERT_EQ(QLocale().decimalPoint(), QStringLiteral("."));
    std::unique_ptr<NumberEdit> field(lengthField(999));
    QSignalSpy refusals(field.get(), &NumberEdit::Refused);
    for (const auto& [typed, number] : {std::pair{"2,5", 2.5}, std::pair{"2.5", 2.5}, std::pair{",75", 0.75}}) {
        type(*field, QString());
        QTest::keyClicks(field.get(), QString::fromLatin1(typed));
        EXPECT_EQ(field->text(), QString::fromLatin1(typed));
        EXPECT_EQ(field->Parsed(), number) << typed;
    }
    type(*field, QString());
    QTest::keyClicks(field.get(), QStringLiteral("1a2"));
    EXPECT_EQ(field->text(), "1a2");
    EXPECT_FALSE(field->Parsed().has_value());
    leave(*field);
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_EQ(refusals[0][0].toString(), "1a2");
    EXPECT_EQ(field->text(), "1") << "the last number the text held";
}

// A field whose minimum is excluded (a size) neither reports nor keeps 0 or less: typed, it is
// refused on leaving like a text that is no number; stepped, the step does not happen.
TEST(NumberEdit, AnExcludedMinimumIsRefusedNotClamped)
{
    std::unique_ptr<NumberEdit> field(lengthField(999));
    field->SetMinimumExcluded(true);
    field->SetValue(5);
    QSignalSpy changes(field.get(), &NumberEdit::ValueChanged);
    QSignalSpy refusals(field.get(), &NumberEdit::Refused);
    for (const char* typed : {"0", "-5", "0,00"}) {
        type(*field, QString::fromLatin1(typed));
        EXPECT_FALSE(field->Parsed().has_value()) << typed;
        leave(*field);
        EXPECT_EQ(field->text(), "5") << typed;
    }
    EXPECT_EQ(changes.size(), 0);
    EXPECT_EQ(refusals.size(), 3);
    field->SetValue(0.1);
    field->stepBy(-1);
    EXPECT_EQ(field->text(), "0.1");
    type(*field, QStringLiteral("0.5"));
    EXPECT_EQ(changes.last()[0].toDouble(), 0.5);
}

TEST(NumberEdit, WithoutTypingOnlyTheArrowsChangeTheNumberReadOnlyNothingDoes)
{
    NumberEdit field(NumberEdit::Mode::Integer);
    field.SetRange(1, 999);
    field.SetValue(5);
    field.SetTypingEnabled(false);
    QTest::keyClicks(&field, QStringLiteral("7"));
    EXPECT_EQ(field.text(), "5");
    QTest::keyClick(&field, Qt::Key_Up);
    EXPECT_EQ(field.text(), "6");
    field.setReadOnly(true);
    QTest::keyClick(&field, Qt::Key_Up);
    field.stepBy(1);
    EXPECT_EQ(field.text(), "6");
}

TEST(NumberEdit, WholeNumbersTakeNoFraction)
{
    NumberEdit field(NumberEdit::Mode::Integer);
    field.SetRange(1, 999);
    type(field, QStringLiteral("2.5"));
    EXPECT_FALSE(field.Parsed().has_value());
    type(field, QStringLiteral("0"));
    leave(field);
    EXPECT_EQ(field.text(), "1");
}

class NumberEditInACommaLocale : public oracles::CommaDecimalLocale {};

TEST_F(NumberEditInACommaLocale, TheLocalesSeparatorIsShownAndBothAreUnderstood)
{
    NumberEdit field;
    field.SetValue(0.79);
    EXPECT_EQ(field.text(), "0,79");
    type(field, QStringLiteral("2,5"));
    EXPECT_EQ(field.Parsed(), 2.5);
    type(field, QStringLiteral("2.5"));
    EXPECT_EQ(field.Parsed(), 2.5);
    type(field, QStringLiteral("1.000,5"));
    EXPECT_FALSE(field.Parsed().has_value()) << "no thousands separators";
}

}  // namespace
