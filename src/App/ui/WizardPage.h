#pragma once

#include "App/ui/WizardDrawing.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace app {

class TQWizard;
class TQWizardCustomPage;
class TQWizardPageHeader;

enum TQWizardButtonKind { bkStart, bkLast, bkBack, bkNext, bkFinish, bkCancel, bkHelp };
inline constexpr int kWizardButtonKinds = bkHelp + 1;

// A set of navigation buttons, bit n for kind n.
class TQWizardButtonSet {
public:
    constexpr TQWizardButtonSet() = default;
    constexpr TQWizardButtonSet(std::initializer_list<TQWizardButtonKind> kinds)
    {
        for (TQWizardButtonKind kind : kinds)
            Include(kind);
    }
    static constexpr TQWizardButtonSet All() { return {bkStart, bkLast, bkBack, bkNext, bkFinish, bkCancel, bkHelp}; }

    constexpr bool Contains(TQWizardButtonKind kind) const { return (m_bits >> kind) & 1u; }
    constexpr void Include(TQWizardButtonKind kind) { m_bits = std::uint8_t(m_bits | (1u << kind)); }
    constexpr void Exclude(TQWizardButtonKind kind) { m_bits = std::uint8_t(m_bits & ~(1u << kind)); }
    constexpr bool IsEmpty() const { return m_bits == 0; }
    constexpr bool operator==(const TQWizardButtonSet&) const = default;

private:
    std::uint8_t m_bits = 0;
};

// Sides of its band a title keeps its distance to.
enum TQTitleAnchor { akLeft = 1, akTop = 2, akRight = 4, akBottom = 8 };

// A part of a wizard page that paints itself into a rectangle: its background colour (an invalid
// colour paints none) and visibility. Every change repaints.
class TQWizardGraphicObject {
public:
    virtual ~TQWizardGraphicObject() = default;

    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Paints into `rect` and takes from it the room used.
    virtual void PaintTo(QPainter& canvas, QRect& rect) = 0;

protected:
    TQWizardGraphicObject(const QColor& color, bool visible) : FColor(color), FVisible(visible) {}
    virtual void VisibleChanged() { Changed(); }
    virtual void ColorChanged() { Changed(); }
    virtual void Changed() = 0;

private:
    QColor FColor;
    bool FVisible;
};

// A graphic object that belongs to a page and repaints it.
class TQWizardPageObject : public TQWizardGraphicObject {
public:
    TQWizardCustomPage* WizardPage() const { return FWizardPage; }

protected:
    TQWizardPageObject(TQWizardCustomPage* page, const QColor& color, bool visible)
        : TQWizardGraphicObject(color, visible), FWizardPage(page)
    {
    }
    void Changed() override;

private:
    TQWizardCustomPage* FWizardPage;
};

// The title or subtitle of a page header: one word-wrapped text in a rectangle kept at a distance
// from the band's anchored sides. "&" marks a mnemonic, "&&" draws one "&".
class TQWizardPageTitle : public TQWizardGraphicObject {
public:
    TQWizardPageTitle(TQWizardPageHeader* header, const QString& text, int anchors);

    QString Text() const { return FText; }
    void SetText(const QString& value);
    int Anchors() const { return FAnchors; }
    void SetAnchors(int value);
    int AnchorPlacement() const { return FAnchorPlacement; }
    void SetAnchorPlacement(int value);
    int Indent() const { return FIndent; }
    void SetIndent(int value);
    Qt::Alignment Alignment() const { return FAlignment; }
    void SetAlignment(Qt::Alignment value);
    const QFont& Font() const { return FFont; }
    // Ignored while the header takes its fonts from the page.
    void SetFont(const QFont& value);

    // Where the text goes inside `rect`.
    virtual QRect GetTextRect(const QRect& rect) const;
    // Draws the text and moves the top of `rect` to the bottom of the text.
    void PaintTo(QPainter& canvas, QRect& rect) override;

protected:
    void Changed() override;

private:
    friend class TQWizardPageHeader;
    void takeFamily(const QFont& font);

    TQWizardPageHeader* FWizardPageHeader;
    QString FText;
    int FAnchors;
    int FAnchorPlacement = 4;
    int FIndent = 0;
    Qt::Alignment FAlignment = Qt::AlignLeft;
    QFont FFont;
};

// The band across the top of a page: a colour, an optional image of the wizard's header images
// and the title above the subtitle.
class TQWizardPageHeader : public TQWizardPageObject {
public:
    explicit TQWizardPageHeader(TQWizardCustomPage* page);

    int Height() const { return FHeight; }
    void SetHeight(int value);
    // While set, the titles take the page's font family.
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    TQWizardPageTitle& Title() { return FTitle; }
    const TQWizardPageTitle& Title() const { return FTitle; }
    TQWizardPageTitle& Subtitle() { return FSubtitle; }
    const TQWizardPageTitle& Subtitle() const { return FSubtitle; }
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int value);
    int ImageOffset() const { return FImageOffset; }
    void SetImageOffset(int value);
    // iaLeft or iaRight.
    TQImageAlignment ImageAlignment() const { return FImageAlignment; }
    void SetImageAlignment(TQImageAlignment value);
    bool ShowDivider() const { return FShowDivider; }
    void SetShowDivider(bool value);

    // Where an image of that size goes in the band.
    virtual QRect GetImageRect(const QRect& band, const QSize& imageSize) const;
    void PaintTo(QPainter& canvas, QRect& rect) override;

    // The page's font changed.
    void PageFontChanged(const QFont& font);

protected:
    void VisibleChanged() override;

private:
    int FHeight = 70;
    bool FParentFont = true;
    TQWizardPageTitle FTitle;
    TQWizardPageTitle FSubtitle;
    int FImageIndex = -1;
    int FImageOffset = 0;
    TQImageAlignment FImageAlignment = iaRight;
    bool FShowDivider = true;
};

// An etched frame around the rest of the page, hidden unless asked for.
class TQWizardPagePanel : public TQWizardPageObject {
public:
    explicit TQWizardPagePanel(TQWizardCustomPage* page);

    int BorderWidth() const { return FBorderWidth; }
    void SetBorderWidth(int value);
    void PaintTo(QPainter& canvas, QRect& rect) override;

private:
    int FBorderWidth = 7;
};

// A picture drawn over the rest of the page.
class TQWizardImage {
public:
    const QPixmap& Picture() const { return FPicture; }
    void SetPicture(const QPixmap& value);
    TQImageAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TQImageAlignment value);
    TQImageLayout Layout() const { return FLayout; }
    void SetLayout(TQImageLayout value);

    std::function<void()> OnChange;

private:
    void changed();

    QPixmap FPicture;
    TQImageAlignment FAlignment = iaStretch;
    TQImageLayout FLayout = ilStretch;
};

// One page of a wizard. Its events let the page stop a navigation step or take part in it.
class TQWizardCustomPage : public QWidget {
    Q_OBJECT
public:
    using ClickEvent = std::function<void(TQWizardCustomPage* sender, bool& stop)>;
    using ChangePageEvent = std::function<void(TQWizardCustomPage* sender, TQWizardCustomPage* page)>;
    using NotifyEvent = std::function<void(TQWizardCustomPage* sender)>;
    using PaintPageEvent = std::function<void(TQWizardCustomPage* sender, QPainter& canvas, QRect& rect)>;

    explicit TQWizardCustomPage(QWidget* parent = nullptr);
    ~TQWizardCustomPage() override;

    TQWizard* Wizard() const { return FWizard; }
    // Leaves the page's wizard, if any, and joins the other at the end.
    void SetWizard(TQWizard* wizard);
    // The place in the wizard's pages; -1 without a wizard.
    int PageIndex() const;
    void SetPageIndex(int index);
    // The page's own enabled state, whatever its wizard's.
    bool PageEnabled() const;

    TQWizardPageHeader& Header() { return *FHeader; }
    const TQWizardPageHeader& Header() const { return *FHeader; }
    TQWizardPagePanel& Panel() { return *FPanel; }
    TQWizardImage& Image() { return FImage; }
    TQWizardButtonSet EnabledButtons() const { return FEnabledButtons; }
    void SetEnabledButtons(TQWizardButtonSet value);
    TQWizardButtonSet VisibleButtons() const { return FVisibleButtons; }
    void SetVisibleButtons(TQWizardButtonSet value);
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);

    ChangePageEvent OnEnterPage;
    NotifyEvent OnPage;
    ChangePageEvent OnExitPage;
    PaintPageEvent OnPaintPage;
    ClickEvent OnStartButtonClick;
    ClickEvent OnLastButtonClick;
    ClickEvent OnNextButtonClick;
    ClickEvent OnBackButtonClick;
    ClickEvent OnCancelButtonClick;
    ClickEvent OnFinishButtonClick;

    // The children start below the header while it shows, beside a route map placed on the page.
    void RealignChildren();

protected:
    virtual void PaintHeader(QPainter& canvas, QRect& rect);
    virtual void DoEnterPage(TQWizardCustomPage* fromPage);
    virtual void DoPage();
    virtual void DoExitPage(TQWizardCustomPage* toPage);

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class TQWizard;

    TQWizard* FWizard = nullptr;
    std::unique_ptr<TQWizardPageHeader> FHeader;
    std::unique_ptr<TQWizardPagePanel> FPanel;
    TQWizardImage FImage;
    TQWizardButtonSet FEnabledButtons = TQWizardButtonSet::All();
    TQWizardButtonSet FVisibleButtons{bkBack, bkNext, bkCancel};
    bool FDrawing = false;
    bool FWasEnabled = true;
    QColor FColor;
};

// The page class of the program's wizards: it paints its header. The header's title and subtitle
// are the page's caption and hint, which the interface language puts on it as on any control.
class TQWizardInteriorPage : public TQWizardCustomPage {
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
    Q_PROPERTY(QString hint READ Hint WRITE SetHint)
public:
    using TQWizardCustomPage::TQWizardCustomPage;

    QString Caption() const { return Header().Title().Text(); }
    void SetCaption(const QString& value) { Header().Title().SetText(value); }
    QString Hint() const { return Header().Subtitle().Text(); }
    void SetHint(const QString& value) { Header().Subtitle().SetText(value); }

protected:
    void PaintHeader(QPainter& canvas, QRect& rect) override;
};

}  // namespace app
