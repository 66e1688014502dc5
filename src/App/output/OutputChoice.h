#pragma once

#include "App/data/LabelList.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace app {

// What an output run puts on its sheets: identical copies of the label bound to the data table's
// current row, or one label per entry of a label list (a data row, or -1 for an empty position).
class OutputChoice {
public:
    static OutputChoice Copies(std::int64_t quantity);
    static OutputChoice Rows(TLabelList labels);

    bool IsCopies() const { return !m_labels.has_value(); }
    std::int64_t Count() const { return m_labels ? m_labels->Count() : m_quantity; }
    // The data row of label index i (0-based) in a row choice; -1 for an empty position.
    int Row(std::int64_t i) const { return m_labels->At(i); }
    // The rows the choice binds, each once, in the order they first appear.
    QList<int> DistinctRows() const;

private:
    std::int64_t m_quantity = 0;
    std::optional<TLabelList> m_labels;
};

// Where the labels of a run fall on sheets of perSheet positions when the first label goes to
// sheet position `start` (0-based) of the first sheet. Label index i (counted from the start
// position) sits at sheet position i mod perSheet of sheet i div perSheet + 1.
class SheetPlan {
public:
    SheetPlan(std::int64_t count, int perSheet, int start);

    int PerSheet() const { return m_perSheet; }
    int Start() const { return m_start; }
    std::int64_t Count() const { return m_count; }
    // Sheets of the run; a run without labels still has its first sheet.
    std::int64_t Sheets() const;
    // The first and one past the last label index on a sheet (1-based); label i of the choice is
    // index i + Start().
    std::int64_t FirstIndex(std::int64_t sheet) const;
    std::int64_t EndIndex(std::int64_t sheet) const;

private:
    std::int64_t m_count;
    int m_perSheet;
    int m_start;
};

}  // namespace app

namespace app {

// Why a row range from..to cannot be output from a table whose last data row is lastRow (a
// reversed range, a row before the first or after the last); empty when it can.
QString RowRangeProblem(int from, int to, int lastRow);

}  // namespace app
