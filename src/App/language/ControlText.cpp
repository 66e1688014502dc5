#include "App/language/ControlText.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVariant>

namespace app {

namespace {

const char kCaptionProperty[] = "caption";
const char kHintProperty[] = "hint";

bool declares(const QObject& object, const char* name)
{
    return object.metaObject()->indexOfProperty(name) >= 0 || object.dynamicPropertyNames().contains(name);
}

// The tab widget that shows `object` as one of its pages, and the page's index there.
std::pair<QTabWidget*, int> tabOf(const QObject& object)
{
    const auto* page = qobject_cast<const QWidget*>(&object);
    if (!page || !qobject_cast<QStackedWidget*>(page->parentWidget()))
        return {nullptr, -1};
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (!tabs)
        return {nullptr, -1};
    const int index = tabs->indexOf(const_cast<QWidget*>(page));
    return {index < 0 ? nullptr : tabs, index};
}

void collect(const QObject& parent, QList<QObject*>& components)
{
    for (QObject* child : parent.children()) {
        const auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            continue;
        components.append(child);
        collect(*child, components);
    }
}

}  // namespace

QList<QObject*> FormComponents(const QWidget& form)
{
    QList<QObject*> components;
    collect(form, components);
    return components;
}

std::optional<QString> ControlCaption(const QObject& object)
{
    if (declares(object, kCaptionProperty))
        return object.property(kCaptionProperty).toString();
    if (const auto* action = qobject_cast<const QAction*>(&object))
        return action->text();
    if (const auto* menu = qobject_cast<const QMenu*>(&object))
        return menu->title();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&object))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(&object))
        return label->text();
    if (const auto* group = qobject_cast<const QGroupBox*>(&object))
        return group->title();
    if (const auto [tabs, index] = tabOf(object); tabs)
        return tabs->tabText(index);
    return std::nullopt;
}

QString ControlHint(const QObject& object)
{
    if (declares(object, kHintProperty))
        return object.property(kHintProperty).toString();
    if (const auto* action = qobject_cast<const QAction*>(&object))
        return action->statusTip();
    if (const auto [tabs, index] = tabOf(object); tabs)
        return tabs->tabToolTip(index);
    if (const auto* widget = qobject_cast<const QWidget*>(&object))
        return widget->toolTip();
    return {};
}

bool SetControlCaption(QObject& object, const QString& caption)
{
    if (declares(object, kCaptionProperty))
        object.setProperty(kCaptionProperty, caption);
    else if (auto* action = qobject_cast<QAction*>(&object))
        action->setText(caption);
    else if (auto* menu = qobject_cast<QMenu*>(&object))
        menu->setTitle(caption);
    else if (auto* button = qobject_cast<QAbstractButton*>(&object))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(&object))
        label->setText(caption);
    else if (auto* group = qobject_cast<QGroupBox*>(&object))
        group->setTitle(caption);
    else if (const auto [tabs, index] = tabOf(object); tabs)
        tabs->setTabText(index, caption);
    else
        return false;
    return true;
}

void SetControlHint(QObject& object, const QString& hint)
{
    if (declares(object, kHintProperty)) {
        object.setProperty(kHintProperty, hint);
    } else if (auto* action = qobject_cast<QAction*>(&object)) {
        action->setToolTip(hint);
        action->setStatusTip(hint);
    } else if (const auto [tabs, index] = tabOf(object); tabs) {
        tabs->setTabToolTip(index, hint);
    } else if (auto* widget = qobject_cast<QWidget*>(&object)) {
        widget->setToolTip(hint);
    }
}

}  // namespace app
