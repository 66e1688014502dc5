#include "App/ui/WizardControl.h"
#include "App/ui/ApplicationHelp.h"

#include <QDialog>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace app {

namespace {

struct ButtonDefaults {
    const char* caption;
    bool visible;
    bool enabled;
    int width;
    bool leftEnd;
};

constexpr std::array<ButtonDefaults, kWizardButtonKinds> kButtonDefaults{{
    {"To &Start Page", false, true, 85, true},
    {"To &Last Page", false, true, 85, true},
    {"< &Back", true, false, 75, false},
    {"&Next >", true, false, 75, false},
    {"&Finish", false, true, 75, false},
    {"Cancel", true, true, 75, false},
    {"&Help", false, true, 75, true},
}};

const char* const kButtonNames[kWizardButtonKinds] = {"ButtonStart",  "ButtonLast",   "ButtonBack", "ButtonNext",
                                                      "ButtonFinish", "ButtonCancel", "ButtonHelp"};

}  // namespace

TQWizard::TQWizard(QWidget* parent) : QWidget(parent), FColor(palette().color(QPalette::Button))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int kind = 0; kind < kWizardButtonKinds; ++kind) {
        const ButtonDefaults& defaults = kButtonDefaults[std::size_t(kind)];
        TQWizardNavigateButton& button = FNavigateButtons[std::size_t(kind)];
        button.FWizard = this;
        button.FLeftEnd = defaults.leftEnd;
        button.FControl = new TQWizardButtonControl(QString::fromLatin1(defaults.caption), this);
        button.FControl->setObjectName(QString::fromLatin1(kButtonNames[kind]));
        button.FWidth = defaults.width;
        button.FControl->resize(defaults.width, kButtonHeight);
        button.FControl->setVisible(defaults.visible);
        button.FControl->setEnabled(defaults.enabled);
        connect(button.FControl, &QAbstractButton::clicked, this,
                [this, kind] { buttonClicked(TQWizardButtonKind(kind)); });
    }
    Button(bkCancel).SetModalResult(mrCancel);
}

TQWizard::~TQWizard()
{
    if (m_form)
        m_form->removeEventFilter(this);
    if (FRouteMap)
        FRouteMap->detach();
    for (TQWizardCustomPage* page : FPages)
        page->FWizard = nullptr;
}

void TQWizard::SetActivePage(TQWizardCustomPage* page)
{
    if (page && (page->FWizard != this || !page->PageEnabled()))
        return;
    ActivatePage(page);
}

int TQWizard::ActivePageIndex() const
{
    return FActivePage ? int(FPages.indexOf(FActivePage)) : -1;
}

void TQWizard::SetActivePageIndex(int index)
{
    SetActivePage(index >= 0 && index < PageCount() ? FPages[index] : nullptr);
}

void TQWizard::SetShowDivider(bool value)
{
    if (FShowDivider == value)
        return;
    FShowDivider = value;
    update();
}

void TQWizard::SetHeaderImages(const QList<QPixmap>& images)
{
    FHeaderImages = images;
    if (FActivePage)
        FActivePage->update();
}

bool TQWizard::ShowRouteMap() const
{
    return FRouteMap && !FRouteMap->isHidden();
}

void TQWizard::SetShowRouteMap(bool value)
{
    if (!FRouteMap || ShowRouteMap() == value)
        return;
    FRouteMap->setVisible(value);
    if (auto* page = qobject_cast<TQWizardCustomPage*>(FRouteMap->parentWidget()))
        page->RealignChildren();
    else
        AlignPages();
}

void TQWizard::SetColor(const QColor& value)
{
    FColor = value;
    update();
}

TQWizardCustomPage* TQWizard::FindNextPage(int pageIndex, int step, bool checkDisable) const
{
    do {
        pageIndex += step;
    } while (pageIndex >= 0 && pageIndex < PageCount() && checkDisable && !FPages[pageIndex]->PageEnabled());
    if (pageIndex < 0 || pageIndex >= PageCount())
        return nullptr;
    return FPages[pageIndex];
}

void TQWizard::select(const SelectPageEvent& event, TQWizardCustomPage* target)
{
    if (!target)
        return;
    if (event)
        event(this, FActivePage, target);
    if (target)
        SetActivePage(target);
}

void TQWizard::SelectFirstPage()
{
    select(OnSelectFirstPage, FindNextPage(-1, 1, true));
}

void TQWizard::SelectLastPage()
{
    select(OnSelectLastPage, FindNextPage(PageCount(), -1, true));
}

void TQWizard::SelectNextPage()
{
    if (FNextPage) {
        TQWizardCustomPage* target = FNextPage;
        FNextPage = nullptr;
        SetActivePage(target);
        return;
    }
    select(OnSelectNextPage, FindNextPage(ActivePageIndex(), 1, true));
}

void TQWizard::SelectPriorPage()
{
    if (FPriorPage) {
        TQWizardCustomPage* target = FPriorPage;
        FPriorPage = nullptr;
        SetActivePage(target);
        return;
    }
    select(OnSelectPriorPage, FindNextPage(ActivePageIndex(), -1, true));
}

bool TQWizard::IsFirstPage(const TQWizardCustomPage* page, bool checkDisable) const
{
    const TQWizardCustomPage* first = FindNextPage(-1, 1, checkDisable);
    return !first || first == page;
}

bool TQWizard::IsLastPage(const TQWizardCustomPage* page, bool checkDisable) const
{
    const TQWizardCustomPage* last = FindNextPage(PageCount(), -1, checkDisable);
    return !last || last == page;
}

bool TQWizard::IsForward(const TQWizardCustomPage* fromPage, const TQWizardCustomPage* toPage) const
{
    if (fromPage && toPage && fromPage->Wizard() != toPage->Wizard())
        throw EQWizard(QStringLiteral("Pages are belong to different wizard."));
    if (!fromPage)
        return true;
    if (!toPage)
        return false;
    return fromPage->PageIndex() < toPage->PageIndex();
}

void TQWizard::Loaded()
{
    RepositionButtons();
    if (!FPages.isEmpty())
        SelectFirstPage();
}

void TQWizard::paintEvent(QPaintEvent*)
{
    QPainter canvas(this);
    if (FColor.isValid())
        canvas.fillRect(rect(), FColor);
    if (FButtonBarHeight > kButtonHeight && FShowDivider)
        DrawBevel(canvas, palette(), QRect(0, height() - FButtonBarHeight, width(), FButtonBarHeight), 3, feTop);
}

void TQWizard::resizeEvent(QResizeEvent*)
{
    AlignPages();
    RepositionButtons();
}

void TQWizard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    watchForm();
    RepositionButtons();
}

bool TQWizard::event(QEvent* event)
{
    // A button's new caption (another language) asks for room.
    if (event->type() == QEvent::LayoutRequest)
        RepositionButtons();
    return QWidget::event(event);
}

// Escape reaches the form when nothing inside took it; there it presses Cancel as a click would,
// or does nothing while Cancel cannot be pressed, so that the form never closes past the page.
void TQWizard::watchForm()
{
    QWidget* form = window();
    if (form == m_form || form == this)
        return;
    if (m_form)
        m_form->removeEventFilter(this);
    m_form = form;
    m_form->installEventFilter(this);
}

bool TQWizard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form && event->type() == QEvent::KeyPress && isVisible()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            escapePressed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TQWizard::escapePressed()
{
    QAbstractButton* cancel = Button(bkCancel).Control();
    if (cancel->isVisible() && cancel->isEnabled())
        cancel->click();
}

QRect TQWizard::clientArea() const
{
    return QRect(0, 0, width(), height() - (FButtonBarHeight > kButtonHeight ? FButtonBarHeight : 0));
}

QRect TQWizard::pageArea() const
{
    return FRouteMap && FRouteMap->parentWidget() == this ? FRouteMap->RemainingArea(clientArea()) : clientArea();
}

void TQWizard::AlignPages()
{
    if (FRouteMap && FRouteMap->parentWidget() == this)
        FRouteMap->PlaceIn(clientArea());
    for (TQWizardCustomPage* page : FPages)
        page->setGeometry(pageArea());
}

void TQWizard::InsertPage(TQWizardCustomPage* page)
{
    FPages.append(page);
    page->FWizard = this;
    page->setParent(this);
    page->setGeometry(pageArea());
    page->hide();
    if (FRouteMap)
        FRouteMap->pageAdded(page);
}

void TQWizard::RemovePage(TQWizardCustomPage* page)
{
    TQWizardCustomPage* next = FindNextPage(int(FPages.indexOf(page)), 1, true);
    if (FRouteMap)
        FRouteMap->pageDeleted(page);
    FPages.removeOne(page);
    page->FWizard = nullptr;
    if (FNextPage == page)
        FNextPage = nullptr;
    if (FPriorPage == page)
        FPriorPage = nullptr;
    if (FActivePage == page) {
        FActivePage = nullptr;
        page->hide();
        ActivatePage(next);
    }
}

void TQWizard::MovePage(TQWizardCustomPage* page, int index)
{
    FPages.move(FPages.indexOf(page), index);
    if (FRouteMap)
        FRouteMap->pageMoved(page);
    if (FActivePage)
        UpdateButtonsStatus();
}

void TQWizard::ActivatePage(TQWizardCustomPage* page)
{
    if (page == FActivePage)
        return;
    TQWizardCustomPage* old = FActivePage;
    if (old) {
        const QWidget* focused = window()->focusWidget();
        if (focused && old->isAncestorOf(focused))
            old->setFocus();
        old->DoExitPage(page);
        old->hide();
    }
    if (page && !page->PageEnabled())
        page = FindNextPage(old ? old->PageIndex() : -1, IsForward(old, page) ? 1 : -1, true);
    if (page) {
        page->DoEnterPage(old);
        page->setGeometry(pageArea());
        page->raise();
        page->show();
        if (page->isEnabled())
            page->setFocus();
        else
            setFocus();
    }
    FActivePage = page;
    if (FRouteMap)
        FRouteMap->pageActivated(page);
    SetButtonBarHeight(page && page->VisibleButtons().IsEmpty() ? 0 : kButtonBarHeight);
    if (page && window()->focusWidget() == page) {
        page->DoPage();
        focusFirstChild(page);
    }
}

void TQWizard::focusFirstChild(TQWizardCustomPage* page)
{
    for (QWidget* next = page->nextInFocusChain(); next && next != page; next = next->nextInFocusChain()) {
        if (!page->isAncestorOf(next))
            continue;
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(page) && next->isEnabled()) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TQWizard::SetButtonBarHeight(int value)
{
    if (FButtonBarHeight != value) {
        FButtonBarHeight = value;
        AlignPages();
        RepositionButtons();
        update();
    }
    UpdateButtonsStatus();
}

void TQWizard::UpdateButtonsStatus()
{
    TQWizardButtonSet visible{bkBack, bkNext, bkCancel};
    TQWizardButtonSet enabled{bkCancel};
    if (FActivePage) {
        if (IsFirstPage(FActivePage, true))
            FActivePage->FEnabledButtons.Exclude(bkBack);
        visible = FActivePage->VisibleButtons();
        enabled = FActivePage->EnabledButtons();
    }
    bool moved = false;
    for (int kind = 0; kind < kWizardButtonKinds; ++kind) {
        QAbstractButton* control = FNavigateButtons[std::size_t(kind)].FControl;
        const bool show = visible.Contains(TQWizardButtonKind(kind));
        if (control->isHidden() == show) {
            control->setVisible(show);
            moved = true;
        }
        control->setEnabled(enabled.Contains(TQWizardButtonKind(kind)));
    }
    if (moved)
        RepositionButtons();
    QPushButton* next = Button(bkNext).FControl;
    QPushButton* finish = Button(bkFinish).FControl;
    const bool nextDefault = !next->isHidden() && next->isEnabled();
    const bool finishDefault = !nextDefault && !finish->isHidden() && finish->isEnabled();
    for (TQWizardNavigateButton& button : FNavigateButtons)
        button.FControl->setDefault((button.FControl == next && nextDefault) ||
                                    (button.FControl == finish && finishDefault));
}

void TQWizard::RepositionButtons()
{
    if (FButtonBarHeight <= kButtonHeight) {
        for (TQWizardNavigateButton& button : FNavigateButtons)
            button.FControl->resize(button.FControl->width(), 0);
        return;
    }
    for (TQWizardNavigateButton& button : FNavigateButtons)
        button.FControl->resize(std::max(button.FWidth, button.FControl->NeededWidth()), kButtonHeight);
    const int top = height() - FButtonBarHeight + 10;
    auto shown = [this](TQWizardButtonKind kind) { return !Button(kind).FControl->isHidden(); };
    int left = 8;
    auto placeLeft = [&](TQWizardButtonKind kind, int space) {
        QPushButton* control = Button(kind).FControl;
        if (!shown(kind))
            return;
        control->setGeometry(left, top, control->width(), kButtonHeight);
        left += control->width() + space;
    };
    int right = width() - 8;
    auto placeRight = [&](TQWizardButtonKind kind, int space) {
        QPushButton* control = Button(kind).FControl;
        if (!shown(kind))
            return;
        control->setGeometry(right - control->width(), top, control->width(), kButtonHeight);
        right -= control->width() + space;
    };
    placeLeft(bkHelp, 10);
    placeLeft(bkStart, 1);
    placeLeft(bkLast, 0);
    if (shown(bkNext) && shown(bkFinish)) {
        placeRight(bkCancel, 1);
        placeRight(bkFinish, 10);
    } else {
        placeRight(bkCancel, 10);
        placeRight(bkFinish, 1);
    }
    placeRight(bkNext, 1);
    placeRight(bkBack, 0);
}

void TQWizard::PageEnabledChanged(TQWizardCustomPage* page)
{
    if (FRouteMap)
        FRouteMap->pageUpdated(page);
    if (page == FActivePage && !page->PageEnabled()) {
        const int index = page->PageIndex();
        TQWizardCustomPage* target = FindNextPage(index, 1, true);
        if (!target)
            target = FindNextPage(index, -1, true);
        ActivatePage(target);
        return;
    }
    if (FActivePage)
        UpdateButtonsStatus();
}

void TQWizard::PageTextChanged(TQWizardCustomPage* page)
{
    if (FRouteMap)
        FRouteMap->pageUpdated(page);
}

void TQWizard::PageButtonsChanged(TQWizardCustomPage* page)
{
    if (page != FActivePage)
        return;
    SetButtonBarHeight(page->VisibleButtons().IsEmpty() ? 0 : kButtonBarHeight);
}

void TQWizard::buttonClicked(TQWizardButtonKind kind)
{
    if (kind == bkHelp) {
        // The page in view names the topic; without one, the form does. No event.
        ShowHelpContext(HelpContext(FActivePage ? *FActivePage : *window()));
        return;
    }
    bool stop = false;
    if (TQWizardCustomPage* page = FActivePage) {
        const TQWizardCustomPage::ClickEvent* events[] = {&page->OnStartButtonClick,  &page->OnLastButtonClick,
                                                          &page->OnBackButtonClick,   &page->OnNextButtonClick,
                                                          &page->OnFinishButtonClick, &page->OnCancelButtonClick};
        if (const auto& event = *events[kind])
            event(page, stop);
    }
    if (stop)
        return;
    const NotifyEvent* events[] = {&OnStartButtonClick,  &OnLastButtonClick,  &OnBackButtonClick,
                                   &OnNextButtonClick,   &OnFinishButtonClick, &OnCancelButtonClick};
    if (const auto& event = *events[kind])
        event(this);
    if (auto* form = qobject_cast<QDialog*>(window())) {
        if (Button(kind).ModalResult() == mrOk)
            form->accept();
        else if (Button(kind).ModalResult() == mrCancel)
            form->reject();
    }
    switch (kind) {
    case bkStart: SelectFirstPage(); break;
    case bkLast: SelectLastPage(); break;
    case bkBack: SelectPriorPage(); break;
    case bkNext: SelectNextPage(); break;
    default: break;
    }
}

}  // namespace app
