#pragma once

#include "App/main/LabelFileAccess.h"

namespace app {

class TDataDialogs;
class TDataGrid;
class TDataSources;
class TDocumentEditor;

// The ".tvx7" label files of the main window: the editor's document with the data table and its
// source. Opening replaces the editor's document (and its undo history) only after the whole
// file was read.
class TProjectFiles : public LabelFileAccess {
public:
    TProjectFiles(TDocumentEditor& editor, TDataGrid& grid, TDataSources& sources, TDataDialogs& dialogs);

    void ReadLabelFile(const QString& fileName) override;
    void WriteLabelFile(const QString& fileName) override;

private:
    TDocumentEditor& m_editor;
    TDataGrid& m_grid;
    TDataSources& m_sources;
    TDataDialogs& m_dialogs;
};

}  // namespace app
