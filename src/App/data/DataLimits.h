#pragma once

#include <cstdint>

namespace app {

// Bounds that keep a hostile or mistaken file, query or command from taking all memory. They lie
// far beyond what a label run needs (and at a spreadsheet program's own limits where one exists).
constexpr int kMaxTableRows = 1'048'576;
constexpr int kMaxTableColumns = 16'384;
// Rows times columns: a short file must not be able to ask for a huge ragged table.
constexpr std::int64_t kMaxTableCells = 10'000'000;
// The text a database query may bring into the data table, as the table stores it.
constexpr std::int64_t kMaxQueryBytes = std::int64_t(256) << 20;
// Label positions of one output run (quantities included).
constexpr std::int64_t kMaxLabels = 10'000'000;

}  // namespace app
