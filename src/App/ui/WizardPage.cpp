#include "App/ui/WizardPage.h"

#include "App/ui/WizardControl.h"
#include "App/ui/WizardRouteMap.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace app {

namespace {

QColor paletteColour(QPalette::ColorRole role)
{
    return QPalette().color(role);
}

}  // namespace

void TQWizardGraphicObject::SetColor(const QColor& value)
{
    if (FColor == value)
        return;
    FColor = value;
    ColorChanged();
}

void TQWizardGraphicObject::SetVisible(bool value)
{
    if (FVisible == value)
        return;
    FVisible = value;
    VisibleChanged();
}

void TQWizardPageObject::Changed()
{
    if (FWizardPage)
        FWizardPage->update();
}

TQWizardPageTitle::TQWizardPageTitle(TQWizardPageHeader* header, const QString& text, int anchors)
    : TQWizardGraphicObject(QColor(), true), FWizardPageHeader(header), FText(text), FAnchors(anchors)
{
}

void TQWizardPageTitle::SetText(const QString& value)
{
    if (FText == value)
        return;
    FText = value;
    Changed();
    TQWizardCustomPage* page = FWizardPageHeader ? FWizardPageHeader->WizardPage() : nullptr;
    if (page && page->Wizard())
        page->Wizard()->PageTextChanged(page);
}

void TQWizardPageTitle::SetAnchors(int value)
{
    if (FAnchors == value)
        return;
    FAnchors = value;
    Changed();
}

void TQWizardPageTitle::SetAnchorPlacement(int value)
{
    if (FAnchorPlacement == value)
        return;
    FAnchorPlacement = value;
    Changed();
}

void TQWizardPageTitle::SetIndent(int value)
{
    if (FIndent == value)
        return;
    FIndent = value;
    Changed();
}

void TQWizardPageTitle::SetAlignment(Qt::Alignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    Changed();
}

void TQWizardPageTitle::SetFont(const QFont& value)
{
    if ((FWizardPageHeader && FWizardPageHeader->ParentFont()) || FFont == value)
        return;
    FFont = value;
    Changed();
}

void TQWizardPageTitle::takeFamily(const QFont& font)
{
    if (FFont.family() == font.family())
        return;
    FFont.setFamily(font.family());
    Changed();
}

QRect TQWizardPageTitle::GetTextRect(const QRect& rect) const
{
    const QFontMetrics metrics(FFont);
    const QSize size = metrics.size(Qt::TextShowMnemonic, FText);
    const int right = rect.x() + rect.width();
    const int bottom = rect.y() + rect.height();
    int left = rect.x(), top = rect.y();
    int textRight = left + size.width(), textBottom = top + size.height();
    if (FAnchors & akLeft) {
        left += FAnchorPlacement;
        textRight += FAnchorPlacement;
    }
    if (FAnchors & akTop) {
        top += FAnchorPlacement;
        textBottom += FAnchorPlacement;
    }
    if (FAnchors & akRight)
        textRight = right - FAnchorPlacement;
    if (FAnchors & akBottom)
        textBottom = bottom - FAnchorPlacement;
    left += FIndent;
    textRight = std::min(textRight - FIndent, right);
    textBottom = std::min(textBottom, bottom);
    return QRect(QPoint(left, top), QPoint(textRight - 1, textBottom - 1));
}

void TQWizardPageTitle::PaintTo(QPainter& canvas, QRect& rect)
{
    if (!Visible() || !FWizardPageHeader || !FWizardPageHeader->WizardPage())
        return;
    const QRect text = GetTextRect(rect);
    if (Color().isValid())
        canvas.fillRect(text, Color());
    canvas.setFont(FFont);
    canvas.setPen(FWizardPageHeader->WizardPage()->palette().color(QPalette::WindowText));
    canvas.drawText(text, (FAlignment | Qt::AlignTop).toInt() | Qt::TextWordWrap | Qt::TextShowMnemonic, FText);
    rect.setTop(text.y() + text.height());
}

void TQWizardPageTitle::Changed()
{
    if (FWizardPageHeader && FWizardPageHeader->WizardPage())
        FWizardPageHeader->WizardPage()->update();
}

TQWizardPageHeader::TQWizardPageHeader(TQWizardCustomPage* page)
    : TQWizardPageObject(page, paletteColour(QPalette::Base), true),
      FTitle(this, QStringLiteral("Title"), akLeft | akTop | akRight),
      FSubtitle(this, QStringLiteral("Subtitle"), akLeft | akTop | akRight | akBottom)
{
    QFont title = page->font();
    title.setPointSize(12);
    title.setBold(true);
    FTitle.FFont = title;
    FSubtitle.FFont = page->font();
}

void TQWizardPageHeader::SetHeight(int value)
{
    if (FHeight == value)
        return;
    FHeight = value;
    WizardPage()->RealignChildren();
    Changed();
}

void TQWizardPageHeader::SetParentFont(bool value)
{
    if (FParentFont == value)
        return;
    FParentFont = value;
    if (value)
        PageFontChanged(WizardPage()->font());
}

void TQWizardPageHeader::PageFontChanged(const QFont& font)
{
    if (!FParentFont)
        return;
    FTitle.takeFamily(font);
    FSubtitle.takeFamily(font);
}

void TQWizardPageHeader::SetImageIndex(int value)
{
    if (FImageIndex == value)
        return;
    FImageIndex = value;
    Changed();
}

void TQWizardPageHeader::SetImageOffset(int value)
{
    if (FImageOffset == value)
        return;
    FImageOffset = value;
    Changed();
}

void TQWizardPageHeader::SetImageAlignment(TQImageAlignment value)
{
    if (FImageAlignment == value)
        return;
    FImageAlignment = value;
    Changed();
}

void TQWizardPageHeader::SetShowDivider(bool value)
{
    if (FShowDivider == value)
        return;
    FShowDivider = value;
    Changed();
}

QRect TQWizardPageHeader::GetImageRect(const QRect& band, const QSize& imageSize) const
{
    QRect image(band.x(), band.y() + (band.height() - imageSize.height()) / 2, imageSize.width(), imageSize.height());
    if (FImageAlignment == iaRight)
        image.moveLeft(band.x() + band.width() - imageSize.width() - 4);
    image.translate(FImageOffset, 0);
    return image;
}

void TQWizardPageHeader::PaintTo(QPainter& canvas, QRect& rect)
{
    if (!Visible())
        return;
    const QRect band(rect.x(), rect.y(), rect.width(), FHeight);
    if (Color().isValid())
        canvas.fillRect(band, Color());
    if (FShowDivider)
        DrawBevel(canvas, WizardPage()->palette(), band, 3, feBottom);
    QRect text = band;
    const TQWizard* wizard = WizardPage()->Wizard();
    if (wizard && FImageIndex >= 0 && FImageIndex < wizard->HeaderImages().size()) {
        const QPixmap& picture = wizard->HeaderImages()[FImageIndex];
        const QRect image = GetImageRect(band, picture.size());
        canvas.drawPixmap(image.topLeft(), picture);
        if (FImageAlignment == iaRight)
            text.setRight(image.x() - 1);
        else
            text.setLeft(image.x() + image.width());
    }
    FTitle.PaintTo(canvas, text);
    FSubtitle.PaintTo(canvas, text);
    rect.setTop(rect.y() + FHeight);
}

void TQWizardPageHeader::VisibleChanged()
{
    WizardPage()->RealignChildren();
    Changed();
}

TQWizardPagePanel::TQWizardPagePanel(TQWizardCustomPage* page)
    : TQWizardPageObject(page, paletteColour(QPalette::Button), false)
{
}

void TQWizardPagePanel::SetBorderWidth(int value)
{
    if (FBorderWidth == value)
        return;
    FBorderWidth = value;
    Changed();
}

void TQWizardPagePanel::PaintTo(QPainter& canvas, QRect& rect)
{
    if (!Visible() || FBorderWidth <= 0)
        return;
    rect.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
    DrawBevel(canvas, WizardPage()->palette(), rect, 3, feAll);
    if (Color().isValid())
        canvas.fillRect(rect.adjusted(2, 2, -2, -2), Color());
}

void TQWizardImage::SetPicture(const QPixmap& value)
{
    FPicture = value;
    changed();
}

void TQWizardImage::SetAlignment(TQImageAlignment value)
{
    if (FAlignment == value)
        return;
    FAlignment = value;
    changed();
}

void TQWizardImage::SetLayout(TQImageLayout value)
{
    if (FLayout == value)
        return;
    FLayout = value;
    changed();
}

void TQWizardImage::changed()
{
    if (OnChange)
        OnChange();
}

TQWizardCustomPage::TQWizardCustomPage(QWidget* parent)
    : QWidget(parent), FHeader(std::make_unique<TQWizardPageHeader>(this)),
      FPanel(std::make_unique<TQWizardPagePanel>(this)), FColor(paletteColour(QPalette::Button))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    FImage.OnChange = [this] { update(); };
    hide();
    RealignChildren();
}

TQWizardCustomPage::~TQWizardCustomPage()
{
    SetWizard(nullptr);
}

void TQWizardCustomPage::SetWizard(TQWizard* wizard)
{
    if (FWizard == wizard)
        return;
    if (FWizard)
        FWizard->RemovePage(this);
    if (wizard)
        wizard->InsertPage(this);
}

int TQWizardCustomPage::PageIndex() const
{
    return FWizard ? int(FWizard->Pages().indexOf(this)) : -1;
}

void TQWizardCustomPage::SetPageIndex(int index)
{
    if (FWizard && index >= 0 && index < FWizard->PageCount())
        FWizard->MovePage(this, index);
}

bool TQWizardCustomPage::PageEnabled() const
{
    return parentWidget() ? isEnabledTo(parentWidget()) : isEnabled();
}

void TQWizardCustomPage::SetEnabledButtons(TQWizardButtonSet value)
{
    FEnabledButtons = value;
    if (FWizard)
        FWizard->PageButtonsChanged(this);
}

void TQWizardCustomPage::SetVisibleButtons(TQWizardButtonSet value)
{
    FVisibleButtons = value;
    if (FWizard)
        FWizard->PageButtonsChanged(this);
}

void TQWizardCustomPage::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

void TQWizardCustomPage::RealignChildren()
{
    QRect area = rect();
    if (FHeader->Visible())
        area.setTop(FHeader->Height());
    if (auto* routeMap = findChild<TQWizardRouteMapControl*>(QString(), Qt::FindDirectChildrenOnly)) {
        routeMap->PlaceIn(area);
        area = routeMap->RemainingArea(area);
    }
    setContentsMargins(area.left(), area.top(), width() - area.x() - area.width(), height() - area.y() - area.height());
}

void TQWizardCustomPage::PaintHeader(QPainter&, QRect&) {}

void TQWizardCustomPage::DoEnterPage(TQWizardCustomPage* fromPage)
{
    if (PageEnabled() && OnEnterPage)
        OnEnterPage(this, fromPage);
}

void TQWizardCustomPage::DoPage()
{
    repaint();
    if (PageEnabled() && OnPage)
        OnPage(this);
}

void TQWizardCustomPage::DoExitPage(TQWizardCustomPage* toPage)
{
    if (PageEnabled() && OnExitPage)
        OnExitPage(this, toPage);
}

void TQWizardCustomPage::paintEvent(QPaintEvent*)
{
    if (FDrawing)
        return;
    FDrawing = true;
    QPainter canvas(this);
    QRect rect = this->rect();
    if (FColor.isValid())
        canvas.fillRect(rect, FColor);
    PaintHeader(canvas, rect);
    if (OnPaintPage) {
        OnPaintPage(this, canvas, rect);
    } else {
        DrawAlignedGraphic(canvas, FImage.Picture(), rect, FImage.Layout(), FImage.Alignment());
        FPanel->PaintTo(canvas, rect);
    }
    FDrawing = false;
}

void TQWizardCustomPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RealignChildren();
}

void TQWizardCustomPage::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        FHeader->PageFontChanged(font());
    } else if (event->type() == QEvent::EnabledChange && PageEnabled() != FWasEnabled) {
        FWasEnabled = PageEnabled();
        if (FWizard)
            FWizard->PageEnabledChanged(this);
    }
}

void TQWizardInteriorPage::PaintHeader(QPainter& canvas, QRect& rect)
{
    Header().PaintTo(canvas, rect);
}

}  // namespace app
