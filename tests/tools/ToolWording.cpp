#include "ToolWording.h"

#include "platform/ini/ReasonTexts.h"

#include <QFile>

namespace tools {

void WordReasonsInEnglish()
{
    QFile texts(QStringLiteral(":/tool-languages/English.ini"));
    // The texts are built in: they open, or the build lost them and a reason shows its key.
    if (texts.open(QIODevice::ReadOnly))
        platform::WordReasonsBy(texts);
}

}  // namespace tools
