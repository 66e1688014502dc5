#include "MainWindowFixture.h"

#include "App/output/dialogs/ExportDialog.h"
#include "App/view/DocumentEditor.h"
#include "App/view/ImageListview.h"
#include "document/BoxShapes.h"
#include "document/Document.h"

#include <QAction>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace maintest {

QToolButton* ShownButton(QAction* action)
{
    for (QObject* object : action->associatedObjects())
        if (auto* button = qobject_cast<QToolButton*>(object); button && button->isVisible())
            return button;
    return nullptr;
}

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

void MainWindowTest::PutPictureInLibrary(app::TForm_Main& window) const
{
    const QString picture = TempFile(QStringLiteral("dot.png"));
    QImage dot(24, 24, QImage::Format_RGB32);
    dot.fill(Qt::darkGreen);
    ASSERT_TRUE(dot.save(picture));
    window.ImgListview->SetLibFileName(TempFile(QStringLiteral("library.lib")));
    ASSERT_TRUE(window.ImgListview->AddImgItem(picture));
}

MainWindowCommandsTest::MainWindowCommandsTest()
    : Window(std::make_unique<app::TForm_Main>(Services()))
{
}

void MainWindowCommandsTest::TakeAsSaved()
{
    EXPECT_TRUE(Window->SaveProjectToFile(TempFile(QStringLiteral("taken-as-saved.tvx7"))));
}

void MainWindowCommandsTest::ExportEveryLabelAsPdf(const QString& folder)
{
    Dialogs.FormScript = [&folder](QDialog& form) {
        auto& dialog = dynamic_cast<app::TForm_ExportToFile&>(form);
        dialog.CBox_Format->setCurrentIndex(0);
        dialog.RBtn_1Label1File->setChecked(true);
        dialog.RBtn_AllRows->setChecked(true);
        dialog.Edt_Path->setText(folder);
        dialog.Btn_Do->click();
    };
    Dialogs.MessageAnswers = {app::MessageButton::No};
    Window->Action(QStringLiteral("Act_ExportPic"))->trigger();
    Dialogs.FormScript = nullptr;
}

}  // namespace maintest
