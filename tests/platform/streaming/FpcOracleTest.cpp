// Free Pascal's own component streaming as the independent check of both forms.
#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"
#include "platform/streaming/TextToBinary.h"

#include "FpcConverter.h"

#include <gtest/gtest.h>

#include <memory>

using fpc::RunFpc;
using namespace platform;
using sample::TSample;

namespace {

// Free Pascal stores every non-ASCII text as a wide string, so the comparison of whole binary
// streams uses texts that are ASCII or wide (mostly outside Latin) already.
std::unique_ptr<TSample> SharedKindsSample()
{
    std::unique_ptr<TSample> root(sample::MakeFullSample());
    for (TSample* child : root->children)
        child->text = QString(70, QChar(0x65E5)) + QStringLiteral("'\t");
    return root;
}

class FpcOracle : public testing::Test {
protected:
    void SetUp() override { sample::RegisterSampleClasses(); }
};

}  // namespace

TEST_F(FpcOracle, OurBinaryThroughItsTextGivesOurBinary)
{
    const QByteArray binary = WriteComponentBinary(*SharedKindsSample());
    const QByteArray fpcText = RunFpc("--to-text", binary);
    ASSERT_FALSE(fpcText.isEmpty());
    EXPECT_EQ(RunFpc("--to-binary", fpcText), binary) << fpcText.toStdString();
}

TEST_F(FpcOracle, OurTextParsesThereIntoTheSameValues)
{
    std::unique_ptr<TSample> original(sample::MakeFullSample());
    const QByteArray fpcBinary = RunFpc("--to-binary", WriteComponentText(*original));
    ASSERT_FALSE(fpcBinary.isEmpty());
    std::unique_ptr<TSample> copy(qobject_cast<TSample*>(ReadComponentBinary(fpcBinary, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(WriteComponentBinary(*copy), WriteComponentBinary(*original));
}

TEST_F(FpcOracle, ItsTextOfOurBinaryParsesHereIntoTheSameValues)
{
    std::unique_ptr<TSample> original(sample::MakeFullSample());
    const QByteArray binary = WriteComponentBinary(*original);
    const QByteArray fpcText = RunFpc("--to-text", binary);
    std::unique_ptr<TSample> copy(qobject_cast<TSample*>(ReadComponentText(fpcText, nullptr)));
    ASSERT_TRUE(copy);
    EXPECT_EQ(WriteComponentBinary(*copy), binary);
}

TEST_F(FpcOracle, OurConversionsMatchItsOnTheValueLevel)
{
    // Our text of a binary it made from our text: both converters agree on every value.
    const QByteArray binary = WriteComponentBinary(*SharedKindsSample());
    const QByteArray ourText = ObjectBinaryToText(binary);
    const QByteArray fpcBinary = RunFpc("--to-binary", ourText);
    std::unique_ptr<TSample> viaFpc(qobject_cast<TSample*>(ReadComponentBinary(fpcBinary, nullptr)));
    ASSERT_TRUE(viaFpc);
    EXPECT_EQ(ObjectBinaryToText(WriteComponentBinary(*viaFpc)), ourText);
}
