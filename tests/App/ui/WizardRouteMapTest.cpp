// A route map beside a wizard's pages: a list of the pages drawn by a subclass, kept up to date by
// the wizard as pages come, go, change, move and show, and a way to show a page by a click.
#include "WizardFixture.h"

#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace app;

namespace {

using wizardtest::WizardTest;

// Draws the pages it may show as rows of 20 pixels, the one in view bold, and writes down what it
// hears, with its page index at that moment.
class PageList : public TQWizardRouteMapControl {
public:
    using TQWizardRouteMapControl::TQWizardRouteMapControl;

    static constexpr int kRowHeight = 20;

    QStringList Heard;

    QList<TQWizardCustomPage*> Rows()
    {
        QList<TQWizardCustomPage*> rows;
        for (TQWizardCustomPage* page : Pages())
            if (CanDisplay(page))
                rows << page;
        return rows;
    }
    QPoint RowCentre(TQWizardCustomPage* page)
    {
        return {width() / 2, int(Rows().indexOf(page)) * kRowHeight + kRowHeight / 2};
    }
    TQWizardCustomPage* PageAtPos(const QPoint& pos) override
    {
        const QList<TQWizardCustomPage*> rows = Rows();
        const int row = pos.y() / kRowHeight;
        return pos.y() >= 0 && row < rows.size() ? rows[row] : nullptr;
    }

protected:
    void PageAdded(TQWizardCustomPage* page) override
    {
        hear("added", page);
        TQWizardRouteMapControl::PageAdded(page);
    }
    void PageDeleted(TQWizardCustomPage* page) override
    {
        hear("deleted", page);
        TQWizardRouteMapControl::PageDeleted(page);
    }
    void PageUpdated(TQWizardCustomPage* page) override
    {
        hear("updated", page);
        TQWizardRouteMapControl::PageUpdated(page);
    }
    void PageActivated(TQWizardCustomPage* page) override
    {
        hear("activated", page);
        TQWizardRouteMapControl::PageActivated(page);
    }
    void PageMoved(TQWizardCustomPage* page) override
    {
        hear("moved", page);
        TQWizardRouteMapControl::PageMoved(page);
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QList<TQWizardCustomPage*> rows = Rows();
        for (int row = 0; row < rows.size(); ++row) {
            QFont font = painter.font();
            font.setBold(rows[row]->PageIndex() == PageIndex());
            painter.setFont(font);
            const QString caption = static_cast<TQWizardInteriorPage*>(rows[row])->Caption();
            painter.drawText(QRect(4, row * kRowHeight, width() - 8, kRowHeight), Qt::AlignVCenter, caption);
        }
    }

private:
    void hear(const char* what, const TQWizardCustomPage* page)
    {
        Heard << QStringLiteral("%1 %2 %3")
                     .arg(QString::fromLatin1(what), page ? page->objectName() : QStringLiteral("-"))
                     .arg(PageIndex());
    }
};

class RouteMapTest : public WizardTest {
protected:
    // The names of the map's pages, in its order.
    static QString Names(const PageList& map)
    {
        QStringList names;
        for (const TQWizardCustomPage* page : map.Pages())
            names << page->objectName();
        return names.join(u',');
    }
    static void Click(PageList& map, TQWizardCustomPage* page)
    {
        QTest::mouseClick(&map, Qt::LeftButton, {}, map.RowCentre(page));
    }
};

// The map copies the wizard's pages when it joins, and each change reaches it with its index
// following the page in view.
TEST_F(RouteMapTest, TheMapHearsOfEveryPageAndFollowsThePageInView)
{
    auto* map = new PageList(m_wizard);
    EXPECT_EQ(m_wizard->RouteMap(), map);
    EXPECT_EQ(map->Wizard(), m_wizard);
    EXPECT_EQ(Names(*map), "A,B,C");
    EXPECT_EQ(map->PageCount(), 3);
    EXPECT_EQ(map->PageIndex(), -1);
    show();
    EXPECT_EQ(map->PageIndex(), 0);
    press(bkNext);
    EXPECT_EQ(map->PageIndex(), 1);

    TQWizardCustomPage* d = addPage(QStringLiteral("D"));
    c->SetPageIndex(0);
    EXPECT_EQ(Names(*map), "C,A,B,D");
    EXPECT_EQ(map->PageIndex(), 2) << "B is still in view";
    c->Header().Title().SetText(QStringLiteral("Third"));
    c->setEnabled(false);
    delete b;  // the page in view: the next enabled page after it shows
    EXPECT_EQ(Names(*map), "C,A,D");
    EXPECT_EQ(m_wizard->ActivePage(), d);
    EXPECT_EQ(map->PageIndex(), 2);
    delete a;
    EXPECT_EQ(map->PageIndex(), 1) << "D moved up";
    EXPECT_EQ(map->Heard, (QStringList{"activated A 0", "activated B 1", "added D 1", "moved C 2", "updated C 2",
                                       "updated C 2", "deleted B -1", "activated D 2", "deleted A 1"}));
}

// The map takes the left 145 pixels of the wizard above the button bar; the pages take the rest,
// and all of it again while the map is hidden or gone.
TEST_F(RouteMapTest, TheMapStandsLeftOfThePages)
{
    auto* map = new PageList(m_wizard);
    show();
    const int pagesHeight = m_wizard->height() - TQWizard::kButtonBarHeight;
    EXPECT_EQ(map->geometry(), QRect(0, 0, 145, pagesHeight));
    EXPECT_EQ(a->geometry(), QRect(145, 0, m_wizard->width() - 145, pagesHeight));
    EXPECT_TRUE(map->isVisible());
    EXPECT_FALSE(map->focusPolicy() & Qt::TabFocus);
    EXPECT_TRUE(m_wizard->ShowRouteMap());

    m_wizard->SetShowRouteMap(false);
    EXPECT_FALSE(map->isVisible());
    EXPECT_FALSE(m_wizard->ShowRouteMap());
    EXPECT_EQ(a->geometry(), QRect(0, 0, m_wizard->width(), pagesHeight));
    m_wizard->SetShowRouteMap(true);
    m_form.resize(600, 400);
    EXPECT_EQ(b->geometry(), QRect(145, 0, 600 - 145, 400 - TQWizard::kButtonBarHeight));

    const QImage picture = m_form.grab().toImage();
    QDir().mkpath(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup"));
    picture.save(QStringLiteral(TORVANE_TEST_OUTPUT "/label-setup/wizard-route-map.png"));
    delete map;
    EXPECT_EQ(m_wizard->RouteMap(), nullptr);
    EXPECT_FALSE(m_wizard->ShowRouteMap());
    EXPECT_EQ(a->geometry(), QRect(0, 0, 600, 400 - TQWizard::kButtonBarHeight));
    m_wizard->SetShowRouteMap(true);
    EXPECT_FALSE(m_wizard->ShowRouteMap()) << "nothing to show";
}

// On a page the map stands for the page's wizard and sits left of the page's fields, below its
// header.
TEST_F(RouteMapTest, OnAPageTheMapSitsBelowTheHeader)
{
    auto* map = new PageList(b);
    EXPECT_EQ(m_wizard->RouteMap(), map);
    EXPECT_EQ(Names(*map), "A,B,C");
    show();
    m_wizard->SetActivePage(b);
    EXPECT_EQ(map->PageIndex(), 1);
    EXPECT_EQ(map->geometry(), QRect(0, 70, 145, b->height() - 70));
    EXPECT_EQ(b->contentsRect(), QRect(145, 70, b->width() - 145, b->height() - 70));
    EXPECT_GE(b->findChild<QLineEdit*>()->x(), 145);
    m_wizard->SetShowRouteMap(false);
    EXPECT_EQ(b->contentsRect().left(), 0);
}

// A click on a page drawn in the map shows it when it is enabled. The map draws the enabled pages
// and those OnDisplaying lets it.
TEST_F(RouteMapTest, AClickShowsAnEnabledPage)
{
    auto* map = new PageList(m_wizard);
    show();
    EXPECT_TRUE(map->CanDisplay(b));
    b->setEnabled(false);
    EXPECT_FALSE(map->CanDisplay(b));
    map->OnDisplaying = [&](TQWizardRouteMapControl* sender, TQWizardCustomPage* page, bool& allow) {
        EXPECT_EQ(sender, map);
        if (page == b)
            allow = true;
        if (page == c)
            allow = false;
    };
    EXPECT_TRUE(map->CanDisplay(b));
    EXPECT_FALSE(map->CanDisplay(c));
    map->OnDisplaying = [&](TQWizardRouteMapControl*, TQWizardCustomPage* page, bool& allow) {
        allow = allow || page == b;
    };
    ASSERT_EQ(map->Rows().size(), 3);

    Click(*map, c);
    EXPECT_EQ(m_wizard->ActivePage(), c);
    EXPECT_EQ(map->PageIndex(), 2);
    Click(*map, b);
    EXPECT_EQ(m_wizard->ActivePage(), c) << "a disabled page is not shown";
    QTest::mouseClick(map, Qt::RightButton, {}, map->RowCentre(a));
    EXPECT_EQ(m_wizard->ActivePage(), c) << "the right button chooses nothing";
    Click(*map, a);
    EXPECT_EQ(m_wizard->ActivePage(), a);
    map->SetPageIndex(7);
    EXPECT_EQ(m_wizard->ActivePage(), a);
    map->SetPageIndex(2);
    EXPECT_EQ(m_wizard->ActivePage(), c);
}

// A map belongs on a wizard or a page; any other holder is refused, and the map stays where it was.
TEST_F(RouteMapTest, AMapOutsideAWizardIsRefused)
{
    QWidget elsewhere;
    try {
        PageList refused(&elsewhere);
        FAIL() << "no error";
    } catch (const EQWizard& error) {
        EXPECT_EQ(error.Message(), "The Parent should be TQWizard or its descendants.");
    }
    EXPECT_TRUE(elsewhere.children().isEmpty());

    auto* map = new PageList(m_wizard);
    EXPECT_THROW(map->SetParentControl(&elsewhere), EQWizard);
    EXPECT_EQ(map->parentWidget(), m_wizard);
    EXPECT_EQ(m_wizard->RouteMap(), map);

    // A second map takes the wizard's place; the first hears no more.
    auto* second = new PageList(a);
    EXPECT_EQ(m_wizard->RouteMap(), second);
    EXPECT_EQ(map->Wizard(), nullptr);
    EXPECT_EQ(map->PageCount(), 0);
    show();
    EXPECT_TRUE(map->Heard.isEmpty());
    EXPECT_EQ(second->PageIndex(), 0);
    delete map;
    EXPECT_EQ(m_wizard->RouteMap(), second);
}

// The map outlives neither side: a wizard that goes first leaves the map without a wizard.
TEST(RouteMap, AWizardDestroyedFirstLeavesTheMapWithoutOne)
{
    QWidget form;
    auto* wizard = new TQWizard(&form);
    auto* page = new TQWizardInteriorPage;
    page->SetWizard(wizard);
    PageList map(wizard);
    map.SetParentControl(nullptr);
    EXPECT_EQ(wizard->RouteMap(), nullptr);
    map.SetParentControl(page);
    EXPECT_EQ(wizard->RouteMap(), &map);
    map.setParent(nullptr);
    delete wizard;
    EXPECT_EQ(map.Wizard(), nullptr);
    EXPECT_EQ(map.PageCount(), 0);
}

}  // namespace
