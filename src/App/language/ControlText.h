#pragma once

#include <QList>
#include <QString>

#include <optional>

class QObject;
class QWidget;

namespace app {

// The objects of a window in creation order, depth first, leaving out the windows it owns (they
// are windows of their own); menus belong to the window that shows them.
QList<QObject*> FormComponents(const QWidget& form);

// The caption and hint of an interface object, whatever its Qt class shows them as: a declared
// "caption" or "hint" property first, else a button's or label's text, a group box's or menu's
// title, an action's text, a tab page's tab text; the hint is the tool tip (an action's status
// tip too). Objects that show no caption have none.
std::optional<QString> ControlCaption(const QObject& object);
QString ControlHint(const QObject& object);
// False, and nothing changed, when the object shows no caption.
bool SetControlCaption(QObject& object, const QString& caption);
void SetControlHint(QObject& object, const QString& hint);

}  // namespace app
