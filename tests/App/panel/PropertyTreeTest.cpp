// The property tree's editors under the keyboard and the focus: Tab and Enter commit, Escape
// puts the value back, the arrows step numbers and only move the caret in texts, leaving an
// editor commits, a spin button held down is one change.
#include "App/panel/InputDialog.h"
#include "App/panel/PropertyEditors.h"
#include "App/setup/ScriptedDialogs.h"
#include "App/ui/FileChooser.h"
#include "App/ui/FileDialogLocale.h"
#include "oracles/CommaLocale.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace app {
namespace {

struct Commit {
    int field;
    QString text;
    TCommitKind kind;
};

// A tree of a text, an integer, a real and a list row beside a plain line that can take the focus.
class TreeFixture {
public:
    TreeFixture() : tree(new TVirtualPropertyTree(dialogs, &window)), other(new QLineEdit(&window))
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(tree);
        layout->addWidget(other);
        TPropertyFieldStore& fields = tree->Fields();
        fields.AddStringField(1, QStringLiteral("Data"), QStringLiteral("Name"), QStringLiteral("label"));
        fields.AddIntField(2, QStringLiteral("Data"), QStringLiteral("Count"), 5, 0, 10, 1);
        fields.AddExtendedField(3, QStringLiteral("Data"), QStringLiteral("Width"), 1.5, 0, 999, 0.1);
        fields.AddItemsField(4, QStringLiteral("Data"), QStringLiteral("Level"),
                             {QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("H")}, 0);
        fields.AddBooleanField(5, QStringLiteral("Look"), QStringLiteral("Visible"), false);
        fields.AddColorField(6, QStringLiteral("Look"), QStringLiteral("Colour"), 0);
        TFontInfo font;
        font.Name = QStringLiteral("Arial");
        font.Size = 10;
        fields.AddFontField(7, QStringLiteral("Look"), QStringLiteral("Font"), font);
        fields.AddMemoField(8, QStringLiteral("Look"), QStringLiteral("Text"), QStringLiteral("one"));
        tree->RefreshFields();
        tree->OnNewText = [this](TVirtualPropertyTree*, int field, const QString& text, TCommitKind kind) {
            commits.push_back({field, text, kind});
        };
        window.resize(360, 300);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Focuses a row and returns the control that took the focus.
    QWidget* Edit(int field)
    {
        tree->FocusField(field);
        QWidget* target = tree->ActiveEditor()->FocusTarget();
        EXPECT_TRUE(target->hasFocus());
        return target;
    }
    // The line that shows the text of the focused control.
    static QLineEdit* LineOf(QWidget* target)
    {
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(target))
            return spin->findChild<QLineEdit*>();
        return qobject_cast<QLineEdit*>(target);
    }
    QString Value(int field) const { return FieldValueText(tree->Fields().Field(field)); }

    setuptest::ScriptedDialogs dialogs;
    QWidget window;
    TVirtualPropertyTree* tree;
    QLineEdit* other;
    std::vector<Commit> commits;
};

void Retype(QWidget* target, const QString& text)
{
    TreeFixture::LineOf(target)->selectAll();
    QTest::keyClick(target, Qt::Key_Delete);
    QTest::keyClicks(target, text);
}

TEST(PropertyTreeKeys, TabCommitsAndKeepsTheRow)
{
    TreeFixture f;
    QWidget* line = f.Edit(0);
    Retype(line, QStringLiteral("box"));
    QTest::keyClick(line, Qt::Key_Tab);
    ASSERT_EQ(f.commits.size(), 1u);
    EXPECT_EQ(f.commits[0].text, QStringLiteral("box"));
    EXPECT_EQ(f.Value(0), QStringLiteral("box"));
    EXPECT_TRUE(line->hasFocus());
    QTest::keyClick(line, Qt::Key_Return);
    EXPECT_EQ(f.commits.size(), 1u) << "an unchanged text is not committed again";
}

TEST(PropertyTreeKeys, EscapeRestoresTheValueWithoutCommitting)
{
    TreeFixture f;
    QWidget* line = f.Edit(0);
    Retype(line, QStringLiteral("typo"));
    QTest::keyClick(line, Qt::Key_Escape);
    EXPECT_EQ(TreeFixture::LineOf(line)->text(), QStringLiteral("label"));
    EXPECT_TRUE(f.commits.empty());
    EXPECT_TRUE(line->isVisible());
}

TEST(PropertyTreeKeys, UpAndDownMoveTheCaretOfATextAndStepANumber)
{
    TreeFixture f;
    QWidget* line = f.Edit(0);
    QLineEdit* text = TreeFixture::LineOf(line);
    text->setCursorPosition(2);
    QTest::keyClick(line, Qt::Key_Up);
    EXPECT_EQ(text->cursorPosition(), 1);
    QTest::keyClick(line, Qt::Key_Down);
    EXPECT_EQ(text->cursorPosition(), 2);
    EXPECT_TRUE(line->hasFocus());
    EXPECT_TRUE(f.commits.empty());

    QWidget* spin = f.Edit(1);
    QTest::keyClick(spin, Qt::Key_Up);
    ASSERT_EQ(f.commits.size(), 1u);
    EXPECT_EQ(f.Value(1), QStringLiteral("6"));
    QTest::keyClick(spin, Qt::Key_Down);
    QTest::keyClick(spin, Qt::Key_Down);
    EXPECT_EQ(f.Value(1), QStringLiteral("4"));
    EXPECT_EQ(f.commits.size(), 3u);
}

TEST(PropertyTreeKeys, LeavingAnEditorCommits)
{
    TreeFixture f;
    QWidget* line = f.Edit(0);
    Retype(line, QStringLiteral("left"));
    f.other->setFocus();
    ASSERT_EQ(f.commits.size(), 1u);
    EXPECT_EQ(f.Value(0), QStringLiteral("left"));

    QWidget* number = f.Edit(2);
    Retype(number, QStringLiteral("7.25"));
    f.other->setFocus();
    EXPECT_EQ(f.Value(2), QStringLiteral("7.250"));
}

TEST(PropertyTreeKeys, ARefusedNumberIsSaidAndTheValueStays)
{
    TreeFixture f;
    QWidget* number = f.Edit(2);
    Retype(number, QStringLiteral("-"));
    QTest::keyClick(number, Qt::Key_Tab);
    EXPECT_EQ(f.dialogs.Messages, QStringList{QStringLiteral("\"-\" is not a valid number!")});
    EXPECT_TRUE(f.commits.empty());
    EXPECT_EQ(f.Value(2), QStringLiteral("1.500"));
    EXPECT_EQ(TreeFixture::LineOf(number)->text(), QStringLiteral("1.500"));
}

// The boxes that refuse a typed number carry the tree's error title, not the program's name; a
// title the owner sets is used as it stands.
TEST(PropertyTreeKeys, ARefusalIsTitledByTheTreesErrorTitle)
{
    TreeFixture f;
    QWidget* count = f.Edit(1);
    Retype(count, QStringLiteral("abc"));
    QTest::keyClick(count, Qt::Key_Return);
    Retype(count, QStringLiteral("300"));
    QTest::keyClick(count, Qt::Key_Return);
    f.tree->PropertyTreeOptions().ErrorTitle = QStringLiteral("Wrong");
    QWidget* width = f.Edit(2);
    Retype(width, QStringLiteral("1000"));
    QTest::keyClick(width, Qt::Key_Return);
    EXPECT_EQ(f.dialogs.Messages, (QStringList{"\"abc\" is not a valid number!", "Value must be in range of 0 - 10!",
                                               "Value must be in range of 0 - 999!"}));
    EXPECT_EQ(f.dialogs.MessageTitles, (QStringList{"Error...", "Error...", "Wrong"}));
    EXPECT_TRUE(f.commits.empty());
}

TEST(PropertyTreeKeys, ChoosingAListItemCommitsIt)
{
    TreeFixture f;
    auto* combo = qobject_cast<QComboBox*>(f.Edit(3));
    ASSERT_NE(combo, nullptr);
    QTest::keyClick(combo, Qt::Key_Down);
    ASSERT_EQ(f.commits.size(), 1u);
    EXPECT_EQ(f.Value(3), QStringLiteral("M"));
}

TEST(PropertyTreeKeys, HoldingASpinButtonIsOneChange)
{
    TreeFixture f;
    auto* spin = qobject_cast<QAbstractSpinBox*>(f.Edit(2));
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_SpinBoxUp;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    const QPoint up = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, spin).center();
    QTest::mousePress(spin, Qt::LeftButton, {}, up);
    QTest::qWait(1200);
    QTest::mouseRelease(spin, Qt::LeftButton, {}, up);
    ASSERT_GT(f.commits.size(), 2u) << "the button repeats while held";
    EXPECT_EQ(f.commits.front().kind, TCommitKind::New);
    for (std::size_t i = 1; i < f.commits.size(); ++i)
        EXPECT_EQ(f.commits[i].kind, TCommitKind::Continued);
    QTest::mouseClick(spin, Qt::LeftButton, {}, up);
    EXPECT_EQ(f.commits.back().kind, TCommitKind::New) << "a new press is a new change";
}

TEST(PropertyTreeEditors, ACheckBoxCommitsMinusOneOrZero)
{
    TreeFixture f;
    auto* check = qobject_cast<QCheckBox*>(f.Edit(4));
    ASSERT_NE(check, nullptr);
    QTest::keyClick(check, Qt::Key_Space);
    ASSERT_EQ(f.commits.size(), 1u);
    EXPECT_EQ(f.commits[0].text, QStringLiteral("-1"));
    EXPECT_EQ(f.Value(4), QStringLiteral("True"));
}

// Presses the "..." button of the focused row's editor.
void PressButton(TreeFixture& f)
{
    auto* editor = qobject_cast<PropertyButtonEditor*>(f.tree->ActiveEditor());
    ASSERT_NE(editor, nullptr);
    QTest::mouseClick(editor->Button(), Qt::LeftButton);
}

TEST(PropertyTreeEditors, TheDialogsOfColourFontAndMemoCommitWhatWasChosen)
{
    TreeFixture f;
    f.dialogs.FormScript = [](QDialog& form) {
        if (auto* colours = qobject_cast<QColorDialog*>(&form))
            colours->setCurrentColor(QColor(0, 128, 255));
        if (auto* input = qobject_cast<TDlg_Input*>(&form))
            input->Memo()->setPlainText(QStringLiteral("one\ntwo"));
        form.accept();
    };
    f.Edit(5);
    PressButton(f);
    EXPECT_EQ(f.Value(5), QStringLiteral("0, 128, 255"));

    f.dialogs.FontAnswer = QFont(QStringLiteral("DejaVu Serif"), 14);
    f.Edit(6);
    PressButton(f);
    EXPECT_EQ(f.Value(6), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(f.tree->Fields().Field(6).Font().Size, 14);

    f.Edit(7);
    PressButton(f);
    EXPECT_EQ(f.Value(7), QStringLiteral("one\ntwo"));
    EXPECT_EQ(f.commits.size(), 3u);
}

TEST(PropertyTreeEditors, ACancelledDialogCommitsNothing)
{
    TreeFixture f;
    f.Edit(6);
    PressButton(f);
    f.Edit(5);
    PressButton(f);
    EXPECT_TRUE(f.commits.empty());
}

// The picture chooser of a picture row offers the program's own picture filter, in the interface
// language as every other picture chooser, and speaks the interface language's locale.
TEST(PropertyTreeEditors, ThePictureChooserOffersTheProgramsPictureFilter)
{
    TreeFixture f;
    f.tree->Fields().AddOpenFileNameField(9, QStringLiteral("Look"), QStringLiteral("Picture"), QString(), true);
    f.tree->RefreshFields();
    app::SetFileDialogLocale(QLocale(QLocale::German, QLocale::Germany));
    QStringList filters;
    QLocale locale;
    f.dialogs.FormScript = [&](QDialog& form) {
        if (auto* files = qobject_cast<QFileDialog*>(&form)) {
            filters = files->nameFilters();
            locale = files->locale();
        }
    };
    f.Edit(8);
    PressButton(f);
    app::SetFileDialogLocale(QLocale::system());
    EXPECT_EQ(filters, app::NameFilters(app::PictureFileFilter()));
    EXPECT_EQ(filters.value(0), QStringLiteral("All Pictures (*.bmp *.jpg *.jpeg *.png *.gif *.tif *.tiff *.emf *.wmf)"));
    EXPECT_EQ(locale, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(f.commits.empty());
}

class CommaLocaleTree : public oracles::CommaDecimalLocale {};

TEST_F(CommaLocaleTree, RealsAreTypedAndShownWithTheLocalesComma)
{
    TreeFixture f;
    QWidget* number = f.Edit(2);
    EXPECT_EQ(TreeFixture::LineOf(number)->text(), QStringLiteral("1,500"));
    Retype(number, QStringLiteral("2,5"));
    QTest::keyClick(number, Qt::Key_Return);
    EXPECT_EQ(f.tree->Fields().Field(2).Real(), 2.5);
    EXPECT_EQ(TreeFixture::LineOf(number)->text(), QStringLiteral("2,500"));
    QTest::keyClick(number, Qt::Key_Up);
    EXPECT_EQ(f.tree->Fields().Field(2).Real(), 2.6);
    EXPECT_TRUE(f.dialogs.Messages.isEmpty());
}

}  // namespace
}  // namespace app
