#include "barcode/symbologies/Aztec.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/ReedSolomon.h"

#include <algorithm>
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace barcode {

namespace {

// Character modes as a set.
constexpr int Upper = 1, Lower = 2, Mixed = 4, Punct = 8, Digit = 16, Binary = 32;

// The longest run one binary shift can announce; longer runs take several shifts.
constexpr int MaxBinaryRun = 2078;
// Compact symbols announce at most 64 data words in their mode message.
constexpr int MaxCompactDataWords = 64;

constexpr std::string_view MixedSymbols = "@\\^_`|~";
constexpr std::string_view PunctSymbols = "!\"#$%&'()*+,-./:;<=>?[]{}";

// Where c stands in symbols, npos where it does not.
constexpr std::size_t PositionIn(std::string_view symbols, int c)
{
    return c > 0 && c < 128 ? symbols.find(static_cast<char>(c)) : std::string_view::npos;
}

constexpr int ModesOfCharacter(int c)
{
    int modes = 0;
    if (c == ' ')
        modes |= Upper | Lower | Mixed | Digit;
    if (c >= 'A' && c <= 'Z')
        modes |= Upper;
    if (c >= 'a' && c <= 'z')
        modes |= Lower;
    if ((c >= 1 && c <= 13) || (c >= 27 && c <= 31) || c == 127 || PositionIn(MixedSymbols, c) != std::string_view::npos)
        modes |= Mixed;
    if (c == '\r' || PositionIn(PunctSymbols, c) != std::string_view::npos)
        modes |= Punct;
    if ((c >= '0' && c <= '9') || c == ',' || c == '.')
        modes |= Digit;
    return modes == 0 ? Binary : modes;
}

// By table, since every character asks; made by the compiler.
constexpr std::array<int, 256> ModesTable = [] {
    std::array<int, 256> table{};
    for (int k = 0; k < 256; ++k)
        table[static_cast<std::size_t>(k)] = ModesOfCharacter(k);
    return table;
}();

int ModesOf(int c)
{
    return ModesTable[static_cast<std::size_t>(c)];
}

// The value of character c in a mode it belongs to, worked out for the table of ValuesOf.
constexpr int ValueOfCharacter(int c, int mode)
{
    if (c == ' ')
        return 1;
    switch (mode) {
    case Upper:
        return c - 'A' + 2;
    case Lower:
        return c - 'a' + 2;
    case Mixed:
        if (c >= 1 && c <= 13)
            return c + 1;
        if (c >= 27 && c <= 31)
            return c - 12;
        if (c == 127)
            return 27;
        return 20 + static_cast<int>(PositionIn(MixedSymbols, c));
    case Punct:
        if (c == '\r')
            return 1;
        return 6 + static_cast<int>(PositionIn(PunctSymbols, c));
    default:
        return c >= '0' && c <= '9' ? c - '0' + 2 : c == ',' ? 12 : 13;
    }
}

int Lowest(int modes)
{
    return modes & -modes;
}

int Highest(int modes)
{
    int bit = Binary;
    while (bit > 1 && (modes & bit) == 0)
        bit >>= 1;
    return bit;
}

int WidthOf(int mode)
{
    return mode == Digit ? 4 : 5;
}

constexpr int ModeIndex(int mode)
{
    switch (mode) {
    case Upper: return 0;
    case Lower: return 1;
    case Mixed: return 2;
    case Punct: return 3;
    default: return 4;
    }
}

// The value of character c (0..255) in a mode it belongs to; by table, since every character asks.
constexpr std::array<std::array<std::uint8_t, 256>, 5> ValuesTable = [] {
    std::array<std::array<std::uint8_t, 256>, 5> table{};
    for (const int m : {Upper, Lower, Mixed, Punct, Digit})
        for (int k = 0; k < 256; ++k)
            if (ModesTable[static_cast<std::size_t>(k)] & m)
                table[static_cast<std::size_t>(ModeIndex(m))][static_cast<std::size_t>(k)] =
                    static_cast<std::uint8_t>(ValueOfCharacter(k, m));
    return table;
}();

// The values of the characters in a mode other than Binary, looked up once a block.
const std::array<std::uint8_t, 256>& ValuesOf(int mode)
{
    return ValuesTable[static_cast<std::size_t>(ModeIndex(mode))];
}

// The codes that latch from one mode to another, the first in the source mode's width, the others
// (in Upper or Mixed) in 5 bits.
const std::vector<int>& LatchCodes(int from, int to)
{
    static const std::array<std::array<std::vector<int>, 5>, 5> Latches = {{
        // to Upper, Lower, Mixed, Punct, Digit
        {{{}, {28}, {29}, {29, 30}, {30}}},                // from Upper
        {{{29, 29}, {}, {29}, {29, 30}, {30}}},            // from Lower
        {{{29}, {28}, {}, {30}, {29, 30}}},                // from Mixed
        {{{31}, {31, 28}, {31, 29}, {}, {31, 30}}},        // from Punct
        {{{14}, {14, 28}, {14, 29}, {14, 29, 30}, {}}},    // from Digit
    }};
    return Latches[static_cast<std::size_t>(ModeIndex(from))][static_cast<std::size_t>(ModeIndex(to))];
}

// Gathers codes of a few bits and appends them to the stream up to 32 bits at a time: an append per
// character cost more than working out the character. Flush() writes what is left.
class TCodeWriter {
public:
    explicit TCodeWriter(TPackedBits& bits) : FBits(bits) {}

    void Append(std::uint32_t code, int width)
    {
        if (FWidth + width > 32)
            Flush();
        FCodes = FCodes << width | (code & ((std::uint32_t{1} << width) - 1));
        FWidth += width;
    }

    // Out of line, so that Append stays small enough to inline.
    [[gnu::noinline]] void Flush()
    {
        FBits.Append(static_cast<std::uint32_t>(FCodes), FWidth);
        FCodes = 0;
        FWidth = 0;
    }

private:
    TPackedBits& FBits;
    std::uint64_t FCodes = 0;
    int FWidth = 0;
};

void WriteCodes(TCodeWriter& bits, int from, const std::vector<int>& codes)
{
    int width = WidthOf(from);
    for (const int code : codes) {
        bits.Append(static_cast<std::uint32_t>(code), width);
        width = 5;
    }
}

struct TEntry {
    int Code;     // the character, or -1 for a punctuation pair
    int Modes;
    int Value;    // fixed for pairs
};

struct TBlock {
    std::size_t Start;
    std::size_t Count;
    int Modes;
    bool Shift;  // set once the blocks are final
};

// A list of at most a number of items known at its start, on the stack when that number is small,
// as it is for the short texts most labels carry. It stays where it was made.
template <typename T>
class TBoundedList {
public:
    explicit TBoundedList(std::size_t most)
    {
        if (most > Local) {
            FHeap.resize(most);
            FData = FHeap.data();
        }
    }
    TBoundedList(const TBoundedList&) = delete;
    TBoundedList& operator=(const TBoundedList&) = delete;

    void push_back(const T& item) { FData[FSize++] = item; }
    // Keeps the first count items.
    void resize(std::size_t count) { FSize = count; }
    std::size_t size() const { return FSize; }
    bool empty() const { return FSize == 0; }
    T& operator[](std::size_t index) { return FData[index]; }
    const T& operator[](std::size_t index) const { return FData[index]; }
    T& front() { return FData[0]; }
    T& back() { return FData[FSize - 1]; }
    T* begin() { return FData; }
    T* end() { return FData + FSize; }
    const T* begin() const { return FData; }
    const T* end() const { return FData + FSize; }

private:
    static constexpr std::size_t Local = 64;
    std::array<T, Local> FLocal;
    std::vector<T> FHeap;
    T* FData = FLocal.data();
    std::size_t FSize = 0;
};

using TEntries = TBoundedList<TEntry>;
using TBlocks = TBoundedList<TBlock>;

// The entries of a text, at most one a character, and its blocks as first found: the runs of
// entries that belong to the same modes.
void Entries(const QString& text, TEntries& entries, TBlocks& blocks)
{
    const QChar* chars = text.constData();
    const auto size = static_cast<std::size_t>(text.size());
    for (std::size_t i = 0; i < size; ++i) {
        const int c = chars[i].unicode();
        if (c > 255)
            throw EBarcodeError(BarcodeFailure::InvalidCharacter);
        const int next = i + 1 < size ? chars[i + 1].unicode() : -1;
        const int pair = c == '\r' && next == '\n' ? 2 : next != ' ' ? 0 : c == '.' ? 3 : c == ',' ? 4 : c == ':' ? 5 : 0;
        const TEntry entry = pair != 0 ? TEntry{-1, Punct, pair} : TEntry{c, ModesOf(c), 0};
        if (pair != 0)
            ++i;
        if (!blocks.empty() && blocks.back().Modes == entry.Modes)
            ++blocks.back().Count;
        else
            blocks.push_back({entries.size(), 1, entry.Modes, false});
        entries.push_back(entry);
    }
}

// Settles the mode of every block: neighbours share a mode where they can, and those that end in
// the same mode merge.
void SettleBlocks(TBlocks& blocks)
{
    if (blocks.empty())
        return;
    blocks.front().Modes = Lowest(blocks.front().Modes);
    const std::size_t n = blocks.size();
    if (n > 1) {
        for (std::size_t i = 1; i < n; ++i) {
            const int common = blocks[i].Modes & blocks[i - 1].Modes;
            if (common != 0)
                blocks[i].Modes = common;
        }
        blocks.back().Modes = Lowest(blocks.back().Modes);
        for (std::size_t i = n - 2; i >= 1; --i) {
            const int common = blocks[i].Modes & blocks[i + 1].Modes;
            if (common != 0)
                blocks[i].Modes = common;
        }
        for (std::size_t i = 1; i < n; ++i)
            blocks[i].Modes = Highest(blocks[i].Modes);
    }
    // Neighbours that ended in one mode merge, in place.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (kept > 0 && blocks[kept - 1].Modes == blocks[i].Modes)
            blocks[kept - 1].Count += blocks[i].Count;
        else
            blocks[kept++] = blocks[i];
    }
    blocks.resize(kept);
    for (TBlock& block : blocks)
        block.Shift = block.Count < 3 && block.Modes != Binary;
}

// A run of bytes behind one or more binary shifts; returns the mode in force afterwards.
int WriteBinaryRun(TCodeWriter& bits, int mode, const TEntries& entries, const TBlock& block)
{
    std::size_t done = 0;
    while (done < block.Count) {
        const std::size_t count = std::min<std::size_t>(block.Count - done, MaxBinaryRun);
        // From Punctuation and Digit the shift goes through Upper, which stays in force afterwards.
        if (mode == Punct || mode == Digit) {
            bits.Append(mode == Punct ? 31 : 14, WidthOf(mode));
            bits.Append(31, 5);
            mode = Upper;
        } else {
            bits.Append(31, 5);
        }
        if (count < 32) {
            bits.Append(static_cast<std::uint32_t>(count), 5);
        } else {
            bits.Append(0, 5);
            bits.Append(static_cast<std::uint32_t>(count) - 31, 11);
        }
        for (std::size_t i = 0; i < count; ++i)
            bits.Append(static_cast<std::uint32_t>(entries[block.Start + done + i].Code), 8);
        done += count;
    }
    return mode;
}

// Data capacity in bits by level (1..4) for the automatic size choice.
constexpr std::array<std::array<int, 4>, 4> CompactCapacity = {{
    {78, 198, 336, 520},
    {66, 168, 288, 440},
    {48, 138, 232, 360},
    {36, 102, 176, 280},
}};
constexpr std::array<std::array<int, 32>, 4> FullCapacity = {{
    {96,   246,  408,  616,  840,  1104, 1392, 1704, 2040,  2420,  2820,  3250,  3720,  4200,  4730,  5270,
     5840, 6450, 7080, 7750, 8430, 9150, 9900, 10680, 11484, 12324, 13188, 14076, 15000, 15948, 16920, 17940},
    {84,   204,  352,  520,  720,  944,  1184, 1456, 1750, 2070,  2410,  2780,  3180,  3590,  4040,  4500,
     5000, 5520, 6060, 6630, 7210, 7830, 8472, 9132, 9816, 10536, 11280, 12036, 12828, 13644, 14472, 15348},
    {66,   168,  288,  432,  592,  776,  984,  1208, 1450, 1720, 2000, 2300, 2640,  2980,  3350,  3740,
     4150, 4580, 5030, 5500, 5990, 6500, 7032, 7584, 8160, 8760, 9372, 9996, 10656, 11340, 12024, 12744},
    {48,   126,  216,  328,  456,  600,  760,  936,  1120, 1330, 1550, 1790, 2050, 2320, 2610, 2910,
     3230, 3570, 3920, 4290, 4670, 5070, 5484, 5916, 6360, 6828, 7308, 7800, 8316, 8844, 9384, 9948},
}};

int Capacity(const aztec::TShape& shape, int level)
{
    const auto row = static_cast<std::size_t>(level - 1);
    const auto column = static_cast<std::size_t>(shape.Layers - 1);
    return shape.Compact ? CompactCapacity[row][column] : FullCapacity[row][column];
}

// The smallest size whose capacity exceeds the bit count; a compact one wins when there is one.
std::optional<aztec::TShape> SmallestShape(int bitCount, int level)
{
    for (int layers = 1; layers <= 4; ++layers) {
        if (Capacity({true, layers}, level) > bitCount)
            return aztec::TShape{true, layers};
    }
    for (int layers = 1; layers <= 32; ++layers) {
        if (Capacity({false, layers}, level) > bitCount)
            return aztec::TShape{false, layers};
    }
    return std::nullopt;
}

int FieldPolynomial(int wordSize)
{
    switch (wordSize) {
    case 4: return 19;
    case 6: return 67;
    case 8: return 301;
    case 10: return 1033;
    default: return 4201;
    }
}

// The check words of the first dataWords words, each wordSize bits, written after them up to
// the end of words.
void WriteCheckWords(std::span<std::uint32_t> words, std::size_t dataWords, int wordSize)
{
    const std::size_t checkWords = words.size() - dataWords;
    TReedSolomon::Shared(FieldPolynomial(wordSize), static_cast<int>(checkWords))
        .WriteCheckSymbols(words.first(dataWords), words.subspan(dataWords));
}

// Appends to the data words their check words, totalWords in all.
void AddCheckWords(TCardinalDynArray& words, int wordSize, int totalWords)
{
    const std::size_t dataWords = words.size();
    words.resize(static_cast<std::size_t>(totalWords));
    WriteCheckWords(words, dataWords, wordSize);
}

// The mode message: layers less one and data words less one in 2 + 6 bits (compact) or 5 + 11
// bits, as 4-bit words followed by their check words, 7 words in all (compact) or 10.
class TModeMessage {
public:
    TModeMessage(const aztec::TShape& shape, int dataWords)
    {
        // The fields wrap: an empty text announces 0 - 1 words, all ones.
        const auto layers = static_cast<std::uint32_t>(shape.Layers - 1);
        const auto words = static_cast<std::uint32_t>(dataWords - 1);
        std::size_t fieldWords = 0;
        if (shape.Compact) {
            const std::uint32_t value = (layers & 3) << 6 | (words & 63);
            FWords = {value >> 4, value & 15};
            fieldWords = 2;
            FSize = 7;
        } else {
            const std::uint32_t value = (layers & 31) << 11 | (words & 2047);
            FWords = {value >> 12, (value >> 8) & 15, (value >> 4) & 15, value & 15};
            fieldWords = 4;
            FSize = 10;
        }
        WriteCheckWords(Words(), fieldWords, aztec::ModeWordSize);
    }

    std::span<std::uint32_t> Words() { return std::span(FWords).first(FSize); }

private:
    std::array<std::uint32_t, 10> FWords{};
    std::size_t FSize = 0;
};

}  // namespace

TAztecCode::TAztecCode()
{
    CodeRegex = QStringLiteral("^[\\x00-\\xff]*$");
}

TPackedBits TAztecCode::HighLevelBits(const QString& text)
{
    TPackedBits stream;
    HighLevelBitsInto(text, stream);
    return stream;
}

void TAztecCode::HighLevelBitsInto(const QString& text, TPackedBits& stream)
{
    const auto most = static_cast<std::size_t>(text.size());
    TEntries entries(most);
    TBlocks blocks(most);
    Entries(text, entries, blocks);
    SettleBlocks(blocks);
    stream.Clear();
    // Five bits a character is the usual; the string grows past that only for binary runs and shifts.
    stream.Reserve(static_cast<std::size_t>(text.size()) * 5 + 16);
    TCodeWriter bits(stream);
    int mode = Upper;
    for (const TBlock& block : blocks) {
        if (block.Modes == Binary) {
            mode = WriteBinaryRun(bits, mode, entries, block);
            continue;
        }
        const int target = block.Modes;
        const std::array<std::uint8_t, 256>& values = ValuesOf(target);
        const int width = WidthOf(target);
        for (std::size_t i = 0; i < block.Count; ++i) {
            const TEntry& entry = entries[block.Start + i];
            if (target != mode) {
                if (block.Shift && target == Upper && (mode == Lower || mode == Digit)) {
                    bits.Append(mode == Lower ? 28 : 15, WidthOf(mode));
                } else if (block.Shift && target == Punct) {
                    bits.Append(0, WidthOf(mode));
                } else {
                    WriteCodes(bits, mode, LatchCodes(mode, target));
                    mode = target;
                }
            }
            bits.Append(static_cast<std::uint32_t>(entry.Code < 0 ? entry.Value : values[static_cast<std::size_t>(entry.Code)]), width);
        }
    }
    bits.Flush();
}

TCardinalDynArray TAztecCode::StuffBits(const TPackedBits& bits, int wordSize)
{
    TCardinalDynArray out;
    out.reserve(bits.Size() / static_cast<std::size_t>(wordSize - 1) + 2);
    StuffBitsInto(bits, wordSize, out);
    return out;
}

void TAztecCode::StuffBitsInto(const TPackedBits& bits, int wordSize, TCardinalDynArray& out)
{
    const std::size_t size = bits.Size();
    const std::size_t limit = static_cast<std::size_t>(wordSize - 1);
    const std::uint32_t allOnes = (std::uint32_t{1} << limit) - 1;
    out.clear();
    std::size_t i = 0;
    // While a head of b - 1 bits and the bit after it are left, both come in one read.
    while (size - i > limit) {
        const std::uint32_t word = bits.Read(i, wordSize);
        const std::uint32_t head = word >> 1;
        if (head == allOnes || head == 0) {
            out.push_back(head == 0 ? 1 : (std::uint32_t{1} << wordSize) - 2);
            i += limit;
        } else {
            out.push_back(word);
            i += limit + 1;
        }
    }
    while (i < size) {
        // The next b - 1 bits, padded with 1 beyond the end.
        std::uint32_t head = bits.Read(i, static_cast<int>(limit));
        if (i + limit > size)
            head |= (std::uint32_t{1} << (i + limit - size)) - 1;
        const std::size_t used = std::min(limit, size - i);
        if (head == allOnes) {
            out.push_back((std::uint32_t{1} << wordSize) - 2);
            i += used;
        } else if (head == 0) {
            out.push_back(1);
            i += used;
        } else {
            const std::uint32_t last = i + limit >= size ? 1 : bits.Read(i + limit, 1);
            out.push_back(head * 2 + last);
            i += std::min(limit + 1, size - i);
        }
    }
}

std::optional<aztec::TShape> TAztecCode::ShapeOfFormat(int format)
{
    // The first seven codes are named after their sizes: 15 x 15 compact, 19 x 19 full-range, 19 x 19
    // compact, and so on; from code 8 on, full-range symbols of code - 4 layers.
    switch (format) {
    case aztkC15X15Compact: return aztec::TShape{true, 1};
    case aztkC19X19: return aztec::TShape{false, 1};
    case aztkC19X19Compact: return aztec::TShape{true, 2};
    case aztkC23X23: return aztec::TShape{false, 2};
    case aztkC23X23Compact: return aztec::TShape{true, 3};
    case aztkC27X27: return aztec::TShape{false, 3};
    case aztkC27X27Compact: return aztec::TShape{true, 4};
    default:
        if (format >= aztkC31X31 && format <= aztkC151X151)
            return aztec::TShape{false, format - 4};
        return std::nullopt;
    }
}

const aztec::TModuleMatrix& TAztecCode::Build(const QString& text, aztec::TShape& shape) const
{
    // The mode message of ISO/IEC 24778 counts the data words less one: a symbol holds one word at
    // least, and one without data would announce 64.
    if (text.isEmpty())
        throw EBarcodeError(BarcodeFailure::AztecEmpty);
    const int level = AztecCorrectionLevel >= 1 && AztecCorrectionLevel <= 4 ? AztecCorrectionLevel : 2;
    // The stream, the words and the matrix are the thread's, kept for its next symbol with their
    // room: a small symbol spends more on making them than on filling them.
    thread_local TPackedBits bits;
    thread_local TCardinalDynArray stuffed;
    thread_local aztec::TModuleMatrix matrix;
    HighLevelBitsInto(text, bits);
    const std::optional<aztec::TShape> requested = ShapeOfFormat(AztecFormat);
    if (requested) {
        shape = *requested;
        stuffed.reserve(static_cast<std::size_t>(aztec::TotalWords(shape)));
        StuffBitsInto(bits, aztec::WordSize(shape), stuffed);
        const auto words = static_cast<int>(stuffed.size());
        if (words > aztec::TotalWords(shape) - 3 || (shape.Compact && words > MaxCompactDataWords))
            throw EBarcodeError(BarcodeFailure::AztecSizeTooSmall);
    } else {
        auto bitCount = static_cast<int>(bits.Size());
        for (;;) {
            const std::optional<aztec::TShape> chosen = SmallestShape(bitCount, level);
            if (!chosen)
                throw EBarcodeError(BarcodeFailure::DataTooLong, {QStringLiteral("Aztec Code")});
            shape = *chosen;
            // Room for the check words too, which follow in the same list.
            stuffed.reserve(static_cast<std::size_t>(aztec::TotalWords(shape)));
            StuffBitsInto(bits, aztec::WordSize(shape), stuffed);
            const auto words = static_cast<int>(stuffed.size());
            const int stuffedBits = words * aztec::WordSize(shape);
            const bool tooMany = shape.Compact && words > MaxCompactDataWords;
            if (stuffedBits <= Capacity(shape, level) && !tooMany)
                break;
            // Stuffing pushed the data beyond this size: try again with the next larger one.
            bitCount = std::max(stuffedBits, Capacity(shape, level));
        }
    }
    const auto dataWords = static_cast<int>(stuffed.size());
    AddCheckWords(stuffed, aztec::WordSize(shape), aztec::TotalWords(shape));
    TModeMessage message(shape, dataWords);
    aztec::PlaceSymbol(shape, message.Words(), stuffed, matrix);
    return matrix;
}

void TAztecCode::Encode()
{
    aztec::TShape shape;
    const aztec::TModuleMatrix& matrix = Build(FRealEncodingCode, shape);
    FShape = shape;
    FRows = matrix.Rows();
    matrix.WriteDarkSquares(AppendBars(static_cast<qsizetype>(matrix.DarkCount())), BarWidth);
}

bool TAztecCode::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    try {
        aztec::TShape shape;
        Build(code, shape);
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

TEncoderPtr CreateAztecEncoder(const TEncoderSettings& settings)
{
    const TBarcodeFactory& factory = settings.Factory;
    auto encoder = NewEncoder<TAztecCode>();
    encoder->AztecCorrectionLevel = factory.AztecCodeErrorCorrection();
    encoder->AztecFormat = factory.AztecCodeFormat();
    encoder->CodeRune = factory.AztecCodeRune();
    encoder->AztecModuleSize = settings.Inch(factory.AztecCodeModuleSize());
    encoder->BarWidth = settings.BarWidth;
    encoder->BarHeight = settings.BarHeight;
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace barcode
