// The ribbon's key tips on a real X display (scripts/on-virtual-display), keys sent through the X
// server by xdotool: after a change of language and after the window is resized, each letter is
// drawn on its button, and typing it runs that button's command.
#include "KeyTipPlaces.h"
#include "MainWindowFixture.h"
#include "RealInput.h"

#include "App/main/Ribbon.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

namespace maintest {

namespace {

class RealKeyTipsWalk : public MainWindowCommandsTest {
protected:
    RealKeyTipsWalk()
    {
        ShowActive(*Window, {1560, 860});
        for (QAction* action : Window->findChildren<QAction*>())
            QObject::connect(action, &QAction::triggered, action, [this, action] { Ran << action->objectName(); });
    }

    app::TRibbon& Ribbon() const { return *Window->MainRibbon; }
    // A key tip's letter as xdotool names the key.
    static QString Key(const QString& letter) { return letter.toLower(); }

    // F10, the data page by its tab's letter, then the letter of the command; what ran.
    void RunFromTheDataPage(const char* action)
    {
        Ran.clear();
        Ribbon().HideKeyTips();
        RealKeys({QStringLiteral("F10")});
        ASSERT_TRUE(Ribbon().KeyTipsShown());
        EXPECT_EQ(MisplacedKeyTips(Ribbon()).join(u'\n').toStdString(), "");
        RealKeys({Key(Ribbon().KeyTipOf(Ribbon().Tabs()->tabBar(), 2))});
        ASSERT_EQ(Ribbon().TabIndex(), 2);
        EXPECT_EQ(MisplacedKeyTips(Ribbon()).join(u'\n').toStdString(), "");
        const QString letter = KeyTipOfAction(Ribbon(), QString::fromLatin1(action));
        ASSERT_FALSE(letter.isEmpty()) << action << " shows no letter";
        RealKeys({Key(letter)});
        EXPECT_EQ(Ran, QStringList{QString::fromLatin1(action)}) << "letter " << letter.toStdString();
        EXPECT_FALSE(Ribbon().KeyTipsShown());
    }

    QStringList Ran;
};

TEST_F(RealKeyTipsWalk, ALetterRunsTheButtonItIsDrawnOnAfterALanguageChangeAndAResize)
{
    // Importing asks for a file (answered with none): the command is the one whose button the
    // letter stands on.
    for (const app::TLanguageType language : {app::Languages::Janpanese, app::Languages::German}) {
        SCOPED_TRACE(int(language));
        Window->ApplyLanguage(language);
        QTest::qWait(100);
        RunFromTheDataPage("Act_DataImport");
        // Narrower: groups collapse, and the letters follow the buttons that are left.
        Window->resize(760, 860);
        QTest::qWait(200);
        RunFromTheDataPage("Act_DataAddRow");
        Window->resize(1560, 860);
        QTest::qWait(200);
    }
    Window->ApplyLanguage(app::Languages::English);
}

TEST_F(RealKeyTipsWalk, F10ShowsTheTipsAgainAfterEscapeHidThem)
{
    for (int round = 0; round < 2; ++round) {
        RealKeys({QStringLiteral("F10")});
        ASSERT_TRUE(Ribbon().KeyTipsShown()) << "round " << round;
        RealKeys({Key(Ribbon().KeyTipOf(Ribbon().Tabs()->tabBar(), 1))});
        RealKeys({QStringLiteral("Escape")});
        EXPECT_TRUE(Ribbon().KeyTipsShown());
        RealKeys({QStringLiteral("Escape")});
        EXPECT_FALSE(Ribbon().KeyTipsShown());
    }
}

}  // namespace

}  // namespace maintest
