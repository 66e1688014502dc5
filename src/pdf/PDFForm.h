#pragma once

#include "pdf/FontStyle.h"
#include "pdf/PDFAnnotations.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace pdf {

class TPDFAction;
class TPDFFont;
class TPDFRadioGroup;

enum class TControlJustify { cjLeft, cjCenter, cjRight };

class TPDFControlFont {
public:
    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles value) { FStyle = value; }
    int Size() const { return FSize; }
    // Refuses a negative size.
    void SetSize(int value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }

private:
    int FSize = 8;
    QString FName = QStringLiteral("Arial");
    TColor FColor = clBlack;
    TFontStyles FStyle;
};

// The tool tip of a field; a charset other than 0 writes it as a UTF-16 string.
struct TPDFControlHint {
    QString Caption;
    std::uint8_t Charset = 0;
};

// A field of the interactive form and the widget that shows it on a page. The page owns it; the
// form lists it while it exists.
class TPDFControl : public TPDFCustomAnnotation {
public:
    TPDFControl(TPDFPage& owner, const QString& name);
    ~TPDFControl() override;

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value) { FReadOnly = value; }
    bool Required() const { return FRequired; }
    void SetRequired(bool value) { FRequired = value; }
    const QString& Name() const { return FName; }
    void SetName(const QString& value) { FName = value; }
    // The background.
    TColor Color() const { return FColor; }
    void SetColor(TColor value) { FColor = value; }
    TPDFControlFont& Font() { return FFont; }
    TPDFControlHint& Hint() { return FHint; }

    // Event actions. Setting one while another is set chains the old one after the new one; the
    // action is registered with the document, which must be generating.
    TPDFAction* OnMouseUp() const { return FOnMouseUp; }
    void SetOnMouseUp(TPDFAction& value) { Chain(FOnMouseUp, value); }
    TPDFAction* OnMouseDown() const { return FOnMouseDown; }
    void SetOnMouseDown(TPDFAction& value) { Chain(FOnMouseDown, value); }
    TPDFAction* OnMouseEnter() const { return FOnMouseEnter; }
    void SetOnMouseEnter(TPDFAction& value) { Chain(FOnMouseEnter, value); }
    TPDFAction* OnMouseExit() const { return FOnMouseExit; }
    void SetOnMouseExit(TPDFAction& value) { Chain(FOnMouseExit, value); }
    TPDFAction* OnSetFocus() const { return FOnSetFocus; }
    void SetOnSetFocus(TPDFAction& value) { Chain(FOnSetFocus, value); }
    TPDFAction* OnLostFocus() const { return FOnLostFocus; }
    void SetOnLostFocus(TPDFAction& value) { Chain(FOnLostFocus, value); }

protected:
    // A field kept out of the form's field list: a radio button, which its group lists.
    TPDFControl(TPDFPage& owner, const QString& name, bool listed);

    // One appearance of the widget: its state name (empty for a single appearance) and content.
    struct TAppearance {
        QByteArray State;
        QByteArray Content;
    };

    // Writes the widget and its appearance streams: the kind's key lines go between the lines every
    // field writes and the appearance dictionary. They are made once the widget's object is open,
    // so that their strings are encrypted for it.
    void SaveWidget(const std::function<QList<QByteArray>()>& kindLines, const std::vector<TAppearance>& appearances,
                    bool withFieldName = true);
    // The /Ff value of the flags every field has.
    int CommonFieldFlags() const { return (FReadOnly ? 1 : 0) | (FRequired ? 2 : 0); }
    // The font that shows a text: the standard font the field's font stands for when every
    // character is in its Windows-1252 repertoire, else the composite font of the field's font,
    // embedded. Its form resource name, and the default appearance that selects it.
    TPDFFont& TextFont(const QString& text);
    QByteArray FontAlias(const QString& text);
    QByteArray DefaultAppearance(const QString& text);
    // Content pieces of appearances.
    QByteArray BackgroundAndBorder() const;
    QByteArray TextLine(const QString& text, double x, double y);
    // A text field's appearance: the box, and the text clipped to its inside.
    QByteArray TextBoxContent(const QString& shown, TControlJustify justify, bool multiline);
    // The "Tj" lines that show the text with the default appearance's font selected: its bytes in a
    // standard font, or glyphs of the composite font, a character it lacks in a face that has it.
    QByteArray ShowText(const QString& text);

private:
    void Chain(TPDFAction*& slot, TPDFAction& action);
    void WriteAppearanceStream(int id, const QByteArray& content);

    bool FRequired = false;
    bool FReadOnly = false;
    bool FListed;
    QString FName;
    TPDFAction* FOnMouseDown = nullptr;
    TPDFAction* FOnMouseExit = nullptr;
    TPDFAction* FOnMouseEnter = nullptr;
    TPDFAction* FOnMouseUp = nullptr;
    TPDFAction* FOnLostFocus = nullptr;
    TPDFAction* FOnSetFocus = nullptr;
    TColor FColor = clWhite;
    TPDFControlFont FFont;
    TPDFControlHint FHint;
};

// Fields in order, not owned.
class TPDFControls {
public:
    int Add(TPDFControl& control);
    int IndexOf(const TPDFControl* control) const;
    void Delete(const TPDFControl* control);
    void Clear() { FControls.clear(); }
    int Count() const { return static_cast<int>(FControls.size()); }
    TPDFControl& operator[](int index) const { return *FControls.at(static_cast<std::size_t>(index)); }

private:
    std::vector<TPDFControl*> FControls;
};

// The document's interactive form: its fields, radio groups and the fonts their appearances use.
class TPDFAcroForm {
public:
    explicit TPDFAcroForm(TPDFDocument& owner) : FOwner(owner) {}

    TPDFControls& Fields() { return FFields; }
    void AddRadioGroup(TPDFRadioGroup& group) { FRadioGroups.push_back(&group); }
    // The resource name of a standard font (by its number), which the page text shares, or of a
    // font of the document's list.
    QByteArray FontResource(int stdID);
    QByteArray FontResource(TPDFFont& font);
    // The number of the resource dictionary that the form and every appearance stream share.
    int ResourcesID();
    void Clear();
    bool Empty() const { return FFields.Count() == 0 && FRadioGroups.empty(); }

    // Writes the fonts, the resource dictionary and the form dictionary; returns the form's number.
    int Save();

private:
    TPDFDocument& FOwner;
    TPDFControls FFields;
    std::vector<TPDFFont*> FFonts;
    std::vector<TPDFRadioGroup*> FRadioGroups;
    int FResourcesID = 0;
};

}  // namespace pdf
