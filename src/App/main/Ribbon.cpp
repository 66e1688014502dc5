#include "App/main/Ribbon.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr int kSmallRows = 3;
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;

}  // namespace

TRibbonGroup::TRibbonGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent), m_grid(new QGridLayout(this))
{
    setObjectName(name);
    setAlignment(Qt::AlignHCenter);
    m_grid->setContentsMargins(4, 2, 4, 2);
    m_grid->setSpacing(1);
}

QToolButton* TRibbonGroup::place(QAction* action, bool large)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    if (large) {
        if (m_row != 0) {
            ++m_column;
            m_row = 0;
        }
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize({kLargeIcon, kLargeIcon});
        button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
        m_grid->addWidget(button, 0, m_column++, kSmallRows, 1);
        return button;
    }
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setIconSize({kSmallIcon, kSmallIcon});
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_grid->addWidget(button, m_row, m_column);
    if (++m_row == kSmallRows) {
        m_row = 0;
        ++m_column;
    }
    return button;
}

QToolButton* TRibbonGroup::AddLarge(QAction* action)
{
    return place(action, true);
}

QToolButton* TRibbonGroup::AddSmall(QAction* action)
{
    return place(action, false);
}

QToolButton* TRibbonGroup::AddIconOnly(QAction* action)
{
    QToolButton* button = place(action, false);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    return button;
}

QToolButton* TRibbonGroup::AddSplit(QAction* action, QMenu* menu)
{
    QToolButton* button = place(action, true);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    return button;
}

void TRibbonGroup::AddSeparator()
{
    if (m_row != 0) {
        ++m_column;
        m_row = 0;
    }
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_grid->addWidget(line, 0, m_column++, kSmallRows, 1);
}

TRibbon::TRibbon(QWidget* parent)
    : QWidget(parent),
      m_appButton(new QToolButton(this)),
      m_appMenu(new QMenu(m_appButton)),
      m_quickAccess(new QToolBar(this)),
      m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("MainRibbon"));
    m_appButton->setObjectName(QStringLiteral("MainRibbon_AppButton"));
    m_appButton->setText(QStringLiteral("\u2630"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setMenu(m_appMenu);
    m_appButton->setAutoRaise(true);
    m_appMenu->setObjectName(QStringLiteral("MainRibbon_AppMenu"));
    m_quickAccess->setObjectName(QStringLiteral("MainRibbon_QuickAccess"));
    m_quickAccess->setIconSize({kSmallIcon, kSmallIcon});
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tabs->setObjectName(QStringLiteral("MainRibbon_Tabs"));
    m_tabs->setDocumentMode(true);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(2, 0, 2, 0);
    top->addWidget(m_appButton);
    top->addWidget(m_quickAccess);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(m_tabs);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        const int old = m_tabIndex;
        m_tabIndex = index;
        if (index != old)
            Q_EMIT TabChanged(index, old);
    });
    connect(m_appMenu, &QMenu::aboutToShow, this, &TRibbon::rebuildApplicationMenu);
}

QWidget* TRibbon::AddPage(const QString& name, const QString& caption)
{
    auto* page = new QWidget(m_tabs);
    page->setObjectName(name);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(4);
    layout->addStretch();
    m_tabs->addTab(page, caption);
    return page;
}

TRibbonGroup* TRibbon::AddGroup(QWidget* page, const QString& name, const QString& caption)
{
    auto* group = new TRibbonGroup(name, caption, page);
    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    layout->insertWidget(layout->count() - 1, group);
    return group;
}

void TRibbon::SetPageCaption(QWidget* page, const QString& caption)
{
    m_tabs->setTabText(m_tabs->indexOf(page), caption);
}

QString TRibbon::PageCaption(QWidget* page) const
{
    return m_tabs->tabText(m_tabs->indexOf(page));
}

QWidget* TRibbon::PageByName(const QString& name) const
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->objectName() == name)
            return m_tabs->widget(i);
    }
    return nullptr;
}

int TRibbon::TabIndex() const
{
    return m_tabIndex;
}

void TRibbon::SetTabIndex(int index)
{
    m_tabs->setCurrentIndex(index);
}

void TRibbon::SetApplicationMenu(const QList<QAction*>& commands, QAction* exit)
{
    m_commands = commands;
    m_exit = exit;
    rebuildApplicationMenu();
}

void TRibbon::SetCaption(const QString& caption)
{
    m_caption = caption;
    Q_EMIT TitleChanged(Title());
}

void TRibbon::SetDocumentName(const QString& name)
{
    m_documentName = name;
    Q_EMIT TitleChanged(Title());
}

QString TRibbon::Title(const QString& marker) const
{
    if (m_documentName.isEmpty())
        return m_caption;
    return QStringLiteral("%1%2 - %3").arg(m_documentName, marker, m_caption);
}

void TRibbon::ClearRecentItems()
{
    m_recent.clear();
}

void TRibbon::AddRecentItem(const QString& fileName)
{
    m_recent.append(fileName);
}

void TRibbon::rebuildApplicationMenu()
{
    // Laid out again on every opening: the recent list changes while the menu is hidden.
    m_appMenu->clear();
    for (QAction* command : std::as_const(m_commands)) {
        if (command)
            m_appMenu->addAction(command);
        else
            m_appMenu->addSeparator();
    }
    if (!m_recent.isEmpty()) {
        m_appMenu->addSeparator();
        for (int i = 0; i < m_recent.size(); ++i) {
            const QString fileName = m_recent.at(i);
            QAction* item = m_appMenu->addAction(
                QStringLiteral("&%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(fileName)));
            connect(item, &QAction::triggered, this, [this, fileName, i] { Q_EMIT RecentItemClicked(fileName, i); });
        }
    }
    if (m_exit) {
        m_appMenu->addSeparator();
        m_appMenu->addAction(m_exit);
    }
}

}  // namespace app
