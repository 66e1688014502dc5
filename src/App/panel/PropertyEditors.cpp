#include "App/panel/PropertyEditors.h"

#include "App/panel/InputDialog.h"
#include "App/ui/DialogProvider.h"
#include "App/ui/FileChooser.h"
#include "App/ui/FileDialogLocale.h"

#include <QApplication>
#include <QFileInfo>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace app {

namespace {

QHBoxLayout* TightLayout(QWidget* owner)
{
    auto* layout = new QHBoxLayout(owner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

bool IsCommitKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter;
}

// A line that holds the value standing (committed or never changed) has no typing of its own to
// take back: its undo key is the window's, which takes back the last change of the label.
bool LeavesUndoToWindow(QEvent* event, const QLineEdit& line)
{
    if (event->type() != QEvent::ShortcutOverride || line.isModified() || line.isReadOnly())
        return false;
    if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo))
        return false;
    event->ignore();
    return true;
}

QFont ToQFont(const TFontInfo& info)
{
    QFont font(info.Name);
    if (info.Size > 0)
        font.setPointSize(info.Size);
    font.setBold(info.Style.testFlag(platform::TFont::fsBold));
    font.setItalic(info.Style.testFlag(platform::TFont::fsItalic));
    font.setUnderline(info.Style.testFlag(platform::TFont::fsUnderline));
    font.setStrikeOut(info.Style.testFlag(platform::TFont::fsStrikeOut));
    return font;
}

}  // namespace

// --- PropertyEditor

PropertyEditor::PropertyEditor(TVirtualPropertyTree& tree) : QWidget(tree.viewport()), m_tree(tree)
{
    setAutoFillBackground(true);
    hide();
}

void PropertyEditor::Bind(int fieldIndex, bool readOnly)
{
    m_field = fieldIndex;
    Prepare(readOnly);
    ShowValue();
}

QString PropertyEditor::ValueText() const
{
    return FieldValueText(BoundField());
}

void PropertyEditor::Commit(const QString& text, TCommitKind kind)
{
    if (m_field >= 0 && text != ValueText())
        m_tree.SetNodeText(m_field, text, kind);
}

void PropertyEditor::CommitAlways(const QString& text)
{
    if (m_field >= 0)
        m_tree.SetNodeText(m_field, text);
}

// --- PropertyLineEdit

PropertyLineEdit::PropertyLineEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(false);
}

bool PropertyLineEdit::event(QEvent* event)
{
    // Tab commits here instead of moving the focus on.
    if (event->type() == QEvent::KeyPress && IsCommitKey(static_cast<QKeyEvent*>(event)->key())) {
        commit();
        return true;
    }
    if (LeavesUndoToWindow(event, *this))
        return true;
    return QLineEdit::event(event);
}

void PropertyLineEdit::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
        if (OnRestore)
            OnRestore();
        event->accept();
        return;
    case Qt::Key_Up:
        cursorBackward(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    case Qt::Key_Down:
        cursorForward(event->modifiers().testFlag(Qt::ShiftModifier));
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

void PropertyLineEdit::focusOutEvent(QFocusEvent* event)
{
    if (!m_committing)
        commit();
    QLineEdit::focusOutEvent(event);
}

void PropertyLineEdit::commit()
{
    if (m_committing || !OnCommit)
        return;
    m_committing = true;
    OnCommit();
    // Sent, refused or the same as before: the line holds the value that stands.
    setModified(false);
    m_committing = false;
}

// --- TVTPropertyEdit

TVTPropertyEdit::TVTPropertyEdit(TVirtualPropertyTree& tree) : PropertyEditor(tree), m_edit(new PropertyLineEdit(this))
{
    TightLayout(this)->addWidget(m_edit);
    setFocusProxy(m_edit);
    m_edit->OnCommit = [this] { Commit(m_edit->text()); };
    m_edit->OnRestore = [this] { ShowValue(); };
}

void TVTPropertyEdit::ShowValue()
{
    m_edit->setText(ValueText());
}

QWidget* TVTPropertyEdit::FocusTarget()
{
    return m_edit;
}

void TVTPropertyEdit::Prepare(bool readOnly)
{
    const bool constant = BoundField().DataType == dtConstText;
    m_edit->setReadOnly(constant || readOnly);
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, constant ? Tree().palette().color(QPalette::Base)
                                              : QApplication::palette().color(QPalette::Base));
    m_edit->setPalette(palette);
}

// --- PropertySpinBox

PropertySpinBox::PropertySpinBox(Mode mode, QWidget* parent) : NumberEdit(mode, parent)
{
    setFrame(false);
    SetDecimals(mode == Mode::Real ? 3 : 0);
}

void PropertySpinBox::stepBy(int steps)
{
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    NumberEdit::stepBy(steps);
    const bool continued = m_holding && ++m_stepsInHold > 1;
    commit(continued ? TCommitKind::Continued : TCommitKind::New);
}

void PropertySpinBox::ShowText(const QString& text)
{
    lineEdit()->setText(text);
}

bool PropertySpinBox::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsCommitKey(static_cast<QKeyEvent*>(event)->key())) {
        commit(TCommitKind::New);
        return true;
    }
    if (LeavesUndoToWindow(event, *lineEdit()))
        return true;
    return NumberEdit::event(event);
}

void PropertySpinBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        if (OnRestore)
            OnRestore();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        if (!event->isAutoRepeat()) {
            m_holding = true;
            m_stepsInHold = 0;
        }
    }
    NumberEdit::keyPressEvent(event);
}

void PropertySpinBox::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
        m_holding = false;
    NumberEdit::keyReleaseEvent(event);
}

void PropertySpinBox::mousePressEvent(QMouseEvent* event)
{
    m_holding = true;
    m_stepsInHold = 0;
    NumberEdit::mousePressEvent(event);
}

void PropertySpinBox::mouseReleaseEvent(QMouseEvent* event)
{
    m_holding = false;
    NumberEdit::mouseReleaseEvent(event);
}

void PropertySpinBox::focusOutEvent(QFocusEvent* event)
{
    commit(TCommitKind::New);
    NumberEdit::focusOutEvent(event);
}

void PropertySpinBox::commit(TCommitKind kind)
{
    if (m_committing || !OnCommit)
        return;
    m_committing = true;
    OnCommit(kind);
    lineEdit()->setModified(false);
    m_committing = false;
}

// --- TVTPropertySpinEdit

TVTPropertySpinEdit::TVTPropertySpinEdit(TVirtualPropertyTree& tree)
    : PropertyEditor(tree), m_real(new PropertySpinBox(NumberEdit::Mode::Real, this)),
      m_integer(new PropertySpinBox(NumberEdit::Mode::Integer, this)), m_spin(m_real)
{
    QHBoxLayout* layout = TightLayout(this);
    for (PropertySpinBox* spin : {m_real, m_integer}) {
        layout->addWidget(spin);
        spin->OnCommit = [this, spin](TCommitKind kind) { Commit(spin->text().trimmed(), kind); };
        spin->OnRestore = [this] { ShowValue(); };
    }
    m_integer->hide();
}

void TVTPropertySpinEdit::ShowValue()
{
    // The value goes in as text, so that a rounding of the box cannot change what stands.
    m_spin->ShowText(ValueText());
}

QWidget* TVTPropertySpinEdit::FocusTarget()
{
    return m_spin;
}

void TVTPropertySpinEdit::Prepare(bool readOnly)
{
    const TField& field = BoundField();
    const bool real = field.DataType == dtExtended;
    m_spin = real ? m_real : m_integer;
    m_real->setVisible(real);
    m_integer->setVisible(!real);
    setFocusProxy(m_spin);
    if (real) {
        m_spin->SetRange(field.MinExtValue, field.MaxExtValue);
        m_spin->SetIncrement(field.IncExt);
    } else {
        m_spin->SetRange(field.MinIntValue, field.MaxIntValue);
        m_spin->SetIncrement(field.IncInt);
    }
    m_spin->setReadOnly(readOnly);
}

// --- TVTPropertyCombo

TVTPropertyCombo::TVTPropertyCombo(TVirtualPropertyTree& tree) : PropertyEditor(tree), m_combo(new QComboBox(this))
{
    TightLayout(this)->addWidget(m_combo);
    setFocusProxy(m_combo);
    m_combo->setEditable(false);
    connect(m_combo, &QComboBox::activated, this, [this](int) {
        if (!m_filling)
            Commit(m_combo->currentText());
    });
}

void TVTPropertyCombo::ShowValue()
{
    m_filling = true;
    m_combo->setCurrentIndex(BoundField().Int());
    m_filling = false;
}

QWidget* TVTPropertyCombo::FocusTarget()
{
    return m_combo;
}

void TVTPropertyCombo::Prepare(bool readOnly)
{
    m_filling = true;
    m_combo->clear();
    m_combo->addItems(BoundField().ComboItems);
    m_filling = false;
    m_combo->setEnabled(!readOnly);
}

// --- TVTPropertyCheckBox

TVTPropertyCheckBox::TVTPropertyCheckBox(TVirtualPropertyTree& tree)
    : PropertyEditor(tree), m_check(new QCheckBox(this))
{
    TightLayout(this)->addWidget(m_check);
    setFocusProxy(m_check);
    connect(m_check, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked != BoundField().Flag())
            CommitAlways(checked ? QStringLiteral("-1") : QStringLiteral("0"));
    });
}

void TVTPropertyCheckBox::ShowValue()
{
    m_check->setChecked(BoundField().Flag());
}

QWidget* TVTPropertyCheckBox::FocusTarget()
{
    return m_check;
}

void TVTPropertyCheckBox::Prepare(bool readOnly)
{
    m_check->setEnabled(!readOnly);
}

// --- PropertyButtonEditor

PropertyButtonEditor::PropertyButtonEditor(TVirtualPropertyTree& tree, bool editable)
    : PropertyEditor(tree), m_edit(new PropertyLineEdit(this)), m_button(new QToolButton(this)), m_editable(editable)
{
    QHBoxLayout* layout = TightLayout(this);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    setFocusProxy(m_edit);
    m_edit->setReadOnly(!editable);
    m_button->setText(QStringLiteral("..."));
    m_button->setAutoRaise(true);
    m_button->setFixedWidth(17);
    m_edit->OnCommit = [this] {
        if (m_editable)
            Commit(m_edit->text());
    };
    m_edit->OnRestore = [this] { ShowValue(); };
    connect(m_button, &QToolButton::clicked, this, [this] { Execute(); });
}

void PropertyButtonEditor::ShowValue()
{
    m_edit->setText(ValueText());
}

QWidget* PropertyButtonEditor::FocusTarget()
{
    return m_edit;
}

void PropertyButtonEditor::Prepare(bool readOnly)
{
    // A memo stays open for reading its whole text in the dialog.
    const bool alwaysEnabled = BoundField().DataType == dtMemoText;
    setEnabled(alwaysEnabled || !readOnly);
    m_edit->setReadOnly(!m_editable || readOnly);
}

void TVTPropertyMemo::Execute()
{
    TDlg_Input dialog(Tree().Dialogs(), this);
    dialog.Memo()->setPlainText(Edit()->text());
    if (Tree().Dialogs().ShowModal(dialog) != QDialog::Accepted)
        return;
    Edit()->setText(dialog.Memo()->toPlainText());
    Commit(Edit()->text());
}

void TVTPropertyColor::Execute()
{
    const int color = BoundField().Int();
    QColorDialog dialog(QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF), this);
    if (Tree().Dialogs().ShowModal(dialog) != QDialog::Accepted)
        return;
    const QColor chosen = dialog.currentColor();
    Edit()->setText(ColorText(chosen.red() | chosen.green() << 8 | chosen.blue() << 16));
    Commit(Edit()->text());
}

void TVTPropertyFont::Execute()
{
    const int index = FieldIndex();
    TFontInfo info = BoundField().Font();
    const std::optional<QFont> chosen = Tree().Dialogs().ChooseFont(ToQFont(info));
    if (!chosen)
        return;
    info.Name = chosen->family();
    if (chosen->pointSize() > 0)
        info.Size = chosen->pointSize();
    platform::TFont::TFontStyles style;
    style.setFlag(platform::TFont::fsBold, chosen->bold());
    style.setFlag(platform::TFont::fsItalic, chosen->italic());
    style.setFlag(platform::TFont::fsUnderline, chosen->underline());
    style.setFlag(platform::TFont::fsStrikeOut, chosen->strikeOut());
    info.Style = style;
    Tree().Fields().Field(index).Data = info;
    Edit()->setText(info.Name);
    CommitAlways(info.Name);
}

void TVTPropertyFile::Execute()
{
    QFileDialog dialog(this, QString(), QFileInfo(BoundField().Text()).absolutePath());
    PrepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (BoundField().DataType == dtPicFileName)
        dialog.setNameFilters(NameFilters(PictureFileFilter()));
    if (Tree().Dialogs().ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString path = dialog.selectedFiles().constFirst();
    Edit()->setText(path);
    CommitAlways(path);
}

}  // namespace app
