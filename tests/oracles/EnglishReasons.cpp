#include "oracles/EnglishReasons.h"

#include "platform/text/Reason.h"

#include <QFile>
#include <QHash>

#include <gtest/gtest.h>

namespace oracles {

EnglishReasons::EnglishReasons()
{
    QFile file(QStringLiteral(TORVANE_LANGUAGES "/English.ini"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QHash<QString, QString> texts;
    QString section;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1String("\r\n"))) {
        if (line.startsWith(u'[') || line.startsWith(QChar(0xFEFF)))
            section = line.section(u'[', 1).section(u']', 0, 0);
        else if (line.contains(u'='))
            texts.insert(section + u'/' + line.section(u'=', 0, 0), line.section(u'=', 1).replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    platform::SetReasonWording([texts](const QString& group, const QString& key) { return texts.value(group + u'/' + key); });
}

EnglishReasons::~EnglishReasons() { platform::SetReasonWording({}); }

}  // namespace oracles
