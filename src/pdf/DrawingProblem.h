#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

namespace pdf {

// What a record of a metafile could not draw as it asks.
struct TDrawingProblem {
    std::size_t Record = 0;  // its index in the metafile, the header being 0
    std::uint32_t Type = 0;
    QString Message;

    // "record N (type T): why".
    QString Text() const
    {
        return QStringLiteral("record %1 (type %2): %3").arg(Record).arg(Type).arg(Message);
    }
};

}  // namespace pdf
