#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace app {

// What the sequence dialog asks: numbers From, From + Step, ... up to To, each padded with "0" to
// the width of To's text, each between Prefix and Suffix, each Repeat times in a row.
struct TSequenceSettings {
    QString Prefix;
    QString Suffix;
    int From = 1;
    int To = 10;
    int Repeat = 1;
    int Step = 1;

    bool operator==(const TSequenceSettings&) const = default;
};

// The dialog's ranges of the four numbers.
constexpr int kSequenceFromMin = 0, kSequenceFromMax = 88'888'888;
constexpr int kSequenceToMin = 1, kSequenceToMax = 88'888'888;
constexpr int kSequenceRepeatMin = 1, kSequenceRepeatMax = 88'888;
constexpr int kSequenceStepMin = 1, kSequenceStepMax = 88'888;

// How many entries these settings make (0 when To is below From).
std::int64_t SequenceLength(const TSequenceSettings& settings);

// The entries. Settings outside the ranges above, or ones that make more entries than `maxEntries`,
// raise EDataError before anything is built.
QStringList MakeSequence(const TSequenceSettings& settings, std::int64_t maxEntries);

}  // namespace app
