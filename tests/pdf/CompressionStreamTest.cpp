#include "pdf/CompressionStream.h"

#include <QBuffer>
#include <QRandomGenerator>

#include <gtest/gtest.h>
#include <zlib.h>

namespace pdf {
namespace {

QByteArray Inflate(const QByteArray& compressed, std::size_t expectedSize)
{
    QByteArray out(static_cast<qsizetype>(expectedSize + 16), '\0');
    uLongf size = static_cast<uLongf>(out.size());
    const int result = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                  reinterpret_cast<const Bytef*>(compressed.constData()), static_cast<uLong>(compressed.size()));
    EXPECT_EQ(result, Z_OK);
    out.resize(static_cast<qsizetype>(size));
    return out;
}

// Remembers the size of every write that reaches it.
class RecordingBuffer : public QBuffer {
public:
    using QBuffer::QBuffer;
    std::vector<qint64> Pieces;

protected:
    qint64 writeData(const char* data, qint64 size) override
    {
        Pieces.push_back(size);
        return QBuffer::writeData(data, size);
    }
};

TEST(CompressionStream, EmptyInputGivesACompleteZlibStream)
{
    QByteArray target;
    QBuffer buffer(&target);
    buffer.open(QIODevice::WriteOnly);
    {
        TCompressionStream stream(TCompressionLevel::clDefault, buffer);
        EXPECT_EQ(stream.CompressionRate(), 0);
    }
    ASSERT_GE(target.size(), 8);
    EXPECT_EQ(static_cast<unsigned char>(target[0]), 0x78);
    EXPECT_EQ(target.right(4), QByteArray("\x00\x00\x00\x01", 4));  // Adler-32 of nothing
    EXPECT_EQ(Inflate(target, 0), QByteArray());
}

TEST(CompressionStream, LargeIncompressibleDataArrivesInFullPiecesAndInflatesBack)
{
    QByteArray input(400000, '\0');
    QRandomGenerator random(7);
    for (char& c : input)
        c = static_cast<char>(random.bounded(256));
    QByteArray target;
    RecordingBuffer buffer(&target);
    buffer.open(QIODevice::WriteOnly);
    const std::vector<qint64>& pieces = buffer.Pieces;
    TCompressionStream stream(TCompressionLevel::clMax, buffer);
    // Each progress call comes right after a full buffer reached the destination.
    std::vector<qsizetype> progress;
    stream.SetOnProgress([&](TCompressionStream& sender) {
        EXPECT_EQ(&sender, &stream);
        progress.push_back(target.size());
    });
    for (int offset = 0; offset < input.size(); offset += 1000)
        stream.Write(input.constData() + offset, std::min<qsizetype>(1000, input.size() - offset));
    stream.Finish();
    ASSERT_GT(target.size(), 131072 * 2);
    ASSERT_GE(pieces.size(), 3u);
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i)
        EXPECT_EQ(pieces[i], 131072);
    ASSERT_GE(progress.size(), 2u);
    for (std::size_t i = 0; i < progress.size(); ++i)
        EXPECT_EQ(progress[i], static_cast<qsizetype>(131072 * (i + 1)));
    EXPECT_EQ(Inflate(target, static_cast<std::size_t>(input.size())), input);
}

TEST(CompressionStream, PositionCountsInputAndOtherQuestionsAreRefused)
{
    QByteArray target;
    QBuffer buffer(&target);
    buffer.open(QIODevice::WriteOnly);
    TCompressionStream stream(TCompressionLevel::clFastest, buffer);
    stream.Write(QByteArray(1000, 'x'));
    EXPECT_EQ(stream.Position(), 1000);
    EXPECT_EQ(stream.Seek(0, TCompressionStream::SeekFromCurrent), 1000);
    EXPECT_THROW(stream.Seek(5, TCompressionStream::SeekFromCurrent), ECompressionError);
    EXPECT_THROW(stream.Seek(0, 0), ECompressionError);
    EXPECT_THROW(static_cast<void>(stream.Size()), ECompressionError);
    char byte = 0;
    try {
        stream.Read(&byte, 1);
        FAIL() << "Read was allowed";
    } catch (const ECompressionError& error) {
        EXPECT_STREQ(error.what(), "Invalid stream operation");
    }
    EXPECT_GT(stream.CompressionRate(), 90);
    stream.Finish();
    EXPECT_EQ(Inflate(target, 1000), QByteArray(1000, 'x'));
}

TEST(CompressionStream, SharedDestinationKeepsItsOwnPlace)
{
    QByteArray target;
    QBuffer buffer(&target);
    buffer.open(QIODevice::ReadWrite);
    buffer.write("head");
    TCompressionStream stream(TCompressionLevel::clDefault, buffer);
    stream.Write(QByteArray("hello"));
    buffer.seek(1);
    stream.Finish();
    EXPECT_TRUE(target.startsWith("head"));
    EXPECT_EQ(Inflate(target.mid(4), 5), QByteArray("hello"));
}

}  // namespace
}  // namespace pdf
