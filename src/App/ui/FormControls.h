#pragma once

#include <QLabel>
#include <QString>

namespace app {

// Gives a control the name by which the language texts and the tests find it.
template <typename Widget>
Widget* Named(Widget* widget, const char* name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

// A named caption whose mnemonic focuses `buddy`.
inline QLabel* Caption(const char* name, const QString& text, QWidget* buddy)
{
    auto* label = Named(new QLabel(text), name);
    label->setBuddy(buddy);
    return label;
}

}  // namespace app
