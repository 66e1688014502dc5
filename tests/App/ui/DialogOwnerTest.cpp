// Message boxes and forms open in front of the window they belong to, never ownerless behind it.
#include "App/ui/DialogOwner.h"
#include "App/ui/WidgetDialogProvider.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using app::MessageButton;
using app::MessageKind;

namespace {

// Once the next modal window is open: hands it to `look`, then closes it.
void closeNextModal(const std::function<void(QWidget* modal)>& look)
{
    QTimer::singleShot(0, [look] {
        QWidget* modal = QApplication::activeModalWidget();
        look(modal);
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
    });
}

TEST(DialogOwner, AMessageBelongsToTheMainWindowOrToTheFormThatAsks)
{
    QMainWindow main;
    main.show();
    app::WidgetDialogProvider dialogs(nullptr);

    QWidget* messageOwner = nullptr;
    closeNextModal([&](QWidget* modal) { messageOwner = modal ? modal->parentWidget() : nullptr; });
    dialogs.ShowMessage(MessageKind::Information, QStringLiteral("Saved."), MessageButton::Ok);
    EXPECT_EQ(messageOwner, &main);

    // A form made without a parent runs in front of the main window; its own question in front
    // of it. Afterwards the form is its own window again, so it outlives any owner.
    QDialog form;
    QWidget* formOwner = nullptr;
    QWidget* questionOwner = nullptr;
    MessageButton answer = MessageButton::Ok;
    closeNextModal([&](QWidget* modal) {
        formOwner = modal ? modal->parentWidget() : nullptr;
        closeNextModal([&](QWidget* box) { questionOwner = box ? box->parentWidget() : nullptr; });
        answer = dialogs.ShowMessage(MessageKind::Warning, QStringLiteral("Delete?"),
                                     MessageButton::Yes | MessageButton::Cancel);
    });
    EXPECT_EQ(dialogs.ShowModal(form), QDialog::Rejected);
    EXPECT_EQ(formOwner, &main);
    EXPECT_EQ(questionOwner, &form);
    EXPECT_EQ(answer, MessageButton::Cancel);
    EXPECT_EQ(form.parentWidget(), nullptr);
}

// A message box is titled by the program's name unless the one who asks gives a title of its own.
TEST(DialogOwner, AMessageBoxCarriesTheTitleItWasGiven)
{
    const QString programName = QApplication::applicationDisplayName();
    QApplication::setApplicationDisplayName(QStringLiteral("Torvane 7"));
    app::WidgetDialogProvider dialogs(nullptr);
    QStringList titles;
    const auto title = [&](QWidget* modal) { titles << (modal ? modal->windowTitle() : QString()); };
    closeNextModal(title);
    dialogs.ShowMessage(MessageKind::Warning, QStringLiteral("Saved."), MessageButton::Ok);
    closeNextModal(title);
    dialogs.ShowTitledMessage(MessageKind::Warning, QStringLiteral("Error..."), QStringLiteral("\"x\" is no number."),
                              MessageButton::Ok);
    QApplication::setApplicationDisplayName(programName);
    EXPECT_EQ(titles, (QStringList{"Torvane 7", "Error..."}));
}

}  // namespace
