#include "App/ui/ProgramApplication.h"

#include "App/ui/DialogProvider.h"
#include "platform/text/Error.h"

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <new>

namespace app {

ProgramApplication::ProgramApplication(int& argc, char** argv) : QApplication(argc, argv) {}

ProgramApplication* ProgramApplication::Instance()
{
    return qobject_cast<ProgramApplication*>(QCoreApplication::instance());
}

QString ProgramApplication::InternalErrorText(const QString& what)
{
    return QCoreApplication::translate("app", "An internal error has occurred, and what was under way may not have "
                                              "finished:\n%1\n\nThe program goes on. Save your work, under a new "
                                              "name if in doubt.")
        .arg(what);
}

// Qt does not let an exception pass through its own code: each one is taken here, the last
// frame of the program's before the event loop.
bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const platform::Error& error) {
        report(error.Message());
    } catch (const std::bad_alloc&) {
        report(QCoreApplication::translate("app", "There is not enough memory for it."));
    } catch (const std::exception& error) {
        report(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        report(QCoreApplication::translate("app", "An error of a kind the program does not know."));
    }
    return false;
}

// The message waits for the event loop: it is not shown from inside the event that failed, nor
// on the thread of another event loop.
void ProgramApplication::report(const QString& what)
{
    std::fprintf(stderr, "Torvane 7: internal error: %s\n", qUtf8Printable(what));
    QMetaObject::invokeMethod(this, [this, what] { show(what); }, Qt::QueuedConnection);
}

void ProgramApplication::show(const QString& what)
{
    if (m_dialogs == nullptr || m_showing)
        return;
    m_showing = true;
    try {
        m_dialogs->ShowMessage(MessageKind::Error, InternalErrorText(what));
    } catch (...) {  // NOLINT(bugprone-empty-catch): the box that reports errors must not raise one itself
    }
    m_showing = false;
}

ErrorDialogs::ErrorDialogs(DialogProvider& dialogs)
{
    if (ProgramApplication* application = ProgramApplication::Instance())
        application->SetDialogs(&dialogs);
}

ErrorDialogs::~ErrorDialogs()
{
    if (ProgramApplication* application = ProgramApplication::Instance())
        application->SetDialogs(nullptr);
}

}  // namespace app
