#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace app {

// Where an output run met a problem: the label (its 1-based position in the output choice; 0 for
// what a sheet shows besides its labels, the page header and footer), the data row it showed (0
// for identical copies of the current row), the sheet (1-based; 0 for a label written alone) and,
// for an export, the file.
struct RunPlace {
    std::int64_t Label = 0;
    int Row = 0;
    std::int64_t Sheet = 0;
    QString File;
};

// Something an output run could not show as designed.
struct RunProblem {
    RunPlace Place;
    QString Message;

    // The problem with its place: "Page1.pdf, label 3 (row 7): …".
    QString Text() const;
};

// The problems of one output run in the order they were met, from every source: text no font
// could draw, a barcode wider than its box, a picture left out. The roads (print, print to file,
// preview, export and the command-line tools) collect them in one list, and a run with problems
// is never reported as a success.
class RunProblems {
public:
    void Add(const RunPlace& place, const QString& message);
    bool IsEmpty() const { return m_items.isEmpty(); }
    const QList<RunProblem>& Items() const { return m_items; }
    // One line per problem, for a message or a tool's error output.
    QStringList Lines() const;

private:
    QList<RunProblem> m_items;
};

}  // namespace app
