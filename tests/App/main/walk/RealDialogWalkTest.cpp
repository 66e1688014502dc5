// The roads that ask a question, walked with the program's real windows on a real X display
// (scripts/on-virtual-display: Xvfb with a window manager). Each question and form stays on
// screen a second before it is answered, and it is answered as a user does: a mouse click sent
// through the X server (xdotool) onto the button. A window that comes up in front of the question,
// or a modal window that blocks it, keeps the click from reaching the button, and the walk fails.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "RealInput.h"
#include "output/ProgressWatch.h"

#include "App/data/AppSettings.h"
#include "App/data/DataGrid.h"
#include "App/data/DataSources.h"
#include "App/data/DatabaseQuery.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/output/dialogs/ExportDialog.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/panel/VirtualPropertyTree.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/ui/WidgetDialogProvider.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "oracles/CupsPdfQueue.h"
#include "platform/printing/SystemPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>

namespace maintest {

namespace {

using app::TGridDataFrom;

// Long enough for a window that would stand in front of a question to come up (a progress
// window shows after half a second).
constexpr int kSettleMs = 1000;

ModalDriver::Step Answer(QMessageBox::StandardButton which)
{
    return [which](QWidget& window) {
        auto& box = dynamic_cast<QMessageBox&>(window);
        RealClick(box.button(which));
    };
}

class RealDialogWalk : public MainWindowTest {
protected:
    RealDialogWalk()
    {
        EXPECT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "run by scripts/on-virtual-display";
        EXPECT_FALSE(Queue.isEmpty());
        Window.resize(1200, 860);
        Window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&Window));
    }
    ~RealDialogWalk() override
    {
        EXPECT_TRUE(Driver.Steps.empty()) << Driver.Steps.size() << " windows expected were not shown";
        for (const ModalDriver::Seen& seen : Driver.Log)
            EXPECT_FALSE(seen.ProgressStanding) << "a progress window stood while asking " << seen.Name.toStdString();
        for (QWidget* shown : QApplication::topLevelWidgets())
            EXPECT_TRUE(!shown->isVisible() || shown == &Window) << shown->objectName().toStdString() << " stayed on screen";
    }

    QStringList Walk() { return Driver.TakeWalk(); }
    void Trigger(const char* action) { Window.Action(QLatin1String(action))->trigger(); }
    const app::TDataGrid& Grid() const { return *Window.DataGrid; }

    // The print queue is there before the window lists the printers.
    const QString Queue = oracles::cupsPdfQueue();
    app::WidgetDialogProvider RealDialogs{nullptr};
    app::WidgetDataDialogs RealDataDialogs{nullptr};
    app::TForm_Main Window{{RealDialogs, Files, RealDataDialogs, *Settings}};
    ModalDriver Driver{kSettleMs};
};

const QString kReplace = QStringLiteral("QMessageBox: All existing data will be replaced < Form_Main");
const QString kKeepHeaders = QStringLiteral("QMessageBox: Do you want to keep current columns header? < Form_Main");

TEST_F(RealDialogWalk, ImportLinkRefreshAndOpenAskInFrontOfEverything)
{
    const QString csv = datatest::WriteFile(Dir, QStringLiteral("parcels.csv"), "Parcel;Weight\r\nTV-1;2\r\nTV-2;3\r\nTV-3;4\r\n");

    Files.OpenAnswers = {csv};
    Driver.Steps = {Answer(QMessageBox::Yes), Answer(QMessageBox::No)};
    Trigger("Act_DataImport");
    EXPECT_EQ(Walk(), QStringList({kReplace, kKeepHeaders}));
    EXPECT_EQ(Grid().RowCount(), 4);
    EXPECT_EQ(Window.DataSources->DataSetting().DataFrom, TGridDataFrom::dfInner);

    Files.OpenAnswers = {csv};
    Driver.Steps = {Answer(QMessageBox::Yes), Answer(QMessageBox::No)};
    Trigger("Act_DataLink");
    EXPECT_EQ(Walk(), QStringList({kReplace, kKeepHeaders}));
    EXPECT_EQ(Window.DataSources->DataSetting().DataFrom, TGridDataFrom::dfLink);

    datatest::WriteFile(Dir, QStringLiteral("parcels.csv"), "Parcel;Weight\r\nTV-1;2\r\nTV-2;3\r\n");
    Driver.Steps = {Answer(QMessageBox::No)};
    Trigger("Act_DataRefresh");
    EXPECT_EQ(Walk(), QStringList({kKeepHeaders}));
    EXPECT_EQ(Grid().RowCount(), 3);

    // A label linked to the file, saved beside it and opened again: its table is read once more.
    const QString label = TempFile(QStringLiteral("linked.tvx7"));
    ASSERT_TRUE(Window.SaveProjectToFile(label));
    Driver.Steps = {Answer(QMessageBox::No)};
    ASSERT_TRUE(Window.OpenProjectFile(label));
    EXPECT_EQ(Walk(), QStringList({kKeepHeaders}));
    EXPECT_EQ(Grid().RowCount(), 3);
}

TEST_F(RealDialogWalk, StoredQueryIsAskedInFrontOfTheWindow)
{
    const QString connection = QStringLiteral("Driver=QSQLITE;Database=") + datatest::MakeSqlite(Dir);
    ASSERT_TRUE(Window.DataSources->RunDatabaseCommand(connection, QStringLiteral("SELECT name FROM items")));
    const QString label = TempFile(QStringLiteral("query.tvx7"));
    ASSERT_TRUE(Window.SaveProjectToFile(label));

    // The question shows the statement and the database it goes to.
    QString shown;
    Driver.Steps = {[&shown](QWidget& window) {
        shown = dynamic_cast<QMessageBox&>(window).informativeText();
        Answer(QMessageBox::Yes)(window);
    }};
    ASSERT_TRUE(Window.OpenProjectFile(label));
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("QMessageBox: The label takes its data from a database. Run its query now? < Form_Main")}));
    EXPECT_EQ(shown, QStringLiteral("Connection: %1\n\nSELECT name FROM items").arg(connection));
    EXPECT_EQ(Grid().Table().Row(3).value(1), QStringLiteral("washer"));
}

TEST_F(RealDialogWalk, PrintToFileAndExportAskInFrontOfTheirWindows)
{
    Window.DocEditor_Design->Document()->AddGraph(new document::TRectangle());

    const QString printFile = TempFile(QStringLiteral("parcels.prn"));
    Driver.Steps = {[&](QWidget& form) {
                        auto& output = dynamic_cast<app::TForm_Output&>(form);
                        output.CBox_Printers->setCurrentIndex(output.CBox_Printers->findText(Queue));
                        output.Edt_Filename->setText(printFile);
                        output.CKBox_PrintToFile->setChecked(true);
                        RealClick(output.Btn_Print);
                    },
                    Answer(QMessageBox::No)};
    Trigger("Act_Print");
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("Form_Output < Form_Main"),
                                   QStringLiteral("QMessageBox: The files have been exported < Form_Main")}));
    EXPECT_TRUE(QFile::exists(printFile));

    const QString folder = TempFile(QStringLiteral("export"));
    ASSERT_TRUE(QDir().mkpath(folder));
    Driver.Steps = {[&](QWidget& form) {
                        auto& dialog = dynamic_cast<app::TForm_ExportToFile&>(form);
                        dialog.CBox_Format->setCurrentIndex(0);
                        dialog.RBtn_AllPage1File->setChecked(true);
                        dialog.Edt_Path->setText(folder);
                        RealClick(dialog.Btn_Do);
                        RealClick(dialog.Btn_Cancel);
                    },
                    Answer(QMessageBox::No)};
    Trigger("Act_ExportPic");
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("Form_ExportToFile < Form_Main"),
                                   QStringLiteral("QMessageBox: The files have been exported < Form_ExportToFile")}));
    EXPECT_EQ(QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files).size(), 1);
}

// A print file whose printer's driver never finishes: the run's progress window comes up in front
// of the window while the driver works, and a real click on its Stop reaches it; with no Stop, the
// time limit of the settings ends the driver while the window goes on handling its events. Both
// end with a message in front of the window, and no file.
TEST_F(RealDialogWalk, AHangingPrintDriverTakesTheStopAndEndsAtItsTimeLimit)
{
    // The window lists the printers again, with the queue added here, and without it after.
    const auto relist = qScopeGuard([] { platform::printing::Printer().Refresh(); });
    const oracles::HangingCupsQueue hanging;
    ASSERT_FALSE(hanging.Name().isEmpty());
    platform::printing::Printer().Refresh();
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("PrintFileTimeLimit"), 3);
    Window.LoadAppConfig();
    ASSERT_EQ(Window.State().PrintFileTimeLimit, 3);
    Window.DocEditor_Design->Document()->AddGraph(new document::TRectangle());
    const QString printFile = TempFile(QStringLiteral("hanging.prn"));
    const ModalDriver::Step printToFile = [&](QWidget& form) {
        auto& output = dynamic_cast<app::TForm_Output&>(form);
        output.CBox_Printers->setCurrentIndex(output.CBox_Printers->findText(hanging.Name()));
        output.Edt_Filename->setText(printFile);
        output.CKBox_PrintToFile->setChecked(true);
        RealClick(output.Btn_Print);
    };
    // Once the driver's filter sleeps, a real click on the progress window's button, when Stop is wanted.
    bool pressStop = true;
    outputtest::ProgressWatch watch([&](QProgressDialog& progress) {
        if (!pressStop || hanging.SleepingFilters().isEmpty())
            return;
        pressStop = false;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&progress));
        RealClick(progress.findChild<QPushButton*>());
    });

    Driver.Steps = {printToFile, Answer(QMessageBox::Ok)};
    Trigger("Act_Print");
    QStringList walk = Walk();
    ASSERT_EQ(walk.size(), 2);
    EXPECT_EQ(walk[0], QStringLiteral("Form_Output < Form_Main"));
    EXPECT_EQ(walk[1], QStringLiteral("QMessageBox: The print was stopped; the print file %1 was not written. < Form_Main").arg(printFile));
    EXPECT_TRUE(watch.ProgressShown);
    EXPECT_FALSE(pressStop) << "the progress window's Stop was not clicked";
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(printFile));

    watch.ProgressShown = false;
    watch.Ticks = 0;
    QElapsedTimer clock;
    clock.start();
    Driver.Steps = {printToFile, Answer(QMessageBox::Ok)};
    Trigger("Act_Print");
    EXPECT_LT(clock.elapsed(), 30000);
    walk = Walk();
    ASSERT_EQ(walk.size(), 2);
    EXPECT_TRUE(walk[1].startsWith(QStringLiteral("QMessageBox: The print file %1 could not be written.").arg(printFile)))
        << walk[1].toStdString();
    EXPECT_TRUE(walk[1].contains(QStringLiteral("after 3 seconds and was ended"))) << walk[1].toStdString();
    EXPECT_TRUE(watch.ProgressShown);
    EXPECT_GT(watch.Ticks, 15);
    EXPECT_TRUE(QTest::qWaitFor([&] { return hanging.SleepingFilters().isEmpty(); }, 5000));
    EXPECT_FALSE(QFile::exists(printFile));
}

// Waiting for a database: a server that accepts and never answers, and a query that never ends on
// a real server. The wait's progress window comes up in front of the window while the window goes
// on handling its events, and a real click on its Stop reaches it; with no Stop, the connect time
// limit of the settings ends the silent server. Each ends with its message in front of the window,
// and a query after them runs.
TEST_F(RealDialogWalk, ASilentServerAndAnEndlessQueryTakeTheStopAndTheTimeLimit)
{
    const auto restore = qScopeGuard([] { app::DatabaseQuery::SetConnectTimeLimit(app::DatabaseQuery::kDefaultConnectTimeLimit); });
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("DatabaseConnectTimeLimit"), 2);
    Window.LoadAppConfig();
    ASSERT_EQ(app::DatabaseQuery::ConnectTimeLimit(), 2);
    datatest::PostgresServer server;
    ASSERT_TRUE(server.Started());
    const QString password = QString::fromLatin1(datatest::PostgresServer::kPassword);
    const QString endless = QStringLiteral("SELECT pg_sleep(3600)");
    const auto endlessRuns = [&] {
        return datatest::RunOnPostgres(server, {QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE state = 'active' AND query = %1")
                                                    .arg(app::DatabaseQuery::QuoteText(endless))}) == QStringLiteral("1");
    };
    const datatest::SilentServer silent;
    const QString silentConnection = QStringLiteral("Driver=QPSQL;Host=127.0.0.1;Port=%1;Database=labels;User=torvane").arg(silent.Port());

    // A real click on the progress window's button, once it shows and (for the query) the server
    // runs the query, when Stop is wanted.
    bool pressStop = true;
    bool waitForQuery = false;
    outputtest::ProgressWatch watch([&](QProgressDialog& progress) {
        if (!pressStop || (waitForQuery && !endlessRuns()))
            return;
        pressStop = false;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&progress));
        RealClick(progress.findChild<QPushButton*>());
    });

    Driver.Steps = {Answer(QMessageBox::Ok)};
    EXPECT_FALSE(Window.DataSources->RunDatabaseCommand(silentConnection, QStringLiteral("SELECT 1")));
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("QMessageBox: The connection to the database was stopped by the user. < Form_Main")}));
    EXPECT_TRUE(watch.ProgressShown);
    EXPECT_FALSE(pressStop) << "the progress window's Stop was not clicked";

    watch.ProgressShown = false;
    watch.Ticks = 0;
    Driver.Steps = {Answer(QMessageBox::Ok)};
    EXPECT_FALSE(Window.DataSources->RunDatabaseCommand(silentConnection, QStringLiteral("SELECT 1")));
    QStringList walk = Walk();
    ASSERT_EQ(walk.size(), 1);
    EXPECT_TRUE(walk[0].startsWith(QStringLiteral("QMessageBox: The database server did not answer within 2 seconds: "))) << walk[0].toStdString();
    EXPECT_TRUE(watch.ProgressShown);
    EXPECT_GT(watch.Ticks, 10);

    pressStop = true;
    waitForQuery = true;
    watch.ProgressShown = false;
    Driver.Steps = {Answer(QMessageBox::Ok)};
    EXPECT_FALSE(Window.DataSources->RunDatabaseCommand(server.Connection(), endless, password));
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("QMessageBox: The query was stopped by the user. < Form_Main")}));
    EXPECT_TRUE(watch.ProgressShown);
    EXPECT_FALSE(pressStop) << "the progress window's Stop was not clicked";

    EXPECT_TRUE(Window.DataSources->RunDatabaseCommand(server.Connection(), QStringLiteral("SELECT 41 + 1 AS answer"), password));
    EXPECT_EQ(Grid().Table().Row(1).value(1), QStringLiteral("42"));
    EXPECT_TRUE(Walk().isEmpty());
}

// Escape on the keyboard cancels the label setup wizard as its Cancel button does, so the wizard
// hears of it.
TEST_F(RealDialogWalk, EscapeCancelsTheWizardAsItsCancelButtonDoes)
{
    ASSERT_FALSE(Window.State().DocumentModified());
    int cancelled = 0;
    Window.Form_LabSetupWizard->QWizard_LabelSetup->OnCancelButtonClick = [&](app::TQWizard*) { ++cancelled; };
    Driver.Steps = {[](QWidget&) { RealKeys({QStringLiteral("Escape")}); }};
    Trigger("Act_FileNew");
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("Form_LabSetupWizard < Form_Main")}));
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(Window.Form_LabSetupWizard->isVisible());
}

// A number the property panel refuses is said in a box titled by the panel's error title, not by
// the program's name.
TEST_F(RealDialogWalk, APanelRefusalIsTitledError)
{
    auto* box = new document::TRectangle();
    Window.DocEditor_Design->Document()->AddGraph(box);
    box->SetDesignState(box->DesignState() | document::dsSelected | document::dsFocused);
    Window.UpdateGraphProperties();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    auto& tree = *Window.Tab_Properties->findChild<app::TVirtualPropertyTree*>();
    tree.FocusField(tree.Fields().FieldIndexOfTag(document::proAngle));
    QString title;
    Driver.Steps = {[&](QWidget& window) {
        title = window.windowTitle();
        RealClick(dynamic_cast<QMessageBox&>(window).button(QMessageBox::Ok));
    }};
    RealKeys({QStringLiteral("ctrl+a"), QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
              QStringLiteral("Return")});
    EXPECT_EQ(Walk(), QStringList({QStringLiteral("QMessageBox: \"abc\" is not a valid number! < Form_Main")}));
    EXPECT_EQ(title.toStdString(), "Error...");
    EXPECT_EQ(box->Angle(), 0);
}

}  // namespace

}  // namespace maintest
