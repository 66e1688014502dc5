#include "platform/ini/ReasonTexts.h"

#include "platform/ini/StreamIni.h"
#include "platform/text/Reason.h"

#include <memory>

namespace platform {

void WordReasonsBy(QIODevice& texts)
{
    const auto ini = std::make_shared<const TStreamIni>(&texts);
    SetReasonWording([ini](const QString& group, const QString& key) {
        return ini->ReadString(group, key, {}).replace(QLatin1String("\\n"), QLatin1String("\n"));
    });
}

}  // namespace platform
