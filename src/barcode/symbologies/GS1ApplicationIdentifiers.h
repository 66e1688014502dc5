#pragma once

#include <QStringView>

#include <optional>

namespace barcode {

// The GS1 application identifiers that the GS1-128 encoder knows, with the length of their
// element strings.
namespace GS1ApplicationIdentifiers {

constexpr int VariableLength = -1;

// The total length of the element string (AI digits and data) of a fixed-length AI,
// VariableLength for an AI whose data end at FNC1, nothing for an AI the table lacks.
std::optional<int> ElementLength(QStringView ai);

// The AI at the start of a raw element string, the first 2, 3 or 4 of its characters that the
// table knows: the number of its digits and ElementLength of it; nothing when no start is an AI.
struct TLeadingAi {
    int Digits;
    int Length;
};
std::optional<TLeadingAi> LeadingAi(QStringView text);

// Whether the AI's first two digits are in GS1's predefined list of fixed lengths, so that
// readers know where its data end without an FNC1 after them.
bool HasPredefinedLength(QStringView ai);

}  // namespace GS1ApplicationIdentifiers

}  // namespace barcode
