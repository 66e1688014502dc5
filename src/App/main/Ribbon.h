#pragma once

#include <QEvent>
#include <QGroupBox>
#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QToolButton>
#include <QWidget>

class QAction;
class QGridLayout;
class QLabel;
class QMenu;
class QTabWidget;
class QToolBar;

namespace app {

// One group of tools on a ribbon page: large buttons with their caption under the icon, small
// ones stacked three to a column, split buttons whose arrow opens a menu. Every button is as wide
// as its caption. A group that does not fit on its page collapses into one large button that
// opens the group's commands as a menu. The group's title is its caption; its object name is what
// the language texts key on.
class TRibbonGroup : public QGroupBox {
    Q_OBJECT
public:
    TRibbonGroup(const QString& name, const QString& caption, QWidget* parent);

    QToolButton* AddLarge(QAction* action);
    QToolButton* AddSmall(QAction* action);
    // Small buttons showing their icon only (the alignment and order tools).
    QToolButton* AddIconOnly(QAction* action);
    // The action runs on a click of the button; the arrow beside it opens the menu.
    QToolButton* AddSplit(QAction* action, QMenu* menu);
    void AddSeparator();

    bool Collapsed() const { return m_collapsed; }
    void SetCollapsed(bool collapsed);
    // The group's width with its buttons shown, and collapsed into one button.
    int FullWidth() const;
    int CollapsedWidth() const;
    // The buttons the group shows now: its own, or the one it is collapsed into.
    QList<QToolButton*> ShownButtons() const;
    QToolButton* CollapsedButton() const { return m_collapsedButton; }

private:
    QToolButton* place(QAction* action, bool large);
    int widthAround(const QWidget& inner) const;
    void fillCollapsedMenu();

    QWidget* m_content;
    QGridLayout* m_grid;
    QToolButton* m_collapsedButton;
    QMenu* m_collapsedMenu;
    // The group's commands in order; nullptr for a separator.
    QList<QAction*> m_actions;
    QHash<QAction*, QMenu*> m_menus;
    QList<QToolButton*> m_buttons;
    int m_column = 0;
    int m_row = 0;
    bool m_collapsed = false;
};

// A page of the ribbon: its groups side by side, collapsed from the right when the page is too
// narrow for all of them (a group further right that still fits stays open).
class TRibbonPage : public QWidget {
    Q_OBJECT
public:
    explicit TRibbonPage(QWidget* parent);

    TRibbonGroup* AddGroup(const QString& name, const QString& caption);
    QList<TRibbonGroup*> Groups() const { return m_groups; }
    // Collapses as few groups as the page's width needs.
    void Arrange();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<TRibbonGroup*> m_groups;
    bool m_arranging = false;
    bool m_arrangePosted = false;
};

// The ribbon over the main window: an application button with its menu (commands, recent
// documents and Exit), a quick-access toolbar and tabbed pages of tool groups. Its caption (the
// software name) and the document name together make the window title.
//
// Keyboard: Alt pressed and released alone, or F10, shows key tips (a letter on the application
// button, the quick-access buttons, the page tabs and the help button); typing a tab's letter
// shows that page with the letters of its commands, typing a command's letter runs it (a split or
// collapsed button opens its menu). Escape goes back one level.
class TRibbon : public QWidget {
    Q_OBJECT
    // The language texts put the software name here.
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    explicit TRibbon(QWidget* parent);
    ~TRibbon() override;

    QMenu* ApplicationMenu() const { return m_appMenu; }
    QToolButton* ApplicationButton() const { return m_appButton; }
    QToolBar* QuickAccessToolbar() const { return m_quickAccess; }
    QTabWidget* Tabs() const { return m_tabs; }

    // A page (its object name keys the language texts) and a group on it.
    QWidget* AddPage(const QString& name, const QString& caption);
    TRibbonGroup* AddGroup(QWidget* page, const QString& name, const QString& caption);
    void SetPageCaption(QWidget* page, const QString& caption);
    QString PageCaption(QWidget* page) const;
    QWidget* PageByName(const QString& name) const;
    QList<TRibbonPage*> Pages() const;

    int TabIndex() const;
    void SetTabIndex(int index);

    // The application menu: commands (nullptr for a separator), then the recent documents, then
    // the exit action as its last entry.
    void SetApplicationMenu(const QList<QAction*>& commands, QAction* exit);

    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);
    QString DocumentName() const { return m_documentName; }
    void SetDocumentName(const QString& name);
    // "document - caption", with `marker` right after the document's name (the caption alone
    // without a document).
    QString Title(const QString& marker = {}) const;

    const QStringList& RecentItems() const { return m_recent; }
    void ClearRecentItems();
    void AddRecentItem(const QString& fileName);

    // Lays every page out again for captions that changed (a new language).
    void UpdateLayout();

    // --- key tips
    void ShowKeyTips();
    void HideKeyTips();
    bool KeyTipsShown() const { return !m_tipTargets.isEmpty(); }
    // The letter shown on a button or tab now, empty when it shows none.
    QString KeyTipOf(QWidget* target, int tabIndex = -1) const;
    // Where that letter is drawn, in the ribbon's coordinates; empty when none is shown.
    QRect KeyTipGeometry(QWidget* target, int tabIndex = -1) const;

Q_SIGNALS:
    void TabChanged(int newIndex, int oldIndex);
    void RecentItemClicked(const QString& fileName, int index);
    void TitleChanged(const QString& title);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    struct Tip {
        QWidget* Target;
        int TabIndex;  // -1 for a button
        QString Letter;
    };

    void rebuildApplicationMenu();
    void showTips(QList<Tip> tips);
    void showPageTips();
    // The page's tips for its buttons as they are shown now, lettered.
    QList<Tip> pageTips() const;
    void activateTip(const Tip& tip);
    QRect tipArea(const Tip& tip) const;
    // Puts every tip label under its button or tab where that is now.
    void placeTips();
    // After the layout moved, showed or hid what the tips stand on: the page's tips again when
    // its groups collapsed or opened, else the labels moved to the new places.
    void followLayout();
    bool movesATipTarget(QObject* watched, QEvent::Type type) const;

    QToolButton* m_appButton;
    QMenu* m_appMenu;
    QToolBar* m_quickAccess;
    QTabWidget* m_tabs;
    QList<QAction*> m_commands;
    QAction* m_exit = nullptr;
    QString m_caption;
    QString m_documentName;
    QStringList m_recent;
    int m_tabIndex = 0;

    QList<Tip> m_tipTargets;
    QList<QLabel*> m_tipLabels;
    bool m_pageTips = false;
    bool m_followPosted = false;
    QPointer<QWidget> m_focusBeforeTips;
    bool m_altAlone = false;
};

}  // namespace app
