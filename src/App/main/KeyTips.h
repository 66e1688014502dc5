#pragma once

#include <QString>
#include <QStringList>

namespace app {

// The key tip letters of a row of commands, one per caption, each different from the others and
// from `taken`: the first letter of the caption that can be typed on any keyboard (A to Z, 0 to
// 9) and is still free, preferring the starts of words; a caption with none (Greek, Japanese,
// Korean, Thai) gets the first free letter of the alphabet, then a digit.
QStringList AssignKeyTips(const QStringList& captions, const QStringList& taken = {});

}  // namespace app
