#pragma once

#include <QStringView>

#include <optional>

namespace barcode {

// The GS1 application identifiers that the GS1-128 encoder knows, with the length of their
// element strings.
namespace GS1ApplicationIdentifiers {

constexpr int VariableLength = -1;
// What ListedLength gives for an AI the table lacks.
constexpr int NotListed = -2;

// The total length of the element string (AI digits and data) of a fixed-length AI,
// VariableLength for an AI whose data end at FNC1, NotListed for an AI the table lacks. A plain
// number: the encoders look AIs up several times per element string, and an optional built by an
// out-of-line function goes through memory on its way back.
int ListedLength(QStringView ai);

// The same with nothing for an AI the table lacks.
inline std::optional<int> ElementLength(QStringView ai)
{
    const int length = ListedLength(ai);
    if (length == NotListed)
        return std::nullopt;
    return length;
}

// The AI at the start of a raw element string, the first 2, 3 or 4 of its characters that the
// table knows: the number of its digits (0 when no start is an AI) and ListedLength of it.
struct TLeadingAi {
    int Digits = 0;
    int Length = NotListed;
};
TLeadingAi LeadingAi(QStringView text);

// Whether the AI's first two digits are in GS1's predefined list of fixed lengths, so that
// readers know where its data end without an FNC1 after them.
bool HasPredefinedLength(QStringView ai);

}  // namespace GS1ApplicationIdentifiers

}  // namespace barcode
