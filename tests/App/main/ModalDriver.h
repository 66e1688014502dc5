#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

class QWidget;

namespace maintest {

// Answers each modal window once it is shown, in the order a walk expects them, and notes for
// each: its name, the window in front of which it stands, and whether a progress window stood
// when it was answered. A window the walk does not expect fails the test and is rejected.
class ModalDriver : public QObject {
public:
    struct Seen {
        QString Name;
        QString Owner;
        bool ProgressStanding = false;
    };
    using Step = std::function<void(QWidget& window)>;

    // settleMs: how long each window stays on screen before it is answered, so that a window
    // that would come up in front of it a moment later has done so.
    explicit ModalDriver(int settleMs = 0);
    ~ModalDriver() override;

    std::deque<Step> Steps;
    QList<Seen> Log;

    // The windows answered since the last call, each "name < owner", and the log emptied.
    QStringList TakeWalk();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void answer(QWidget& window);
    static bool progressStanding();
    static void photograph(int number);

    int m_settleMs;
};

}  // namespace maintest
