#include "ReaderExercise.h"

#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <memory>

namespace sample {

namespace {

template <typename Action>
void Expecting(Action action)
{
    try {
        action();
    } catch (const platform::EFilerError&) {
        // A clear refusal is what damaged input must give.
    }
}

void ReadWriteRead(const QByteArray& binary)
{
    std::unique_ptr<platform::TComponent> component(platform::ReadComponentBinary(binary, nullptr));
    const QByteArray written = platform::WriteComponentBinary(*component);
    std::unique_ptr<platform::TComponent> again(platform::ReadComponentBinary(written, nullptr));
}

}  // namespace

void ExerciseReaders(const QByteArray& data)
{
    RegisterSampleClasses();
    Expecting([&] { platform::ObjectBinaryToText(data); });
    Expecting([&] { ReadWriteRead(data); });
    Expecting([&] { ReadWriteRead(platform::ObjectTextToBinary(data)); });
    Expecting([&] {
        TSample target;
        platform::ReadComponentBinary(data, &target);
    });
}

}  // namespace sample
