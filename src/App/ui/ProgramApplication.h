#pragma once

#include <QApplication>
#include <QString>

namespace app {

class DialogProvider;

// The program's application object, where every event is delivered. An exception that escapes the
// handling of an event (a slot, a dialog, a timer, a paint) ends here instead of ending the
// program: it is shown as an internal error in the interface language, and the event loop goes
// on, so that the user can still save. One error is shown at a time: errors raised while it is
// shown, and every error besides, also go to the standard error output.
class ProgramApplication : public QApplication {
    Q_OBJECT
public:
    ProgramApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // The application of the process when it is the program's; nullptr for a plain one.
    static ProgramApplication* Instance();
    // The dialogs that show the errors from now on; nullptr: the standard error output alone.
    void SetDialogs(DialogProvider* dialogs) { m_dialogs = dialogs; }

    // The message of an error that escaped an event, in the interface language.
    static QString InternalErrorText(const QString& what);

private:
    // Shows the error once the event loop of the windows comes back, whichever thread's event raised it.
    void report(const QString& what);
    void show(const QString& what);

    DialogProvider* m_dialogs = nullptr;
    bool m_showing = false;
};

// While it lives, the errors that escape events are shown by these dialogs (when the application
// is the program's); afterwards by none.
class ErrorDialogs {
public:
    explicit ErrorDialogs(DialogProvider& dialogs);
    ~ErrorDialogs();
    ErrorDialogs(const ErrorDialogs&) = delete;
    ErrorDialogs& operator=(const ErrorDialogs&) = delete;
};

}  // namespace app
