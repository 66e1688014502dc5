// Damaged streams: every truncation and many random mutations of valid streams of both forms
// end in the readers' own exceptions; nothing crashes, hangs or allocates without bound.
#include "ReaderExercise.h"
#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/StreamError.h"
#include "platform/streaming/TextToBinary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

using namespace platform;

namespace {

QByteArray Mutate(QByteArray data, std::mt19937& random)
{
    static const QByteArrayList tokens = {"(", ")", "<", ">", "'", "#", "{", "}", "end", "object ", "item",
                                          "\n", "-", "$", "1e9999", "#65535", "= ", "+", "\xFF\xFF\xFF\x7F"};
    const int operations = 1 + static_cast<int>(random() % 4);
    for (int n = 0; n < operations && !data.isEmpty(); ++n) {
        const auto at = static_cast<qsizetype>(random() % static_cast<std::uint32_t>(data.size()));
        const auto span = static_cast<qsizetype>(1 + random() % 16);
        switch (random() % 6) {
        case 0:
            data[at] = static_cast<char>(random());
            break;
        case 1:
            data.remove(at, span);
            break;
        case 2:
            data.insert(at, tokens[static_cast<qsizetype>(random() % tokens.size())]);
            break;
        case 3:
            data.truncate(at);
            break;
        case 4:
            data.insert(at, data.mid(at, span));
            break;
        default:
            data.replace(at, 4, QByteArray(4, static_cast<char>(random() % 2 ? 0xFF : 0x7F)));
            break;
        }
    }
    return data;
}

void Exercise(const QByteArray& data)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.constData()), static_cast<std::size_t>(data.size()));
}

class FuzzStyle : public testing::Test {
protected:
    void SetUp() override { sample::RegisterSampleClasses(); }
};

}  // namespace

TEST_F(FuzzStyle, EveryTruncationOfBothFormsIsRefused)
{
    std::unique_ptr<sample::TSample> full(sample::MakeFullSample());
    const QByteArray binary = WriteComponentBinary(*full);
    const QByteArray text = WriteComponentText(*full);
    for (qsizetype length = 0; length < binary.size(); ++length) {
        EXPECT_THROW(ReadComponentBinary(binary.left(length), nullptr), EFilerError) << length;
        EXPECT_THROW(ObjectBinaryToText(binary.left(length)), EFilerError) << length;
    }
    // A text cut anywhere before the last "end" is incomplete.
    const qsizetype lastEnd = text.lastIndexOf("end");
    for (qsizetype length = 0; length <= lastEnd; ++length)
        EXPECT_THROW(ObjectTextToBinary(text.left(length)), EFilerError) << length;
}

TEST_F(FuzzStyle, RandomMutationsOfValidStreams)
{
    std::unique_ptr<sample::TSample> full(sample::MakeFullSample());
    sample::TSampleBox box;
    box.inner = std::make_unique<sample::TSampleBox>();
    const QByteArrayList seeds = {WriteComponentBinary(*full), WriteComponentText(*full), WriteComponentBinary(box),
                                  WriteComponentText(box)};
    std::mt19937 random(20261214);
    for (const QByteArray& seed : seeds) {
        Exercise(seed);
        for (int i = 0; i < 1500; ++i)
            Exercise(Mutate(seed, random));
    }
}

TEST_F(FuzzStyle, RandomBytesAfterTheSignature)
{
    std::mt19937 random(99);
    for (int i = 0; i < 2000; ++i) {
        QByteArray data("TPF0");
        const int length = static_cast<int>(random() % 64);
        for (int j = 0; j < length; ++j)
            data.append(static_cast<char>(random() % 24));  // mostly valid tags and small lengths
        Exercise(data);
    }
}
