#include "KeyTipPlaces.h"

#include "App/main/Ribbon.h"

#include <QAction>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace maintest {

namespace {

QString NameOf(const QWidget& target, int tabIndex)
{
    if (tabIndex >= 0)
        return QStringLiteral("tab %1").arg(tabIndex);
    const auto* button = qobject_cast<const QToolButton*>(&target);
    if (button && button->defaultAction())
        return button->defaultAction()->objectName();
    return target.objectName().isEmpty() ? QString::fromLatin1(target.metaObject()->className()) : target.objectName();
}

// The letter is drawn centred on its target and at its bottom edge.
QString Misplaced(const app::TRibbon& ribbon, QWidget* target, int tabIndex)
{
    const QRect letter = ribbon.KeyTipGeometry(target, tabIndex);
    if (!target->isVisible())
        return letter.isEmpty() ? QString() : NameOf(*target, tabIndex) + QStringLiteral(": a letter on a hidden button");
    if (letter.isEmpty())
        return NameOf(*target, tabIndex) + QStringLiteral(": no letter");
    const QRect local = tabIndex >= 0 ? static_cast<QTabBar*>(target)->tabRect(tabIndex) : target->rect();
    const QRect area(target->mapTo(&ribbon, local.topLeft()), local.size());
    if (std::abs(letter.center().x() - area.center().x()) > 1 || letter.bottom() < area.bottom() - 2 ||
        letter.top() > area.bottom())
        return QStringLiteral("%1: letter %2 at (%3, %4), button at (%5, %6) %7 wide")
            .arg(NameOf(*target, tabIndex), ribbon.KeyTipOf(target, tabIndex))
            .arg(letter.center().x())
            .arg(letter.bottom())
            .arg(area.center().x())
            .arg(area.bottom())
            .arg(area.width());
    return {};
}

}  // namespace

QStringList MisplacedKeyTips(const app::TRibbon& ribbon)
{
    QStringList misplaced;
    const auto check = [&](QWidget* target, int tabIndex) {
        if (const QString problem = Misplaced(ribbon, target, tabIndex); !problem.isEmpty())
            misplaced << problem;
    };
    if (!ribbon.KeyTipOf(ribbon.ApplicationButton()).isEmpty()) {
        for (int i = 0; i < ribbon.Tabs()->count(); ++i)
            check(ribbon.Tabs()->tabBar(), i);
        return misplaced;
    }
    for (const app::TRibbonPage* page : ribbon.Pages()) {
        if (page != ribbon.Tabs()->currentWidget())
            continue;
        for (const app::TRibbonGroup* group : page->Groups()) {
            for (QToolButton* button : group->findChildren<QToolButton*>())
                if (!ribbon.KeyTipOf(button).isEmpty() || (button->isVisible() && group->ShownButtons().contains(button)))
                    check(button, -1);
        }
    }
    return misplaced;
}

QString KeyTipOfAction(const app::TRibbon& ribbon, const QString& actionName)
{
    for (QToolButton* button : ribbon.findChildren<QToolButton*>())
        if (button->isVisible() && button->defaultAction() && button->defaultAction()->objectName() == actionName)
            if (const QString letter = ribbon.KeyTipOf(button); !letter.isEmpty())
                return letter;
    return {};
}

}  // namespace maintest
