#include "App/ui/WizardRouteMap.h"

#include "App/ui/WizardControl.h"

#include <QMouseEvent>

namespace app {

TQWizardRouteMapControl::TQWizardRouteMapControl(QWidget* parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    resize(kDefaultWidth, height());
    if (parent)
        SetParentControl(parent);
}

TQWizardRouteMapControl::~TQWizardRouteMapControl()
{
    QWidget* holder = parentWidget();
    // Out of its holder first, so that the holder's pages take the room back.
    setParent(nullptr);
    detach();
    realignHolder(holder);
}

void TQWizardRouteMapControl::SetParentControl(QWidget* parent)
{
    TQWizard* wizard = qobject_cast<TQWizard*>(parent);
    auto* page = qobject_cast<TQWizardCustomPage*>(parent);
    if (page)
        wizard = page->Wizard();
    else if (parent && !wizard)
        throw EQWizard(QStringLiteral("The Parent should be TQWizard or its descendants."));
    // Shown unless someone hid it.
    const bool shown = !testAttribute(Qt::WA_WState_ExplicitShowHide) || !isHidden();
    QWidget* holder = parentWidget();
    detach();
    setParent(parent);
    realignHolder(holder);
    if (wizard)
        attach(wizard);
    if (parent)
        setVisible(shown);
    realignHolder(parent);
}

void TQWizardRouteMapControl::attach(TQWizard* wizard)
{
    if (wizard->FRouteMap && wizard->FRouteMap != this)
        wizard->FRouteMap->detach();
    FWizard = wizard;
    wizard->FRouteMap = this;
    FPages = wizard->Pages();
    FPageIndex = wizard->ActivePageIndex();
}

void TQWizardRouteMapControl::detach()
{
    if (FWizard && FWizard->FRouteMap == this)
        FWizard->FRouteMap = nullptr;
    FWizard = nullptr;
    FPages.clear();
    FPageIndex = -1;
}

void TQWizardRouteMapControl::realignHolder(QWidget* holder)
{
    if (auto* wizard = qobject_cast<TQWizard*>(holder))
        wizard->AlignPages();
    else if (auto* page = qobject_cast<TQWizardCustomPage*>(holder))
        page->RealignChildren();
}

void TQWizardRouteMapControl::SetAlign(TQWizardAlign value)
{
    if (FAlign == value)
        return;
    FAlign = value;
    realignHolder(parentWidget());
}

void TQWizardRouteMapControl::SetPageIndex(int value)
{
    if (value == FPageIndex || value < 0 || value >= PageCount() || !FWizard)
        return;
    // The wizard tells the map which page it shows; a page it refuses leaves the index as it was.
    FWizard->SetActivePage(FPages[value]);
}

TQWizardCustomPage* TQWizardRouteMapControl::PageAtPos(const QPoint&)
{
    return nullptr;
}

bool TQWizardRouteMapControl::CanDisplay(TQWizardCustomPage* page)
{
    bool allow = page && page->PageEnabled();
    if (OnDisplaying)
        OnDisplaying(this, page, allow);
    return allow;
}

void TQWizardRouteMapControl::PlaceIn(const QRect& area)
{
    if (isHidden())
        return;
    switch (FAlign) {
    case alLeft: setGeometry(area.x(), area.y(), width(), area.height()); break;
    case alRight: setGeometry(area.x() + area.width() - width(), area.y(), width(), area.height()); break;
    case alTop: setGeometry(area.x(), area.y(), area.width(), height()); break;
    case alBottom: setGeometry(area.x(), area.y() + area.height() - height(), area.width(), height()); break;
    }
}

QRect TQWizardRouteMapControl::RemainingArea(const QRect& area) const
{
    if (isHidden())
        return area;
    switch (FAlign) {
    case alLeft: return area.adjusted(width(), 0, 0, 0);
    case alRight: return area.adjusted(0, 0, -width(), 0);
    case alTop: return area.adjusted(0, height(), 0, 0);
    case alBottom: return area.adjusted(0, 0, 0, -height());
    }
    return area;
}

void TQWizardRouteMapControl::PageAdded(TQWizardCustomPage*)
{
    update();
}

void TQWizardRouteMapControl::PageDeleted(TQWizardCustomPage*)
{
    update();
}

void TQWizardRouteMapControl::PageUpdated(TQWizardCustomPage*)
{
    update();
}

void TQWizardRouteMapControl::PageActivated(TQWizardCustomPage*)
{
    update();
}

void TQWizardRouteMapControl::PageMoved(TQWizardCustomPage*)
{
    update();
}

void TQWizardRouteMapControl::mousePressEvent(QMouseEvent* event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    TQWizardCustomPage* page = PageAtPos(event->position().toPoint());
    if (page && page->PageEnabled())
        SetPageIndex(int(FPages.indexOf(page)));
}

void TQWizardRouteMapControl::pageAdded(TQWizardCustomPage* page)
{
    FPages.append(page);
    PageAdded(page);
}

void TQWizardRouteMapControl::pageDeleted(TQWizardCustomPage* page)
{
    const int index = int(FPages.indexOf(page));
    if (index < 0)
        return;
    FPages.removeAt(index);
    if (index == FPageIndex)
        FPageIndex = -1;
    else if (index < FPageIndex)
        --FPageIndex;
    PageDeleted(page);
}

void TQWizardRouteMapControl::pageUpdated(TQWizardCustomPage* page)
{
    PageUpdated(page);
}

void TQWizardRouteMapControl::pageActivated(TQWizardCustomPage* page)
{
    FPageIndex = page ? int(FPages.indexOf(page)) : -1;
    PageActivated(page);
}

void TQWizardRouteMapControl::pageMoved(TQWizardCustomPage* page)
{
    FPages = FWizard->Pages();
    FPageIndex = FWizard->ActivePageIndex();
    PageMoved(page);
}

}  // namespace app
