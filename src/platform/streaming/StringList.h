#pragma once

#include "platform/streaming/Persistent.h"

#include <QStringList>

namespace platform {

// A list of lines held by an object, stored as the list value "Strings" under the property's
// path ("Lines.Strings = ('a' 'b')").
class TStringList : public TPersistent {
    Q_OBJECT

public:
    explicit TStringList(QObject* parent = nullptr);

    const QStringList& Strings() const { return FStrings; }
    void SetStrings(const QStringList& strings) { FStrings = strings; }

    void DefineProperties(TFiler& filer) override;
    void Assign(const TPersistent& source) override;

private:
    QStringList FStrings;
};

}  // namespace platform
