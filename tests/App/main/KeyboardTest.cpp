// The ribbon from the keyboard: key tips on Alt and F10, a page by its tab's letter, a command by
// its own; and Tab going round the window's content, not through the ribbon's buttons.
#include "KeyTipPlaces.h"
#include "MainWindowFixture.h"

#include "App/main/KeyTips.h"
#include "App/main/Ribbon.h"
#include "App/view/DocumentEditor.h"

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace maintest {
namespace {

TEST(KeyTips, LettersComeFromTheCaptionsAndNeverRepeat)
{
    struct Case {
        QStringList captions;
        QStringList taken;
        QStringList expected;
    };
    const Case cases[] = {
        {{"New", "Open", "Save", "Save As"}, {}, {"N", "O", "S", "A"}},
        // A later word's start before the inner letters of the first word.
        {{"Save", "Setup", "Status Bar"}, {}, {"S", "E", "B"}},
        {{"Home", "Design label", "Data Table"}, {"F", "1"}, {"H", "D", "T"}},
        // Captions without a typable letter take the first free ones of the alphabet.
        {{"ホーム", "ラベルのデザイン", "Data"}, {"D"}, {"B", "C", "A"}},
        {{"Αρχική", "Σχεδίαση"}, {"A"}, {"B", "C"}},
        {{"", "x"}, {}, {"A", "X"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(app::AssignKeyTips(c.captions, c.taken), c.expected) << c.captions.join(u',').toStdString();
}

class Keyboard : public MainWindowCommandsTest {
protected:
    Keyboard()
    {
        Window->show();
        Window->activateWindow();
        Window->DocEditor_Design->setFocus();
        QApplication::processEvents();
    }
    // A key as the keyboard gives it: to the widget with the focus, the window when none has it.
    void Press(Qt::Key key)
    {
        QWidget* focused = QApplication::focusWidget();
        QTest::keyClick(focused ? focused : Window.get(), key);
    }
    app::TRibbon& Ribbon() { return *Window->MainRibbon; }
};

TEST_F(Keyboard, AltShowsKeyTipsATabLetterOpensItsPageAndACommandLetterRunsIt)
{
    Press(Qt::Key_Alt);
    ASSERT_TRUE(Ribbon().KeyTipsShown());
    EXPECT_EQ(Ribbon().KeyTipOf(Ribbon().ApplicationButton()), "F");
    QToolBar* quick = Ribbon().QuickAccessToolbar();
    EXPECT_EQ(Ribbon().KeyTipOf(quick->widgetForAction(quick->actions().at(0))), "1");
    const QString design = Ribbon().KeyTipOf(Ribbon().Tabs()->tabBar(), 1);
    ASSERT_EQ(design.size(), 1);

    QTest::keyClick(&Ribbon(), design.at(0).toLatin1());
    EXPECT_EQ(Ribbon().TabIndex(), 1);
    ASSERT_TRUE(Ribbon().KeyTipsShown());
    // The Ellipse tool by its letter.
    QToolButton* ellipse = nullptr;
    for (QToolButton* button : Ribbon().findChildren<QToolButton*>())
        if (button->defaultAction() && button->defaultAction()->objectName() == "Act_AddEllipse")
            ellipse = button;
    ASSERT_NE(ellipse, nullptr);
    const QString letter = Ribbon().KeyTipOf(ellipse);
    ASSERT_EQ(letter.size(), 1);
    QTest::keyClick(&Ribbon(), letter.at(0).toLatin1());
    EXPECT_FALSE(Ribbon().KeyTipsShown());
    EXPECT_TRUE(Window->Action(QStringLiteral("Act_AddEllipse"))->isChecked());
}

TEST_F(Keyboard, EscapeGoesBackALevelAndF10TogglesTheTips)
{
    Press(Qt::Key_F10);
    ASSERT_TRUE(Ribbon().KeyTipsShown());
    QTest::keyClick(&Ribbon(), Ribbon().KeyTipOf(Ribbon().Tabs()->tabBar(), 2).at(0).toLatin1());
    EXPECT_EQ(Ribbon().TabIndex(), 2);
    EXPECT_TRUE(Ribbon().KeyTipOf(Ribbon().ApplicationButton()).isEmpty());
    QTest::keyClick(&Ribbon(), Qt::Key_Escape);
    EXPECT_EQ(Ribbon().KeyTipOf(Ribbon().ApplicationButton()), "F");
    QTest::keyClick(&Ribbon(), Qt::Key_Escape);
    EXPECT_FALSE(Ribbon().KeyTipsShown());
    Press(Qt::Key_F10);
    EXPECT_TRUE(Ribbon().KeyTipsShown());
    Press(Qt::Key_F10);
    EXPECT_FALSE(Ribbon().KeyTipsShown());
}

// After a change of language the captions, and with them the buttons' widths and the groups that
// fit, change on every page; the tips stand on the buttons as the page shows them, also after
// the window is made narrower while they are shown, and their letters run those buttons.
TEST_F(Keyboard, TipsStandOnTheirButtonsAfterALanguageChangeAndAResize)
{
    Window->resize(1280, 800);
    QApplication::processEvents();
    for (const app::TLanguageType language : {app::Languages::Janpanese, app::Languages::German, app::Languages::French,
                                               app::Languages::Greek}) {
        SCOPED_TRACE(int(language));
        Window->ApplyLanguage(language);
        Press(Qt::Key_F10);
        ASSERT_TRUE(Ribbon().KeyTipsShown());
        EXPECT_EQ(MisplacedKeyTips(Ribbon()).join(u'\n').toStdString(), "");
        // The data page by its tab's letter, straight after the change.
        QTest::keyClick(&Ribbon(), Ribbon().KeyTipOf(Ribbon().Tabs()->tabBar(), 2).at(0).toLatin1());
        ASSERT_EQ(Ribbon().TabIndex(), 2);
        EXPECT_EQ(MisplacedKeyTips(Ribbon()).join(u'\n').toStdString(), "");
        Window->resize(700, 800);
        QTest::qWait(20);
        EXPECT_EQ(MisplacedKeyTips(Ribbon()).join(u'\n').toStdString(), "") << "after the window was made narrower";
        // Escape goes back to the tabs, and from there hides the tips; F10 shows them again.
        QTest::keyClick(&Ribbon(), Qt::Key_Escape);
        QTest::keyClick(&Ribbon(), Qt::Key_Escape);
        ASSERT_FALSE(Ribbon().KeyTipsShown());
        Press(Qt::Key_F10);
        EXPECT_TRUE(Ribbon().KeyTipsShown()) << "F10 after Escape";
        Press(Qt::Key_F10);
        Window->resize(1280, 800);
        QApplication::processEvents();
    }
    Window->ApplyLanguage(app::Languages::English);
}

TEST_F(Keyboard, AltWithAnotherKeyShowsNoTips)
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused ? focused : Window.get();
    QTest::keyPress(target, Qt::Key_Alt);
    QTest::keyClick(target, Qt::Key_X, Qt::AltModifier);
    QTest::keyRelease(target, Qt::Key_Alt);
    EXPECT_FALSE(Ribbon().KeyTipsShown());
}

TEST_F(Keyboard, TabGoesRoundTheContentAndNotThroughTheRibbon)
{
    QList<QWidget*> chain;
    QWidget* widget = Window->DocEditor_Design;
    do {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->window() == Window.get())
            chain << widget;
        widget = widget->nextInFocusChain();
    } while (widget != Window->DocEditor_Design && chain.size() < 50);
    ASSERT_GE(chain.size(), 3);
    EXPECT_EQ(chain.at(0), Window->DocEditor_Design);
    // From the label straight to the tool panel: its tabs, then what the shown tab holds.
    EXPECT_EQ(chain.at(1), Window->PNL_Tools->tabBar());
    EXPECT_TRUE(Window->PNL_Tools->isAncestorOf(chain.at(2)));
    for (const QWidget* member : chain)
        EXPECT_FALSE(Window->MainRibbon->isAncestorOf(member)) << member->objectName().toStdString();
}

}  // namespace
}  // namespace maintest
