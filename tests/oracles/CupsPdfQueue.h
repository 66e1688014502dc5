#pragma once

#include <QList>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace oracles {

// A real print queue with the cups-pdf driver: the print service is started when none runs and
// the queue is added when it is missing. Test processes of every suite print to it at the same
// time, so it stays installed. A part that cannot be set up fails the running test.
// Returns the queue's name, or an empty text after a failure.
QString cupsPdfQueue();

// A real queue of a driver model (as lpinfo -m lists it, e.g. "drv:///sample.drv/generic.ppd",
// the generic PostScript printer, or the path of a PPD file) on a device nothing listens on: its
// jobs are only printed to file. It belongs to the test that makes it: named after `base`, this
// process and a count, so that no other test shares it, and removed when the object goes. Queues
// of test processes that died before they could remove theirs are removed when the next one is
// added. Set up like the cups-pdf queue; Name() is empty after a failure.
class CupsDriverQueue {
public:
    CupsDriverQueue(const QString& base, const QString& model);
    ~CupsDriverQueue();
    CupsDriverQueue(const CupsDriverQueue&) = delete;
    CupsDriverQueue& operator=(const CupsDriverQueue&) = delete;

    const QString& Name() const { return m_name; }

private:
    QString m_name;
};

// A queue whose driver never finishes a job within a test: its filter sleeps for two minutes, far
// past any time limit a test gives, yet short enough that a run that would wait for it for ever
// fails instead of holding the suite. The filters still sleeping when the object goes are killed.
class HangingCupsQueue {
public:
    HangingCupsQueue();
    ~HangingCupsQueue();
    HangingCupsQueue(const HangingCupsQueue&) = delete;
    HangingCupsQueue& operator=(const HangingCupsQueue&) = delete;

    QString Name() const;
    // The process ids of the queue's filters that were started and still sleep.
    QList<qint64> SleepingFilters() const;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CupsDriverQueue> m_queue;
};

// A job title no other test uses, so that its output file can be found.
QString uniqueJobTitle();

// Waits (up to a minute) for the PDF that cups-pdf writes for the job of that title and returns
// its path; empty after a failure. The caller removes the file.
QString waitForCupsPdf(const QString& jobTitle);

}  // namespace oracles
