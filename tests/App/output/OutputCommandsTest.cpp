// The Print, Preview and Export commands with their dialogs, answered by a script.
#include "OutputFixture.h"
#include "ProgressWatch.h"
#include "ScriptedDialogs.h"

#include "App/data/AppState.h"
#include "App/data/DataGrid.h"
#include "App/output/OutputChoice.h"
#include "App/output/dialogs/ExportDialog.h"
#include "App/output/dialogs/OutputCommands.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/output/dialogs/PreviewWindow.h"
#include "document/AppDefines.h"
#include "oracles/CupsPdfQueue.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/SmallDisk.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/printing/device/PrinterSetup.h"
#include "pdf/PageProblem.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

using namespace app;
using outputtest::ShippingLabel;

namespace {

class OutputCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
        catalogue->Names = {QStringLiteral("Office"), QStringLiteral("Labels")};
        catalogue->Default = QStringLiteral("Office");
        platform::printing::SetPrinterCatalogue(catalogue);
        grid.ReplaceTable(label.table);
        OutputContext context;
        context.View = &label.view;
        context.Grid = &grid;
        context.State = &state;
        context.Dialogs = &dialogs;
        context.BindRow = [this](int row) {
            bound << row;
            label.Bind(row);
        };
        context.CurrentRow = [] { return 1; };
        context.HasDataFromGrid = [] { return true; };
        context.OpenFolder = [this](const QString& folder) {
            opened << folder;
            return folderOpens;
        };
        context.MessageText = [this](document::AppDefines::TDlgMessage message) {
            return messagePrefix + document::AppDefines::EnglishMessageText(message);
        };
        commands = std::make_unique<OutputCommands>(context, &window);
    }
    void TearDown() override { platform::printing::SetPrinterCatalogue(nullptr); }

    ShippingLabel label{23};
    TDataGrid grid;
    TAppState state;
    setuptest::ScriptedDialogs dialogs;
    QWidget window;
    std::unique_ptr<OutputCommands> commands;
    QList<int> bound;
    QStringList opened;
    bool folderOpens = true;
    // Marks the messages as those of another language.
    QString messagePrefix;
};

}  // namespace

// A reversed range is refused with a message, not widened to all rows; nothing is output.
TEST_F(OutputCommandsTest, AReversedRangeIsRefused)
{
    dialogs.FormScript = [&](QDialog& form) {
        auto& output = static_cast<TForm_Output&>(form);
        output.RBtn_RowRange->setChecked(true);
        output.SEdit_From->setValue(5);
        output.SEdit_To->setValue(3);
        output.CKBox_PrintToFile->setChecked(true);
        output.Edt_Filename->setText(outputtest::OutputPath(QStringLiteral("refused.prn")));
        output.Btn_Print->click();
    };
    commands->Print();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("backwards"))) << dialogs.Messages[0].toStdString();
    EXPECT_TRUE(bound.isEmpty());
}

TEST(RowRange, OnlyARangeInsideTheTableInOrder)
{
    EXPECT_EQ(RowRangeProblem(1, 23, 23), QString());
    EXPECT_EQ(RowRangeProblem(7, 7, 23), QString());
    for (const auto& [from, to, last] : {std::tuple{5, 3, 23}, std::tuple{0, 0, 23}, std::tuple{20, 24, 23},
                                         std::tuple{-1, -1, 23}, std::tuple{1, 1, 0}})
        EXPECT_FALSE(RowRangeProblem(from, to, last).isEmpty()) << from << " " << to << " " << last;
}

// Print to file without a file name keeps the dialog open with the message, in the interface
// language.
TEST_F(OutputCommandsTest, PrintToFileNeedsAFileName)
{
    document::AppDefines::SetMessageTexts([](document::AppDefines::TDlgMessage message) {
        return message == document::AppDefines::pmErr_NoFilenameForPrint ? QStringLiteral("Bitte geben Sie den Dateinamen an!")
                                                                        : QString();
    });
    dialogs.FormScript = [&](QDialog& form) {
        auto& output = static_cast<TForm_Output&>(form);
        output.CKBox_PrintToFile->setChecked(true);
        output.Edt_Filename->clear();
        output.Btn_Print->click();
        EXPECT_TRUE(output.isVisible());
    };
    commands->Print();
    document::AppDefines::SetMessageTexts({});
    EXPECT_EQ(dialogs.Messages, QStringList{QStringLiteral("Bitte geben Sie den Dateinamen an!")});
}

// What the printer setup dialog chooses stays with the program's printer: the output dialog
// shows its printer and copies, the print takes them, and the next print still has them. The
// dialog can only choose a queue the system has, so the list holds the cups-pdf queue.
TEST_F(OutputCommandsTest, PrinterSetupChoicesReachThePrint)
{
    using platform::printing::DeviceMode;
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    auto catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
    catalogue->Names = {QStringLiteral("Office"), queue};
    catalogue->Default = QStringLiteral("Office");
    platform::printing::SetPrinterCatalogue(catalogue);
    const QString file = outputtest::OutputPath(QStringLiteral("after-setup.prn"));
    int offeredCopies = 0;
    QPrinter::DuplexMode duplex = QPrinter::DuplexAuto;
    QPrinter::ColorMode color = QPrinter::Color;
    dialogs.PrinterSetupScript = [&](QPrinter& printer) {
        offeredCopies = printer.copyCount();
        printer.setPrinterName(queue);
        printer.setCopyCount(3);
        printer.setDuplex(QPrinter::DuplexLongSide);
        printer.setColorMode(QPrinter::GrayScale);
        duplex = printer.duplex();
        color = printer.colorMode();
        return true;
    };
    const auto print = [&](const std::function<void(TForm_Output&)>& choose) {
        dialogs.FormScript = [&](QDialog& form) {
            auto& output = static_cast<TForm_Output&>(form);
            choose(output);
            output.RBtn_DupeCopies->setChecked(true);
            output.SEdit_Quantity->setValue(2);
            output.CKBox_PrintToFile->setChecked(true);
            output.Edt_Filename->setText(file);
            output.Btn_Print->click();
        };
        QFile::remove(file);
        dialogs.MessageAnswers = {MessageButton::No};
        commands->Print();
        EXPECT_TRUE(QFile::exists(file));
    };
    print([&](TForm_Output& output) {
        output.CBox_Printers->setCurrentIndex(0);
        output.SEdit_Copies->setValue(2);
        output.Btn_PrinterSetup->click();
        EXPECT_EQ(output.CBox_Printers->currentText(), queue);
        EXPECT_EQ(output.SEdit_Copies->value(), 3);
    });
    EXPECT_EQ(offeredCopies, 2);
    EXPECT_EQ(label.view.Document()->PageOptions()->CurPrinterName(), queue);

    // The next print opens on that printer and keeps what the setup chose beyond paper and copies.
    dialogs.PrinterSetupScript = nullptr;
    print([&](TForm_Output& output) {
        EXPECT_EQ(output.CBox_Printers->currentText(), queue);
        output.SEdit_Copies->setValue(1);
    });
    platform::printing::SystemPrinter& printer = platform::printing::Printer();
    EXPECT_EQ(printer.PrinterName(), queue);
    EXPECT_EQ(printer.Settings().Copies, 1);
    QPrinter job;
    platform::printing::ConfigurePrinter(printer, job);
    EXPECT_EQ(job.printerName(), queue);
    EXPECT_EQ(job.duplex(), duplex);
    EXPECT_EQ(job.colorMode(), color);
}

// The question after a print to file is never asked behind the run's progress window: that
// window is gone before, also when the file cannot be written.
TEST_F(OutputCommandsTest, NoProgressWindowStandsWhileAQuestionIsAsked)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("progress"));
    QDir().mkpath(folder);
    QStringList progressAtMessage;
    dialogs.OnMessage = [&](const QString& text) {
        for (QWidget* widget : QApplication::allWidgets())
            if (qobject_cast<QProgressDialog*>(widget))
                progressAtMessage << text;
    };
    for (const QString& file : {folder + QStringLiteral("/labels.prn"), folder + QStringLiteral("/missing/labels.prn")}) {
        dialogs.FormScript = [&](QDialog& form) {
            auto& output = static_cast<TForm_Output&>(form);
            output.RBtn_DupeCopies->setChecked(true);
            output.SEdit_Quantity->setValue(40);
            output.CKBox_PrintToFile->setChecked(true);
            output.Edt_Filename->setText(file);
            output.Btn_Print->click();
        };
        dialogs.MessageAnswers = {MessageButton::No};
        commands->Print();
    }
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("The files have been exported")));
    EXPECT_TRUE(dialogs.Messages[1].contains(QStringLiteral("missing"))) << dialogs.Messages[1].toStdString();
    EXPECT_EQ(progressAtMessage, QStringList());
}

// A print file whose driver never finishes leaves the window free: the window's own timer goes on
// ticking, the run's progress window shows while the driver works and takes the Stop; with no
// Stop the program's time limit ends the driver. Either way no file is written, the driver's
// filters are ended, and the message says why.
TEST_F(OutputCommandsTest, AHangingDriverLeavesTheWindowFreeAndEndsWithAMessage)
{
    const oracles::HangingCupsQueue hanging;
    ASSERT_FALSE(hanging.Name().isEmpty());
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    const QString file = outputtest::OutputPath(QStringLiteral("hanging-driver.prn"));
    QFile::remove(file);
    dialogs.FormScript = [&](QDialog& form) {
        auto& output = static_cast<TForm_Output&>(form);
        output.CBox_Printers->setCurrentIndex(output.CBox_Printers->findText(hanging.Name()));
        output.RBtn_DupeCopies->setChecked(true);
        output.SEdit_Quantity->setValue(2);
        output.CKBox_PrintToFile->setChecked(true);
        output.Edt_Filename->setText(file);
        output.Btn_Print->click();
    };
    bool pressStop = true;
    outputtest::ProgressWatch watch([&](QProgressDialog& progress) {
        if (pressStop && !hanging.SleepingFilters().isEmpty())
            progress.findChild<QPushButton*>()->click();
    });
    QElapsedTimer clock;
    clock.start();
    commands->Print();
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_TRUE(watch.ProgressShown);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_EQ(dialogs.Messages[0], QStringLiteral("The print was stopped; the print file %1 was not written.").arg(file));
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(file));

    pressStop = false;
    watch.ProgressShown = false;
    watch.Ticks = 0;
    state.PrintFileTimeLimit = 3;
    clock.restart();
    commands->Print();
    EXPECT_GE(clock.elapsed(), 3000);
    EXPECT_LT(clock.elapsed(), 20000);
    EXPECT_GT(watch.Ticks, 15);
    EXPECT_TRUE(watch.ProgressShown);
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[1].startsWith(QStringLiteral("The print file %1 could not be written.").arg(file)));
    EXPECT_TRUE(dialogs.Messages[1].contains(
        QStringLiteral("The driver of the printer %1 had not made the print file after 3 seconds").arg(hanging.Name())))
        << dialogs.Messages[1].toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(file));
}

// Rows whose barcodes cannot be encoded are named before the run; Cancel, the default, stops it.
TEST_F(OutputCommandsTest, LabelsThatCannotBeEncodedAreNamedBeforeTheRun)
{
    grid.SetCell(1, 5, QStringLiteral("中文"));
    grid.SetCell(1, 9, QStringLiteral("Ωmega"));
    // A code whose symbol grows past the label's edge, where it would be cut off.
    grid.SetCell(1, 7, QStringLiteral("ARTICLE-0007-WITH-A-NAME-FAR-TOO-LONG-FOR-ITS-BOX"));
    label.table = grid.Table();
    dialogs.FormScript = [&](QDialog& form) {
        auto& output = static_cast<TForm_Output&>(form);
        output.RBtn_AllRows->setChecked(true);
        output.CKBox_PrintToFile->setChecked(true);
        output.Edt_Filename->setText(outputtest::OutputPath(QStringLiteral("never.prn")));
        output.Btn_Print->click();
    };
    QFile::remove(outputtest::OutputPath(QStringLiteral("never.prn")));
    dialogs.MessageAnswers = {MessageButton::Cancel};
    commands->Print();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("3 of the labels"))) << dialogs.Messages[0].toStdString();
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("Row 5: Linear")));
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("Row 7: Linear: The barcode is wider than its box")));
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("Row 9: Linear")));
    EXPECT_FALSE(QFile::exists(outputtest::OutputPath(QStringLiteral("never.prn"))));
    EXPECT_FALSE(state.OutputInProgress);
}

// The preview of 10 copies from position 5 on 2 × 3: three sheets, and the sheet field enabled.
TEST_F(OutputCommandsTest, PreviewShowsTheSheetsOfTheRun)
{
    label.view.Document()->PageOptions()->SetRows(3);
    dialogs.FormScript = [&](QDialog& form) {
        if (auto* output = qobject_cast<TForm_Output*>(&form)) {
            output->RBtn_DupeCopies->setChecked(true);
            output->SEdit_Quantity->setValue(10);
            output->SEdit_Start->setValue(5);
            output->Btn_Preview->click();
            return;
        }
        auto& preview = static_cast<TForm_Preview&>(form);
        EXPECT_EQ(preview.Lab_Pages->text(), QStringLiteral("/ 3"));
        EXPECT_TRUE(preview.SEdt_PageIndex->isEnabled());
        preview.Rendered().save(outputtest::OutputPath(QStringLiteral("preview-sheet-1.png")));
        preview.SEdt_PageIndex->setValue(3);
        preview.Rendered().save(outputtest::OutputPath(QStringLiteral("preview-sheet-3.png")));
        preview.CBox_Scale->setCurrentIndex(0);
        EXPECT_NEAR(preview.Rendered().width(), 210 / 25.4 * preview.logicalDpiX() / 2, 1.5);
        preview.Btn_Exit->click();
    };
    commands->Preview();
    EXPECT_FALSE(commands->Busy());
}

// Enter in the sheet field shows that sheet and leaves the window open; a run of more than 9999
// sheets can be paged to its last one.
TEST_F(OutputCommandsTest, EnterInTheSheetFieldShowsTheSheet)
{
    label.view.Document()->PageOptions()->SetRows(1);
    label.view.Document()->PageOptions()->SetCols(1);
    bool stillOpen = false;
    dialogs.FormScript = [&](QDialog& form) {
        if (auto* output = qobject_cast<TForm_Output*>(&form)) {
            output->RBtn_DupeCopies->setChecked(true);
            output->SEdit_Quantity->setValue(12345);
            output->SEdit_Start->setValue(1);
            output->Btn_Preview->click();
            return;
        }
        auto& preview = static_cast<TForm_Preview&>(form);
        EXPECT_EQ(preview.Lab_Pages->text(), QStringLiteral("/ 12345"));
        preview.SEdt_PageIndex->setFocus();
        preview.SEdt_PageIndex->selectAll();
        QTest::keyClicks(preview.SEdt_PageIndex, QStringLiteral("12345"));
        QTest::keyClick(preview.SEdt_PageIndex, Qt::Key_Return);
        stillOpen = preview.isVisible() && preview.result() == QDialog::Rejected;
        EXPECT_EQ(preview.SEdt_PageIndex->value(), 12345);
        preview.Btn_Exit->click();
    };
    commands->Preview();
    EXPECT_TRUE(stillOpen);
}

// Switching to a picture format while all pages go in one file moves to one file per sheet.
TEST_F(OutputCommandsTest, ExportDialogFollowsTheFormat)
{
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.RBtn_AllPage1File->setChecked(true);
        dialog.CBox_Format->setCurrentIndex(2);
        EXPECT_TRUE(dialog.RBtn_1Page1File->isChecked());
        EXPECT_FALSE(dialog.RBtn_AllPage1File->isEnabled());
        EXPECT_TRUE(dialog.SEdt_ExportDPI->isEnabled());
        EXPECT_EQ(dialog.Lab_Name->text(), QStringLiteral("Page(1..n).png"));
        dialog.RBtn_1Label1File->setChecked(true);
        EXPECT_TRUE(dialog.CBox_Name->isVisibleTo(&dialog));
        EXPECT_EQ(dialog.CBox_Name->itemText(1), QStringLiteral("Code"));
        dialog.Btn_Cancel->click();
    };
    commands->Export();
}

// An export run from the dialog: busy while it runs, the question after a full success only.
TEST_F(OutputCommandsTest, ExportFromTheDialog)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("dialog-export"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    bool busyDuringRun = false;
    QObject::connect(commands.get(), &OutputCommands::BusyChanged, [&](bool busy) { busyDuringRun |= busy; });
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(0);
        dialog.RBtn_1Page1File->setChecked(true);
        dialog.RBtn_AllRows->setChecked(true);
        dialog.Edt_Path->setText(folder);
        dialog.Btn_Do->setText(QStringLiteral("Exportieren"));
        dialog.Btn_Do->click();
        EXPECT_EQ(dialog.Btn_Do->text(), QStringLiteral("Exportieren"));
        dialog.Edt_Path->setText(folder + QStringLiteral("/missing"));
        dialog.Btn_Do->click();
        dialog.Btn_Cancel->click();
    };
    dialogs.MessageAnswers = {MessageButton::Yes};
    messagePrefix = QStringLiteral("[de] ");
    commands->Export();
    EXPECT_TRUE(busyDuringRun);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("[de] The files have been exported")));
    EXPECT_EQ(opened, QStringList{folder});
    EXPECT_FALSE(dialogs.Messages[1].contains(QStringLiteral("have been exported")));
    EXPECT_TRUE(dialogs.Messages[1].contains(QStringLiteral("missing")));
}

// While an export runs, its button says Stop in the interface language and stops the run; Cancel
// beside it stops and closes: two buttons, two words.
TEST_F(OutputCommandsTest, TheRunningExportButtonSaysStop)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("dialog-export-stop"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    messagePrefix = QStringLiteral("[de] ");
    QString running;
    QString cancel;
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(0);
        dialog.RBtn_1Label1File->setChecked(true);
        dialog.RBtn_AllRows->setChecked(true);
        dialog.Edt_Path->setText(folder);
        // The run handles events before each label: the timer presses the button while it runs.
        QTimer::singleShot(0, &dialog, [&] {
            running = dialog.Btn_Do->text();
            cancel = dialog.Btn_Cancel->text();
            dialog.Btn_Do->click();
        });
        dialog.Btn_Do->click();
        dialog.Btn_Cancel->click();
    };
    commands->Export();
    EXPECT_EQ(running, QStringLiteral("[de] Stop"));
    EXPECT_NE(running, cancel);
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("The export was stopped"))) << dialogs.Messages[0].toStdString();
    EXPECT_LT(QDir(folder).entryList(QDir::Files).size(), 23);
}

// A one-label run leaves the bar at rest (a range of 0..0 is Qt's busy bar), and a folder that
// nothing opens is named to the user instead of the answer Yes going nowhere.
TEST_F(OutputCommandsTest, AOneLabelExportEndsAtRestAndSaysWhenTheFolderCannotOpen)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("dialog-export-one"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(0);
        dialog.RBtn_AllPage1File->setChecked(true);
        dialog.RBtn_RowRange->setChecked(true);
        dialog.SEdit_From->setValue(2);
        dialog.SEdit_To->setValue(2);
        dialog.Edt_Path->setText(folder);
        dialog.Btn_Do->click();
        EXPECT_LT(dialog.PBar_Progress->minimum(), dialog.PBar_Progress->maximum());
        EXPECT_EQ(dialog.PBar_Progress->value(), 0);
        dialog.Btn_Cancel->click();
    };
    dialogs.MessageAnswers = {MessageButton::Yes, MessageButton::Ok};
    folderOpens = false;
    commands->Export();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(opened, QStringList{folder});
    ASSERT_EQ(dialogs.Messages.size(), 2);
    EXPECT_TRUE(dialogs.Messages[1].startsWith(QStringLiteral("No file manager"))) << dialogs.Messages[1].toStdString();
    EXPECT_TRUE(dialogs.Messages[1].contains(QDir::toNativeSeparators(folder)));
}

// However many files of an export fail, the message names each: labels and then sheets into a
// folder no one may write (a read-only disk, which holds for root too). The export is no success,
// and it does not offer to open the folder.
TEST_F(OutputCommandsTest, AnExportNamesEveryFileThatFailed)
{
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.SetReadOnly(true);
    const struct Case {
        bool labels;
        int copies;
        QStringList files;
    } cases[] = {
        {true, 3, {QStringLiteral("Label1.pdf"), QStringLiteral("Label2.pdf"), QStringLiteral("Label3.pdf")}},
        {false, 31, {QStringLiteral("Page1.pdf"), QStringLiteral("Page2.pdf"), QStringLiteral("Page3.pdf"), QStringLiteral("Page4.pdf")}},
    };
    for (const Case& c : cases) {
        dialogs.Messages.clear();
        dialogs.FormScript = [&](QDialog& form) {
            auto& dialog = static_cast<TForm_ExportToFile&>(form);
            dialog.CBox_Format->setCurrentIndex(0);
            (c.labels ? dialog.RBtn_1Label1File : dialog.RBtn_1Page1File)->setChecked(true);
            dialog.SEdit_Quantity->setValue(c.copies);
            dialog.RBtn_DupeCopies->setChecked(true);
            dialog.Edt_Path->setText(disk.Path());
            dialog.Btn_Do->click();
            EXPECT_FALSE(dialog.Running());
            EXPECT_TRUE(dialog.CBox_Format->isEnabled());
            dialog.Btn_Cancel->click();
        };
        commands->Export();
        ASSERT_EQ(dialogs.Messages.size(), 1) << dialogs.Messages.join(u'\n').toStdString();
        const QString& message = dialogs.Messages[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("%1 of the files could not be exported:").arg(c.files.size())))
            << message.toStdString();
        for (const QString& file : c.files)
            EXPECT_TRUE(message.contains(QDir(disk.Path()).filePath(file) + QStringLiteral(": "))) << message.toStdString();
    }
    EXPECT_TRUE(disk.Entries().isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(commands->Busy());
}

// A picture larger than an exported picture may be is refused before the labels are checked or any
// row is bound, with the largest resolution that fits, alone in its message.
TEST_F(OutputCommandsTest, APictureOverTheLimitIsRefusedBeforeTheRun)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("dialog-export-over-the-limit"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(2);
        dialog.RBtn_1Page1File->setChecked(true);
        dialog.RBtn_AllRows->setChecked(true);
        dialog.SEdt_ExportDPI->setValue(2400);
        dialog.Edt_Path->setText(folder);
        dialog.Btn_Do->click();
        dialog.Btn_Cancel->click();
    };
    commands->Export();
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].startsWith(QStringLiteral("A picture of "))) << dialogs.Messages[0].toStdString();
    EXPECT_TRUE(dialogs.Messages[0].contains(QStringLiteral("The largest resolution for it is"))) << dialogs.Messages[0].toStdString();
    EXPECT_TRUE(bound.isEmpty());
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
}

// What an export could not show is shown to the user by label and row, and the export is no
// success: no question about opening the folder.
TEST_F(OutputCommandsTest, AnExportThatLostTextSaysWhichLabel)
{
    const QString folder = outputtest::OutputPath(QStringLiteral("dialog-export-lost"));
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    label.table.SetCell(2, 2, QStringLiteral("Name \U0010FFFD"));
    dialogs.FormScript = [&](QDialog& form) {
        auto& dialog = static_cast<TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(0);
        dialog.RBtn_1Page1File->setChecked(true);
        dialog.RBtn_RowRange->setChecked(true);
        dialog.SEdit_From->setValue(1);
        dialog.SEdit_To->setValue(3);
        dialog.Edt_Path->setText(folder);
        dialog.Btn_Do->click();
        dialog.Btn_Cancel->click();
    };
    commands->Export();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("Page1.pdf")});
    ASSERT_EQ(dialogs.Messages.size(), 1);
    EXPECT_TRUE(dialogs.Messages[0].contains(
                    QStringLiteral("Page1.pdf, label 2 (row 2), sheet 1: ") +
                    platform::Reason(pdf::PageProblem::MissingCharacters, {QStringLiteral("U+10FFFD"), QStringLiteral("Name \U0010FFFD")}).Text()))
        << dialogs.Messages[0].toStdString();
    EXPECT_TRUE(opened.isEmpty());
}
