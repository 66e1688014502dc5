#include "platform/storage/ElementName.h"

namespace platform {

bool IsValidElementName(const QString& name)
{
    if (name.isEmpty() || name.size() > MaxElementNameLength)
        return false;
    for (QChar c : name) {
        if (c == u'/' || c == u'\\' || c == u':' || c == u'!')
            return false;
    }
    return true;
}

int CompareElementNames(const QString& left, const QString& right)
{
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    for (qsizetype i = 0; i < left.size(); ++i) {
        // Simple (one-to-one) upper-casing of single code units, as the format defines.
        const char16_t a = QChar::toUpper(left.at(i).unicode());
        const char16_t b = QChar::toUpper(right.at(i).unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    return 0;
}

}  // namespace platform
