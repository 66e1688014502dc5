#include "platform/streaming/Persistent.h"

#include "platform/text/ConvertError.h"

namespace platform {

TPersistent::TPersistent(QObject* parent) : QObject(parent) {}

void TPersistent::DefineProperties(TFiler&) {}

void TPersistent::Assign(const TPersistent& source)
{
    throw EConvertError(ConvertFailure::WrongClassAssigned, {source.ClassName(), ClassName()});
}

QString TPersistent::ClassName() const
{
    return StreamClassName(*metaObject());
}

QString StreamClassName(const QMetaObject& metaObject)
{
    const QString name = QString::fromLatin1(metaObject.className());
    const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
    return colon < 0 ? name : name.mid(colon + 1);
}

}  // namespace platform
