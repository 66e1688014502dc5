#pragma once

#include <QFlags>
#include <QFont>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;

namespace app {

enum class MessageKind { Information, Warning, Error };

enum class MessageButton { Ok = 0x1, Cancel = 0x2, Yes = 0x4, No = 0x8 };
Q_DECLARE_FLAGS(MessageButtons, MessageButton)

// Every modal window the program's forms open: the forms themselves, message and input boxes and
// the platform's font and printer dialogs. The program shows real windows (WidgetDialogProvider);
// tests answer from a script, so nothing ever waits on a modal loop.
class DialogProvider {
public:
    virtual ~DialogProvider() = default;

    // Shows a form modally and returns its result (QDialog::Accepted or QDialog::Rejected).
    virtual int ShowModal(QDialog& form) = 0;
    // A message box with the buttons given; returns the button pressed (closing the box answers
    // Cancel when it is offered, else the first button).
    virtual MessageButton ShowMessage(MessageKind kind, const QString& text,
                                      MessageButtons buttons = MessageButton::Ok) = 0;
    // The same under a title of its own in place of the program's name.
    virtual MessageButton ShowTitledMessage(MessageKind kind, const QString& /*title*/, const QString& text,
                                            MessageButtons buttons = MessageButton::Ok)
    {
        return ShowMessage(kind, text, buttons);
    }
    // A one-line input box; nothing when it was cancelled.
    virtual std::optional<QString> InputBox(const QString& title, const QString& prompt, const QString& value) = 0;
    // The font dialog, scalable fonts only; nothing when it was cancelled.
    virtual std::optional<QFont> ChooseFont(const QFont& font) = 0;
    // The printer's own setup dialog (paper and orientation) on a printer already set up; true
    // when it was confirmed, with the choices in `printer`.
    virtual bool SetupPrinter(QPrinter& printer) = 0;
    // The print dialog for a page of the program's own: the user chooses the printer and sets it
    // up; true when confirmed, with the choice in `printer`.
    virtual bool ChoosePrinter(QPrinter& printer) = 0;
    // A warning that lets the user go on (Ok) or stop (Cancel); Cancel is the default answer.
    virtual MessageButton AskToGoOn(const QString& text)
    {
        return ShowMessage(MessageKind::Warning, text, MessageButtons(MessageButton::Ok) | MessageButton::Cancel);
    }
    // The save-file dialog (filter as "Name (*.ext)|*.ext|..." pairs, overwrite prompt); nothing
    // when it was cancelled. Without windows there is no answer.
    virtual std::optional<QString> SaveFileName(const QString& /*title*/, const QString& /*filter*/,
                                                const QString& /*defaultSuffix*/, const QString& /*current*/)
    {
        return std::nullopt;
    }
    // The open-file dialog for an existing file (filter as "Caption|*.a;*.b|..." pairs); nothing
    // when it was cancelled. Without windows there is no answer.
    virtual std::optional<QString> OpenFileName(const QString& /*title*/, const QString& /*filter*/,
                                                const QString& /*current*/)
    {
        return std::nullopt;
    }
    // The folder dialog; nothing when it was cancelled.
    virtual std::optional<QString> ChooseFolder(const QString& /*title*/, const QString& /*current*/)
    {
        return std::nullopt;
    }
    // While the program waits for work done elsewhere (a database): the returned function is
    // called a few times a second during the wait and answers false once the user pressed the
    // stop button of a progress window, which shows when the wait takes a while. Without windows
    // there is no progress and no stop.
    virtual std::function<bool()> WaitWithStop(const QString& /*text*/, const QString& /*stop*/) { return {}; }
};

}  // namespace app

Q_DECLARE_OPERATORS_FOR_FLAGS(app::MessageButtons)
