#pragma once

#include "pdf/Bitmap.h"
#include "pdf/Geometry.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <set>

namespace pdf {

class TPDFAction;
class TPDFDocument;
class TPDFPage;

enum class TAnnotationFlag { afInvisible, afHidden, afPrint, afNoZoom, afNoRotate, afNoView, afReadOnly };
using TAnnotationFlags = std::set<TAnnotationFlag>;

// Red, green and blue of a colour as three numbers from 0 to 1, the operands of "rg" and the
// elements of colour arrays.
QByteArray RGBOperands(TColor color);

// The /F value: flag n of the set is bit n.
int AnnotationFlagsValue(const TAnnotationFlags& flags);

enum class TTextAnnotationIcon { taiComment, taiKey, taiNote, taiHelp, taiNewParagraph, taiParagraph, taiInsert };

// An annotation of a page: the page owns it and writes it when the page is saved. It takes its object
// number when it is made.
class TPDFCustomAnnotation {
public:
    explicit TPDFCustomAnnotation(TPDFPage& owner);
    virtual ~TPDFCustomAnnotation() = default;
    TPDFCustomAnnotation(const TPDFCustomAnnotation&) = delete;
    TPDFCustomAnnotation& operator=(const TPDFCustomAnnotation&) = delete;

    TPDFPage& Owner() const { return FOwner; }
    int AnnotID() const { return FAnnotID; }
    // The box in page units (from the top-left corner); it is kept in points.
    TRect Box() const;
    void SetBox(const TRect& value);
    // The /Border array: corner radii and width, then an optional dash array. Anything else is refused.
    const QByteArray& BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(const QByteArray& value);
    const TAnnotationFlags& Flags() const { return FFlags; }
    void SetFlags(const TAnnotationFlags& value) { FFlags = value; }
    TColor BorderColor() const { return FBorderColor; }
    void SetBorderColor(TColor value) { FBorderColor = value; }

    virtual void Save() = 0;

protected:
    TPDFDocument& Document() const;
    // Opens the annotation's object and writes the lines every annotation has: "/Type", "/Subtype",
    // "/Border", "/F", "/C" and "/Rect".
    void StartAnnotation(const QByteArray& subtype);
    void WriteRect();
    int WidthPoints() const { return FRight - FLeft; }
    int HeightPoints() const { return FTop - FBottom; }

private:
    TPDFPage& FOwner;
    int FAnnotID;
    int FLeft = 0;
    int FTop = 0;
    int FRight = 0;
    int FBottom = 0;
    TAnnotationFlags FFlags;
    QByteArray FBorderStyle = "[0 0 1]";
    TColor FBorderColor = 0xFFFF;
};

// A note: a pop-up text with a title, shown as an icon.
class TPDFTextAnnotation : public TPDFCustomAnnotation {
public:
    using TPDFCustomAnnotation::TPDFCustomAnnotation;

    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& value) { FCaption = value; }
    const QString& Text() const { return FText; }
    void SetText(const QString& value) { FText = value; }
    TTextAnnotationIcon TextAnnotationIcon() const { return FTextAnnotationIcon; }
    void SetTextAnnotationIcon(TTextAnnotationIcon value) { FTextAnnotationIcon = value; }
    bool Opened() const { return FOpened; }
    void SetOpened(bool value) { FOpened = value; }
    // 0 writes caption and text as literal strings, any other charset as UTF-16 strings.
    std::uint8_t Charset() const { return FCharset; }
    void SetCharset(std::uint8_t value) { FCharset = value; }

    void Save() override;

private:
    QString FText;
    QString FCaption;
    TTextAnnotationIcon FTextAnnotationIcon = TTextAnnotationIcon::taiComment;
    bool FOpened = false;
    std::uint8_t FCharset = 0;
};

// A link: an area of the page that runs an action.
class TPDFActionAnnotation : public TPDFCustomAnnotation {
public:
    using TPDFCustomAnnotation::TPDFCustomAnnotation;

    TPDFAction* Action() const { return FAction; }
    // Registers the action with the document.
    void SetAction(TPDFAction& value);

    void Save() override;

private:
    TPDFAction* FAction = nullptr;
};

}  // namespace pdf
