#include "App/ui/DialogOwner.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>

namespace app {

namespace {

QWidget* mainWindow()
{
    QWidget* hidden = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!qobject_cast<QMainWindow*>(window))
            continue;
        if (window->isVisible())
            return window;
        if (!hidden)
            hidden = window;
    }
    return hidden;
}

}  // namespace

QWidget* DialogOwner(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return fallback ? fallback->window() : mainWindow();
}

int ExecOwned(QDialog& dialog, QWidget* fallback)
{
    QWidget* const parent = dialog.parentWidget();
    QWidget* const owner = parent ? parent : DialogOwner(fallback);
    if (owner == parent || owner == &dialog)
        return dialog.exec();
    const Qt::WindowFlags flags = dialog.windowFlags();
    dialog.setParent(owner, flags);
    const int result = dialog.exec();
    dialog.setParent(parent, flags);
    return result;
}

}  // namespace app
