#pragma once

#include <QString>

namespace pdf {

// S with every ch replaced by replacement (a blank in a font name becomes "#20").
QString ReplaceChar(const QString& s, QChar ch, const QString& replacement);

// The 1-based position of the first subStr in s starting at or after position offset (1 or more);
// 0 when either is empty or there is none.
int PosFrom(const QString& subStr, const QString& s, int offset);

inline int ChooseInt(bool flag, int a, int b) { return flag ? a : b; }
inline QString ChooseStr(bool flag, const QString& a, const QString& b) { return flag ? a : b; }

}  // namespace pdf
