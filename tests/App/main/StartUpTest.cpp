#include "MainWindowFixture.h"

#include "App/data/AppSettings.h"
#include "App/main/AboutForm.h"
#include "App/main/Ribbon.h"
#include "App/main/ProgramStart.h"
#include "App/view/DocumentEditor.h"

#include <QFile>

namespace maintest {

namespace {

class StartUpTest : public MainWindowTest {
protected:
    app::StartedProgram Start(const QStringList& arguments)
    {
        return app::StartProgram(Services(), {}, arguments);
    }
};

TEST_F(StartUpTest, ForeignOrMissingFileIsReportedAndTheProgramStartsUntitled)
{
    QFile foreign(TempFile(QStringLiteral("notes.tvx7")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write("plain text, no compound file");
    foreign.close();
    // The settings are in place before the file is opened: the stored unit is already the
    // editor's when the message comes.
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("Units"), 0);
    Settings->WriteBool(app::kOptionsKey, QStringLiteral("ShowSplash"), false);

    for (const QString& argument : {foreign.fileName(), TempFile(QStringLiteral("missing.tvx7"))}) {
        SCOPED_TRACE(argument.toStdString());
        Dialogs.Messages.clear();
        app::StartedProgram program = Start({argument});
        ASSERT_TRUE(program.Main);
        EXPECT_EQ(Dialogs.Messages, QStringList{QStringLiteral("Unsupported format file!")});
        EXPECT_EQ(program.Main->DocEditor_Design->UnitType(), document::Inch);
        EXPECT_TRUE(program.Main->State().CurrentFileName.isEmpty());
        EXPECT_FALSE(program.Main->State().DocumentModified());
        EXPECT_EQ(program.Main->MainRibbon->DocumentName(), QStringLiteral("Untitled"));
        EXPECT_FALSE(program.About->isVisible());
        // The program goes on: its commands still work.
        program.Main->Action(QStringLiteral("Act_ZoomIn"))->trigger();
        EXPECT_FLOAT_EQ(program.Main->DocEditor_Design->Scale(), 1.2F);
    }
}

TEST_F(StartUpTest, LabelFileArgumentBecomesTheCurrentDocument)
{
    const QString fileName = MakeLabelFile(QStringLiteral("shelf.tvx7"));
    app::StartedProgram program = Start({fileName});
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
    EXPECT_EQ(program.Main->State().CurrentFileName, fileName);
    EXPECT_FALSE(program.Main->State().DocumentModified());
    EXPECT_EQ(program.Main->MainRibbon->DocumentName(), fileName);
    EXPECT_TRUE(program.Main->windowTitle().startsWith(fileName));
    EXPECT_EQ(program.Main->DocEditor_Design->Document()->GraphRoot()->GraphCount(), 1);
}

TEST_F(StartUpTest, SplashFollowsTheStoredChoice)
{
    EXPECT_TRUE(app::TForm_About::ShowSplash(*Settings));
    Settings->WriteBool(app::kOptionsKey, QStringLiteral("ShowSplash"), false);
    EXPECT_FALSE(app::TForm_About::ShowSplash(*Settings));
}

TEST_F(StartUpTest, RecentFilesAndWindowStateComeFromTheSettings)
{
    Settings->WriteString(app::kRecentFilesKey, QStringLiteral("1"), QStringLiteral("/labels/a.tvx7"));
    Settings->WriteString(app::kRecentFilesKey, QStringLiteral("2"), QStringLiteral("/labels/b.tvx7"));
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("WindWidth"), 900);
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("Language"), 10);
    app::StartedProgram program = Start({});
    EXPECT_EQ(program.Main->MainRibbon->RecentItems(),
              (QStringList{QStringLiteral("/labels/a.tvx7"), QStringLiteral("/labels/b.tvx7")}));
    EXPECT_EQ(program.Main->width(), 900);
    EXPECT_EQ(program.Main->Language().Language(), app::Languages::English);
}

TEST_F(StartUpTest, ClosingTheWindowWritesTheSettingsAndTheCurrentFileHeadsTheRecentList)
{
    const QString fileName = MakeLabelFile(QStringLiteral("crate.tvx7"));
    app::StartedProgram program = Start({fileName});
    program.Main->show();
    EXPECT_TRUE(program.Main->close());
    EXPECT_EQ(Settings->ReadString(app::kRecentFilesKey, QStringLiteral("1")), fileName);
    EXPECT_EQ(Settings->ReadInteger(app::kOptionsKey, QStringLiteral("Units")), int(document::Centimeter));
    EXPECT_TRUE(Settings->ReadInteger(app::kOptionsKey, QStringLiteral("WindStat")).has_value());
}

}  // namespace

}  // namespace maintest
