// The stream-convert tool: both directions through files, and a clear error on bad input.
#include "SampleClasses.h"

#include "platform/streaming/BinaryToText.h"
#include "platform/streaming/ComponentStreams.h"

#include "oracles/SmallDisk.h"
#include "oracles/Tool.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

using namespace platform;

namespace {

bool WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(data) == data.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST(StreamConvert, ConvertsBothWays)
{
    sample::RegisterSampleClasses();
    std::unique_ptr<sample::TSample> full(sample::MakeFullSample());
    const QByteArray binary = WriteComponentBinary(*full);
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath("in.bin"), binary));

    const auto toText = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                                         {"--to-text", dir.filePath("in.bin"), dir.filePath("out.txt")});
    ASSERT_TRUE(toText.ok()) << toText.err.toStdString();
    EXPECT_EQ(ReadFile(dir.filePath("out.txt")), ObjectBinaryToText(binary));

    const auto toBinary = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                                           {"--to-binary", dir.filePath("out.txt"), dir.filePath("back.bin")});
    ASSERT_TRUE(toBinary.ok()) << toBinary.err.toStdString();
    std::unique_ptr<TComponent> back(ReadComponentBinary(ReadFile(dir.filePath("back.bin")), nullptr));
    EXPECT_EQ(WriteComponentBinary(*back), binary);
}

TEST(StreamConvert, AFullDiskFailsWithoutLeavingAFile)
{
    sample::RegisterSampleClasses();
    std::unique_ptr<sample::TSample> full(sample::MakeFullSample());
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath("in.bin"), WriteComponentBinary(*full)));
    oracles::SmallDisk disk;
    ASSERT_TRUE(disk.Mounted());
    disk.Fill();
    const auto result = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                                         {"--to-text", dir.filePath("in.bin"), disk.FilePath("out.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("NoSpace")) << result.err.toStdString();
    EXPECT_TRUE(disk.Entries().isEmpty()) << disk.Entries().join(' ').toStdString();
}

TEST(StreamConvert, BadInputFailsWithAMessage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteFile(dir.filePath("bad.bin"), "TPF0\x05TThi"));
    const auto result = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                                         {"--to-text", dir.filePath("bad.bin"), dir.filePath("out.txt")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.err.contains("Stream read error")) << result.err.toStdString();

    ASSERT_TRUE(WriteFile(dir.filePath("bad.txt"), "object TThing\r\n  A = (\r\nend\r\n"));
    const auto text = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH),
                                       {"--to-binary", dir.filePath("bad.txt"), dir.filePath("out.bin")});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.err.contains("Invalid text stream at line")) << text.err.toStdString();

    const auto usage = oracles::runTool(QStringLiteral(STREAM_CONVERT_PATH), {"--sideways"});
    EXPECT_EQ(usage.exitCode, 2);
}
