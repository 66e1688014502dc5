#pragma once

#include "App/data/DataTable.h"

#include <QList>
#include <QStringList>

#include <cstdint>

namespace app {

// The labels of an output run, one entry per label position in the order they are laid onto
// the sheets: a data row (1 = first data row) or -1 for a position left empty. Kept as runs of
// equal entries, so a large quantity costs no memory.
class TLabelList {
public:
    std::int64_t Count() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // The entry at a position 0..Count()-1.
    int At(std::int64_t index) const;
    // The entries as the text list older callers take ("3", "-1", ...); for short lists.
    QStringList ToStrings() const;
    // The entry of each run of equal entries, in order (a row repeated by its quantity once).
    QList<int> RunEntries() const;

    void Append(int entry, std::int64_t times);

private:
    struct Run {
        std::int64_t start;
        int entry;
    };
    QList<Run> m_runs;
    std::int64_t m_count = 0;
};

// The label list for the data rows from..to of a table (row 0 is the header row). A range that
// does not lie inside 1..last data row in order (-1, -1 included) means all data rows. Without a
// quantity column (quantityCol < 0) each row is one label; with one, a row's cell gives how many
// labels it prints: a text that is no integer counts 1, 0 skips the row, -n leaves n positions
// empty. More than kMaxLabels positions in all raise EDataError naming the row that passes it.
TLabelList GetQtyCtrlRows(const DataTable& table, int quantityCol, int from, int to);

}  // namespace app
