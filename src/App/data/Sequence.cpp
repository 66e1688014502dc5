#include "App/data/Sequence.h"

#include "App/data/DataError.h"

#include <QCoreApplication>

namespace app {

namespace {

void CheckRange(const QString& name, int value, int min, int max)
{
    if (value < min || value > max)
        throw EDataError(platform::ErrorKind::Input,
                         QCoreApplication::translate("app", "The sequence's %1 must lie between %2 and %3.").arg(name).arg(min).arg(max));
}

}  // namespace

std::int64_t SequenceLength(const TSequenceSettings& settings)
{
    if (settings.To < settings.From || settings.Step < 1 || settings.Repeat < 1)
        return 0;
    const std::int64_t values = (std::int64_t(settings.To) - settings.From) / settings.Step + 1;
    return values * settings.Repeat;
}

QStringList MakeSequence(const TSequenceSettings& settings, std::int64_t maxEntries)
{
    CheckRange(QCoreApplication::translate("app", "start"), settings.From, kSequenceFromMin, kSequenceFromMax);
    CheckRange(QCoreApplication::translate("app", "end"), settings.To, kSequenceToMin, kSequenceToMax);
    CheckRange(QCoreApplication::translate("app", "repeat count"), settings.Repeat, kSequenceRepeatMin, kSequenceRepeatMax);
    CheckRange(QCoreApplication::translate("app", "step"), settings.Step, kSequenceStepMin, kSequenceStepMax);
    const std::int64_t length = SequenceLength(settings);
    if (length > maxEntries)
        throw EDataError(platform::ErrorKind::Resource,
                         QCoreApplication::translate("app", "The sequence would make %1 entries; at most %2 fit into the data table here.")
                             .arg(length)
                             .arg(maxEntries));
    const int width = static_cast<int>(QString::number(settings.To).size());
    QStringList entries;
    entries.reserve(length);
    for (std::int64_t value = settings.From; value <= settings.To; value += settings.Step) {
        const QString entry = settings.Prefix + QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')) + settings.Suffix;
        for (int n = 0; n < settings.Repeat; ++n)
            entries << entry;
    }
    return entries;
}

}  // namespace app
