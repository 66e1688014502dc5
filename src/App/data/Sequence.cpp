#include "App/data/Sequence.h"

#include "App/data/DataError.h"

namespace app {

namespace {

void CheckRange(const QString& name, int value, int min, int max)
{
    if (value < min || value > max)
        throw EDataError(platform::ErrorKind::Input,
                         QStringLiteral("The sequence's %1 must lie between %2 and %3.").arg(name).arg(min).arg(max));
}

}  // namespace

std::int64_t SequenceLength(const TSequenceSpec& spec)
{
    if (spec.To < spec.From || spec.Step < 1 || spec.Repeat < 1)
        return 0;
    const std::int64_t values = (std::int64_t(spec.To) - spec.From) / spec.Step + 1;
    return values * spec.Repeat;
}

QStringList MakeSequence(const TSequenceSpec& spec, std::int64_t maxEntries)
{
    CheckRange(QStringLiteral("start"), spec.From, kSequenceFromMin, kSequenceFromMax);
    CheckRange(QStringLiteral("end"), spec.To, kSequenceToMin, kSequenceToMax);
    CheckRange(QStringLiteral("repeat count"), spec.Repeat, kSequenceRepeatMin, kSequenceRepeatMax);
    CheckRange(QStringLiteral("step"), spec.Step, kSequenceStepMin, kSequenceStepMax);
    const std::int64_t length = SequenceLength(spec);
    if (length > maxEntries)
        throw EDataError(platform::ErrorKind::Resource,
                         QStringLiteral("The sequence would make %1 entries; at most %2 fit into the data table here.")
                             .arg(length)
                             .arg(maxEntries));
    const int width = static_cast<int>(QString::number(spec.To).size());
    QStringList entries;
    entries.reserve(length);
    for (std::int64_t value = spec.From; value <= spec.To; value += spec.Step) {
        const QString entry = spec.Prefix + QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) + spec.Suffix;
        for (int n = 0; n < spec.Repeat; ++n)
            entries << entry;
    }
    return entries;
}

}  // namespace app
