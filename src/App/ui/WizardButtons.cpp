#include "App/ui/WizardButtons.h"

#include "App/ui/WizardControl.h"

#include <QIcon>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

namespace app {

namespace {

enum GlyphCell { gcUp, gcDisabled, gcPressed, gcDown };

}  // namespace

TQWizardButtonControl::TQWizardButtonControl(const QString& caption, QWidget* parent) : QPushButton(caption, parent)
{}

void TQWizardButtonControl::SetGlyph(const QPixmap& value)
{
    FGlyph = value;
    update();
}

void TQWizardButtonControl::SetNumGlyphs(int value)
{
    value = std::clamp(value, 1, 4);
    if (FNumGlyphs == value)
        return;
    FNumGlyphs = value;
    update();
}

void TQWizardButtonControl::SetLayout(TButtonLayout value)
{
    if (FLayout == value)
        return;
    FLayout = value;
    update();
}

QPixmap TQWizardButtonControl::cell(int index) const
{
    const int width = FGlyph.width() / FNumGlyphs;
    return FGlyph.copy(index * width, 0, width, FGlyph.height());
}

QPixmap TQWizardButtonControl::StateGlyph() const
{
    if (FGlyph.isNull())
        return {};
    if (!isEnabled()) {
        if (FNumGlyphs > gcDisabled)
            return cell(gcDisabled);
        QStyleOption option;
        option.initFrom(this);
        return style()->generatedIconPixmap(QIcon::Disabled, cell(gcUp), &option);
    }
    if (isDown() && FNumGlyphs > gcPressed)
        return cell(gcPressed);
    if (isChecked() && FNumGlyphs > gcDown)
        return cell(gcDown);
    return cell(gcUp);
}

int TQWizardButtonControl::NeededWidth() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int frame = 2 * (style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) +
                           style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this));
    const int caption = text().isEmpty() ? 0 : fontMetrics().size(Qt::TextShowMnemonic, text()).width();
    if (FGlyph.isNull())
        return frame + caption;
    const int glyph = int(FGlyph.deviceIndependentSize().width()) / FNumGlyphs;
    const bool across = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    return frame + (across ? glyph + (caption ? kSpacing : 0) + caption : std::max(glyph, caption));
}

void TQWizardButtonControl::paintEvent(QPaintEvent* event)
{
    if (FGlyph.isNull()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QPixmap glyph = StateGlyph();
    const QSize glyphSize = glyph.deviceIndependentSize().toSize();
    const QString caption = text();
    const QSize textSize = caption.isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, caption);
    const int gap = caption.isEmpty() ? 0 : kSpacing;
    const bool across = FLayout == blGlyphLeft || FLayout == blGlyphRight;
    const QSize block =
        across ? QSize(glyphSize.width() + gap + textSize.width(), std::max(glyphSize.height(), textSize.height()))
               : QSize(std::max(glyphSize.width(), textSize.width()), glyphSize.height() + gap + textSize.height());
    QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown())
        content.translate(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                          style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this));
    const QPoint origin(content.x() + (content.width() - block.width()) / 2,
                        content.y() + (content.height() - block.height()) / 2);
    QRect glyphRect(QPoint(), glyphSize);
    QRect textRect(QPoint(), textSize);
    switch (FLayout) {
    case blGlyphLeft:
        glyphRect.moveTo(origin.x(), origin.y() + (block.height() - glyphSize.height()) / 2);
        textRect.moveTo(glyphRect.right() + 1 + gap, origin.y() + (block.height() - textSize.height()) / 2);
        break;
    case blGlyphRight:
        textRect.moveTo(origin.x(), origin.y() + (block.height() - textSize.height()) / 2);
        glyphRect.moveTo(origin.x() + textSize.width() + gap, origin.y() + (block.height() - glyphSize.height()) / 2);
        break;
    case blGlyphTop:
        glyphRect.moveTo(origin.x() + (block.width() - glyphSize.width()) / 2, origin.y());
        textRect.moveTo(origin.x() + (block.width() - textSize.width()) / 2, glyphRect.bottom() + 1 + gap);
        break;
    case blGlyphBottom:
        textRect.moveTo(origin.x() + (block.width() - textSize.width()) / 2, origin.y());
        glyphRect.moveTo(origin.x() + (block.width() - glyphSize.width()) / 2, origin.y() + textSize.height() + gap);
        break;
    }
    painter.drawPixmap(glyphRect.topLeft(), glyph);
    if (!caption.isEmpty())
        style()->drawItemText(&painter, textRect, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(),
                              caption, QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

QPixmap TQWizardNavigateButton::Glyph() const
{
    return FControl ? FControl->Glyph() : QPixmap();
}

void TQWizardNavigateButton::SetGlyph(const QPixmap& value)
{
    if (FControl)
        FControl->SetGlyph(value);
}

QString TQWizardNavigateButton::Caption() const
{
    return FControl ? FControl->text() : QString();
}

void TQWizardNavigateButton::SetCaption(const QString& value)
{
    if (FControl)
        FControl->setText(value);
}

int TQWizardNavigateButton::NumGlyphs() const
{
    return FControl ? FControl->NumGlyphs() : 0;
}

void TQWizardNavigateButton::SetNumGlyphs(int value)
{
    if (FControl)
        FControl->SetNumGlyphs(value);
}

TQWizardButtonControl::TButtonLayout TQWizardNavigateButton::Layout() const
{
    return FControl ? FControl->Layout() : TQWizardButtonControl::blGlyphLeft;
}

void TQWizardNavigateButton::SetLayout(TQWizardButtonControl::TButtonLayout value)
{
    if (FControl)
        FControl->SetLayout(value);
}

TModalResult TQWizardNavigateButton::ModalResult() const
{
    return FControl ? FControl->ModalResult() : mrNone;
}

void TQWizardNavigateButton::SetModalResult(TModalResult value)
{
    if (FControl)
        FControl->SetModalResult(value);
}

int TQWizardNavigateButton::Width() const
{
    return FControl ? FWidth : 0;
}

void TQWizardNavigateButton::SetWidth(int value)
{
    if (!FControl || FWidth == value)
        return;
    FWidth = value;
    FWizard->RepositionButtons();
}

}  // namespace app
