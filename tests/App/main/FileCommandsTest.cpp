#include "MainWindowFixture.h"

#include "App/data/DataGrid.h"
#include "App/main/Ribbon.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/view/DocumentEditor.h"
#include "document/BarcodeGraph.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/UnfittingLayouts.h"
#include "platform/printing/SystemPrinter.h"
#include "data/ManyObjectLabel.h"
#include "import/OldLabelFixtures.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace maintest {

namespace {

using app::MessageButton;

class FileCommandsTest : public MainWindowCommandsTest {
protected:
    void Trigger(const char* action) { Window->Action(QString::fromLatin1(action))->trigger(); }
    int GraphCount() const { return Window->DocEditor_Design->Document()->GraphRoot()->GraphCount(); }
    void AddBox() { Window->DocEditor_Design->Document()->AddGraph(new document::TRectangle()); }
    // A saved document with one box, then changed.
    QString SavedAndChanged()
    {
        AddBox();
        const QString fileName = TempFile(QStringLiteral("saved.tvx7"));
        Files.SaveAnswers = {fileName};
        Trigger("Act_FileSave");
        Window->State().MarkModified();
        return fileName;
    }
    const app::TAppState& State() const { return Window->State(); }
    void Act_CloseWithoutQuestion()
    {
        TakeAsSaved();
        Trigger("Act_Close");
    }
};

TEST_F(FileCommandsTest, SaveAsksForANameOnceAndThenWritesTheCurrentFile)
{
    AddBox();
    Window->State().MarkModified();
    Trigger("Act_FileSave");  // cancelled
    EXPECT_TRUE(State().DocumentModified());
    EXPECT_TRUE(State().CurrentFileName.isEmpty());

    const QString fileName = TempFile(QStringLiteral("first.tvx7"));
    Files.SaveAnswers = {fileName};
    Trigger("Act_FileSave");
    EXPECT_EQ(State().CurrentFileName, fileName);
    EXPECT_FALSE(State().DocumentModified());
    EXPECT_EQ(Window->MainRibbon->DocumentName(), fileName);

    Window->State().MarkModified();
    Trigger("Act_FileSave");
    EXPECT_EQ(Files.SaveAsked, 2);
    EXPECT_FALSE(State().DocumentModified());
    EXPECT_GT(QFileInfo(fileName).size(), 0);
}

// The title marks a label with unsaved changes: a click in the design view changes nothing and
// marks nothing, a rectangle drawn there marks it, saving clears the mark.
TEST_F(FileCommandsTest, TheTitleMarksUnsavedChanges)
{
    TakeAsSaved();
    EXPECT_EQ(Window->windowTitle(), "Untitled[*] - Dravik Torvane 7");
    EXPECT_FALSE(Window->isWindowModified());
    Window->show();
    QWidget* view = Window->DocEditor_Design->viewport();
    const QPoint from = Window->DocEditor_Design->DocumentToScreen(5, 5);
    QTest::mouseClick(view, Qt::LeftButton, {}, from);
    QApplication::processEvents();
    EXPECT_FALSE(Window->isWindowModified());
    Trigger("Act_AddRect");
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QMouseEvent drag(QEvent::MouseMove, from + QPoint(60, 40), view->mapToGlobal(from + QPoint(60, 40)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(view, &drag);
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(60, 40));
    ASSERT_EQ(GraphCount(), 1);
    QApplication::processEvents();
    EXPECT_TRUE(Window->isWindowModified());

    const QString fileName = TempFile(QStringLiteral("marked.tvx7"));
    Files.SaveAnswers = {fileName};
    Trigger("Act_FileSave");
    EXPECT_EQ(Window->windowTitle(), fileName + QStringLiteral("[*] - Dravik Torvane 7"));
    EXPECT_FALSE(Window->isWindowModified());
}

TEST_F(FileCommandsTest, SaveOfADeletedFileAsksForAName)
{
    const QString fileName = SavedAndChanged();
    QFile::remove(fileName);
    Trigger("Act_FileSave");
    EXPECT_EQ(Files.SaveAsked, 2);
}

TEST_F(FileCommandsTest, FailedSaveKeepsTheStateAndSaysWhy)
{
    const QString fileName = SavedAndChanged();
    Files.SaveAnswers = {TempFile(QStringLiteral("no such folder/other.tvx7"))};
    Trigger("Act_FileSaveAs");
    EXPECT_EQ(State().CurrentFileName, fileName);
    EXPECT_TRUE(State().DocumentModified());
    ASSERT_EQ(Dialogs.Messages.size(), 1);
    EXPECT_TRUE(Dialogs.Messages.first().contains(QStringLiteral("other.tvx7")));
}

// The save-changes question of every command that leaves the document: what each answer does.
struct QuestionCase {
    const char* name;
    MessageButton answer;
    bool saveChosen;   // the save dialog gives a name (or the current file exists)
    bool saveFails;
    bool commandGoesOn;
};

class SaveChangesQuestionTest : public FileCommandsTest, public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(SaveChangesQuestionTest, CloseGoesOnOnlyWhenNothingIsLost)
{
    const QuestionCase& c = GetParam();
    AddBox();
    Window->State().MarkModified();
    Dialogs.MessageAnswers = {c.answer};
    if (c.saveChosen)
        Files.SaveAnswers = {TempFile(c.saveFails ? QStringLiteral("missing/kept.tvx7") : QStringLiteral("kept.tvx7"))};

    Trigger("Act_Close");
    EXPECT_EQ(Dialogs.Messages.value(0), QStringLiteral("The label has been modified, Save the changes to file?"));
    if (c.commandGoesOn) {
        EXPECT_EQ(GraphCount(), 0);
        EXPECT_TRUE(State().CurrentFileName.isEmpty());
        EXPECT_TRUE(State().DocumentModified());
        EXPECT_EQ(Window->MainRibbon->DocumentName(), QStringLiteral("Untitled"));
    } else {
        EXPECT_EQ(GraphCount(), 1);
        EXPECT_TRUE(State().DocumentModified());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveChangesQuestionTest,
    ::testing::Values(QuestionCase{"Cancel", MessageButton::Cancel, false, false, false},
                      QuestionCase{"No", MessageButton::No, false, false, true},
                      QuestionCase{"YesSaved", MessageButton::Yes, true, false, true},
                      QuestionCase{"YesSaveCancelled", MessageButton::Yes, false, false, false},
                      QuestionCase{"YesSaveFailed", MessageButton::Yes, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileCommandsTest, UnchangedDocumentIsLeftWithoutAQuestion)
{
    AddBox();
    Trigger("Act_Close");
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    EXPECT_EQ(GraphCount(), 0);
}

TEST_F(FileCommandsTest, OpenReadsTheFileAndACancelledSaveKeepsTheChangedDocument)
{
    const QString other = MakeLabelFile(QStringLiteral("other.tvx7"));
    SavedAndChanged();
    AddBox();
    Files.OpenAnswers = {other};
    Dialogs.MessageAnswers = {MessageButton::Yes};
    QFile::remove(State().CurrentFileName);  // so that Save asks for a name, and is cancelled
    Trigger("Act_FileOpen");
    EXPECT_EQ(GraphCount(), 2);
    EXPECT_TRUE(Files.OpenAnswers.size() == 1);

    Dialogs.MessageAnswers = {MessageButton::No};
    Trigger("Act_FileOpen");
    EXPECT_EQ(GraphCount(), 1);
    EXPECT_EQ(State().CurrentFileName, other);
    EXPECT_FALSE(State().DocumentModified());
    EXPECT_EQ(Window->MainRibbon->DocumentName(), other);
}

TEST_F(FileCommandsTest, ForeignFileLeavesEverythingAsItWas)
{
    const QString fileName = SavedAndChanged();
    QFile foreign(TempFile(QStringLiteral("photo.tvx7")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("\x89PNG\r\n");
    foreign.close();
    Files.OpenAnswers = {foreign.fileName()};
    Dialogs.MessageAnswers = {MessageButton::No};
    Trigger("Act_FileOpen");
    EXPECT_EQ(Dialogs.Messages.last(), QStringLiteral("Unsupported format file!"));
    EXPECT_EQ(State().CurrentFileName, fileName);
    EXPECT_EQ(GraphCount(), 1);
}

TEST_F(FileCommandsTest, EarlierVersionLabelsAreImportedFromEveryWayIn)
{
    const QString good = TempFile(QStringLiteral("shelf.TVX"));
    const QString damaged = TempFile(QStringLiteral("damaged.tvr"));
    for (const auto& [name, bytes] : {std::pair{good, importtest::EmbeddedSample()},
                                      std::pair{damaged, importtest::EmbeddedSample().left(600)}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    using Open = std::function<void(const QString&)>;
    const std::pair<const char*, Open> ways[] = {
        {"open", [this](const QString& name) { Files.OpenAnswers = {name}; Trigger("Act_FileOpen"); }},
        {"argument", [this](const QString& name) { Window->OpenCommandLineFile(name); }},
        {"recent", [this](const QString& name) { Window->MainRibbonRecentItemClick(name, 0); }},
    };
    for (const auto& [way, open] : ways) {
        SCOPED_TRACE(way);
        const QString saved = SavedAndChanged();
        TakeAsSaved();
        open(damaged);
        EXPECT_TRUE(Dialogs.Messages.last().startsWith(QStringLiteral("Unsupported format file!")));
        EXPECT_EQ(State().CurrentFileName, saved);
        EXPECT_EQ(GraphCount(), 1);

        open(good);
        EXPECT_EQ(GraphCount(), 5);
        EXPECT_EQ(Window->DataGrid->Cell(1, 1), QString::fromUtf8("M\xC3\xBCller"));
        EXPECT_TRUE(State().CurrentFileName.isEmpty());
        EXPECT_TRUE(State().DocumentModified());
        EXPECT_EQ(Window->MainRibbon->DocumentName(), QStringLiteral("Untitled"));
        EXPECT_FALSE(Window->DocEditor_Design->CanUndo());
        TakeAsSaved();
        Act_CloseWithoutQuestion();
    }
}

// A label of one object more than a label holds is refused on every way in as too large, not as a
// file of a wrong type; the import counts the objects and names how many.
TEST_F(FileCommandsTest, ALabelOfTooManyObjectsIsSaidToBeTooLargeOnEveryWayIn)
{
    const QString label = TempFile(QStringLiteral("crowded.tvx7"));
    const QString old = TempFile(QStringLiteral("crowded.tvx"));
    for (const auto& [name, bytes] :
         {std::pair{label, datatest::LabelFileOfLines(document::MaxLabelObjects + 1)},
          std::pair{old, importtest::OldLabelBytes(importtest::Lines({"LABELSIZE 144,72"})
                                                   + importtest::Lines({"OBJECT Line", "X1=0", "Y1=0", "X2=10", "Y2=10", "End"})
                                                         .repeated(document::MaxLabelObjects + 1))}}) {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const std::pair<QString, QString> files[] = {
        {label, QStringLiteral("The label is too large to be opened: it holds more than 50000 objects, the most a label can hold.")},
        {old, QStringLiteral("The label is too large to be opened: it holds 50001 objects, and a label can hold at most 50000.")},
    };
    using Open = std::function<void(const QString&)>;
    const std::pair<const char*, Open> ways[] = {
        {"open", [this](const QString& name) { Files.OpenAnswers = {name}; Trigger("Act_FileOpen"); }},
        {"argument", [this](const QString& name) { Window->OpenCommandLineFile(name); }},
        {"recent", [this](const QString& name) { Window->MainRibbonRecentItemClick(name, 0); }},
    };
    const QString saved = SavedAndChanged();
    TakeAsSaved();
    for (const auto& [way, open] : ways)
        for (const auto& [name, message] : files) {
            SCOPED_TRACE(std::string(way) + " " + name.toStdString());
            Dialogs.Messages.clear();
            open(name);
            ASSERT_EQ(Dialogs.Messages.size(), 1);
            EXPECT_FALSE(Dialogs.Messages.last().contains(QStringLiteral("Unsupported format file!"))) << Dialogs.Messages.last().toStdString();
            EXPECT_TRUE(Dialogs.Messages.last().endsWith(message)) << Dialogs.Messages.last().toStdString();
            EXPECT_EQ(State().CurrentFileName, saved);
            EXPECT_EQ(GraphCount(), 1);
        }
}

// The earlier version gave bar widths in dots of the label's printer: the import takes them from
// that printer's resolution, and the label prints there.
TEST_F(FileCommandsTest, AnImportedLabelTakesItsPrinter)
{
    auto printers = std::make_shared<oracles::FakePrinterCatalogue>();
    printers->Names = {QStringLiteral("Office"), QStringLiteral("Label Printer")};
    printers->Default = QStringLiteral("Office");
    printers->Metrics.DotsPerInch = 203;
    platform::printing::SetPrinterCatalogue(printers);
    platform::printing::Printer().SelectPrinter(QStringLiteral("Office"));
    const QString fileName = TempFile(QStringLiteral("thermal.tvx"));
    {
        QFile file(fileName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(importtest::OldLabelBytes(importtest::Lines({"OUTPUTPRINTERNAME Label Printer", "OBJECT Barcode",
                                                                 "X1=0", "Y1=0", "X2=144", "Y2=40", "Modul=2", "End"}),
                                             QByteArray("1,1\r\n")));
    }
    Window->OpenCommandLineFile(fileName);
    const QString selected = platform::printing::Printer().PrinterName();
    platform::printing::SetPrinterCatalogue(nullptr);
    ASSERT_EQ(GraphCount(), 1);
    const auto* code = qobject_cast<document::TBarcodeGraph*>(Window->DocEditor_Design->Document()->GraphRoot()->Graph(0));
    ASSERT_TRUE(code);
    EXPECT_NEAR(code->BarCode()->BarWidth(), 2.0 / 203, 1e-9);
    EXPECT_EQ(selected, QStringLiteral("Label Printer"));
}

TEST_F(FileCommandsTest, RecentFiles)
{
    const QString current = SavedAndChanged();
    Window->MainRibbonRecentItemClick(current, 0);
    EXPECT_TRUE(Dialogs.Messages.isEmpty());

    Dialogs.MessageAnswers = {MessageButton::No};
    Window->MainRibbonRecentItemClick(TempFile(QStringLiteral("gone.tvx7")), 1);
    EXPECT_EQ(Dialogs.Messages.last(), QStringLiteral("The file does not exist!"));
    EXPECT_EQ(State().CurrentFileName, current);

    const QString other = MakeLabelFile(QStringLiteral("recent.tvx7"));
    TakeAsSaved();
    Window->MainRibbonRecentItemClick(other, 1);
    EXPECT_EQ(State().CurrentFileName, other);
}

// A label named relative to the working folder (on the command line, or saved under such a name)
// is known by its whole path: the recent files offer it from any folder.
TEST_F(FileCommandsTest, ARelativeNameBecomesTheWholePath)
{
    const QString label = MakeLabelFile(QStringLiteral("relative.tvx7"));
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(Dir.path()));
    Window->OpenCommandLineFile(QStringLiteral("./sub/../relative.tvx7"));
    const QString opened = State().CurrentFileName;
    Files.SaveAnswers = {QStringLiteral("copy.tvx7")};
    Trigger("Act_FileSaveAs");
    const QString saved = State().CurrentFileName;
    ASSERT_TRUE(QDir::setCurrent(before));
    EXPECT_EQ(opened, label);
    EXPECT_EQ(saved, TempFile(QStringLiteral("copy.tvx7")));
    EXPECT_TRUE(QFileInfo::exists(saved));
}

TEST_F(FileCommandsTest, NewWithTheDialogTakesItsLayoutAndACancelledNewStillMakesAnUntitledDocument)
{
    Window->State().NewDocMode = 1;
    SavedAndChanged();
    TakeAsSaved();
    Window->DataGrid->SetCell(1, 1, QStringLiteral("kept?"));
    Dialogs.FormScript = [](QDialog& form) {
        auto& setup = dynamic_cast<app::TForm_LabelSetup&>(form);
        setup.PageOptions()->SetRows(3);
        setup.Btn_OK->click();
    };
    Trigger("Act_FileNew");
    EXPECT_EQ(GraphCount(), 0);
    EXPECT_EQ(Window->DocEditor_Design->Document()->PageOptions()->Rows(), 3);
    EXPECT_TRUE(Window->Form_LabelSetup->windowTitle().contains(QStringLiteral("(Unit: cm)")));
    EXPECT_TRUE(State().CurrentFileName.isEmpty());
    EXPECT_TRUE(State().DocumentModified());
    EXPECT_TRUE(Window->DataGrid->Cell(1, 1).isEmpty());

    AddBox();
    TakeAsSaved();
    Dialogs.FormScript = nullptr;
    Trigger("Act_FileNew");
    EXPECT_EQ(GraphCount(), 1);
    EXPECT_TRUE(State().DocumentModified());
    EXPECT_EQ(Window->MainRibbon->DocumentName(), QStringLiteral("Untitled"));
}

// A label file from elsewhere whose layout does not fit its paper (Letter, three columns of
// 2.625 in with gaps of 0.125 in, left margin 8.3 in): it opens as it is and the Setup dialog
// shows it without a word; New with the dialog or the wizard then fits it to the paper, with no
// message, and the program goes on.
TEST_F(FileCommandsTest, NewOnALabelWhoseLayoutDoesNotFitItsPaperFitsIt)
{
    document::TPageOptions& layout = *Window->DocEditor_Design->Document()->PageOptions();
    oracles::MakeLetterLayoutWithoutRoom(layout);
    ASSERT_FALSE(layout.FitsPaper());
    const QString fileName = TempFile(QStringLiteral("from-elsewhere.tvx7"));
    Files.SaveAnswers = {fileName};
    Trigger("Act_FileSave");
    ASSERT_TRUE(QFileInfo::exists(fileName));

    for (const int mode : {1, 0}) {
        Window->OpenCommandLineFile(fileName);
        const document::TPageOptions& opened = *Window->DocEditor_Design->Document()->PageOptions();
        EXPECT_EQ(opened.MarginLeft(), 8.3) << "the layout opens as it is";
        EXPECT_FALSE(opened.FitsPaper());
        Dialogs.FormScript = [](QDialog& form) { dynamic_cast<app::TForm_LabelSetup&>(form).Btn_Cancel->click(); };
        Trigger("Act_Setup");
        EXPECT_EQ(Dialogs.Messages, QStringList());

        Window->State().NewDocMode = mode;
        Dialogs.FormScript = [](QDialog& form) {
            if (auto* setup = dynamic_cast<app::TForm_LabelSetup*>(&form)) {
                setup->Btn_OK->click();
            } else {
                app::TQWizard& wizard = *dynamic_cast<app::TForm_LabSetupWizard&>(form).QWizard_LabelSetup;
                wizard.Button(app::bkNext).Control()->click();
                wizard.Button(app::bkFinish).Control()->click();
            }
        };
        Trigger("Act_FileNew");
        const document::TPageOptions& made = *Window->DocEditor_Design->Document()->PageOptions();
        EXPECT_TRUE(made.FitsPaper()) << mode;
        EXPECT_GE(made.HorizGap(), 0) << mode;
        EXPECT_GE(made.LabelWidth(), made.SmallestLabel()) << mode;
        EXPECT_EQ(Dialogs.Messages, QStringList()) << mode;
        EXPECT_TRUE(State().CurrentFileName.isEmpty());
        TakeAsSaved();
    }
}

}  // namespace

}  // namespace maintest
