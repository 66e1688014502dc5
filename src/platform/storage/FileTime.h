#pragma once

#include "document/StgErrors.h"
#include "document/StgTypes.h"
#include "platform/storage/CompoundFile.h"
#include "platform/storage/ElementStat.h"
#include "platform/storage/StorageError.h"

#include <QDateTime>

namespace document::stg {

// Runs a compound-file operation, turning its failure into EOleSysError.
template <class Operation>
auto Ole(Operation&& operation) -> decltype(operation())
{
    try {
        return operation();
    } catch (const platform::StorageError& error) {
        throw EOleSysError(error.Message(), error.Code(), error.Error::Kind());
    }
}

// The calendar fields of a date-time as a file time, and back (see TStgInfo).
std::uint64_t ToFileTime(const QDateTime& value);
QDateTime FromFileTime(std::uint64_t fileTime);

TStgInfo InfoOf(const platform::ElementStat& stat);

platform::StorageAccess AccessOf(int mode);

}  // namespace document::stg
