#pragma once

#include <string>

namespace barcode::pdf417 {

// Element widths are written as decimal digits, the first digit the leading bar: 31111136 is a
// bar of 3 modules, a space of 1, and so on. A digit is never 0 and never above 9.
using TWidths = long long;

// The symbol character of a codeword 0..928 in cluster 0, 3 or 6: 8 elements, 17 modules.
TWidths SymbolCharacter(int cluster, int codeword);

constexpr TWidths StartPattern = 81111113;
constexpr TWidths StopPattern = 711311121;
// A truncated (compact) row ends on one bar of one module instead of the right indicator and stop.
constexpr TWidths TruncatedStop = 1;

// MicroPDF417 row address patterns, numbered 1..52: 6 elements, 10 modules each.
TWidths SideRowAddress(int number);
TWidths CentreRowAddress(int number);

// One MicroPDF417 size, numbered 1..34: columns, rows, check codewords, the row address pattern
// numbers of the first row (left, centre, right) and the cluster of the first row.
struct TMicroVariant {
    int Columns;
    int Rows;
    int CheckWords;
    int LeftRap;
    int CentreRap;
    int RightRap;
    int Cluster;
};

constexpr int MicroVariantCount = 34;
const TMicroVariant& MicroVariant(int number);

// Appends the modules of a width pattern ('1' dark, '0' light), bar first.
void AppendModules(std::string& modules, TWidths widths);
// Appends the 17 modules of SymbolCharacter(cluster, codeword), from a table made once.
void AppendSymbolCharacter(std::string& modules, int cluster, int codeword);

}  // namespace barcode::pdf417
