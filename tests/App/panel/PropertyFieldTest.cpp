// The rows' store and their commit checks: what a typed text becomes, what is refused and why.
#include "App/panel/PropertyFieldStore.h"
#include "oracles/CommaLocale.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(PropertyFieldStore, ATagIsTakenOnceWhileCaptionsMayRepeatOrBeEmpty)
{
    TPropertyFieldStore store;
    EXPECT_EQ(store.AddStringField(7, QStringLiteral("A"), QString(), QStringLiteral("x")), 0);
    EXPECT_EQ(store.AddStringField(7, QStringLiteral("A"), QStringLiteral("other"), QStringLiteral("y")), -1);
    EXPECT_EQ(store.AddStringField(8, QStringLiteral("A"), QString(), QStringLiteral("z")), 1);
    EXPECT_EQ(store.AddStringField(-1, QStringLiteral("A"), QStringLiteral("n"), QString()), 2);
    EXPECT_EQ(store.AddStringField(-1, QStringLiteral("A"), QStringLiteral("n"), QString()), 3);
    EXPECT_EQ(store.Count(), 4);
}

TEST(PropertyFieldStore, CategoriesComeInTheOrderOfTheirFirstFieldAndKeepTheAddingOrder)
{
    TPropertyFieldStore store;
    store.AddBooleanField(1, QStringLiteral("A"), QStringLiteral("a1"), true);
    store.AddBooleanField(2, QStringLiteral("B"), QStringLiteral("b1"), true);
    store.AddBooleanField(3, QStringLiteral("A"), QStringLiteral("a2"), false);
    const std::vector<TCategory> categories = store.Categories();
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].Name, QStringLiteral("A"));
    EXPECT_EQ(categories[0].Fields, (std::vector<int>{0, 2}));
    EXPECT_EQ(categories[1].Fields, (std::vector<int>{1}));
}

TEST(PropertyFieldStore, ValuesShowAsTheirKindSaysAndAnEmptyListHasOneItem)
{
    TPropertyFieldStore store;
    store.AddExtendedField(1, {}, QStringLiteral("real"), 1.23456, 0, 9, 0.1);
    store.AddColorField(2, {}, QStringLiteral("colour"), 0 | 128 << 8 | 255 << 16);
    store.AddItemsField(3, {}, QStringLiteral("list"), {}, 0);
    store.AddBooleanField(4, {}, QStringLiteral("flag"), false);
    EXPECT_EQ(store.Field(0).Real(), 1.235);
    EXPECT_EQ(FieldValueText(store.Field(0)), QStringLiteral("1.235"));
    EXPECT_EQ(FieldValueText(store.Field(1)), QStringLiteral("0, 128, 255"));
    EXPECT_EQ(FieldValueText(store.Field(2)), QStringLiteral("*No Items*"));
    EXPECT_EQ(FieldValueText(store.Field(3)), QStringLiteral("False"));
}

struct CommitCase {
    const char* name;
    TDataType type;
    const char* text;
    bool accepted;
    const char* message;  // the refusal shown; "" for none
    const char* stands;   // the value text afterwards
};

TField FieldOf(TDataType type)
{
    TPropertyFieldStore store;
    switch (type) {
    case dtInteger:
        store.AddIntField(1, {}, {}, 5, 0, 255, 1);
        break;
    case dtExtended:
        store.AddExtendedField(1, {}, {}, 5, 0, 999, 0.1);
        break;
    case dtCombo:
        store.AddItemsField(1, {}, {}, {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("H")}, 1);
        break;
    case dtColor:
        store.AddColorField(1, {}, {}, 0);
        break;
    default:
        store.AddBooleanField(1, {}, {}, false);
        break;
    }
    return store.Field(0);
}

TEST(CommitFieldText, EachKindChecksItsTextAndARefusedTextLeavesTheValue)
{
    const CommitCase cases[] = {
        {"integer with blanks", dtInteger, " 12 ", true, "", "12"},
        {"integer out of range", dtInteger, "300", false, "Value must be in range of 0 - 255!", "5"},
        {"no integer", dtInteger, "abc", false, "\"abc\" is not a valid number!", "5"},
        {"real", dtExtended, "12.5", true, "", "12.500"},
        {"real out of range", dtExtended, "1000", false, "Value must be in range of 0 - 999!", "5.000"},
        {"no real is no minimum", dtExtended, "abc", false, "\"abc\" is not a valid number!", "5.000"},
        {"empty real", dtExtended, "", false, "\"\" is not a valid number!", "5.000"},
        {"list item", dtCombo, "H", true, "", "H"},
        {"no list item", dtCombo, "Q", false, "", "M"},
        {"colour", dtColor, "1, 2, 3", true, "", "1, 2, 3"},
        {"check box", dtBoolean, "-1", true, "", "True"},
        {"flag name", dtBoolean, "false", true, "", "False"},
    };
    for (const CommitCase& c : cases) {
        TField field = FieldOf(c.type);
        const TCommitCheck check = CommitFieldText(field, QString::fromUtf8(c.text), {});
        EXPECT_EQ(check.Accepted, c.accepted) << c.name;
        EXPECT_EQ(check.Message, QString::fromUtf8(c.message)) << c.name;
        EXPECT_EQ(FieldValueText(field), QString::fromUtf8(c.stands)) << c.name;
    }
}

TEST(CommitFieldText, MessagesCanBeSwitchedOff)
{
    TField field = FieldOf(dtInteger);
    TPropertyTreeOptions options;
    options.ShowValidityError = false;
    const TCommitCheck check = CommitFieldText(field, QStringLiteral("x"), options);
    EXPECT_FALSE(check.Accepted);
    EXPECT_TRUE(check.Message.isEmpty());
}

class CommaLocaleCommit : public oracles::CommaDecimalLocale {};

TEST_F(CommaLocaleCommit, RealsAreShownAndReadWithTheLocalesSeparator)
{
    TField field = FieldOf(dtExtended);
    EXPECT_EQ(FieldValueText(field), QStringLiteral("5,000"));
    EXPECT_TRUE(CommitFieldText(field, QStringLiteral("2,5"), {}).Accepted);
    EXPECT_EQ(field.Real(), 2.5);
    EXPECT_TRUE(CommitFieldText(field, QStringLiteral("1.25"), {}).Accepted);
    EXPECT_EQ(field.Real(), 1.25);
    EXPECT_TRUE(CommitFieldText(field, FieldValueText(field), {}).Accepted);
    EXPECT_EQ(field.Real(), 1.25);
    const TCommitCheck refused = CommitFieldText(field, QStringLiteral("1.000,5"), {});
    EXPECT_FALSE(refused.Accepted);
    EXPECT_EQ(field.Real(), 1.25);
}

}  // namespace
}  // namespace app
