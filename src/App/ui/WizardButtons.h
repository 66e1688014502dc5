#pragma once

#include "platform/streaming/Persistent.h"

#include <QPixmap>
#include <QPushButton>

namespace app {

class TQWizard;

// What pressing a button does to the form that holds it: a whole number, as a form's result is.
using TModalResult = int;
inline constexpr TModalResult mrNone = 0;
inline constexpr TModalResult mrOk = 1;
inline constexpr TModalResult mrCancel = 2;

// A push button that shows a picture beside, above or below its caption. The picture is a strip
// of NumGlyphs equal cells: the button up, disabled, pressed and held down; a state without a
// cell of its own shows the first one (greyed out when disabled).
class TQWizardButtonControl : public QPushButton {
    Q_OBJECT
public:
    enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
    Q_ENUM(TButtonLayout)

    static constexpr int kSpacing = 4;  // between the picture and the caption

    explicit TQWizardButtonControl(const QString& caption, QWidget* parent = nullptr);

    const QPixmap& Glyph() const { return FGlyph; }
    void SetGlyph(const QPixmap& value);
    int NumGlyphs() const { return FNumGlyphs; }
    // Kept within 1..4.
    void SetNumGlyphs(int value);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout value);
    TModalResult ModalResult() const { return FModalResult; }
    void SetModalResult(TModalResult value) { FModalResult = value; }

    // The cell of the picture for the button's present state, as drawn.
    QPixmap StateGlyph() const;
    // The width that shows the whole caption and the picture beside it, within the frame.
    int NeededWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap cell(int index) const;

    QPixmap FGlyph;
    int FNumGlyphs = 1;
    TButtonLayout FLayout = blGlyphLeft;
    TModalResult FModalResult = mrNone;
};

// The settings of one navigation button, read from and written to its control; without a control
// they read as nothing, empty and 0.
class TQWizardNavigateButton : public platform::TPersistent {
    Q_OBJECT
    Q_PROPERTY(QPixmap Glyph READ Glyph WRITE SetGlyph)
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
    Q_PROPERTY(int NumGlyphs READ NumGlyphs WRITE SetNumGlyphs)
    Q_PROPERTY(app::TQWizardButtonControl::TButtonLayout Layout READ Layout WRITE SetLayout)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE SetModalResult)
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
public:
    QPixmap Glyph() const;
    void SetGlyph(const QPixmap& value);
    QString Caption() const;
    void SetCaption(const QString& value);
    int NumGlyphs() const;
    void SetNumGlyphs(int value);
    TQWizardButtonControl::TButtonLayout Layout() const;
    void SetLayout(TQWizardButtonControl::TButtonLayout value);
    TModalResult ModalResult() const;
    void SetModalResult(TModalResult value);
    // The width the button is given; a caption that needs more (a longer word of another
    // language) widens it, so that no caption is cut.
    int Width() const;
    // A new width places the wizard's buttons again.
    void SetWidth(int value);

    TQWizardButtonControl* Control() const { return FControl; }

private:
    friend class TQWizard;

    TQWizard* FWizard = nullptr;
    TQWizardButtonControl* FControl = nullptr;
    bool FLeftEnd = false;
    int FWidth = 0;
};

}  // namespace app
