#include "App/ui/NumberEdit.h"

#include "oracles/CommaLocale.h"
#include "oracles/QtPrinters.h"
#include "platform/text/Error.h"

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

// A maximum below the minimum is refused where it is set, so a number is never clamped between
// limits that cross; the field keeps its limits.
TEST(NumberEdit, LimitsThatCrossAreRefusedWhereTheyAreSet)
{
    NumberEdit field;
    field.setObjectName(QStringLiteral("Spin_LabWidth"));
    field.SetRange(0, 10);
    for (const auto& [minimum, maximum] : {std::pair{0.0, -491.0}, std::pair{3.0, 1.0}, std::pair{0.0, std::nan("")}}) {
        try {
            field.SetRange(minimum, maximum);
            ADD_FAILURE() << minimum << " to " << maximum << " was taken";
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.Kind(), platform::ErrorKind::Internal);
            EXPECT_TRUE(error.Message().contains(QStringLiteral("Spin_LabWidth"))) << error.Message().toStdString();
        }
    }
    EXPECT_THROW(field.SetMaximum(-0.01), platform::Error);
    EXPECT_EQ(field.Minimum(), 0);
    EXPECT_EQ(field.Maximum(), 10);
    field.SetValue(25);
    EXPECT_EQ(field.text(), "10");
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
