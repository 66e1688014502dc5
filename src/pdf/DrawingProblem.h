#pragma once

#include "pdf/PageProblem.h"
#include "platform/text/Reason.h"

#include <QString>

#include <cstddef>
#include <cstdint>

namespace pdf {

// What a record of a metafile could not draw as it asks, or (OfRecord false) what the picture
// as a whole does not show; Record then says where on the page the problem is placed.
struct TDrawingProblem {
    std::size_t Record = 0;  // its index in the metafile, the header being 0
    std::uint32_t Type = 0;
    QString Message;
    bool OfRecord = true;

    // "record N (type T): why" in the user's language, or the message alone for the picture as a whole.
    QString Text() const
    {
        if (!OfRecord)
            return Message;
        return platform::Reason(PageProblem::AtRecord, {QString::number(Record), QString::number(Type), Message}).Text();
    }
};

}  // namespace pdf
