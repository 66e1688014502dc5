// The label setup dialog, offscreen, with a fixed printer catalogue.
#include "SetupFixture.h"

#include "App/setup/LabelSetupDialog.h"
#include "document/LabelSetupRoutines.h"
#include "document/UnitConversion.h"
#include "platform/ini/IniFile.h"
#include "platform/printing/SystemPrinter.h"

#include "oracles/QtPrinters.h"
#include "oracles/UnfittingLayouts.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPageLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace app;
using namespace document;
using setuptest::Choose;
using setuptest::Leave;
using setuptest::Screenshot;
using setuptest::Type;

namespace {

class LabelSetupDialogTest : public setuptest::SetupTest {
protected:
    void selectTemplate(TForm_LabelSetup& form, const QString& category, const QString& name)
    {
        Choose(form.CBox_TmpltCat, category);
        const QList<QListWidgetItem*> found = form.Lst_Tmplt->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        form.Lst_Tmplt->setCurrentItem(found.first());
    }
};

TEST_F(LabelSetupDialogTest, TheCaptionNamesTheUnitOnceHoweverOftenItOpens)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    m_dialogs.FormScript = [&](QDialog&) { form.Btn_Cancel->click(); };
    EXPECT_FALSE(form.EditLayout(layout, QStringLiteral("Unit"), QStringLiteral("inch")));
    EXPECT_EQ(form.windowTitle(), "Label Setup (Unit: inch)");
    EXPECT_FALSE(form.EditLayout(layout, QStringLiteral("Unit"), QStringLiteral("inch")));
    EXPECT_EQ(form.windowTitle(), "Label Setup (Unit: inch)");
}

TEST_F(LabelSetupDialogTest, OkHandsBackTheEditedCopyCancelAndUnchangedOkHandNothingBack)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions document;
    document.ChangeUnit(Inch, Millimeter);
    const double documentMargin = document.MarginLeft();

    m_dialogs.FormScript = [&](QDialog&) {
        Type(form.Spin_MarginLeft, QStringLiteral("30"));
        form.Btn_OK->click();
    };
    ASSERT_TRUE(form.EditLayout(document, QStringLiteral("Unit"), QStringLiteral("mm")));
    EXPECT_EQ(document.MarginLeft(), documentMargin) << "nothing reaches the caller's layout by itself";
    EXPECT_EQ(form.PageOptions()->MarginLeft(), 30);
    document.Assign(*form.PageOptions());
    EXPECT_EQ(document.MarginLeft(), 30);

    m_dialogs.FormScript = [&](QDialog&) {
        Type(form.Spin_MarginLeft, QStringLiteral("12"));
        form.Btn_Cancel->click();
    };
    EXPECT_FALSE(form.EditLayout(document, QStringLiteral("Unit"), QStringLiteral("mm")));
    EXPECT_EQ(document.MarginLeft(), 30);

    m_dialogs.FormScript = [&](QDialog&) { form.Btn_OK->click(); };
    EXPECT_FALSE(form.EditLayout(document, QStringLiteral("Unit"), QStringLiteral("mm")))
        << "OK without a change hands nothing back";
    EXPECT_EQ(form.PageOptions()->MarginLeft(), 30) << "the next opening starts from the layout given";
}

TEST_F(LabelSetupDialogTest, ACentimeterLayoutShowsMillimetresDividedByTen)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Centimeter);
    layout.SetMarginLeft(50);
    form.SetUnitCaption(QStringLiteral("Unit"), QStringLiteral("cm"));
    form.SetPageOptions(layout, false);
    EXPECT_EQ(form.Spin_MarginLeft->text(), "5");
    EXPECT_EQ(form.Spin_MarginLeft->Increment(), 0.1f);
    Type(form.Spin_MarginLeft, QStringLiteral("5.5"));
    EXPECT_EQ(form.PageOptions()->MarginLeft(), 55);
    const QString width = QLocale().toString(form.PageOptions()->LabelWidth() / 10, 'f', 2);
    EXPECT_TRUE(form.Lab_LabelSize->text().startsWith(QStringLiteral("Label Size: ") + width))
        << form.Lab_LabelSize->text().toStdString();
    EXPECT_TRUE(form.Lab_LabelSize->text().endsWith(QStringLiteral(" cm")));
    EXPECT_EQ(form.Lab_PaperSize->text(), "Paper Size: 21.00 x 29.70 cm");
}

// A label larger than the room its sheet's grid leaves (10.16 cm on two columns of A4 between
// 2 cm margins: 8.5 cm of room) opens on its own size, however the dialog was left before.
TEST_F(LabelSetupDialogTest, TheDialogOpensOnTheLabelsOwnSizeEvenWhereItDoesNotFitItsSheet)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions small;
    small.ChangeUnit(Inch, Centimeter);
    TPageOptions wide;
    wide.ChangeUnit(Inch, Centimeter);
    wide.SetCols(2);
    wide.SetHorizGap(0);
    wide.SetMarginLeft(20);
    wide.SetMarginRight(20);
    wide.SetLabelWidth(101.6);
    wide.SetRows(1);
    wide.SetMarginTop(10);
    wide.SetMarginBottom(10);
    wide.SetLabelHeight(300);
    ASSERT_NEAR(wide.MaxLabWidth(), 85, 0.01);
    QStringList shown;
    m_dialogs.FormScript = [&](QDialog&) {
        shown << form.Spin_LabWidth->text() + QLatin1Char('x') + form.Spin_LabHeight->text();
        form.Btn_Cancel->click();
    };
    for (const TPageOptions* layout : {&small, &wide, &small, &wide})
        EXPECT_FALSE(form.EditLayout(*layout, QStringLiteral("Unit"), QStringLiteral("cm")));
    EXPECT_EQ(shown, QStringList({"8.5x5.14", "10.16x30", "8.5x5.14", "10.16x30"}));
}

TEST_F(LabelSetupDialogTest, TheLabelFollowsEveryKeystrokeAndATextThatIsNoNumberIsRefused)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    form.SetPageOptions(layout, false);
    const double width = form.PageOptions()->LabelWidth();
    Type(form.Spin_MarginLeft, QStringLiteral("3"));
    const double afterThree = form.PageOptions()->LabelWidth();
    EXPECT_GT(afterThree, width);
    Type(form.Spin_MarginLeft, QStringLiteral("35"));
    EXPECT_LT(form.PageOptions()->LabelWidth(), afterThree);
    EXPECT_NEAR(form.Spin_LabWidth->Value(), form.PageOptions()->LabelWidth(), 0.005);

    for (const QString& text : {QString(), QStringLiteral("-"), QStringLiteral(".")}) {
        m_dialogs.Messages.clear();
        Type(form.Spin_MarginLeft, text);
        EXPECT_EQ(form.PageOptions()->MarginLeft(), 35) << "nothing is taken while the text is no number";
        Leave(form.Spin_MarginLeft);
        EXPECT_EQ(m_dialogs.Messages, QStringList{QStringLiteral("\"%1\" is not a valid number.").arg(text)});
        EXPECT_EQ(form.Spin_MarginLeft->text(), "35");
        EXPECT_EQ(form.PageOptions()->MarginLeft(), 35);
    }
}

// A label has a size: 0 and less are refused with a message when the field is left, and the
// layout keeps the size it had. A typed comma marks the decimals: "2,5" is never 25.
TEST_F(LabelSetupDialogTest, ALabelSizeOfZeroOrLessIsRefusedAndACommaMarksTheDecimals)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    form.SetPageOptions(layout, false);
    for (NumberEdit* field : {form.Spin_LabWidth, form.Spin_LabHeight}) {
        Type(field, QStringLiteral("20"));
        for (const QString& text : {QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("0.00")}) {
            m_dialogs.Messages.clear();
            Type(field, text);
            Leave(field);
            EXPECT_EQ(m_dialogs.Messages,
                      QStringList{QStringLiteral("%1 is not a valid label size: it must be greater than 0.").arg(text)});
            EXPECT_EQ(field->text(), "20") << text.toStdString();
        }
        Type(field, QStringLiteral("2,5"));
        Leave(field);
        EXPECT_EQ(field->text(), "2,5");
    }
    EXPECT_EQ(form.PageOptions()->LabelWidth(), 2.5);
    EXPECT_EQ(form.PageOptions()->LabelHeight(), 2.5);
}

TEST_F(LabelSetupDialogTest, ANumberOverTheLimitBecomesTheLimitWhenTheFieldIsLeft)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    form.SetPageOptions(layout, false);
    Type(form.Spin_MarginLeft, QStringLiteral("5"));
    EXPECT_EQ(form.PageOptions()->MarginLeft(), 5) << "typed values are taken as they are";
    Type(form.Spin_MarginLeft, QStringLiteral("500"));
    // The most that leaves the labels the smallest width, a hundredth of a millimetre each.
    const TPageOptions& result = *form.PageOptions();
    const double limit = result.PaperWidth() - result.MarginRight() - (result.Cols() - 1) * result.HorizGap() - result.Cols() * 0.01;
    EXPECT_NEAR(result.MarginLeft(), limit, 0.01) << "a margin leaves the labels room";
    EXPECT_GT(result.LabelWidth(), 0);
    Leave(form.Spin_MarginLeft);
    EXPECT_NEAR(form.Spin_MarginLeft->Value(), limit, 0.01);
    EXPECT_EQ(result.MarginLeft(), form.Spin_MarginLeft->Value());
    EXPECT_GT(result.LabelWidth(), 0);
}

// Typed with the keys into the horizontal gap of a centimetre layout of two columns, 1200 and
// Tab: a gap the sheet has no room for becomes the largest that leaves the labels a width; no
// label is 0 wide or less, while the number is typed or once the field is left, and the layout
// is one a label file can hold.
TEST_F(LabelSetupDialogTest, AGapTooLargeForTheSheetLeavesTheLabelsAWidth)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Centimeter);
    layout.SetCols(2);
    form.SetPageOptions(layout, true);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.PageControl->setCurrentWidget(form.Tab_Label);
    form.Spin_HGap->setFocus();
    ASSERT_TRUE(form.Spin_HGap->hasFocus());
    form.Spin_HGap->selectAll();
    const TPageOptions& result = *form.PageOptions();
    for (const char key : std::string("1200")) {
        QTest::keyClick(form.Spin_HGap, key);
        EXPECT_GT(result.LabelWidth(), 0) << "typed up to " << key;
    }
    QTest::keyClick(form.Spin_HGap, Qt::Key_Tab);
    ASSERT_FALSE(form.Spin_HGap->hasFocus()) << "Tab left the field";
    EXPECT_GT(result.LabelWidth(), 0);
    EXPECT_GT(form.Spin_LabWidth->Value(), 0);
    EXPECT_FALSE(form.Lab_LabelSize->text().contains(u'-')) << form.Lab_LabelSize->text().toStdString();
    EXPECT_NEAR(form.Spin_HGap->Value() * 10, result.HorizGap(), 1e-9) << "the layout holds the gap shown";
    EXPECT_LE(result.MarginLeft() + result.MarginRight() + 2 * result.LabelWidth() + result.HorizGap(),
              result.PaperWidth() + 1e-9);
    EXPECT_EQ(result.LayoutProblem(1e9), QString());
    Screenshot(&form, QStringLiteral("gap-too-large"));
}

// Every field that leaves the label the room of the sheet: a margin or gap typed too large, or
// rows and columns stepped beyond what fits, leaves each label at least a hundredth of the unit
// wide and high, and no field's limits cross.
TEST_F(LabelSetupDialogTest, NoFieldMakesALabelOfNoSize)
{
    struct Case {
        const char* what;
        std::function<void(TForm_LabelSetup&)> act;
    };
    const auto typed = [](NumberEdit* TForm_LabelSetup::*field, const char* text) {
        return [=](TForm_LabelSetup& form) {
            Type(form.*field, QString::fromLatin1(text));
            Leave(form.*field);
        };
    };
    const auto stepped = [](NumberEdit* TForm_LabelSetup::*field) {
        return [=](TForm_LabelSetup& form) { (form.*field)->stepBy(1000); };
    };
    const Case cases[] = {
        {"left margin", typed(&TForm_LabelSetup::Spin_MarginLeft, "900")},
        {"right margin", typed(&TForm_LabelSetup::Spin_MarginRight, "900")},
        {"top margin", typed(&TForm_LabelSetup::Spin_MarginTop, "900")},
        {"bottom margin", typed(&TForm_LabelSetup::Spin_MarginBottom, "900")},
        {"horizontal gap", typed(&TForm_LabelSetup::Spin_HGap, "900")},
        {"vertical gap", typed(&TForm_LabelSetup::Spin_VGap, "900")},
        {"columns", stepped(&TForm_LabelSetup::Spin_Cols)},
        {"rows", stepped(&TForm_LabelSetup::Spin_Rows)},
    };
    for (const bool disc : {false, true}) {
        for (const Case& c : cases) {
            TForm_LabelSetup form(m_dialogs);
            TPageOptions layout;
            layout.ChangeUnit(Inch, Millimeter);
            layout.SetCols(3);
            layout.SetRows(4);
            layout.SetHorizGap(5);
            layout.SetVertGap(5);
            if (disc)
                layout.SetLabelShape(TPageOptions::lsDisc);
            form.SetPageOptions(layout, true);
            c.act(form);
            const TPageOptions& result = *form.PageOptions();
            EXPECT_GE(result.LabelWidth(), 0.01) << c.what << (disc ? " (disc)" : "");
            EXPECT_GE(result.LabelHeight(), 0.01) << c.what << (disc ? " (disc)" : "");
            for (NumberEdit* field : form.findChildren<NumberEdit*>())
                EXPECT_TRUE(field->Minimum() <= field->Maximum()) << c.what << ": " << field->objectName().toStdString();
        }
    }
}

// The layouts of label files from elsewhere that do not fit their paper, as the New command hands
// them over: Letter with margins that leave a hundredth of an inch to three columns with gaps, and
// a gap wider than the Envelope Monarch it was left on.
std::vector<std::pair<const char*, std::function<void(TPageOptions&)>>> unfittingLayouts()
{
    return {
        {"Letter, 3 columns, left margin 8.3 in", oracles::MakeLetterLayoutWithoutRoom},
        {"Envelope Monarch, horizontal gap 10.3 in",
         [](TPageOptions& layout) {
             layout.SetPaperWidth(3.875);
             layout.SetPaperHeight(7.5);
             layout.SetHorizGap(10.3);
         }},
        {"a centimetre layout turned with labels over its paper",
         [](TPageOptions& layout) {
             layout.ChangeUnit(Inch, Centimeter);
             layout.SetLabelWidth(400);
             layout.SetOrientation(TPageOptions::poLandscape);
         }},
    };
}

// Every length field shows the number the layout holds, within limits that never cross.
void expectFieldsShowTheLayout(const TForm_LabelSetup& form, const std::string& where)
{
    const TPageOptions& layout = *form.PageOptions();
    const double div = layout.UnitType() == Centimeter ? 10 : 1;
    for (NumberEdit* field : form.findChildren<NumberEdit*>())
        EXPECT_LE(field->Minimum(), field->Maximum()) << where << ": " << field->objectName().toStdString();
    const std::pair<const NumberEdit*, double> shown[] = {
        {form.Spin_LabWidth, layout.LabelWidth()},   {form.Spin_LabHeight, layout.LabelHeight()},
        {form.Spin_MarginLeft, layout.MarginLeft()}, {form.Spin_MarginTop, layout.MarginTop()},
        {form.Spin_VGap, layout.VertGap()},
    };
    for (const auto& [field, value] : shown)
        EXPECT_NEAR(field->Value(), value / div, 0.0051) << where << ": " << field->objectName().toStdString();
    EXPECT_EQ(form.Spin_Rows->Value(), layout.Rows()) << where;
    EXPECT_EQ(form.Spin_Cols->Value(), layout.Cols()) << where;
    if (layout.Cols() >= 2) {
        EXPECT_NEAR(form.Spin_HGap->Value(), layout.HorizGap() / div, 0.0051) << where;
    }
    EXPECT_LE(layout.LabelWidth(), std::max(layout.MaxLabWidth(), layout.SmallestLabel()) + 1e-4) << where;
}

// New (Ctrl+N) with the dialog recalculates the label size of the current layout: on a layout
// that does not fit its paper it ends in one that does, every label at least the smallest, every
// gap at least 0, and no field is given limits that cross (the field would refuse them).
TEST_F(LabelSetupDialogTest, NewOnALayoutThatDoesNotFitItsPaperFitsIt)
{
    for (const auto& [what, make] : unfittingLayouts()) {
        TForm_LabelSetup form(m_dialogs);
        TPageOptions layout;
        make(layout);
        ASSERT_FALSE(layout.FitsPaper()) << what;
        ASSERT_NO_THROW(form.SetPageOptions(layout, true)) << what;
        const TPageOptions& result = *form.PageOptions();
        EXPECT_TRUE(result.FitsPaper()) << what;
        EXPECT_GE(result.HorizGap(), 0) << what;
        EXPECT_GE(result.LabelWidth(), result.SmallestLabel()) << what;
        expectFieldsShowTheLayout(form, what);
        EXPECT_EQ(m_dialogs.Messages, QStringList()) << what;
    }
}

// Printer > Landscape turns the layout; the Label and Page tabs then show the turned sizes and
// grid with the limits of the turned layout. A width typed over what the turned sheet holds is
// taken back to it when the field is left, and OK straight after typing (the field not left)
// still hands back a layout that fits: never a gap below 0.
TEST_F(LabelSetupDialogTest, AfterLandscapeTheFieldsShowTheTurnedLayoutAndNoWidthMakesAGapBelowZero)
{
    for (const bool leaveTheField : {true, false}) {
        TForm_LabelSetup form(m_dialogs);
        TPageOptions layout;
        layout.SetPaperWidth(8.5);
        layout.SetPaperHeight(11);
        layout.SetCols(1);
        layout.SetRows(2);
        layout.CalcMaxLabelSize();
        m_dialogs.FormScript = [&](QDialog&) {
            form.PageControl->setCurrentWidget(form.Tab_Print);
            form.RBtn_Landscape->click();
            ASSERT_EQ(form.PageOptions()->Cols(), 2);
            expectFieldsShowTheLayout(form, "after the turn");
            form.PageControl->setCurrentWidget(form.Tab_Label);
            Type(form.Spin_LabWidth, QStringLiteral("8.4"));
            EXPECT_GE(form.PageOptions()->HorizGap(), 0) << "while typed";
            if (leaveTheField) {
                Leave(form.Spin_LabWidth);
                expectFieldsShowTheLayout(form, "the width left");
            }
            form.Btn_OK->click();
        };
        ASSERT_TRUE(form.EditLayout(layout, QStringLiteral("Unit"), QStringLiteral("inch")));
        const TPageOptions& result = *form.PageOptions();
        EXPECT_EQ(result.Orientation(), TPageOptions::poLandscape);
        EXPECT_GE(result.HorizGap(), 0) << leaveTheField;
        EXPECT_TRUE(result.FitsPaper()) << leaveTheField;
        EXPECT_EQ(m_dialogs.Messages, QStringList());
    }
}

// A paper chosen fits the margins, the label size and the gaps to it: gaps too wide for the new
// paper shrink so that no label lies beyond its edge, and the fields show what the layout holds.
TEST_F(LabelSetupDialogTest, AnotherPaperFitsTheGapsTooSoNoLabelLiesBeyondItsEdge)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.SetCols(3);
    layout.SetRows(4);
    layout.SetHorizGap(2.5);
    layout.SetVertGap(2);
    layout.CalcMaxLabelSize();
    ASSERT_TRUE(layout.FitsPaper());
    form.SetPageOptions(layout, false);
    Choose(form.CBox_Paper, QStringLiteral("A5"));
    const TPageOptions& result = *form.PageOptions();
    EXPECT_TRUE(result.FitsPaper());
    EXPECT_LE(result.MarginLeft() + 3 * result.LabelWidth() + 2 * result.HorizGap() + result.MarginRight(),
              result.PaperWidth() + 1e-3);
    EXPECT_EQ(result.Cols(), 3);
    expectFieldsShowTheLayout(form, "A5");
    Screenshot(&form, QStringLiteral("paper-fits-gaps"));
}

// The user's own template file may hold a label of no size (refused with the template's name,
// the layout kept) or margins that leave its labels no room (fitted): never the form's internal
// error, never a layout that does not fit.
TEST_F(LabelSetupDialogTest, AUsersTemplateOfNoSizeIsRefusedAndOneWithoutRoomIsFitted)
{
    QDir().mkpath(QFileInfo(CustomTemplateFileName()).absolutePath());
    {
        platform::TIniFile file(CustomTemplateFileName());
        file.WriteString(QStringLiteral("Custom"), QStringLiteral("No size"),
                         QStringLiteral("1,0,0,0.3,0,0,0,0,1,8.5,11,0,0.3,0.5,0.3,0.5,0,0,0,0,0,3,3,0"));
        file.WriteString(QStringLiteral("Custom"), QStringLiteral("No room"),
                         QStringLiteral("0,2.625,1,0,0,0,0,0,1,8.5,11,0,8.3,0.5,0.1875,0.5,0,0,0,0,0,3,3,0"));
    }
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    selectTemplate(form, QStringLiteral("Custom"), QStringLiteral("No size"));
    ASSERT_EQ(m_dialogs.Messages.size(), 1);
    EXPECT_TRUE(m_dialogs.Messages[0].contains(QStringLiteral("\"No size\""))) << m_dialogs.Messages[0].toStdString();
    EXPECT_EQ(form.PageOptions()->LabelWidth(), layout.LabelWidth());
    selectTemplate(form, QStringLiteral("Custom"), QStringLiteral("No room"));
    EXPECT_EQ(m_dialogs.Messages.size(), 1);
    EXPECT_TRUE(form.PageOptions()->FitsPaper());
    EXPECT_GE(form.PageOptions()->HorizGap(), 0);
    expectFieldsShowTheLayout(form, "No room");
}

TEST_F(LabelSetupDialogTest, APaperOnALandscapeLayoutGivesItsOwnPortraitSize)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.SetOrientation(TPageOptions::poLandscape);
    form.SetPageOptions(layout, false);
    EXPECT_TRUE(form.RBtn_Landscape->isChecked());
    EXPECT_EQ(form.CBox_Paper->currentText(), "A4");
    Choose(form.CBox_Paper, QStringLiteral("A5"));
    const TPageOptions& result = *form.PageOptions();
    EXPECT_EQ(result.Orientation(), TPageOptions::poPortrait);
    EXPECT_TRUE(form.RBtn_Portrait->isChecked());
    EXPECT_EQ(result.PaperWidth(), ConvertUnitValue(Millimeter, Inch, 148));
    EXPECT_EQ(result.PaperHeight(), ConvertUnitValue(Millimeter, Inch, 210));
    EXPECT_EQ(result.PaperName(), "A5");
    EXPECT_EQ(result.PaperType(), 11);
    EXPECT_EQ(result.LabelWidth(), result.MaxLabWidth());
    EXPECT_EQ(result.LabelHeight(), result.MaxLabHeight());
    EXPECT_EQ(result.TemplateName(), CustomTemplateCategory);
}

TEST_F(LabelSetupDialogTest, MarginsThatLeaveNoRoomOnTheNewPaperBecomeATenthOfIt)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetMarginLeft(100);
    layout.SetMarginRight(100);
    form.SetPageOptions(layout, false);
    Choose(form.CBox_Paper, QStringLiteral("A5"));
    EXPECT_NEAR(form.PageOptions()->MarginLeft(), 14.8, 1e-4);
    EXPECT_NEAR(form.PageOptions()->MarginRight(), 14.8, 1e-4);
    EXPECT_EQ(form.Spin_MarginLeft->text(), "14.8");
}

TEST_F(LabelSetupDialogTest, AnotherPrinterKeepsThePaperOfTheSameNameAndIsRemembered)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    EXPECT_EQ(form.CBox_Printers->currentText(), "Labels");
    Choose(form.CBox_Printers, QStringLiteral("Office"));
    EXPECT_EQ(form.CBox_Paper->count(), 2);
    EXPECT_EQ(form.CBox_Paper->currentText(), "A4");
    EXPECT_EQ(form.PageOptions()->CurPrinterName(), "Office");
    EXPECT_EQ(form.PageOptions()->PaperName(), "A4");
}

TEST_F(LabelSetupDialogTest, WithoutPrintersTheListSaysNoneAndThePaperStays)
{
    platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    EXPECT_EQ(form.CBox_Printers->count(), 1);
    EXPECT_EQ(form.CBox_Printers->currentText(), "None");
    EXPECT_EQ(form.PageOptions()->PaperName(), "A4");
}

TEST_F(LabelSetupDialogTest, TemplatesReplaceTheLayoutTheCustomEntryKeepsItAndEditsSwitchBack)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    EXPECT_EQ(form.CBox_TmpltCat->currentText(), "Custom");

    selectTemplate(form, QStringLiteral("Avery Standard - Letter Paper"), QStringLiteral("3274.2 - Round Label"));
    const TPageOptions& result = *form.PageOptions();
    EXPECT_EQ(result.TemplateName(), "3274.2 - Round Label");
    EXPECT_EQ(result.LabelShape(), TPageOptions::lsEllipse);
    EXPECT_EQ(result.Rows(), 5);
    EXPECT_EQ(result.Cols(), 4);
    EXPECT_EQ(form.Spin_Rows->text(), "5") << "every tab is refilled";
    EXPECT_EQ(form.Spin_LabWidth->text(), "1.5");
    EXPECT_TRUE(form.RBtn_lsEllipse->isChecked());
    EXPECT_EQ(form.CBox_Paper->currentText(), "Letter");
    EXPECT_FALSE(form.Btn_DelTmplt->isEnabled());

    Type(form.Spin_MarginTop, QStringLiteral("1"));
    EXPECT_EQ(result.TemplateCategory(), "Custom");
    EXPECT_EQ(result.TemplateName(), "Custom");
    EXPECT_EQ(form.CBox_TmpltCat->currentText(), "Custom");

    m_dialogs.InputAnswers = {QStringLiteral("Mine")};
    form.Btn_SaveTmplt->click();
    selectTemplate(form, QStringLiteral("Custom"), QStringLiteral("Mine"));
    EXPECT_TRUE(form.Btn_DelTmplt->isEnabled());
    TPageOptions before;
    before.Assign(result);
    selectTemplate(form, QStringLiteral("Custom"), QStringLiteral("Custom"));
    EXPECT_FALSE(form.Btn_DelTmplt->isEnabled());
    EXPECT_EQ(result.MarginTop(), before.MarginTop());
    EXPECT_EQ(result.TemplateName(), "Mine") << "the placeholder changes nothing";
}

TEST_F(LabelSetupDialogTest, OneColumnDisablesTheHorizontalGapOneRowKeepsTheVerticalOne)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.SetCols(1);
    layout.SetRows(1);
    form.SetPageOptions(layout, false);
    EXPECT_FALSE(form.Spin_HGap->isEnabled());
    EXPECT_TRUE(form.Spin_VGap->isEnabled());
    form.Spin_Cols->stepBy(1);
    EXPECT_EQ(form.PageOptions()->Cols(), 2);
    EXPECT_TRUE(form.Spin_HGap->isEnabled());
}

TEST_F(LabelSetupDialogTest, SizesAndGapsFollowEachOther)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    form.SetPageOptions(layout, false);
    const TPageOptions& result = *form.PageOptions();
    Type(form.Spin_LabWidth, QStringLiteral("80"));
    EXPECT_EQ(result.LabelWidth(), 80);
    EXPECT_EQ(result.HorizGap(), result.MaxHorizGap());
    EXPECT_NEAR(form.Spin_HGap->Value(), result.HorizGap(), 0.005);
    EXPECT_EQ(form.Spin_LabRadius->Maximum(), 40);

    Type(form.Spin_HGap, QStringLiteral("20"));
    EXPECT_EQ(result.HorizGap(), 20);
    EXPECT_EQ(result.LabelWidth(), result.MaxLabWidth());
    EXPECT_EQ(form.Spin_LabWidth->Maximum(), result.LabelWidth());

    Type(form.Spin_LabHeight, QStringLiteral("40"));
    EXPECT_EQ(result.VertGap(), result.MaxVertGap());
    Type(form.Spin_VGap, QStringLiteral("2"));
    EXPECT_EQ(result.LabelHeight(), result.MaxLabHeight());
}

TEST_F(LabelSetupDialogTest, ADiscHasADiameterAndAHole)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    form.SetPageOptions(layout, false);
    const double widthShown = form.Spin_LabWidth->Value();
    form.RBtn_lsDisc->setChecked(true);
    const TPageOptions& result = *form.PageOptions();
    EXPECT_EQ(result.LabelShape(), TPageOptions::lsDisc);
    EXPECT_EQ(result.LabelWidth(), std::min(result.MaxLabWidth(), result.MaxLabHeight()));
    EXPECT_EQ(result.LabelHeight(), result.LabelWidth());
    EXPECT_EQ(form.Lab_LabWidth->text(), "Diameter:");
    EXPECT_EQ(form.Lab_Radius->text(), "Hole:");
    EXPECT_TRUE(form.Spin_LabHeight->isHidden());
    const QString diameter = QLocale().toString(result.LabelWidth(), 'f', 2);
    EXPECT_EQ(form.Lab_LabelSize->text(), QStringLiteral("Label Size: %1 x %1 mm").arg(diameter));
    EXPECT_DOUBLE_EQ(form.Spin_LabRadius->Maximum(), 0.9 * widthShown);
    Type(form.Spin_LabRadius, QStringLiteral("15"));
    EXPECT_EQ(result.LabelHoleDiameter(), 15);

    form.RBtn_lsRoundRect->setChecked(true);
    EXPECT_EQ(form.Lab_Radius->text(), "Radius:");
    EXPECT_EQ(form.Spin_LabRadius->Maximum(), 0.5);
    Type(form.Spin_LabRadius, QStringLiteral("0.3"));
    EXPECT_EQ(result.LabelCornerRadius(), 0.3);
    EXPECT_EQ(result.LabelHoleDiameter(), 15);
}

TEST_F(LabelSetupDialogTest, AHeaderHigherThanItsMarginIsRefusedAndStaysOff)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.SetMarginTop(0.05);
    form.SetPageOptions(layout, false);
    form.ChkBox_Header->setChecked(true);
    EXPECT_EQ(m_dialogs.Messages,
              QStringList{QStringLiteral("The margin top is too short or the header font size is too large!")});
    EXPECT_FALSE(form.ChkBox_Header->isChecked());
    EXPECT_FALSE(form.PageOptions()->PrintPageHeader());
    EXPECT_FALSE(form.Edt_Header->isEnabled());
    Type(form.Spin_MarginTop, QStringLiteral("1"));
    EXPECT_FALSE(form.PageOptions()->PrintPageHeader());
    EXPECT_FALSE(form.ChkBox_Header->isChecked());

    form.ChkBox_Header->setChecked(true);
    EXPECT_TRUE(form.PageOptions()->PrintPageHeader());
    EXPECT_TRUE(form.Edt_Header->isEnabled());
    form.Edt_Header->setText(QStringLiteral("Page %p%"));
    EXPECT_EQ(form.PageOptions()->PageHeader(), "Page %p%");
    Type(form.Spin_MarginTop, QStringLiteral("0.05"));
    EXPECT_FALSE(form.PageOptions()->PrintPageHeader()) << "a margin too small for the header switches it off";
    EXPECT_FALSE(form.ChkBox_Header->isChecked());
}

TEST_F(LabelSetupDialogTest, FontOutputOrderCropMarksAndOutline)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.PageFooterFont()->SetStyle(platform::TFont::fsItalic);
    layout.SetPrintPageFooter(true);
    form.SetPageOptions(layout, false);
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(14);
    m_dialogs.FontAnswer = chosen;
    form.Btn_FooterFont->click();
    const platform::TFont& font = *form.PageOptions()->PageFooterFont();
    EXPECT_EQ(font.Name(), "Liberation Serif");
    EXPECT_EQ(font.Size(), 14);
    EXPECT_EQ(font.Style(), platform::TFont::fsItalic) << "the dialog offers no style";

    Choose(form.CBox_OutputOrder, QStringLiteral("Left Bottom, Vertical"));
    EXPECT_EQ(form.PageOptions()->OutputOrder(), TPageOptions::ooVLB);
    form.CKBox_CropMark->setChecked(true);
    form.CKBox_Outline->setChecked(true);
    EXPECT_TRUE(form.PageOptions()->PrintCropMark());
    EXPECT_TRUE(form.PageOptions()->PrintLabelOutline());
    form.RBtn_Landscape->setChecked(true);
    EXPECT_EQ(form.PageOptions()->Orientation(), TPageOptions::poLandscape);
    EXPECT_TRUE(form.Lab_PaperSize->text().startsWith(QStringLiteral("Paper Size: 11.69 x 8.27")));
}

TEST_F(LabelSetupDialogTest, ThePrinterSetupDialogChoosesThePaper)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    QString shownPaper;
    m_dialogs.PrinterSetupScript = [&](QPrinter& printer) {
        shownPaper = printer.pageLayout().pageSize().name();
        printer.setPageSize(QPageSize(QPageSize::Letter));
        return true;
    };
    form.Btn_PrinterSetup->click();
    EXPECT_EQ(shownPaper, "A4");
    EXPECT_EQ(form.CBox_Paper->currentText(), "Letter");
    EXPECT_EQ(form.PageOptions()->PaperName(), "Letter");
    EXPECT_EQ(form.PageOptions()->PaperWidth(), ConvertUnitValue(Millimeter, Inch, 215.9));
}

TEST_F(LabelSetupDialogTest, EveryTabAsShown)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetPrintCropMark(true);
    form.SetUnitCaption(QStringLiteral("Unit"), QStringLiteral("mm"));
    form.SetPageOptions(layout, false);
    form.show();
    for (int tab = 0; tab < form.PageControl->count(); ++tab) {
        form.PageControl->setCurrentIndex(tab);
        setuptest::Screenshot(&form, QStringLiteral("dialog-") + form.PageControl->widget(tab)->objectName());
    }
    form.RBtn_lsDisc->setChecked(true);
    setuptest::Screenshot(&form, QStringLiteral("dialog-Tab_Label-disc"));
    form.PageControl->setCurrentWidget(form.Tab_Template);
    selectTemplate(form, QStringLiteral("Avery Standard - Letter Paper"), QStringLiteral("3274.2 - Round Label"));
    setuptest::Screenshot(&form, QStringLiteral("dialog-Tab_Template-stock"));
    for (QWidget* child : form.findChildren<QWidget*>()) {
        if (child->isVisible() && child->parentWidget() && child->parentWidget()->isVisible()) {
            EXPECT_TRUE(child->parentWidget()->rect().contains(child->geometry()))
                << child->objectName().toStdString() << " sticks out of its parent";
        }
    }
}

}  // namespace
