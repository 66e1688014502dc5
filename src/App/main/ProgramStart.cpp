#include "App/main/ProgramStart.h"

#include "App/main/AboutForm.h"
#include "App/main/LabelFileAccess.h"
#include "document/Document.h"
#include "gallery/GalleryRegistration.h"

#include <QApplication>

namespace app {

StartedProgram StartProgram(const MainWindowServices& services, const LabelFileAccessFactory& labelFiles,
                            const QStringList& arguments)
{
    // Label files and the clipboard name the classes they hold; they must be known first.
    document::RegisterDocumentClasses();
    gallery::RegisterGalleryClasses();

    StartedProgram program;
    program.Errors = std::make_unique<ErrorDialogs>(services.Dialogs);
    program.About = std::make_unique<TForm_About>();
    const bool splash = TForm_About::ShowSplash(services.Settings);
    if (splash)
        program.About->ShowAsSplash();

    program.Main = std::make_unique<TForm_Main>(services);
    program.Main->SetAboutForm(program.About.get());
    if (labelFiles) {
        program.LabelFiles = labelFiles(*program.Main);
        program.Main->SetLabelFileAccess(program.LabelFiles.get());
    }
    program.Main->LoadAppConfig();

    if (splash)
        program.About->hide();
    QApplication::restoreOverrideCursor();

    if (!arguments.isEmpty())
        program.Main->OpenCommandLineFile(arguments.constFirst());
    return program;
}

}  // namespace app
