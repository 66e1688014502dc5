// The roads that recalculate a label's sheet layout, walked with the program's real windows on a
// real X display (scripts/on-virtual-display): Ctrl+N on a layout that does not fit its paper, the
// setup dialog turned to landscape and then given a width, a gap too wide and then a small paper.
// Each ends with the program running and a layout whose labels fit the paper; an error that
// escaped would stand as a message box that no step of the walk expects.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "RealInput.h"

#include "App/setup/LabelSetupDialog.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/ui/WidgetDialogProvider.h"
#include "App/view/DocumentEditor.h"
#include "document/Document.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/UnfittingLayouts.h"
#include "platform/printing/SystemPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace maintest {

namespace {

constexpr int kSettleMs = 1000;

// One printer with Letter and the Envelope Monarch, the papers of the layouts that do not fit.
std::shared_ptr<oracles::FakePrinterCatalogue> envelopePrinter()
{
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("Envelopes")};
    catalogue->Default = QStringLiteral("Envelopes");
    catalogue->PaperLists[QStringLiteral("Envelopes")] = {{1, QStringLiteral("Letter"), 2159, 2794},
                                                         {37, QStringLiteral("Envelope Monarch"), 984, 1905}};
    platform::printing::SetPrinterCatalogue(catalogue);
    return catalogue;
}

class RealLayoutWalk : public MainWindowTest {
protected:
    RealLayoutWalk()
    {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by scripts/on-virtual-display";
        ShowActive(Window, {1200, 860});
    }
    ~RealLayoutWalk() override
    {
        EXPECT_TRUE(Driver.Steps.empty()) << Driver.Steps.size() << " windows expected were not shown";
        EXPECT_TRUE(Window.isVisible()) << "the program goes on";
        for (QWidget* shown : QApplication::topLevelWidgets())
            EXPECT_TRUE(!shown->isVisible() || shown == &Window) << shown->objectName().toStdString() << " stayed on screen";
        platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    }

    document::TPageOptions& Layout() { return *Window.DocEditor_Design->Document()->PageOptions(); }
    void ExpectFits(const char* where)
    {
        const document::TPageOptions& layout = Layout();
        EXPECT_TRUE(layout.FitsPaper()) << where;
        EXPECT_GE(layout.HorizGap(), 0) << where;
        EXPECT_GE(layout.VertGap(), 0) << where;
        EXPECT_GE(layout.LabelWidth(), layout.SmallestLabel()) << where;
        EXPECT_GE(layout.LabelHeight(), layout.SmallestLabel()) << where;
    }
    // The label counts as saved, so that New asks nothing before its form.
    void ForgetChanges()
    {
        Window.State().SetDesignModified(false);
        Window.State().SetTableModified(false);
        Window.State().ForgetOtherChanges();
        ASSERT_FALSE(Window.State().DocumentModified());
    }
    // From the wizard's first page to its list of templates, and Finish, with clicks.
    void FinishTheWizard()
    {
        app::TQWizard& wizard = *Window.Form_LabSetupWizard->QWizard_LabelSetup;
        // The window manager gives the wizard its size a moment after it shows; its buttons
        // then take their places along the bottom.
        QWidget* next = wizard.Button(app::bkNext).Control();
        ASSERT_TRUE(QTest::qWaitFor([next] { return next->window()->rect().contains(next->mapTo(next->window(), QPoint())); }, 5000));
        RealClick(wizard.Button(app::bkNext).Control());
        RealClick(wizard.Button(app::bkFinish).Control());
    }
    // Typed into a field with the keys, then Tab, as a user does.
    void TypeWithKeys(QWidget* field, const QStringList& keys)
    {
        field->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 3000)) << field->objectName().toStdString();
        RealKeys(QStringList{QStringLiteral("ctrl+a")} + keys + QStringList{QStringLiteral("Tab")});
    }

    const std::shared_ptr<oracles::FakePrinterCatalogue> Catalogue = envelopePrinter();
    app::WidgetDialogProvider RealDialogs{nullptr};
    app::TForm_Main Window{{RealDialogs, Files, DataDialogs, *Settings}};
    ModalDriver Driver{kSettleMs};
};

// The layout of a label file from elsewhere: Letter, three columns of 2.625 in with gaps of 0.125
// in, left margin 8.3 in and right margin 0.1875 in. Ctrl+N with the setup dialog and with the
// wizard, each confirmed with a click.
TEST_F(RealLayoutWalk, CtrlNOnALayoutThatDoesNotFitItsPaperFitsIt)
{
    for (const int mode : {1, 0}) {
        oracles::MakeLetterLayoutWithoutRoom(Layout());
        ASSERT_FALSE(Layout().FitsPaper());
        Window.State().NewDocMode = mode;
        ForgetChanges();
        if (mode == 1)
            Driver.Steps = {[this](QWidget&) { RealClick(Window.Form_LabelSetup->Btn_OK); }};
        else
            Driver.Steps = {[this](QWidget&) { FinishTheWizard(); }};
        ShowActive(Window, {1200, 860});
        RealKeys({QStringLiteral("ctrl+n")});
        ASSERT_TRUE(QTest::qWaitFor([this] { return Driver.Steps.empty() && !QApplication::activeModalWidget(); }, 20000))
            << "the New form was not shown or not closed";
        const QString expected = mode == 1 ? QStringLiteral("Form_LabelSetup < Form_Main")
                                           : QStringLiteral("Form_LabSetupWizard < Form_Main");
        EXPECT_EQ(Driver.TakeWalk(), QStringList({expected})) << "nothing but the New form was shown";
        ExpectFits(mode == 1 ? "New with the dialog" : "New with the wizard");
    }
}

// Setup > Printer > Landscape, then the Label tab shows the turned layout; Width 8.4 > Tab > OK
// gives no gap below zero.
TEST_F(RealLayoutWalk, LandscapeThenAWidthTooLargeLeavesNoGapBelowZero)
{
    Layout().ChangeUnit(Layout().UnitType(), document::Inch);
    Driver.Steps = {[this](QWidget&) {
        app::TForm_LabelSetup& form = *Window.Form_LabelSetup;
        form.PageControl->setCurrentWidget(form.Tab_Print);
        RealClick(form.RBtn_Landscape);
        form.PageControl->setCurrentWidget(form.Tab_Label);
        EXPECT_NEAR(form.Spin_LabWidth->Value(), form.PageOptions()->LabelWidth(), 0.0051)
            << "the Label tab shows the turned width";
        EXPECT_EQ(form.Spin_Cols->Value(), form.PageOptions()->Cols()) << "the Page tab shows the turned grid";
        TypeWithKeys(form.Spin_LabWidth, {QStringLiteral("8"), QStringLiteral("period"), QStringLiteral("4")});
        RealClick(form.Btn_OK);
    }};
    Window.Action(QStringLiteral("Act_Setup"))->trigger();
    EXPECT_EQ(Driver.TakeWalk(), QStringList({QStringLiteral("Form_LabelSetup < Form_Main")}));
    EXPECT_EQ(Layout().Orientation(), document::TPageOptions::poLandscape);
    ExpectFits("landscape, then Width 8.4");
}

// Setup > Label > Horiz. gap 20 > Tab > Printer > Envelope Monarch > OK: the gap is taken back to
// the room, and the paper change fits the gaps as well.
TEST_F(RealLayoutWalk, AGapTooWideThenASmallPaperFits)
{
    Layout().ChangeUnit(Layout().UnitType(), document::Inch);
    Driver.Steps = {[this](QWidget&) {
        app::TForm_LabelSetup& form = *Window.Form_LabelSetup;
        form.PageControl->setCurrentWidget(form.Tab_Label);
        TypeWithKeys(form.Spin_HGap, {QStringLiteral("2"), QStringLiteral("0")});
        EXPECT_TRUE(form.PageOptions()->FitsPaper()) << "the gap is taken back to the room";
        form.PageControl->setCurrentWidget(form.Tab_Print);
        const int monarch = form.CBox_Paper->findText(QStringLiteral("Envelope Monarch"));
        ASSERT_GE(monarch, 0);
        form.CBox_Paper->setCurrentIndex(monarch);
        Q_EMIT form.CBox_Paper->activated(monarch);
        EXPECT_TRUE(form.PageOptions()->FitsPaper()) << "the paper change fits the gaps";
        RealClick(form.Btn_OK);
    }};
    Window.Action(QStringLiteral("Act_Setup"))->trigger();
    EXPECT_EQ(Driver.TakeWalk(), QStringList({QStringLiteral("Form_LabelSetup < Form_Main")}));
    ExpectFits("a gap of 20, then Envelope Monarch");
}

}  // namespace

}  // namespace maintest
