#include "MainWindowFixture.h"

#include "App/view/DocumentViewer.h"
#include "document/BoxShapes.h"
#include "document/Document.h"
#include "document/StgStorage.h"
#include "document/StgStream.h"
#include "platform/text/Error.h"

namespace maintest {

namespace {

const QString kDocumentStream = QStringLiteral("Document.dat");

}  // namespace

void DocumentOnlyFiles::ReadLabelFile(const QString& fileName)
{
    const auto storage = document::OpenStorageFileReadOnly(fileName);
    const auto stream = storage->OpenStreamReadOnly(kDocumentStream);
    auto loaded = std::make_unique<document::TDocument>();
    document::LoadDocumentText(stream->readAll(), *loaded);
    m_window.DocEditor_Design->SetDocument(std::move(loaded));
}

void DocumentOnlyFiles::WriteLabelFile(const QString& fileName)
{
    if (FailWrites)
        throw platform::Error(platform::ErrorKind::Write, QStringLiteral("The disk is full."));
    const auto storage = document::CreateStorageFile(fileName);
    const QByteArray text = document::SaveDocumentText(*m_window.DocEditor_Design->Document());
    storage->CreateStream(kDocumentStream, true)->write(text);
    storage->Commit();
    Written << fileName;
}

MainWindowTest::MainWindowTest()
    : Settings(std::make_unique<platform::SettingsStore>(Dir.filePath(QStringLiteral("settings.ini"))))
{
}

QString MainWindowTest::MakeLabelFile(const QString& name)
{
    app::TForm_Main maker(Services());
    DocumentOnlyFiles files(maker);
    auto* box = new document::TRectangle();
    maker.DocEditor_Design->Document()->AddGraph(box);
    const QString fileName = TempFile(name);
    files.WriteLabelFile(fileName);
    return fileName;
}

MainWindowCommandsTest::MainWindowCommandsTest()
    : Window(std::make_unique<app::TForm_Main>(Services())),
      LabelFiles(std::make_unique<DocumentOnlyFiles>(*Window))
{
    Window->SetLabelFileAccess(LabelFiles.get());
}

}  // namespace maintest
