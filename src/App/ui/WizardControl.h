#pragma once

#include "App/ui/WizardButtons.h"
#include "App/ui/WizardPage.h"
#include "App/ui/WizardRouteMap.h"
#include "platform/text/Error.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>

namespace app {

class EQWizard : public platform::Error {
public:
    explicit EQWizard(const QString& message) : Error(platform::ErrorKind::Internal, message) {}
};

// A stack of pages shown one at a time over a bar of navigation buttons. Navigation follows the
// page order and skips disabled pages; the page in view may stop a step or name the page to go
// to (NextPage, PriorPage, used once). Pages join with TQWizardCustomPage::SetWizard; the form
// calls Loaded once it has added them. Escape in the form presses Cancel, so the page in view and
// the wizard hear of it as of a click.
class TQWizard : public QWidget {
    Q_OBJECT
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonStart READ ButtonStart)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonLast READ ButtonLast)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonBack READ ButtonBack)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonNext READ ButtonNext)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonFinish READ ButtonFinish)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonCancel READ ButtonCancel)
    Q_PROPERTY(app::TQWizardNavigateButton* ButtonHelp READ ButtonHelp)
    Q_PROPERTY(bool ShowDivider READ ShowDivider WRITE SetShowDivider)
    Q_PROPERTY(bool ShowRouteMap READ ShowRouteMap WRITE SetShowRouteMap)
public:
    using SelectPageEvent =
        std::function<void(TQWizard* sender, TQWizardCustomPage* fromPage, TQWizardCustomPage*& toPage)>;
    using NotifyEvent = std::function<void(TQWizard* sender)>;

    static constexpr int kButtonBarHeight = 42;
    static constexpr int kButtonHeight = 25;

    explicit TQWizard(QWidget* parent = nullptr);
    ~TQWizard() override;

    const QList<TQWizardCustomPage*>& Pages() const { return FPages; }
    int PageCount() const { return int(FPages.size()); }
    TQWizardCustomPage* ActivePage() const { return FActivePage; }
    // Ignored for a page of another wizard and for a disabled page; nullptr hides every page.
    void SetActivePage(TQWizardCustomPage* page);
    int ActivePageIndex() const;
    // An index outside the pages activates none.
    void SetActivePageIndex(int index);
    TQWizardCustomPage* NextPage() const { return FNextPage; }
    void SetNextPage(TQWizardCustomPage* page) { FNextPage = page; }
    TQWizardCustomPage* PriorPage() const { return FPriorPage; }
    void SetPriorPage(TQWizardCustomPage* page) { FPriorPage = page; }

    TQWizardNavigateButton& Button(TQWizardButtonKind kind) { return FNavigateButtons[std::size_t(kind)]; }
    TQWizardNavigateButton* ButtonStart() { return &Button(bkStart); }
    TQWizardNavigateButton* ButtonLast() { return &Button(bkLast); }
    TQWizardNavigateButton* ButtonBack() { return &Button(bkBack); }
    TQWizardNavigateButton* ButtonNext() { return &Button(bkNext); }
    TQWizardNavigateButton* ButtonFinish() { return &Button(bkFinish); }
    TQWizardNavigateButton* ButtonCancel() { return &Button(bkCancel); }
    TQWizardNavigateButton* ButtonHelp() { return &Button(bkHelp); }
    bool ShowDivider() const { return FShowDivider; }
    void SetShowDivider(bool value);
    const QList<QPixmap>& HeaderImages() const { return FHeaderImages; }
    void SetHeaderImages(const QList<QPixmap>& images);
    // An invalid colour paints no background.
    QColor Color() const { return FColor; }
    void SetColor(const QColor& value);
    int ButtonBarHeight() const { return FButtonBarHeight; }
    // The drawn list of pages beside them, made by whoever wants one; nullptr without.
    TQWizardRouteMapControl* RouteMap() const { return FRouteMap; }
    // Whether the route map shows; false, and not settable, without one.
    bool ShowRouteMap() const;
    void SetShowRouteMap(bool value);

    // The first page from pageIndex on in steps of `step` (+1 or -1) that is enabled (or any page
    // without checkDisable); nullptr when there is none.
    TQWizardCustomPage* FindNextPage(int pageIndex, int step, bool checkDisable) const;
    void SelectFirstPage();
    void SelectLastPage();
    void SelectNextPage();
    void SelectPriorPage();
    bool IsFirstPage(const TQWizardCustomPage* page, bool checkDisable) const;
    bool IsLastPage(const TQWizardCustomPage* page, bool checkDisable) const;
    // Whether going from one page to the other goes forward; raises EQWizard for pages of two
    // wizards.
    bool IsForward(const TQWizardCustomPage* fromPage, const TQWizardCustomPage* toPage) const;

    // The form has added its pages: the buttons are placed and the first enabled page shows.
    void Loaded();

    SelectPageEvent OnSelectFirstPage;
    SelectPageEvent OnSelectLastPage;
    SelectPageEvent OnSelectNextPage;
    SelectPageEvent OnSelectPriorPage;
    NotifyEvent OnStartButtonClick;
    NotifyEvent OnLastButtonClick;
    NotifyEvent OnBackButtonClick;
    NotifyEvent OnNextButtonClick;
    NotifyEvent OnFinishButtonClick;
    NotifyEvent OnCancelButtonClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class TQWizardCustomPage;
    friend class TQWizardNavigateButton;
    friend class TQWizardPageTitle;
    friend class TQWizardRouteMapControl;

    void InsertPage(TQWizardCustomPage* page);
    void RemovePage(TQWizardCustomPage* page);
    void MovePage(TQWizardCustomPage* page, int index);
    void ActivatePage(TQWizardCustomPage* page);
    void SetButtonBarHeight(int value);
    void UpdateButtonsStatus();
    void RepositionButtons();
    void PageEnabledChanged(TQWizardCustomPage* page);
    void PageButtonsChanged(TQWizardCustomPage* page);
    // A page's caption changed.
    void PageTextChanged(TQWizardCustomPage* page);
    // The route map and the pages take their places.
    void AlignPages();

    void buttonClicked(TQWizardButtonKind kind);
    void select(const SelectPageEvent& event, TQWizardCustomPage* target);
    // Above the button bar; the pages have it beside a route map on the wizard.
    QRect clientArea() const;
    QRect pageArea() const;
    void focusFirstChild(TQWizardCustomPage* page);
    void watchForm();
    void escapePressed();

    QList<TQWizardCustomPage*> FPages;
    TQWizardCustomPage* FActivePage = nullptr;
    TQWizardCustomPage* FPriorPage = nullptr;
    TQWizardCustomPage* FNextPage = nullptr;
    TQWizardRouteMapControl* FRouteMap = nullptr;
    std::array<TQWizardNavigateButton, kWizardButtonKinds> FNavigateButtons;
    int FButtonBarHeight = kButtonBarHeight;
    bool FShowDivider = true;
    QList<QPixmap> FHeaderImages;
    QColor FColor;
    // The form whose Escape key this wizard answers.
    QPointer<QWidget> m_form;
};

}  // namespace app
