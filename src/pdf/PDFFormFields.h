#pragma once

#include "pdf/PDFForm.h"

#include <QStringList>

#include <memory>

namespace pdf {

// A text field.
class TPDFEdit : public TPDFControl {
public:
    using TPDFControl::TPDFControl;

    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    // 0 means no limit.
    int MaxLength() const { return FMaxLength; }
    void SetMaxLength(int value);
    bool Multiline() const { return FMultiline; }
    void SetMultiline(bool value) { FMultiline = value; }
    bool IsPassword() const { return FIsPassword; }
    void SetIsPassword(bool value) { FIsPassword = value; }
    TControlJustify Justification() const { return FJustification; }
    void SetJustification(TControlJustify value) { FJustification = value; }

    void Save() override;

private:
    QString FText;
    int FMaxLength = 0;
    bool FMultiline = false;
    bool FIsPassword = false;
    TControlJustify FJustification = TControlJustify::cjLeft;
};

// A check box; checked it has the value /Yes, else /Off.
class TPDFCheckBox : public TPDFControl {
public:
    using TPDFControl::TPDFControl;

    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }

    void Save() override;

private:
    bool FChecked = false;
};

// A push button: a caption, and actions on its events.
class TPDFButton : public TPDFControl {
public:
    using TPDFControl::TPDFControl;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }

    void Save() override;

private:
    QString FCaption;
};

// A drop-down list, optionally with an edit field.
class TPDFComboBox : public TPDFControl {
public:
    using TPDFControl::TPDFControl;

    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& value) { FItems = value; }
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    bool EditEnabled() const { return FEditEnabled; }
    void SetEditEnabled(bool value) { FEditEnabled = value; }

    void Save() override;

private:
    QStringList FItems;
    QString FText;
    bool FEditEnabled = false;
};

class TPDFRadioGroup;

// One button of a radio group: the group is the field, the button one of its widgets.
class TPDFRadioButton : public TPDFControl {
public:
    TPDFRadioButton(TPDFPage& owner, TPDFRadioGroup& group, const QString& exportValue);
    ~TPDFRadioButton() override;

    TPDFRadioGroup& Group() const { return FGroup; }
    // The name of the group's value when this button is on.
    const QString& ExportValue() const { return Name(); }
    bool Checked() const { return FChecked; }
    void SetChecked(bool value) { FChecked = value; }

    void Save() override;

private:
    static const QString& CheckedExportValue(const QString& exportValue);

    TPDFRadioGroup& FGroup;
    bool FChecked = false;
};

// Radio buttons of which at most one is on. The document owns its groups; a group takes its number
// when it is made, because its buttons name it as their parent.
class TPDFRadioGroup {
public:
    TPDFRadioGroup(TPDFDocument& owner, const QString& name);

    const QString& Name() const { return FName; }
    int GroupID() const { return FGroupID; }
    int Count() const { return static_cast<int>(FButtons.size()); }
    TPDFRadioButton& operator[](int index) const { return *FButtons.at(static_cast<std::size_t>(index)); }
    // A new button on page, owned by the page.
    TPDFRadioButton& Add(TPDFPage& page, const QString& exportValue, const TRect& box);

    // Writes the field and joins the document's form.
    void Save();

private:
    friend class TPDFRadioButton;

    TPDFDocument& FOwner;
    QString FName;
    int FGroupID;
    std::vector<TPDFRadioButton*> FButtons;
};

// Writes text as a PDF name: regular characters as they are, every other byte as #xx.
QByteArray PDFName(const QByteArray& text);

}  // namespace pdf
