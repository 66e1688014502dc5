#include "oracles/EnglishReasons.h"

#include "platform/ini/ReasonTexts.h"
#include "platform/text/Reason.h"

#include <QFile>

#include <gtest/gtest.h>

namespace oracles {

EnglishReasons::EnglishReasons()
{
    QFile file(QStringLiteral(TORVANE_LANGUAGES "/English.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Read as the program reads its language files.
    platform::WordReasonsBy(file);
}

EnglishReasons::~EnglishReasons() { platform::SetReasonWording({}); }

}  // namespace oracles
