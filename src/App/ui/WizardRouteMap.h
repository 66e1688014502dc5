#pragma once

#include <QList>
#include <QWidget>

#include <functional>

namespace app {

class TQWizard;
class TQWizardCustomPage;

// The side of its holder an aligned control takes.
enum TQWizardAlign { alTop = 1, alBottom, alLeft, alRight };

// The base of a drawn list of a wizard's pages beside them. It sits on the wizard or on one of
// its pages (which stands for its wizard), keeps its own copy of the wizard's pages and the index
// of the page in view, and hears of every page added, deleted, updated, activated and moved; the
// base only repaints then. A left click on an enabled page (PageAtPos) shows that page. What it
// draws is its subclass's; the program makes none.
class TQWizardRouteMapControl : public QWidget {
    Q_OBJECT
public:
    // May change whether a page is drawn.
    using DisplayingEvent =
        std::function<void(TQWizardRouteMapControl* sender, TQWizardCustomPage* page, bool& allowDisplay)>;

    static constexpr int kDefaultWidth = 145;

    // Raises EQWizard for a holder that is neither a wizard nor a page.
    explicit TQWizardRouteMapControl(QWidget* parent = nullptr);
    ~TQWizardRouteMapControl() override;

    // Moves the map onto a wizard or a page (nullptr: onto none) and makes it that wizard's map;
    // raises EQWizard for any other holder, which it then does not join.
    void SetParentControl(QWidget* parent);
    TQWizard* Wizard() const { return FWizard; }
    // The side of its holder it takes; left for a new map.
    TQWizardAlign Align() const { return FAlign; }
    void SetAlign(TQWizardAlign value);

    int PageCount() const { return int(FPages.size()); }
    const QList<TQWizardCustomPage*>& Pages() const { return FPages; }
    // The page in view; -1 without one.
    int PageIndex() const { return FPageIndex; }
    // Shows the page at that index; an index outside the pages, or the current one, does nothing.
    void SetPageIndex(int value);

    // The page drawn at the point; nullptr in the base.
    virtual TQWizardCustomPage* PageAtPos(const QPoint& pos);
    // Whether the page is drawn: an enabled page is, unless OnDisplaying says otherwise.
    virtual bool CanDisplay(TQWizardCustomPage* page);

    // Takes its side of `area`, unless hidden.
    void PlaceIn(const QRect& area);
    // What is left of `area` for the pages beside the map.
    QRect RemainingArea(const QRect& area) const;

    DisplayingEvent OnDisplaying;

protected:
    virtual void PageAdded(TQWizardCustomPage* page);
    virtual void PageDeleted(TQWizardCustomPage* page);
    virtual void PageUpdated(TQWizardCustomPage* page);
    virtual void PageActivated(TQWizardCustomPage* page);
    virtual void PageMoved(TQWizardCustomPage* page);

    void mousePressEvent(QMouseEvent* event) override;

private:
    friend class TQWizard;

    void attach(TQWizard* wizard);
    void detach();
    void realignHolder(QWidget* holder);

    // The wizard tells the map.
    void pageAdded(TQWizardCustomPage* page);
    void pageDeleted(TQWizardCustomPage* page);
    void pageUpdated(TQWizardCustomPage* page);
    void pageActivated(TQWizardCustomPage* page);
    void pageMoved(TQWizardCustomPage* page);

    TQWizard* FWizard = nullptr;
    TQWizardAlign FAlign = alLeft;
    QList<TQWizardCustomPage*> FPages;
    int FPageIndex = -1;
};

}  // namespace app
