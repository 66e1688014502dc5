#pragma once

#include "App/panel/VirtualPropertyTree.h"
#include "App/ui/NumberEdit.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QToolButton;

namespace app {

// The in-place editor of one kind of field. The tree binds it to the focused row and places it
// over the row's value; the editor hands texts back through the tree's SetNodeText.
class PropertyEditor : public QWidget {
    Q_OBJECT
public:
    explicit PropertyEditor(TVirtualPropertyTree& tree);

    void Bind(int fieldIndex, bool readOnly);
    void Unbind() { m_field = -1; }
    int FieldIndex() const { return m_field; }
    // Puts the bound field's value back into the editor.
    virtual void ShowValue() = 0;
    // The control that takes the input focus.
    virtual QWidget* FocusTarget() = 0;

protected:
    virtual void Prepare(bool readOnly) = 0;
    const TField& BoundField() const { return m_tree.Fields().Field(m_field); }
    QString ValueText() const;
    // Sends the text when it differs from the value shown.
    void Commit(const QString& text, TCommitKind kind = TCommitKind::New);
    // Sends the text whatever it is (a dialog changed the value itself).
    void CommitAlways(const QString& text);
    TVirtualPropertyTree& Tree() const { return m_tree; }

private:
    TVirtualPropertyTree& m_tree;
    int m_field = -1;
};

// The line of the text editors: Tab or Enter commits, Escape puts the value back, the up and
// down arrows move the caret and never leave the row, and leaving the line commits.
class PropertyLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PropertyLineEdit(QWidget* parent = nullptr);

    std::function<void()> OnCommit;
    std::function<void()> OnRestore;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit();
    bool m_committing = false;
};

// A text row: editable, or read-only for a fixed text.
class TVTPropertyEdit : public PropertyEditor {
    Q_OBJECT
public:
    explicit TVTPropertyEdit(TVirtualPropertyTree& tree);
    void ShowValue() override;
    QWidget* FocusTarget() override;
    PropertyLineEdit* Edit() const { return m_edit; }

protected:
    void Prepare(bool readOnly) override;

private:
    PropertyLineEdit* m_edit;
};

// The number box of integer and real rows: typing commits like a text row; each step of the
// arrows (buttons or keys) commits at once, and the steps of one press held down count as one
// change.
class PropertySpinBox : public NumberEdit {
    Q_OBJECT
public:
    explicit PropertySpinBox(Mode mode, QWidget* parent = nullptr);

    std::function<void(TCommitKind)> OnCommit;
    std::function<void()> OnRestore;

    void stepBy(int steps) override;
    // Puts a text in as it stands, without rounding or clamping it.
    void ShowText(const QString& text);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void commit(TCommitKind kind);
    bool m_committing = false;
    bool m_holding = false;
    int m_stepsInHold = 0;
};

class TVTPropertySpinEdit : public PropertyEditor {
    Q_OBJECT
public:
    explicit TVTPropertySpinEdit(TVirtualPropertyTree& tree);
    void ShowValue() override;
    QWidget* FocusTarget() override;
    PropertySpinBox* Spin() const { return m_spin; }

protected:
    void Prepare(bool readOnly) override;

private:
    PropertySpinBox* m_real;
    PropertySpinBox* m_integer;
    PropertySpinBox* m_spin;
};

// A list row: choosing an item commits it.
class TVTPropertyCombo : public PropertyEditor {
    Q_OBJECT
public:
    explicit TVTPropertyCombo(TVirtualPropertyTree& tree);
    void ShowValue() override;
    QWidget* FocusTarget() override;
    QComboBox* Combo() const { return m_combo; }

protected:
    void Prepare(bool readOnly) override;

private:
    QComboBox* m_combo;
    bool m_filling = false;
};

// A flag row: a click commits "-1" (checked) or "0".
class TVTPropertyCheckBox : public PropertyEditor {
    Q_OBJECT
public:
    explicit TVTPropertyCheckBox(TVirtualPropertyTree& tree);
    void ShowValue() override;
    QWidget* FocusTarget() override;
    QCheckBox* CheckBox() const { return m_check; }

protected:
    void Prepare(bool readOnly) override;

private:
    QCheckBox* m_check;
};

// A line with a "..." button that opens a dialog: memo, colour, font and file rows.
class PropertyButtonEditor : public PropertyEditor {
    Q_OBJECT
public:
    PropertyButtonEditor(TVirtualPropertyTree& tree, bool editable);
    void ShowValue() override;
    QWidget* FocusTarget() override;
    PropertyLineEdit* Edit() const { return m_edit; }
    QToolButton* Button() const { return m_button; }
    // What the button does.
    virtual void Execute() = 0;

protected:
    void Prepare(bool readOnly) override;

private:
    PropertyLineEdit* m_edit;
    QToolButton* m_button;
    bool m_editable;
};

class TVTPropertyMemo : public PropertyButtonEditor {
    Q_OBJECT
public:
    explicit TVTPropertyMemo(TVirtualPropertyTree& tree) : PropertyButtonEditor(tree, true) {}
    void Execute() override;
};

class TVTPropertyColor : public PropertyButtonEditor {
    Q_OBJECT
public:
    explicit TVTPropertyColor(TVirtualPropertyTree& tree) : PropertyButtonEditor(tree, false) {}
    void Execute() override;
};

class TVTPropertyFont : public PropertyButtonEditor {
    Q_OBJECT
public:
    explicit TVTPropertyFont(TVirtualPropertyTree& tree) : PropertyButtonEditor(tree, false) {}
    void Execute() override;
};

class TVTPropertyFile : public PropertyButtonEditor {
    Q_OBJECT
public:
    explicit TVTPropertyFile(TVirtualPropertyTree& tree) : PropertyButtonEditor(tree, false) {}
    void Execute() override;
};

}  // namespace app
