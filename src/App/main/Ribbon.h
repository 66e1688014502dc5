#pragma once

#include <QGroupBox>
#include <QStringList>
#include <QWidget>

class QAction;
class QGridLayout;
class QMenu;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace app {

// One group of tools on a ribbon page: large buttons with their caption under the icon, small
// ones stacked three to a column, split buttons whose arrow opens a menu. The group's title is
// its caption; its object name is what the language texts key on.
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

private:
    QToolButton* place(QAction* action, bool large);

    QGridLayout* m_grid;
    int m_column = 0;
    int m_row = 0;
};

// The ribbon over the main window: an application button with its menu (commands, recent
// documents and Exit), a quick-access toolbar and tabbed pages of tool groups. Its caption (the
// software name) and the document name together make the window title.
class TRibbon : public QWidget {
    Q_OBJECT
    // The language texts put the software name here.
    Q_PROPERTY(QString caption READ Caption WRITE SetCaption)
public:
    explicit TRibbon(QWidget* parent);

    QMenu* ApplicationMenu() const { return m_appMenu; }
    QToolBar* QuickAccessToolbar() const { return m_quickAccess; }
    QTabWidget* Tabs() const { return m_tabs; }

    // A page (its object name keys the language texts) and a group on it.
    QWidget* AddPage(const QString& name, const QString& caption);
    TRibbonGroup* AddGroup(QWidget* page, const QString& name, const QString& caption);
    void SetPageCaption(QWidget* page, const QString& caption);
    QString PageCaption(QWidget* page) const;
    QWidget* PageByName(const QString& name) const;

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

Q_SIGNALS:
    void TabChanged(int newIndex, int oldIndex);
    void RecentItemClicked(const QString& fileName, int index);
    void TitleChanged(const QString& title);

private:
    void rebuildApplicationMenu();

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
};

}  // namespace app
