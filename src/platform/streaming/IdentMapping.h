#pragma once

#include <QByteArray>
#include <QMetaType>

#include <cstdint>
#include <span>

namespace platform {

// An integer type whose well-known values have names in streams (colours, character sets):
// a value with a name is written as that identifier, any other as an integer, and readers take
// either.
struct TIdentEntry {
    std::int32_t value;
    const char* name;
};

using TIdentMapping = std::span<const TIdentEntry>;

bool IntToIdent(TIdentMapping mapping, std::int32_t value, QByteArray& name);
// Ignores letter case, as identifiers in streams do.
bool IdentToInt(TIdentMapping mapping, const QByteArray& name, std::int32_t& value);

// The mapping of a property type, or an empty span for types without one.
TIdentMapping IdentMappingFor(QMetaType type);

}  // namespace platform
