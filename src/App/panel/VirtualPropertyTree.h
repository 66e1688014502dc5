#pragma once

#include "App/panel/PropertyFieldStore.h"

#include <QTreeView>

#include <array>
#include <functional>

namespace app {

class DialogProvider;
class PropertyEditor;
class PropertyTreeModel;

// Whether a commit starts a change of its own or carries on the one before it (a spin button or
// arrow key held down), so that one press of the user makes one step of the undo history.
enum class TCommitKind { New, Continued };

// A two-column property list: category rows with typed fields under them, names left and values
// right. The caller fills Fields() in one batch and calls RefreshFields. The focused row's value
// is edited in place by the editor of its kind; a committed text is checked, stored in the field
// and then reported through OnNewText, where the caller reads the field by its index. A text the
// check refuses is reported to the user and never reaches OnNewText: the field and the editor
// keep the value that stands.
class TVirtualPropertyTree : public QTreeView {
    Q_OBJECT
public:
    using NewTextEvent =
        std::function<void(TVirtualPropertyTree* sender, int fieldIndex, const QString& text, TCommitKind kind)>;

    explicit TVirtualPropertyTree(DialogProvider& dialogs, QWidget* parent = nullptr);
    ~TVirtualPropertyTree() override;

    TPropertyFieldStore& Fields() { return FFields; }
    const TPropertyFieldStore& Fields() const { return FFields; }
    TPropertyTreeOptions& PropertyTreeOptions() { return FOptions; }
    bool ReadOnlyEditor() const { return FReadOnlyEditor; }
    void SetReadOnlyEditor(bool value) { FReadOnlyEditor = value; }
    DialogProvider& Dialogs() const { return FDialogs; }

    // Rebuilds the rows from the fields: editors hidden, every category open.
    void RefreshFields();
    // Focuses the row of a field, which shows its editor.
    void FocusField(int fieldIndex);
    // The editor shown for the focused row, or nullptr.
    PropertyEditor* ActiveEditor() const { return FActiveEditor; }

    // Shows a value the program changed in a row that is not being edited, without rebuilding the
    // rows (the editor of another row stays open).
    void ShowFieldValue(int fieldIndex, const TFieldValue& value);

    // Checks and stores an editor's text, then reports it (see the class comment).
    void SetNodeText(int fieldIndex, const QString& text, TCommitKind kind = TCommitKind::New);

    NewTextEvent OnNewText;

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    void ShowFieldEditor(const QModelIndex& index);
    void HideEditors();
    void PlaceEditor();
    PropertyEditor* EditorFor(TDataType type) const;

    DialogProvider& FDialogs;
    TPropertyFieldStore FFields;
    TPropertyTreeOptions FOptions;
    PropertyTreeModel* FModel;
    bool FReadOnlyEditor = false;
    // text, spin, list, memo, colour, font, file, check box
    std::array<PropertyEditor*, 8> FEditors{};
    PropertyEditor* FActiveEditor = nullptr;
    int FActiveField = -1;
    // Counts the rebuilds, so that an editor whose row went away while it committed leaves it be.
    unsigned FGeneration = 0;
};

}  // namespace app
