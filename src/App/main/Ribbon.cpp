#include "App/main/Ribbon.h"

#include "App/main/KeyTips.h"

#include <QAction>
#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace app {

namespace {

constexpr int kSmallRows = 3;
constexpr int kLargeIcon = 32;
constexpr int kSmallIcon = 16;
constexpr int kGroupSpacing = 4;
// The application button's key tip, the one ribbons give their file menu.
const QString kAppButtonTip = QStringLiteral("F");

}  // namespace

TRibbonGroup::TRibbonGroup(const QString& name, const QString& caption, QWidget* parent)
    : QGroupBox(caption, parent),
      m_content(new QWidget(this)),
      m_grid(new QGridLayout(m_content)),
      m_collapsedButton(new QToolButton(this)),
      m_collapsedMenu(new QMenu(m_collapsedButton))
{
    setObjectName(name);
    setAlignment(Qt::AlignHCenter);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    // Unnamed: its caption is the group's title, which the language texts set on the group.
    m_collapsedButton->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    m_collapsedButton->setIconSize({kLargeIcon, kLargeIcon});
    m_collapsedButton->setPopupMode(QToolButton::InstantPopup);
    m_collapsedButton->setAutoRaise(true);
    m_collapsedButton->setFocusPolicy(Qt::NoFocus);
    m_collapsedButton->setMenu(m_collapsedMenu);
    m_collapsedButton->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_collapsedButton->hide();
    connect(m_collapsedMenu, &QMenu::aboutToShow, this, &TRibbonGroup::fillCollapsedMenu);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_content);
    layout->addWidget(m_collapsedButton);
}

QToolButton* TRibbonGroup::place(QAction* action, bool large)
{
    auto* button = new QToolButton(m_content);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    // The ribbon is reached by its key tips; Tab stays in the window's content.
    button->setFocusPolicy(Qt::NoFocus);
    m_actions.append(action);
    m_buttons.append(button);
    if (m_collapsedButton->icon().isNull())
        m_collapsedButton->setIcon(action->icon());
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
    m_menus.insert(action, menu);
    return button;
}

void TRibbonGroup::AddSeparator()
{
    if (m_row != 0) {
        ++m_column;
        m_row = 0;
    }
    auto* line = new QFrame(m_content);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_grid->addWidget(line, 0, m_column++, kSmallRows, 1);
    m_actions.append(nullptr);
}

void TRibbonGroup::SetCollapsed(bool collapsed)
{
    if (collapsed == m_collapsed)
        return;
    m_collapsed = collapsed;
    m_content->setVisible(!collapsed);
    m_collapsedButton->setVisible(collapsed);
}

int TRibbonGroup::widthAround(const QWidget& inner) const
{
    // The title is part of the frame: the group is at least as wide as its caption.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    const int titleWidth = style()
                          ->sizeFromContents(QStyle::CT_GroupBox, &option,
                                             QSize(metrics.horizontalAdvance(title()) + metrics.horizontalAdvance(u' '),
                                                   metrics.height()),
                                             this)
                          .width();
    const QMargins frame = contentsMargins();
    const QMargins margins = layout()->contentsMargins();
    return std::max(titleWidth, inner.sizeHint().width() + frame.left() + frame.right() + margins.left() + margins.right());
}

int TRibbonGroup::FullWidth() const
{
    return widthAround(*m_content);
}

int TRibbonGroup::CollapsedWidth() const
{
    m_collapsedButton->setText(title());
    return widthAround(*m_collapsedButton);
}

QList<QToolButton*> TRibbonGroup::ShownButtons() const
{
    if (m_collapsed)
        return {m_collapsedButton};
    return m_buttons;
}

void TRibbonGroup::fillCollapsedMenu()
{
    m_collapsedMenu->clear();
    for (QAction* action : std::as_const(m_actions)) {
        if (!action) {
            m_collapsedMenu->addSeparator();
            continue;
        }
        m_collapsedMenu->addAction(action);
        if (QMenu* menu = m_menus.value(action))
            m_collapsedMenu->addMenu(menu)->setText(action->text());
    }
}

TRibbonPage::TRibbonPage(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(kGroupSpacing);
    layout->addStretch();
}

TRibbonGroup* TRibbonPage::AddGroup(const QString& name, const QString& caption)
{
    auto* group = new TRibbonGroup(name, caption, this);
    auto* row = static_cast<QHBoxLayout*>(layout());
    row->insertWidget(row->count() - 1, group);
    m_groups.append(group);
    return group;
}

void TRibbonPage::Arrange()
{
    if (m_arranging)
        return;
    m_arranging = true;
    const QMargins margins = layout()->contentsMargins();
    const int available = width() - margins.left() - margins.right() - kGroupSpacing * int(std::max<qsizetype>(0, m_groups.size() - 1));
    QList<int> widths;
    int total = 0;
    int collapsedTotal = 0;
    for (const TRibbonGroup* group : std::as_const(m_groups)) {
        widths.append(group->FullWidth());
        total += widths.last();
        collapsedTotal += group->CollapsedWidth();
    }
    // The page is never narrower than all its groups collapsed.
    setMinimumWidth(collapsedTotal + width() - available);
    // Collapse from the right until the rest fits; then open again, from the right, every
    // collapsed group that fits into the room the others left.
    QList<bool> collapsed(m_groups.size(), false);
    for (qsizetype i = m_groups.size() - 1; i >= 0 && total > available; --i) {
        collapsed[i] = true;
        total += m_groups[i]->CollapsedWidth() - widths[i];
    }
    for (qsizetype i = m_groups.size() - 1; i >= 0; --i) {
        const int growth = widths[i] - m_groups[i]->CollapsedWidth();
        if (collapsed[i] && total + growth <= available) {
            collapsed[i] = false;
            total += growth;
        }
    }
    for (qsizetype i = 0; i < m_groups.size(); ++i)
        m_groups[i]->SetCollapsed(collapsed[i]);
    m_arranging = false;
}

bool TRibbonPage::event(QEvent* event)
{
    // A caption that changed changes a group's width: arrange again once the change has settled.
    if (event->type() == QEvent::LayoutRequest && !m_arranging && !m_arrangePosted) {
        m_arrangePosted = true;
        QTimer::singleShot(0, this, [this] {
            m_arrangePosted = false;
            Arrange();
        });
    }
    return QWidget::event(event);
}

void TRibbonPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    Arrange();
}

TRibbon::TRibbon(QWidget* parent)
    : QWidget(parent),
      m_appButton(new QToolButton(this)),
      m_appMenu(new QMenu(m_appButton)),
      m_quickAccess(new QToolBar(this)),
      m_tabs(new QTabWidget(this))
{
    setObjectName(QStringLiteral("MainRibbon"));
    setFocusPolicy(Qt::ClickFocus);
    m_appButton->setObjectName(QStringLiteral("MainRibbon_AppButton"));
    m_appButton->setText(QStringLiteral("\u2630"));
    m_appButton->setPopupMode(QToolButton::InstantPopup);
    m_appButton->setMenu(m_appMenu);
    m_appButton->setAutoRaise(true);
    m_appButton->setFocusPolicy(Qt::NoFocus);
    m_appMenu->setObjectName(QStringLiteral("MainRibbon_AppMenu"));
    m_quickAccess->setObjectName(QStringLiteral("MainRibbon_QuickAccess"));
    m_quickAccess->setIconSize({kSmallIcon, kSmallIcon});
    m_quickAccess->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_tabs->setObjectName(QStringLiteral("MainRibbon_Tabs"));
    m_tabs->setDocumentMode(true);
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);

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
    qApp->installEventFilter(this);
}

TRibbon::~TRibbon()
{
    qApp->removeEventFilter(this);
}

QWidget* TRibbon::AddPage(const QString& name, const QString& caption)
{
    auto* page = new TRibbonPage(m_tabs);
    page->setObjectName(name);
    m_tabs->addTab(page, caption);
    return page;
}

TRibbonGroup* TRibbon::AddGroup(QWidget* page, const QString& name, const QString& caption)
{
    return static_cast<TRibbonPage*>(page)->AddGroup(name, caption);
}

QList<TRibbonPage*> TRibbon::Pages() const
{
    QList<TRibbonPage*> pages;
    for (int i = 0; i < m_tabs->count(); ++i)
        pages.append(static_cast<TRibbonPage*>(m_tabs->widget(i)));
    return pages;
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

void TRibbon::UpdateLayout()
{
    for (TRibbonPage* page : Pages())
        page->Arrange();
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

// --- key tips

void TRibbon::ShowKeyTips()
{
    if (!KeyTipsShown())
        m_focusBeforeTips = QApplication::focusWidget();
    QList<Tip> tips{{m_appButton, -1, kAppButtonTip}};
    // The quick-access buttons are numbered, as ribbons number them.
    for (QAction* action : m_quickAccess->actions())
        if (QWidget* button = m_quickAccess->widgetForAction(action))
            tips.append({button, -1, QString::number(tips.size())});
    QStringList taken;
    for (const Tip& tip : std::as_const(tips))
        taken.append(tip.Letter);
    QList<Tip> lettered;
    QStringList captions;
    for (int i = 0; i < m_tabs->count(); ++i) {
        lettered.append({m_tabs->tabBar(), i, {}});
        captions.append(m_tabs->tabText(i));
    }
    if (QWidget* corner = m_tabs->cornerWidget(Qt::TopRightCorner)) {
        lettered.append({corner, -1, {}});
        captions.append(corner->toolTip());
    }
    const QStringList letters = AssignKeyTips(captions, taken);
    for (qsizetype i = 0; i < lettered.size(); ++i) {
        lettered[i].Letter = letters[i];
        tips.append(lettered[i]);
    }
    m_pageTips = false;
    showTips(tips);
}

void TRibbon::showPageTips()
{
    auto* page = static_cast<TRibbonPage*>(m_tabs->currentWidget());
    // A page just brought up, or whose captions changed with the language, is laid out only once
    // the posted layout requests run: its groups may still collapse or open and its buttons move.
    // The tips are measured from the page as it will be shown.
    for (int pass = 0; pass < 2; ++pass) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        page->Arrange();
        // Outer layouts first: each gives the widgets inside their size.
        QList<QWidget*> widgets{page};
        widgets += page->findChildren<QWidget*>();
        for (QWidget* widget : std::as_const(widgets))
            if (widget->layout())
                widget->layout()->activate();
    }
    m_pageTips = true;
    showTips(pageTips());
}

QList<TRibbon::Tip> TRibbon::pageTips() const
{
    const auto* page = static_cast<const TRibbonPage*>(m_tabs->currentWidget());
    QList<Tip> tips;
    QStringList captions;
    for (const TRibbonGroup* group : page->Groups())
        for (QToolButton* button : group->ShownButtons()) {
            if (!button->isVisible())
                continue;
            tips.append({button, -1, {}});
            const QAction* action = button->defaultAction();
            // A button without a caption goes by its hint's words.
            captions.append(!button->text().isEmpty() ? button->text() : action ? action->toolTip() : QString());
        }
    const QStringList letters = AssignKeyTips(captions);
    for (qsizetype i = 0; i < tips.size(); ++i)
        tips[i].Letter = letters[i];
    return tips;
}

void TRibbon::showTips(QList<Tip> tips)
{
    qDeleteAll(m_tipLabels);
    m_tipLabels.clear();
    m_tipTargets = std::move(tips);
    for (const Tip& tip : std::as_const(m_tipTargets)) {
        auto* label = new QLabel(tip.Letter, this);
        label->setAlignment(Qt::AlignCenter);
        label->setAutoFillBackground(true);
        label->setFrameShape(QFrame::Box);
        QPalette colours = label->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::ToolTipBase));
        colours.setColor(QPalette::WindowText, colours.color(QPalette::ToolTipText));
        label->setPalette(colours);
        m_tipLabels.append(label);
    }
    placeTips();
    setFocus(Qt::ShortcutFocusReason);
}

void TRibbon::placeTips()
{
    for (qsizetype i = 0; i < m_tipLabels.size() && i < m_tipTargets.size(); ++i) {
        QLabel* label = m_tipLabels[i];
        const Tip& tip = m_tipTargets[i];
        const QSize size = label->sizeHint().expandedTo({label->fontMetrics().height() + 2, 0});
        const QRect area = tipArea(tip);
        label->setGeometry(QRect(QPoint(area.center().x() - size.width() / 2, area.bottom() - size.height() + 2), size)
                               .intersected(rect()));
        label->setVisible(tip.Target->isVisible());
        label->raise();
    }
}

void TRibbon::followLayout()
{
    m_followPosted = false;
    if (!KeyTipsShown())
        return;
    if (m_pageTips) {
        QList<Tip> tips = pageTips();
        const bool sameButtons = std::equal(tips.cbegin(), tips.cend(), m_tipTargets.cbegin(), m_tipTargets.cend(),
                                            [](const Tip& a, const Tip& b) { return a.Target == b.Target; });
        if (!sameButtons) {
            showTips(std::move(tips));
            return;
        }
    }
    placeTips();
}

bool TRibbon::movesATipTarget(QObject* watched, QEvent::Type type) const
{
    if (type != QEvent::Move && type != QEvent::Resize && type != QEvent::Show && type != QEvent::Hide)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    return !m_tipLabels.contains(widget);
}

QRect TRibbon::tipArea(const Tip& tip) const
{
    const QRect local = tip.TabIndex >= 0 ? m_tabs->tabBar()->tabRect(tip.TabIndex) : tip.Target->rect();
    return QRect(tip.Target->mapTo(this, local.topLeft()), local.size());
}

void TRibbon::HideKeyTips()
{
    if (!KeyTipsShown())
        return;
    qDeleteAll(m_tipLabels);
    m_tipLabels.clear();
    m_tipTargets.clear();
    m_pageTips = false;
    if (hasFocus() && m_focusBeforeTips)
        m_focusBeforeTips->setFocus(Qt::ShortcutFocusReason);
}

QString TRibbon::KeyTipOf(QWidget* target, int tabIndex) const
{
    for (const Tip& tip : m_tipTargets)
        if (tip.Target == target && tip.TabIndex == tabIndex)
            return tip.Letter;
    return {};
}

QRect TRibbon::KeyTipGeometry(QWidget* target, int tabIndex) const
{
    for (qsizetype i = 0; i < m_tipTargets.size() && i < m_tipLabels.size(); ++i)
        if (m_tipTargets[i].Target == target && m_tipTargets[i].TabIndex == tabIndex && m_tipLabels[i]->isVisible())
            return m_tipLabels[i]->geometry();
    return {};
}

void TRibbon::activateTip(const Tip& tip)
{
    if (tip.TabIndex >= 0) {
        SetTabIndex(tip.TabIndex);
        showPageTips();
        return;
    }
    HideKeyTips();
    auto* button = qobject_cast<QToolButton*>(tip.Target);
    if (!button)
        return;
    if (button->menu() && button->popupMode() != QToolButton::DelayedPopup)
        button->showMenu();
    else
        button->click();
}

void TRibbon::keyPressEvent(QKeyEvent* event)
{
    if (!KeyTipsShown()) {
        QWidget::keyPressEvent(event);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (m_pageTips)
            ShowKeyTips();
        else
            HideKeyTips();
        return;
    }
    QString typed = event->text().toUpper();
    // Keyboards whose letters are not Latin still give the Latin key's code.
    if ((event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z) || (event->key() >= Qt::Key_0 && event->key() <= Qt::Key_9))
        typed = QString(QChar(event->key()));
    for (const Tip& tip : std::as_const(m_tipTargets))
        if (tip.Letter == typed) {
            activateTip(tip);
            return;
        }
}

void TRibbon::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    HideKeyTips();
}

bool TRibbon::eventFilter(QObject* watched, QEvent* event)
{
    // The tips stay on their buttons when the window is resized or a page arranges its groups
    // while they are shown: placed again once the layout has settled.
    if (!m_followPosted && KeyTipsShown() && movesATipTarget(watched, event->type())) {
        m_followPosted = true;
        QTimer::singleShot(0, this, &TRibbon::followLayout);
    }
    const bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
    if (!key) {
        if (event->type() == QEvent::MouseButtonPress)
            m_altAlone = false;
        return QWidget::eventFilter(watched, event);
    }
    // A key event goes first to the focused widget (the window when none has the focus), then up
    // to its parents: it is seen at its first receiver only.
    QWidget* focused = QApplication::focusWidget();
    QWidget* first = focused && focused->window() == window() ? focused : window();
    if (watched != first)
        return QWidget::eventFilter(watched, event);
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        m_altAlone = keyEvent->key() == Qt::Key_Alt && !keyEvent->isAutoRepeat();
        if (keyEvent->key() == Qt::Key_F10 && keyEvent->modifiers() == Qt::NoModifier) {
            KeyTipsShown() ? HideKeyTips() : ShowKeyTips();
            return true;
        }
    } else if (keyEvent->key() == Qt::Key_Alt && m_altAlone) {
        m_altAlone = false;
        KeyTipsShown() ? HideKeyTips() : ShowKeyTips();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace app
