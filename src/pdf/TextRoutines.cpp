#include "pdf/TextRoutines.h"

#include <algorithm>

namespace pdf {

QString ReplaceChar(const QString& s, QChar ch, const QString& replacement)
{
    QString result = s;
    return result.replace(ch, replacement);
}

int PosFrom(const QString& subStr, const QString& s, int offset)
{
    if (subStr.isEmpty() || s.isEmpty())
        return 0;
    const qsizetype found = s.indexOf(subStr, std::max(offset, 1) - 1, Qt::CaseSensitive);
    return found < 0 ? 0 : static_cast<int>(found + 1);
}

}  // namespace pdf
