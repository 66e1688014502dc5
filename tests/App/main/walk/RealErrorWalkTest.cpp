// An error escapes the slot of a ribbon button clicked on a real X display (scripts/on-virtual-display,
// xdotool): the program, started as it starts with its real message boxes, shows the internal error,
// the user closes it with a click, and Ctrl+S still saves the label.
#include "MainWindowFixture.h"
#include "ModalDriver.h"
#include "RealInput.h"

#include "App/data/AppSettings.h"
#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/main/ProgramStart.h"
#include "App/ui/ProgramApplication.h"
#include "App/ui/WidgetDialogProvider.h"
#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/RootGraph.h"
#include "platform/text/Error.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

namespace maintest {

using RealErrorWalk = MainWindowTest;

TEST_F(RealErrorWalk, AnErrorFromAClickIsShownAndTheLabelIsSaved)
{
    ASSERT_NE(app::ProgramApplication::Instance(), nullptr) << "the walk runs under the program's application";
    app::WidgetDialogProvider realDialogs(nullptr);
    app::WidgetDataDialogs realDataDialogs(nullptr);
    Settings->WriteBool(app::kOptionsKey, QStringLiteral("ShowSplash"), false);
    app::StartedProgram program = app::StartProgram({realDialogs, Files, realDataDialogs, *Settings}, {}, {});
    app::TForm_Main& window = *program.Main;
    ShowActive(window, {1200, 860});
    window.DocEditor_Design->RunEditStep([&] {
        auto* box = new document::TRectangle();
        window.DocEditor_Design->Document()->GraphRoot()->AddGraph(box);
        box->SetGraphBounds(false, 5, 5, 20, 10, 0);
    });

    QAction* zoomIn = window.Action(QStringLiteral("Act_ZoomIn"));
    const QMetaObject::Connection failing = QObject::connect(
        zoomIn, &QAction::triggered, &window,
        [] { throw platform::Error(platform::ErrorKind::Internal, QStringLiteral("a slot that fails")); });
    ModalDriver driver(300);
    QString shown;
    driver.Steps = {[&shown](QWidget& box) {
        auto& message = dynamic_cast<QMessageBox&>(box);
        shown = message.text();
        RealClick(message.button(QMessageBox::Ok));
    }};
    // A click through the X server; RealClick would not see it arrive, as the failing slot cuts
    // the button's signal short.
    QToolButton* button = ShownButton(zoomIn);
    ASSERT_NE(button, nullptr);
    const QPoint at = button->mapToGlobal(button->rect().center());
    RunXdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"),
                QStringLiteral("1")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return driver.Steps.empty() && !QApplication::activeModalWidget(); }, 15000))
        << "no message came";
    EXPECT_EQ(shown, app::ProgramApplication::InternalErrorText(QStringLiteral("a slot that fails")));
    const float scale = window.DocEditor_Design->Scale();
    EXPECT_GT(scale, 1.0F) << "the button's own command ran";
    ASSERT_TRUE(window.isVisible());
    // The button the error cut short takes the next click.
    QObject::disconnect(failing);
    RealClick(button);
    EXPECT_GT(window.DocEditor_Design->Scale(), scale);

    const QString fileName = TempFile(QStringLiteral("after-error.tvx7"));
    Files.SaveAnswers = {fileName};
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    RealKeys({QStringLiteral("ctrl+s")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(fileName); }, 15000)) << "Ctrl+S saved nothing";
    EXPECT_FALSE(window.State().DocumentModified());
    app::TForm_Main reader(Services());
    ASSERT_TRUE(reader.OpenProjectFile(fileName));
    EXPECT_EQ(reader.DocEditor_Design->Document()->GraphRoot()->GraphCount(), 1);
    EXPECT_EQ(driver.TakeWalk().size(), 1);
}

}  // namespace maintest
