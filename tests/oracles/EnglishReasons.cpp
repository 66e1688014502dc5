#include "oracles/EnglishReasons.h"

#include "platform/ini/StreamIni.h"
#include "platform/text/Reason.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace oracles {

EnglishReasons::EnglishReasons()
{
    QFile file(QStringLiteral(TORVANE_LANGUAGES "/English.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    // Read as the program reads its language files, "\n" standing for a line break.
    const auto texts = std::make_shared<const platform::TStreamIni>(&file);
    platform::SetReasonWording([texts](const QString& group, const QString& key) {
        return texts->ReadString(group, key, {}).replace(QLatin1String("\\n"), QLatin1String("\n"));
    });
}

EnglishReasons::~EnglishReasons() { platform::SetReasonWording({}); }

}  // namespace oracles
