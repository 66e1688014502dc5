#include "App/panel/VirtualPropertyTree.h"

#include "App/panel/PropertyEditors.h"
#include "App/panel/PropertyTreeModel.h"
#include "App/ui/DialogProvider.h"

#include <QHeaderView>

namespace app {

namespace {

enum EditorSlot { esText, esSpin, esCombo, esMemo, esColor, esFont, esFile, esCheck };

}  // namespace

TVirtualPropertyTree::TVirtualPropertyTree(DialogProvider& dialogs, QWidget* parent)
    : QTreeView(parent), FDialogs(dialogs), FModel(new PropertyTreeModel(FFields, this))
{
    setModel(FModel);
    setHeaderHidden(true);
    setIndentation(12);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    header()->setStretchLastSection(true);
    FEditors[esText] = new TVTPropertyEdit(*this);
    FEditors[esSpin] = new TVTPropertySpinEdit(*this);
    FEditors[esCombo] = new TVTPropertyCombo(*this);
    FEditors[esMemo] = new TVTPropertyMemo(*this);
    FEditors[esColor] = new TVTPropertyColor(*this);
    FEditors[esFont] = new TVTPropertyFont(*this);
    FEditors[esFile] = new TVTPropertyFile(*this);
    FEditors[esCheck] = new TVTPropertyCheckBox(*this);
}

TVirtualPropertyTree::~TVirtualPropertyTree()
{
    // An editor losing the focus while the tree goes must not commit into it.
    HideEditors();
}

void TVirtualPropertyTree::RefreshFields()
{
    HideEditors();
    ++FGeneration;
    FModel->Rebuild();
    expandAll();
    resizeColumnToContents(0);
    setColumnWidth(0, columnWidth(0) + 10);
}

void TVirtualPropertyTree::FocusField(int fieldIndex)
{
    const QModelIndex index = FModel->IndexOfField(fieldIndex, 0);
    if (!index.isValid())
        return;
    setCurrentIndex(index);
    if (FActiveField != fieldIndex)
        ShowFieldEditor(index);
}

void TVirtualPropertyTree::ShowFieldValue(int fieldIndex, const TFieldValue& value)
{
    if (fieldIndex < 0 || fieldIndex >= FFields.Count() || fieldIndex == FActiveField)
        return;
    FFields.Field(fieldIndex).Data = value;
    FModel->FieldChanged(fieldIndex);
}

void TVirtualPropertyTree::SetNodeText(int fieldIndex, const QString& text, TCommitKind kind)
{
    if (fieldIndex < 0 || fieldIndex >= FFields.Count())
        return;
    const unsigned generation = FGeneration;
    const TCommitCheck check = CommitFieldText(FFields.Field(fieldIndex), text, FOptions);
    if (!check.Accepted) {
        if (!check.Message.isEmpty())
            FDialogs.ShowTitledMessage(MessageKind::Warning, check.Title, check.Message);
    } else {
        FModel->FieldChanged(fieldIndex);
        if (OnNewText)
            OnNewText(this, fieldIndex, text, kind);
    }
    // The handler may have rebuilt the rows; the editor is then bound to nothing of the old ones.
    if (generation == FGeneration && FActiveEditor && FActiveField == fieldIndex)
        FActiveEditor->ShowValue();
}

void TVirtualPropertyTree::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTreeView::currentChanged(current, previous);
    ShowFieldEditor(current);
}

void TVirtualPropertyTree::ShowFieldEditor(const QModelIndex& index)
{
    const int fieldIndex = FModel->FieldIndex(index);
    if (fieldIndex < 0)
        return;
    HideEditors();
    PropertyEditor* editor = EditorFor(FFields.Field(fieldIndex).DataType);
    FActiveEditor = editor;
    FActiveField = fieldIndex;
    editor->Bind(fieldIndex, FReadOnlyEditor);
    PlaceEditor();
    editor->show();
    if (editor->isEnabled())
        editor->FocusTarget()->setFocus();
}

void TVirtualPropertyTree::HideEditors()
{
    for (PropertyEditor* editor : FEditors) {
        editor->Unbind();
        editor->hide();
    }
    FActiveEditor = nullptr;
    FActiveField = -1;
}

void TVirtualPropertyTree::PlaceEditor()
{
    if (!FActiveEditor)
        return;
    const QRect cell = visualRect(FModel->IndexOfField(FActiveField, 1));
    FActiveEditor->setGeometry(cell);
}

PropertyEditor* TVirtualPropertyTree::EditorFor(TDataType type) const
{
    switch (type) {
    case dtInteger:
    case dtExtended:
        return FEditors[esSpin];
    case dtCombo:
        return FEditors[esCombo];
    case dtMemoText:
        return FEditors[esMemo];
    case dtColor:
        return FEditors[esColor];
    case dtFont:
        return FEditors[esFont];
    case dtFileName:
    case dtPicFileName:
        return FEditors[esFile];
    case dtBoolean:
        return FEditors[esCheck];
    default:
        return FEditors[esText];
    }
}

void TVirtualPropertyTree::resizeEvent(QResizeEvent* event)
{
    QTreeView::resizeEvent(event);
    PlaceEditor();
}

void TVirtualPropertyTree::scrollContentsBy(int dx, int dy)
{
    QTreeView::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TVirtualPropertyTree::updateGeometries()
{
    QTreeView::updateGeometries();
    PlaceEditor();
}

}  // namespace app
