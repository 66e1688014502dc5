// The label setup wizard, offscreen, with a fixed printer catalogue.
#include "SetupFixture.h"

#include "App/setup/LabelSetupWizard.h"
#include "App/setup/SheetPicture.h"
#include "document/UnitConversion.h"

#include "oracles/QtPrinters.h"
#include "oracles/UnfittingLayouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace app;
using namespace document;
using setuptest::Choose;
using setuptest::Type;

namespace {

class LabelSetupWizardTest : public setuptest::SetupTest {
protected:
    void next(TForm_LabSetupWizard& wizard) { wizard.QWizard_LabelSetup->Button(bkNext).Control()->click(); }
    void back(TForm_LabSetupWizard& wizard) { wizard.QWizard_LabelSetup->Button(bkBack).Control()->click(); }
    void finish(TForm_LabSetupWizard& wizard) { wizard.QWizard_LabelSetup->Button(bkFinish).Control()->click(); }
    TQWizardCustomPage* page(TForm_LabSetupWizard& wizard) { return wizard.QWizard_LabelSetup->ActivePage(); }
    // From the first page along the road of a label of one's own size to the paper page.
    void toPaperPage(TForm_LabSetupWizard& wizard)
    {
        wizard.RBtn_CusLab->setChecked(true);
        next(wizard);
        next(wizard);
        ASSERT_EQ(page(wizard), wizard.WPage_Paper);
    }
};

void click(QWidget* widget, const QPoint& point)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, point);
}

TEST_F(LabelSetupWizardTest, TemplatesLeadStraightToTheListAndBackToTheStart)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    wizard.SetPageOptions(layout, true);
    wizard.show();
    EXPECT_EQ(page(wizard), wizard.WPage_SetupMode);
    EXPECT_TRUE(wizard.RBtn_Tmplt->isChecked());
    EXPECT_FALSE(wizard.QWizard_LabelSetup->Button(bkBack).Control()->isVisible());
    next(wizard);
    EXPECT_EQ(page(wizard), wizard.WPage_Templates);
    EXPECT_TRUE(wizard.QWizard_LabelSetup->Button(bkFinish).Control()->isVisible());
    EXPECT_FALSE(wizard.QWizard_LabelSetup->Button(bkNext).Control()->isVisible());
    back(wizard);
    EXPECT_EQ(page(wizard), wizard.WPage_SetupMode);
}

TEST_F(LabelSetupWizardTest, FinishWithoutATemplateGivesTheLayoutWithTheLargestLabels)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetLabelWidth(20);
    m_dialogs.FormScript = [&](QDialog&) {
        next(wizard);
        finish(wizard);
    };
    ASSERT_TRUE(wizard.SetUpNewLayout(layout));
    const TPageOptions& result = *wizard.PageOptions();
    EXPECT_EQ(result.LabelWidth(), layout.MaxLabWidth());
    EXPECT_EQ(result.LabelHeight(), layout.MaxLabHeight());
    EXPECT_EQ(result.MarginLeft(), layout.MarginLeft());
    EXPECT_EQ(result.PaperName(), layout.PaperName());
}

TEST_F(LabelSetupWizardTest, ATemplateChosenIsTheResultCancelGivesNothing)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    m_dialogs.FormScript = [&](QDialog&) {
        next(wizard);
        Choose(wizard.CBox_TmpltCat, QStringLiteral("Avery Standard - Letter Paper"));
        wizard.Lst_Tmplt->setCurrentItem(
            wizard.Lst_Tmplt->findItems(QStringLiteral("3274.2 - Round Label"), Qt::MatchExactly).value(0));
        finish(wizard);
    };
    ASSERT_TRUE(wizard.SetUpNewLayout(layout));
    EXPECT_EQ(wizard.PageOptions()->TemplateName(), "3274.2 - Round Label");
    EXPECT_EQ(wizard.PageOptions()->Cols(), 4);
    EXPECT_EQ(wizard.PageOptions()->PaperName(), "Letter");

    m_dialogs.FormScript = [&](QDialog&) { wizard.QWizard_LabelSetup->Button(bkCancel).Control()->click(); };
    EXPECT_FALSE(wizard.SetUpNewLayout(layout));
}

TEST_F(LabelSetupWizardTest, RollPaperForcesOneRow)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    wizard.SetPageOptions(layout, true);
    wizard.RBtn_CusLab->setChecked(true);
    next(wizard);
    ASSERT_EQ(page(wizard), wizard.WPage_LabelType);
    wizard.PaperTypeItems->button(1)->setChecked(true);
    EXPECT_TRUE(wizard.PageOptions()->IsPaperRoll());
    EXPECT_EQ(wizard.PageOptions()->Rows(), 1);
    next(wizard);
    next(wizard);
    ASSERT_EQ(page(wizard), wizard.WPage_Margins);
    EXPECT_EQ(wizard.Spin_Rows->text(), "1");
    EXPECT_TRUE(wizard.Spin_Rows->isReadOnly());
    back(wizard);
    back(wizard);
    wizard.PaperTypeItems->button(0)->setChecked(true);
    EXPECT_FALSE(wizard.Spin_Rows->isReadOnly());
    EXPECT_EQ(wizard.PageOptions()->Rows(), 1);
}

TEST_F(LabelSetupWizardTest, ThePicturesChooseByWhereTheyAreClicked)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    wizard.SetPageOptions(layout, true);
    wizard.show();
    click(wizard.Img_PaperType, QPoint(30, 120));
    EXPECT_TRUE(wizard.PageOptions()->IsPaperRoll());
    click(wizard.Img_PaperType, QPoint(30, 98));
    EXPECT_FALSE(wizard.PageOptions()->IsPaperRoll());
    const std::pair<int, TPageOptions::TLabelShape> bands[] = {
        {0, TPageOptions::lsRectangle}, {49, TPageOptions::lsRectangle}, {50, TPageOptions::lsRoundRect},
        {149, TPageOptions::lsEllipse}, {150, TPageOptions::lsDisc},     {194, TPageOptions::lsDisc},
    };
    for (const auto& [y, shape] : bands) {
        click(wizard.Img_LabelShape, QPoint(30, y));
        EXPECT_EQ(wizard.PageOptions()->LabelShape(), shape) << y;
        EXPECT_EQ(wizard.LabelShapeItems->checkedId(), shape) << y;
    }
    click(wizard.Image1, QPoint(5, 5));
    EXPECT_TRUE(wizard.RBtn_CusLab->isChecked());
    click(wizard.Image2, QPoint(5, 5));
    EXPECT_TRUE(wizard.RBtn_Tmplt->isChecked());
    click(wizard.Img_Landscape, QPoint(5, 5));
    EXPECT_EQ(wizard.PageOptions()->Orientation(), TPageOptions::poLandscape);
    click(wizard.Img_Portrait, QPoint(5, 5));
    EXPECT_EQ(wizard.PageOptions()->Orientation(), TPageOptions::poPortrait);
}

TEST_F(LabelSetupWizardTest, AnotherPrinterKeepsThePaperUntilOneIsChosen)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.SetOrientation(TPageOptions::poLandscape);
    wizard.SetPageOptions(layout, true);
    toPaperPage(wizard);
    EXPECT_TRUE(wizard.RBtn_Landscape->isChecked());
    Choose(wizard.CBox_Printers, QStringLiteral("Office"));
    EXPECT_EQ(wizard.CBox_Paper->currentText(), "Legal");
    EXPECT_EQ(wizard.PageOptions()->PaperName(), "A4");
    EXPECT_EQ(wizard.PageOptions()->CurPrinterName(), "Office");
    Choose(wizard.CBox_Paper, QStringLiteral("Legal"));
    const TPageOptions& result = *wizard.PageOptions();
    EXPECT_EQ(result.PaperName(), "Legal");
    EXPECT_EQ(result.Orientation(), TPageOptions::poPortrait);
    EXPECT_TRUE(wizard.RBtn_Portrait->isChecked());
    EXPECT_EQ(result.PaperWidth(), ConvertUnitValue(Millimeter, Inch, 215.9));
    EXPECT_EQ(result.PaperHeight(), ConvertUnitValue(Millimeter, Inch, 355.6));
    EXPECT_EQ(wizard.Lab_PaperSize->text(), "8.50 x 14.00");
}

TEST_F(LabelSetupWizardTest, MarginsThatFillThePaperBecomeATenthOfItWhenThePaperPageIsLeft)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetMarginTop(110);
    layout.SetMarginBottom(110);
    wizard.SetPageOptions(layout, true);
    toPaperPage(wizard);
    Choose(wizard.CBox_Paper, QStringLiteral("A5"));
    EXPECT_EQ(wizard.PageOptions()->MarginTop(), 110) << "nothing is adjusted before Next";
    next(wizard);
    ASSERT_EQ(page(wizard), wizard.WPage_Margins);
    const TPageOptions& result = *wizard.PageOptions();
    EXPECT_NEAR(result.MarginTop(), 21, 1e-9);
    EXPECT_NEAR(result.MarginBottom(), 21, 1e-9);
    EXPECT_EQ(wizard.Spin_MarginTop->text(), "21");
    EXPECT_EQ(result.LabelHeight(), result.MaxLabHeight());
    EXPECT_EQ(result.LabelWidth(), result.MaxLabWidth());
}

TEST_F(LabelSetupWizardTest, TheFieldsEditTheLayoutAndARefusedNumberKeepsTheOldOne)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Centimeter);
    wizard.SetPageOptions(layout, true);
    toPaperPage(wizard);
    next(wizard);
    ASSERT_EQ(page(wizard), wizard.WPage_Margins);
    const TPageOptions& result = *wizard.PageOptions();
    EXPECT_EQ(wizard.Spin_MarginLeft->text(), wizard.Spin_MarginLeft->TextOf(result.MarginLeft() / 10));
    Type(wizard.Spin_MarginLeft, QStringLiteral("1.5"));
    EXPECT_EQ(result.MarginLeft(), 15);
    EXPECT_EQ(result.LabelWidth(), result.MaxLabWidth());
    Type(wizard.Spin_MarginLeft, QString());
    setuptest::Leave(wizard.Spin_MarginLeft);
    EXPECT_EQ(m_dialogs.Messages, QStringList{QStringLiteral("\"\" is not a valid number.")});
    EXPECT_EQ(result.MarginLeft(), 15);
    EXPECT_EQ(wizard.Spin_MarginLeft->text(), "1.5");
    Type(wizard.Spin_Cols, QStringLiteral("3"));
    EXPECT_EQ(result.Cols(), 3);
    wizard.CKBox_CropMark->setChecked(true);
    EXPECT_TRUE(result.PrintCropMark());

    next(wizard);
    ASSERT_EQ(page(wizard), wizard.WPage_LabelSize);
    EXPECT_NEAR(wizard.Spin_LabWidth->Value(), result.LabelWidth() / 10, 0.005);
    Type(wizard.Spin_LabWidth, QStringLiteral("5"));
    EXPECT_EQ(result.LabelWidth(), 50);
    EXPECT_EQ(result.HorizGap(), result.MaxHorizGap());
    EXPECT_NEAR(wizard.Spin_HGap->Value(), result.HorizGap() / 10, 0.005);
    // A size of 0 or less is refused as in the setup dialog.
    m_dialogs.Messages.clear();
    Type(wizard.Spin_LabWidth, QStringLiteral("-5"));
    setuptest::Leave(wizard.Spin_LabWidth);
    EXPECT_EQ(m_dialogs.Messages, QStringList{QStringLiteral("-5 is not a valid label size: it must be greater than 0.")});
    EXPECT_EQ(result.LabelWidth(), 50);
    EXPECT_EQ(wizard.Spin_LabWidth->text(), "5");
}

TEST_F(LabelSetupWizardTest, ASecondNewOpensWhereTheWizardWasClosedWithTheNewValues)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    m_dialogs.FormScript = [&](QDialog&) {
        toPaperPage(wizard);
        next(wizard);
        next(wizard);
        finish(wizard);
    };
    ASSERT_TRUE(wizard.SetUpNewLayout(layout));
    TPageOptions other;
    other.ChangeUnit(Inch, Millimeter);
    other.SetCols(4);
    m_dialogs.FormScript = [&](QDialog&) {
        EXPECT_EQ(page(wizard), wizard.WPage_LabelSize);
        EXPECT_NEAR(wizard.Spin_LabWidth->Value(), other.MaxLabWidth(), 0.005);
        EXPECT_TRUE(wizard.Spin_HGap->isEnabled());
        wizard.QWizard_LabelSetup->Button(bkCancel).Control()->click();
    };
    EXPECT_FALSE(wizard.SetUpNewLayout(other));
}

TEST_F(LabelSetupWizardTest, EveryPageAsShown)
{
    TForm_LabSetupWizard wizard(m_dialogs);
    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetPrintCropMark(true);
    wizard.SetPageOptions(layout, true);
    wizard.show();
    auto shoot = [&](TQWizardCustomPage* shown) {
        ASSERT_EQ(page(wizard), shown);
        setuptest::Screenshot(&wizard, QStringLiteral("wizard-") + shown->objectName());
    };
    shoot(wizard.WPage_SetupMode);
    next(wizard);
    shoot(wizard.WPage_Templates);
    setuptest::Choose(wizard.CBox_TmpltCat, QStringLiteral("Avery Standard - Letter Paper"));
    wizard.Lst_Tmplt->setCurrentItem(
        wizard.Lst_Tmplt->findItems(QStringLiteral("3274.2 - Round Label"), Qt::MatchExactly).value(0));
    setuptest::Screenshot(&wizard, QStringLiteral("wizard-WPage_Templates-stock"));
    back(wizard);
    wizard.RBtn_CusLab->setChecked(true);
    next(wizard);
    shoot(wizard.WPage_LabelType);
    next(wizard);
    shoot(wizard.WPage_Paper);
    next(wizard);
    shoot(wizard.WPage_Margins);
    next(wizard);
    shoot(wizard.WPage_LabelSize);
}

}  // namespace

namespace {

// New with the wizard on the Letter layout of a label file from elsewhere whose margins leave a
// hundredth of an inch to three columns with gaps: no field is given limits that cross, and the
// wizard's layout fits its paper whether it is finished at once or walked to its end after the
// paper is turned to landscape, whose margins and label pages then show the turned layout.
TEST_F(LabelSetupWizardTest, NewOnALayoutThatDoesNotFitItsPaperEndsFittingOnEveryRoad)
{
    TPageOptions layout;
    oracles::MakeLetterLayoutWithoutRoom(layout);
    for (const bool turned : {false, true}) {
        TForm_LabSetupWizard wizard(m_dialogs);
        m_dialogs.FormScript = [&](QDialog&) {
            if (turned) {
                toPaperPage(wizard);
                wizard.RBtn_Landscape->setChecked(true);
                EXPECT_EQ(wizard.Spin_Cols->Value(), wizard.PageOptions()->Cols()) << "the turn is shown";
                EXPECT_NEAR(wizard.Spin_LabWidth->Value(), wizard.PageOptions()->LabelWidth(), 0.0051);
                next(wizard);
                ASSERT_EQ(page(wizard), wizard.WPage_Margins);
                next(wizard);
                ASSERT_EQ(page(wizard), wizard.WPage_LabelSize);
                Type(wizard.Spin_LabWidth, QStringLiteral("30"));
            } else {
                next(wizard);
            }
            finish(wizard);
        };
        ASSERT_NO_THROW(ASSERT_TRUE(wizard.SetUpNewLayout(layout))) << turned;
        const TPageOptions& result = *wizard.PageOptions();
        EXPECT_TRUE(result.FitsPaper()) << turned;
        EXPECT_GE(result.HorizGap(), 0) << turned;
        EXPECT_GE(result.VertGap(), 0) << turned;
        for (NumberEdit* field : wizard.findChildren<NumberEdit*>())
            EXPECT_LE(field->Minimum(), field->Maximum()) << field->objectName().toStdString();
        EXPECT_EQ(m_dialogs.Messages, QStringList()) << turned;
    }
}

}  // namespace
