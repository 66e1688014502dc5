#include "MainWindowFixture.h"

#include "App/view/DocumentEditor.h"
#include "document/BoxShapes.h"
#include "document/Document.h"

namespace maintest {

MainWindowTest::MainWindowTest()
    : Settings(std::make_unique<platform::SettingsStore>(Dir.filePath(QStringLiteral("settings.ini"))))
{
}

QString MainWindowTest::MakeLabelFile(const QString& name)
{
    app::TForm_Main maker(Services());
    maker.DocEditor_Design->Document()->AddGraph(new document::TRectangle());
    const QString fileName = TempFile(name);
    EXPECT_TRUE(maker.SaveProjectToFile(fileName));
    return fileName;
}

MainWindowCommandsTest::MainWindowCommandsTest()
    : Window(std::make_unique<app::TForm_Main>(Services()))
{
}

}  // namespace maintest
