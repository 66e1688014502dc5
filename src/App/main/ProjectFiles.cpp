#include "App/main/ProjectFiles.h"

#include "App/data/DataSources.h"
#include "App/data/LabelFile.h"
#include "App/view/DocumentEditor.h"
#include "document/Document.h"

#include <QFileInfo>

namespace app {

TProjectFiles::TProjectFiles(TDocumentEditor& editor, TDataGrid& grid, TDataSources& sources, TDataDialogs& dialogs)
    : m_editor(editor), m_grid(grid), m_sources(sources), m_dialogs(dialogs)
{
}

void TProjectFiles::ReadLabelFile(const QString& fileName)
{
    std::unique_ptr<document::TDocument> label = OpenProjectFile(fileName, m_grid, m_sources, m_dialogs);
    m_editor.ClearUndo();
    m_editor.SetDocument(std::move(label));
}

void TProjectFiles::WriteLabelFile(const QString& fileName)
{
    SaveProjectToFile(fileName, *m_editor.Document(), m_sources, m_grid);
    // Relative names of pictures and data files are now taken from the folder of the new file.
    const QString folder = QFileInfo(fileName).absolutePath();
    m_editor.Document()->SetFileFolder(folder);
    m_sources.SetLabelFolder(folder);
}

}  // namespace app
