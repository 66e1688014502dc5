#pragma once

#include <QString>

namespace platform {

// Element names of a compound file: at most 31 UTF-16 code units, none of "/", "\", ":", "!".
constexpr int MaxElementNameLength = 31;

bool IsValidElementName(const QString& name);

// The order of names inside one storage: the shorter name first, names of equal length by
// their code units upper-cased one by one. Equal under this order means the same element.
int CompareElementNames(const QString& left, const QString& right);

}  // namespace platform
