#include "MainWindowFixture.h"

#include "App/main/OptionsForm.h"
#include "App/ui/NumberEdit.h"
#include "App/view/DocumentEditor.h"
#include "oracles/CupsPdfQueue.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

namespace maintest {

namespace {

TEST(CropMark, CornerIsOneCentimetreFromTheEdgesMovedByTheAdjustment)
{
    const app::CropMarkGeometry plain = app::CropMarkOnPrinter(0, 0, 600, 600, {0, 0});
    EXPECT_EQ(plain.Corner, QPoint(236, 236));
    EXPECT_EQ(plain.HorizontalArm, 300);
    EXPECT_EQ(plain.VerticalArm, 300);
    const app::CropMarkGeometry moved = app::CropMarkOnPrinter(2.54, -2.54, 300, 0, {25, 30});
    EXPECT_EQ(moved.Corner, QPoint(148 - 25, 88 - 30));
    EXPECT_EQ(moved.VerticalArm, 150);
}

class OptionsTest : public MainWindowCommandsTest {};

TEST_F(OptionsTest, AdjustmentIsShownInTheOpeningUnitAndReadBackInIt)
{
    Window->State().AdjustPrinterX = 2.5F;
    double shown = 0;
    Dialogs.FormScript = [&shown](QDialog& form) {
        auto& options = dynamic_cast<app::TForm_Options&>(form);
        shown = options.Sedt_left->Value();
        options.CBox_Unit->setCurrentIndex(int(document::Inch));
        options.RBtn_Expert->setChecked(true);
        options.Btn_OK->click();
    };
    Window->Action(QStringLiteral("Act_Options"))->trigger();
    EXPECT_DOUBLE_EQ(shown, 0.25);
    EXPECT_NEAR(Window->State().AdjustPrinterX, 2.5, 1e-5);
    EXPECT_EQ(Window->DocEditor_Design->UnitType(), document::Inch);
    EXPECT_EQ(Window->State().NewDocMode, 1);
}

// The test page goes to the printer the user chooses in the print dialog, under a title of its own.
TEST_F(OptionsTest, TheCropMarkGoesToThePrinterChosen)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    QString offered;
    Dialogs.PrinterSetupScript = [](QPrinter&) {
        ADD_FAILURE() << "the page setup offers no printer choice";
        return false;
    };
    Dialogs.PrinterChoiceScript = [&](QPrinter& printer) {
        offered = printer.printerName();
        printer.setPrinterName(queue);
        return true;
    };
    Dialogs.FormScript = [](QDialog& form) {
        auto& options = dynamic_cast<app::TForm_Options&>(form);
        options.Btn_CropMark->click();
        options.Btn_Cancel->click();
    };
    Window->Action(QStringLiteral("Act_Options"))->trigger();
    EXPECT_FALSE(offered.isEmpty()) << "a printer is chosen to start from";
    EXPECT_TRUE(Dialogs.Messages.isEmpty()) << Dialogs.Messages.join(u' ').toStdString();
    const QString pdf = oracles::waitForCupsPdf(QStringLiteral("Print_1_x_1_cm_Crop_Mark"));
    ASSERT_FALSE(pdf.isEmpty());
    QFile::remove(pdf);
}

TEST_F(OptionsTest, CancelChangesNothing)
{
    Dialogs.FormScript = [](QDialog& form) {
        auto& options = dynamic_cast<app::TForm_Options&>(form);
        options.CBox_Unit->setCurrentIndex(int(document::Inch));
        options.Btn_Cancel->click();
    };
    Window->Action(QStringLiteral("Act_Options"))->trigger();
    EXPECT_EQ(Window->DocEditor_Design->UnitType(), document::Centimeter);
}

}  // namespace

}  // namespace maintest

namespace maintest {

namespace {

TEST_F(OptionsTest, ChosenLanguageSpeaksInTheQuestionsAndIsStored)
{
    auto chooseLanguage = [this](app::TLanguageType language) {
        Dialogs.FormScript = [language](QDialog& form) {
            auto& options = dynamic_cast<app::TForm_Options&>(form);
            EXPECT_EQ(options.CBox_Language->count(), 10);
            // Each language by its own name; the position is still the stored number.
            QStringList names;
            for (int i = 0; i < options.CBox_Language->count(); ++i)
                names << options.CBox_Language->itemText(i);
            EXPECT_EQ(names, (QStringList{"English", "Français", "Deutsch", "Ελληνικά", "Italiano", "日本語", "한국어",
                                          "Português", "Español", "ไทย"}));
            options.CBox_Language->setCurrentIndex(int(language));
            options.Btn_OK->click();
        };
        Window->Action(QStringLiteral("Act_Options"))->trigger();
    };
    chooseLanguage(app::Languages::German);
    Window->State().MarkModified();
    Dialogs.MessageAnswers = {app::MessageButton::Cancel};
    Window->Action(QStringLiteral("Act_Close"))->trigger();
    EXPECT_EQ(Dialogs.Messages.last(), QStringLiteral("Das Etikett wurde geändert. Änderungen speichern?"));

    Window->SaveAppConfig();
    EXPECT_EQ(Settings->ReadInteger(QStringLiteral("Options"), QStringLiteral("Language")), int(app::Languages::German));

    chooseLanguage(app::Languages::English);
    Dialogs.MessageAnswers = {app::MessageButton::Cancel};
    Window->Action(QStringLiteral("Act_Close"))->trigger();
    EXPECT_EQ(Dialogs.Messages.last(), QStringLiteral("The label has been modified, Save the changes to file?"));
}

}  // namespace

}  // namespace maintest
