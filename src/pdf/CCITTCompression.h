#pragma once

#include "pdf/Bitmap.h"

#include <QByteArray>
#include <QIODevice>

#include <cstdint>
#include <vector>

namespace pdf {

enum class TCCITT { CCITT31D, CCITT32D, CCITT42D };

// Rows of the two-dimensional Group 3 kind per group: the first row of each group is coded
// one-dimensionally, the others against the row above (ITU-T T.4, the K parameter).
constexpr int CCITT32DGroupRows = 4;

// Encodes a 1-bit bitmap as CCITT fax data for the /CCITTFaxDecode filter: Group 3 one-dimensional
// (ITU-T T.4 modified Huffman), Group 3 two-dimensional (T.4 modified READ) or Group 4 (T.6).
// A bitmap bit 1 is white (the palette's usual order); code bits go out most significant first.
class TCCITTCompression {
public:
    QIODevice* Stream() const { return FStream; }
    void SetStream(QIODevice* stream) { FStream = stream; }
    TCCITT CompressionType() const { return FCT; }
    void SetCompressionType(TCCITT kind) { FCT = kind; }

    void Execute(const TPDFBitmap& bitmap);

private:
    using TRow = std::vector<std::uint8_t>;

    void PutBits(std::uint32_t code, int length);
    void FlushBits();
    void FlushOutput();
    void PutSpan(int length, bool black);
    int FindDiff(const TRow& row, int position, bool black) const;
    int FindDiff2(const TRow& row, int position) const;
    bool IsBlack(const TRow& row, int position) const;
    void Encode1DRow(const TRow& row);
    void Encode2DRow(const TRow& row, const TRow& reference);

    int FBit = 8;
    std::uint8_t FData = 0;
    int FRowBytes = 0;
    int FRowPixels = 0;
    QIODevice* FStream = nullptr;
    TCCITT FCT = TCCITT::CCITT42D;
    QByteArray FOutput;
};

// A code word of ITU-T T.4: its bit length and its bits, most significant first.
struct TCCITTCode {
    int Length;
    std::uint32_t Value;
};

// The terminating code of a run of 0..63 pixels and the make-up code of a multiple of 64 from 64
// to 2560 (the extended make-up codes from 1792 on are the same for both colours).
TCCITTCode CCITTTerminatingCode(int run, bool black);
TCCITTCode CCITTMakeUpCode(int run, bool black);

void CCITTCompressBitmap(const TPDFBitmap& bitmap, QIODevice& stream, TCCITT kind);

// Run length of bits equal to `ones` from start up to end, a byte at a time. Exposed for tests.
int CCITTSpan(const std::uint8_t* row, int start, int end, bool ones);

}  // namespace pdf
