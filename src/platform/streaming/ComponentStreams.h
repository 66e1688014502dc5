#pragma once

#include "platform/streaming/StreamLimits.h"

#include <QByteArray>

namespace platform {

class TComponent;

// A component with its properties and children as a binary object stream ("TPF0" ...).
QByteArray WriteComponentBinary(const TComponent& root);
// The same in the text form.
QByteArray WriteComponentText(const TComponent& root);

// Reads the binary stream that starts at `position` and moves `position` behind it. With a root,
// the stream's root object is read into it (the class name in the stream is not used); without,
// a new instance of the registered class named in the stream is made with `owner`. Returns the
// component read. Failures raise EReadError or EClassNotFound (ETooManyObjects beyond the
// limit); a component made here is freed.
TComponent* ReadComponentBinary(const QByteArray& binary, qsizetype& position, TComponent* root,
                                TComponent* owner = nullptr, TObjectLimit limit = {});
TComponent* ReadComponentBinary(const QByteArray& binary, TComponent* root, TComponent* owner = nullptr,
                                TObjectLimit limit = {});
TComponent* ReadComponentText(const QByteArray& text, TComponent* root, TComponent* owner = nullptr);

}  // namespace platform
