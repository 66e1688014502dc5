// An error that escapes an event (a click's slot, a timer, an event of another thread) does not end
// the program: it is shown as an internal error in the interface language, and the label can still
// be saved. The suite runs under the program's application object (ProgramTestMain).
#include "MainWindowFixture.h"

#include "App/data/AppSettings.h"
#include "App/language/Language.h"
#include "App/main/ProgramStart.h"
#include "App/ui/ProgramApplication.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "platform/text/Error.h"

#include <QAction>
#include <QFile>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <new>
#include <stdexcept>

namespace maintest {

namespace {

class EventErrorTest : public MainWindowTest {
protected:
    EventErrorTest()
    {
        Settings->WriteBool(app::kOptionsKey, QStringLiteral("ShowSplash"), false);
        Program = app::StartProgram(Services(), {}, {});
        Program.Main->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Program.Main.get()));
        Program.Main->DocEditor_Design->RunEditStep([this] {
            auto* box = new document::TRectangle();
            Program.Main->DocEditor_Design->Document()->GraphRoot()->AddGraph(box);
            box->SetGraphBounds(false, 5, 5, 20, 10, 0);
        });
    }

    // Waits until a message has been shown after the first `before`; its text, or nothing after 5
    // seconds.
    QString MessageAfter(qsizetype before)
    {
        if (!QTest::qWaitFor([&] { return Dialogs.Messages.size() > before; }, 5000))
            return {};
        return Dialogs.Messages.back();
    }

    // Ctrl+S saves the label under a new name; the saved file holds its rectangle.
    void ExpectSaved(const QString& name)
    {
        const QString fileName = TempFile(name);
        Files.SaveAnswers = {fileName};
        QTest::keyClick(Program.Main.get(), Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(fileName); }, 5000)) << name.toStdString();
        EXPECT_EQ(Program.Main->State().CurrentFileName, fileName);
        EXPECT_FALSE(Program.Main->State().DocumentModified());
        app::TForm_Main reader(Services());
        ASSERT_TRUE(reader.OpenProjectFile(fileName));
        EXPECT_EQ(reader.DocEditor_Design->Document()->GraphRoot()->GraphCount(), 1);
    }

    app::StartedProgram Program;
};

}  // namespace

TEST_F(EventErrorTest, AnErrorFromAnEventIsShownAndTheProgramGoesOn)
{
    ASSERT_NE(app::ProgramApplication::Instance(), nullptr) << "the suite runs under the program's application";
    QAction* zoomIn = Program.Main->Action(QStringLiteral("Act_ZoomIn"));
    QToolButton* button = ShownButton(zoomIn);
    ASSERT_NE(button, nullptr);
    const struct Case {
        const char* road;
        std::function<void()> raise;
        std::function<void(const std::function<void()>& raise)> deliver;
        QString expected;
    } cases[] = {
        {"a library's error from the slot of a click",
         [] { throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("the state went wrong")); },
         [&](const std::function<void()>& raise) {
             const QMetaObject::Connection connection = QObject::connect(zoomIn, &QAction::triggered, raise);
             QTest::mouseClick(button, Qt::LeftButton);
             QObject::disconnect(connection);
         },
         QStringLiteral("the state went wrong")},
        {"no memory, from a timer", [] { throw std::bad_alloc(); },
         [](const std::function<void()>& raise) { QTimer::singleShot(0, raise); },
         QStringLiteral("There is not enough memory for it.")},
        {"a standard error, from the event loop of another thread", [] { throw std::out_of_range("index 7 past the end"); },
         [](const std::function<void()>& raise) {
             QThread thread;
             QObject worker;
             worker.moveToThread(&thread);
             thread.start();
             QMetaObject::invokeMethod(&worker, raise, Qt::QueuedConnection);
             QTest::qWait(100);
             thread.quit();
             thread.wait();
         },
         QStringLiteral("index 7 past the end")},
        {"anything else", [] { throw 42; }, [](const std::function<void()>& raise) { QTimer::singleShot(0, raise); },
         QStringLiteral("An error of a kind the program does not know.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.road);
        const qsizetype before = Dialogs.Messages.size();
        c.deliver(c.raise);
        const QString message = MessageAfter(before);
        EXPECT_EQ(Dialogs.Messages.size(), before + 1);
        EXPECT_EQ(message, app::ProgramApplication::InternalErrorText(c.expected));
        EXPECT_TRUE(message.startsWith(QStringLiteral("An internal error has occurred"))) << message.toStdString();
        EXPECT_TRUE(Program.Main->isVisible());
    }
    // The click's own command ran before the failing slot, and the window still takes commands.
    EXPECT_GT(Program.Main->DocEditor_Design->Scale(), 1.0F);
    ExpectSaved(QStringLiteral("after-errors.tvx7"));
}

// The message speaks the interface language; errors raised while it is shown do not stack more
// messages on it.
TEST_F(EventErrorTest, OneMessageAtATimeInTheInterfaceLanguage)
{
    Program.Main->ApplyLanguage(app::Languages::German);
    int raisedWhileShown = 0;
    Dialogs.OnMessage = [&](const QString&) {
        if (raisedWhileShown++ > 0)
            return;
        for (int i = 0; i < 3; ++i)
            QTimer::singleShot(0, [] { throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("again")); });
        QTest::qWait(50);
    };
    QTimer::singleShot(0, [] { throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("first")); });
    const QString message = MessageAfter(0);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Ein interner Fehler ist aufgetreten"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("first")));
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Messages.size(), 1) << Dialogs.Messages.join(u'\n').toStdString();
    Dialogs.OnMessage = nullptr;
    Program.Main->ApplyLanguage(app::Languages::English);
    ExpectSaved(QStringLiteral("after-german-error.tvx7"));
}

}  // namespace maintest
