#include "platform/streaming/ComponentStreams.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ObjectReader.h"
#include "platform/streaming/ObjectWriter.h"
#include "platform/streaming/TextToBinary.h"

namespace platform {

QByteArray WriteComponentBinary(const TComponent& root)
{
    return TObjectWriter().WriteRoot(root);
}

QByteArray WriteComponentText(const TComponent& root)
{
    return ObjectBinaryToText(WriteComponentBinary(root));
}

TComponent* ReadComponentBinary(const QByteArray& binary, qsizetype& position, TComponent* root, TComponent* owner,
                                TObjectLimit limit)
{
    TObjectReader reader(binary, position, limit);
    TComponent* component = reader.ReadRoot(root, owner);
    position = reader.Position();
    return component;
}

TComponent* ReadComponentBinary(const QByteArray& binary, TComponent* root, TComponent* owner, TObjectLimit limit)
{
    qsizetype position = 0;
    return ReadComponentBinary(binary, position, root, owner, limit);
}

TComponent* ReadComponentText(const QByteArray& text, TComponent* root, TComponent* owner)
{
    return ReadComponentBinary(ObjectTextToBinary(text), root, owner);
}

}  // namespace platform
