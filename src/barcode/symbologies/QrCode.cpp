#include "barcode/symbologies/QrCode.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/QrTables.h"
#include "barcode/symbologies/ReedSolomon.h"
#include "platform/text/CodePage.h"
#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <algorithm>
#include <optional>

namespace barcode {

namespace {

using qr::Mode;

constexpr int QrFieldPolynomial = 285;
constexpr int PadCodewords[2] = {236, 17};
constexpr int NoBreak = -1;     // the look-ahead found the whole run
constexpr int DataEnded = -2;   // the data ended before the run was complete

bool IsKanjiValue(int v) { return (v >= 0x8140 && v <= 0x9FFC) || (v >= 0xE040 && v <= 0xEBBF); }
bool IsByteValue(int v) { return v >= 0 && v <= 255; }
bool IsAlphanumericValue(int v) { return qr::AlphanumericValue(v) >= 0; }
bool IsDigitValue(int v) { return v >= '0' && v <= '9'; }
bool IsExclusiveByte(int v) { return IsByteValue(v) && !IsAlphanumericValue(v); }
bool IsExclusiveAlphanumeric(int v) { return IsAlphanumericValue(v) && !IsDigitValue(v); }

// Shift JIS lead bytes, after which a second byte belongs to the same character.
bool IsShiftJisLeadByte(int byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// The look-ahead thresholds of the automatic mode choice for versions 1-8, 9-26 and 27-40.
struct Threshold {
    int small, medium, large;
    int For(int version) const { return version < 9 ? small : version <= 26 ? medium : large; }
};
constexpr Threshold ExclusiveAlphanumericFirst{6, 7, 8};
constexpr Threshold DigitAgainstByte{4, 4, 5};
constexpr Threshold DigitAgainstAlphanumeric{6, 7, 8};
constexpr Threshold ByteToNumeric{6, 8, 9};
constexpr Threshold ByteToAlphanumeric{11, 15, 16};
constexpr Threshold AlphanumericToNumeric{13, 15, 17};

// NoBreak when the n values from i all belong to the class, DataEnded when the data end first,
// otherwise the first value that breaks the run.
template <typename InClass>
int LookAhead(const TIntegerDynArray& b, std::size_t i, int n, InClass inClass)
{
    for (int k = 0; k < n; ++k, ++i) {
        if (i >= b.size())
            return DataEnded;
        if (!inClass(b[i]))
            return b[i];
    }
    return NoBreak;
}

Mode ChooseMode(const TIntegerDynArray& b, std::size_t i, int version)
{
    const int value = b[i];
    if (IsKanjiValue(value))
        return Mode::Kanji;
    if (IsExclusiveByte(value))
        return Mode::Byte;
    if (IsExclusiveAlphanumeric(value)) {
        const int breaker = LookAhead(b, i, ExclusiveAlphanumericFirst.For(version), IsExclusiveAlphanumeric);
        return breaker >= 0 && IsAlphanumericValue(breaker) ? Mode::Byte : Mode::Alphanumeric;
    }
    const int againstByte = LookAhead(b, i, DigitAgainstByte.For(version), IsDigitValue);
    if (againstByte >= 0 && IsExclusiveByte(againstByte))
        return Mode::Byte;
    const int againstAlpha = LookAhead(b, i, DigitAgainstAlphanumeric.For(version), IsDigitValue);
    return againstAlpha >= 0 && IsAlphanumericValue(againstAlpha) ? Mode::Alphanumeric : Mode::Numeric;
}

// The mode after the current one has taken a value, judged at the next value; nullopt = choose afresh.
std::optional<Mode> NextMode(Mode current, const TIntegerDynArray& b, std::size_t i, int version)
{
    const int c = b[i];
    switch (current) {
    case Mode::Alphanumeric:
        if (IsKanjiValue(c))
            return Mode::Kanji;
        if (IsExclusiveByte(c))
            return Mode::Byte;
        if (LookAhead(b, i, AlphanumericToNumeric.For(version), IsDigitValue) == NoBreak)
            return Mode::Numeric;
        return current;
    case Mode::Byte:
        if (IsKanjiValue(c))
            return Mode::Kanji;
        if (LookAhead(b, i, ByteToNumeric.For(version), IsDigitValue) == NoBreak)
            return Mode::Numeric;
        if (LookAhead(b, i, ByteToAlphanumeric.For(version), IsExclusiveAlphanumeric) == NoBreak)
            return Mode::Alphanumeric;
        return current;
    case Mode::Numeric:
        if (IsKanjiValue(c))
            return Mode::Kanji;
        if (IsExclusiveByte(c))
            return Mode::Byte;
        if (IsExclusiveAlphanumeric(c))
            return Mode::Alphanumeric;
        return current;
    case Mode::Kanji:
        break;
    }
    return std::nullopt;
}

void AddHeader(TBitString& bs, Mode mode, int count, int version)
{
    bs.AddBits(static_cast<int>(mode), 4);
    // A count too large for its field only happens with more data than the version group holds;
    // the capacity check then refuses the stream.
    bs.AddBits(count, qr::CharacterCountBits(mode, version));
}

constexpr int Utf8Eci = 26;

[[noreturn]] void RefuseValue(BarcodeFailure mode)
{
    throw EBarcodeError(mode);
}

}  // namespace

void TQRReed::CalcRS(TIntegerDynArray& data, int k, int t2) const
{
    if (k < 0 || t2 < 0 || static_cast<std::size_t>(k) > data.size())
        throw std::out_of_range("QR Code Reed-Solomon block outside its data");
    TReedSolomon field(QrFieldPolynomial);
    field.InitCode(t2, 0);
    const TCardinalDynArray block(data.begin(), data.begin() + k);
    const TCardinalDynArray check = field.CheckSymbols(block);
    if (data.size() < static_cast<std::size_t>(k + t2))
        data.resize(static_cast<std::size_t>(k + t2));
    std::copy(check.begin(), check.end(), data.begin() + k);
}

TQRCode::TQRCode()
{
    // Any character: the byte and Kanji modes carry all text that UTF-8 or Shift JIS can.
    CodeRegex = QStringLiteral("^[\\x{01}-\\x{10FFFF}]*$");
}

int TQRCode::FindChar(QChar character)
{
    return qr::AlphanumericValue(character.unicode());
}

int TQRCode::EncodeNumeric(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const
{
    const auto first = b.begin() + offset;
    const auto last = first + clength;
    if (!std::all_of(first, last, IsDigitValue))
        RefuseValue(BarcodeFailure::QrNumericCharacter);
    AddHeader(bs, Mode::Numeric, clength, version);
    for (auto group = first; group < last; group += std::min<std::ptrdiff_t>(3, last - group)) {
        const int digits = static_cast<int>(std::min<std::ptrdiff_t>(3, last - group));
        int value = 0;
        for (int k = 0; k < digits; ++k)
            value = value * 10 + (group[k] - '0');
        bs.AddBits(value, digits * 3 + 1);
    }
    return offset + clength;
}

int TQRCode::EncodeAlpha(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const
{
    const auto first = b.begin() + offset;
    const auto last = first + clength;
    if (!std::all_of(first, last, IsAlphanumericValue))
        RefuseValue(BarcodeFailure::QrAlphanumericCharacter);
    AddHeader(bs, Mode::Alphanumeric, clength, version);
    auto it = first;
    for (; last - it >= 2; it += 2)
        bs.AddBits(45 * qr::AlphanumericValue(it[0]) + qr::AlphanumericValue(it[1]), 11);
    if (it < last)
        bs.AddBits(qr::AlphanumericValue(*it), 6);
    return offset + clength;
}

int TQRCode::EncodeBytes(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const
{
    const auto first = b.begin() + offset;
    const auto last = first + clength;
    if (!std::all_of(first, last, IsByteValue))
        RefuseValue(BarcodeFailure::QrByteCharacter);
    AddHeader(bs, Mode::Byte, clength, version);
    for (auto it = first; it < last; ++it)
        bs.AddBits(*it, 8);
    return offset + clength;
}

int TQRCode::EncodeKanji(const TIntegerDynArray& b, int offset, int clength, int version, TBitString& bs) const
{
    const auto first = b.begin() + offset;
    const auto last = first + clength;
    if (!std::all_of(first, last, IsKanjiValue))
        RefuseValue(BarcodeFailure::QrKanjiCharacter);
    AddHeader(bs, Mode::Kanji, clength, version);
    for (auto it = first; it < last; ++it) {
        const int shifted = *it - (*it <= 0x9FFC ? 0x8140 : 0xC140);
        bs.AddBits((shifted >> 8) * 192 + (shifted & 0xFF), 13);
    }
    return offset + clength;
}

void TQRCode::EncodeAuto(const TIntegerDynArray& b, int version, TBitString& bs) const
{
    std::vector<Mode> modes(b.size());
    std::optional<Mode> current;
    for (std::size_t i = 0; i < b.size();) {
        if (!current)
            current = ChooseMode(b, i, version);
        modes[i++] = *current;
        if (i < b.size())
            current = NextMode(*current, b, i, version);
    }
    for (std::size_t start = 0; start < b.size();) {
        std::size_t end = start;
        while (end < b.size() && modes[end] == modes[start])
            ++end;
        const int offset = static_cast<int>(start);
        const int length = static_cast<int>(end - start);
        switch (modes[start]) {
        case Mode::Numeric: EncodeNumeric(b, offset, length, version, bs); break;
        case Mode::Alphanumeric: EncodeAlpha(b, offset, length, version, bs); break;
        case Mode::Byte: EncodeBytes(b, offset, length, version, bs); break;
        case Mode::Kanji: EncodeKanji(b, offset, length, version, bs); break;
        }
        start = end;
    }
}

namespace {

// ISO/IEC 18004, structured append: the parity is the exclusive or of the message's bytes, a Kanji
// character's two Shift JIS bytes included.
int ParityOf(const TIntegerDynArray& values)
{
    int parity = 0;
    for (int value : values)
        parity ^= IsKanjiValue(value) ? (value >> 8) ^ (value & 0xFF) : value & 0xFF;
    return parity;
}

}  // namespace

int TQRCode::MessageParity(const QString& text) const
{
    return ParityOf(CodeValues(TextToEncode(text)));
}

void TQRCode::AddStructuredAppend(TBitString& bs, const TIntegerDynArray& input) const
{
    if (StructuredAppendCounter < 1 || StructuredAppendCounter > 16 || StructuredAppendIndex < 1
        || StructuredAppendIndex > StructuredAppendCounter)
        throw EBarcodeError(BarcodeFailure::QrStructuredAppend);
    if (StructuredAppendParity > 255)
        throw EBarcodeError(BarcodeFailure::QrStructuredAppendParity);
    // Every symbol of a set carries the parity of the whole message, by which readers join them.
    const int parity = StructuredAppendParity >= 0 ? StructuredAppendParity : ParityOf(input);
    bs.AddBits(3, 4);
    bs.AddBits(StructuredAppendIndex - 1, 4);
    bs.AddBits(StructuredAppendCounter - 1, 4);
    bs.AddBits(parity, 8);
}

TBitString TQRCode::BuildBitStream(const TIntegerDynArray& values, int version) const
{
    TBitString bs;
    if (StructuredAppend)
        AddStructuredAppend(bs, values);
    // ISO/IEC 18004 7.4.2: readers take bytes for ISO/IEC 8859-1 unless an ECI says otherwise; the
    // bytes here are UTF-8 (ECI 000026) wherever the text leaves ASCII.
    if (QRCodeEncoding != qrecdKanji && std::any_of(values.begin(), values.end(), [](int v) { return v >= 0x80; })) {
        bs.AddBits(7, 4);
        bs.AddBits(Utf8Eci, 8);
    }
    if (Fnc1Mode == 1) {
        bs.AddBits(5, 4);
    } else if (Fnc1Mode == 2) {
        bs.AddBits(9, 4);
        bs.AddBits(ApplicationIndicator, 8);
    }
    const int count = static_cast<int>(values.size());
    switch (QRCodeEncoding) {
    case qrecdAlphaNumeric: EncodeAlpha(values, 0, count, version, bs); break;
    case qrecdByte: EncodeBytes(values, 0, count, version, bs); break;
    case qrecdNumeric: EncodeNumeric(values, 0, count, version, bs); break;
    case qrecdKanji: EncodeKanji(values, 0, count, version, bs); break;
    case qrecdAuto: EncodeAuto(values, version, bs); break;
    default: throw EBarcodeError(BarcodeFailure::QrUnknownEncoding, {QString::number(static_cast<int>(QRCodeEncoding))});
    }
    return bs;
}

TIntegerDynArray TQRCode::CreateCodewords(const TBitString& bs, int version, int ecLevel) const
{
    const int dataCodewords = qr::DataCodewords(version, ecLevel);
    const int capacityBits = dataCodewords * 8;
    TBitString stream = bs;
    if (stream.GetLength() > capacityBits)
        throw EBarcodeError(BarcodeFailure::QrVersionTooSmall,
                            {QString::number((stream.GetLength() + 7) / 8), QString::number(version)});
    stream.AddBits(0, std::min(4, capacityBits - stream.GetLength()));
    stream.AddBits(0, (8 - stream.GetLength() % 8) % 8);

    // Read in place: taking bytes off the front of the stream one by one moved all the rest each time.
    const std::string& bits = stream.StringValue();
    TIntegerDynArray data;
    data.reserve(static_cast<std::size_t>(dataCodewords));
    for (std::size_t byte = 0; byte + 8 <= bits.size(); byte += 8) {
        int value = 0;
        for (std::size_t bit = byte; bit < byte + 8; ++bit)
            value = value * 2 + (bits[bit] == '1' ? 1 : 0);
        data.push_back(value);
    }
    for (std::size_t pad = 0; data.size() < static_cast<std::size_t>(dataCodewords); ++pad)
        data.push_back(PadCodewords[pad % 2]);

    const qr::BlockLayout layout = qr::Blocks(version, ecLevel);
    std::vector<TIntegerDynArray> blocks;
    std::size_t next = 0;
    for (int block = 0; block < layout.blocks; ++block) {
        const int length = layout.shortData + (block < layout.shortBlocks ? 0 : 1);
        TIntegerDynArray codewords(data.begin() + static_cast<std::ptrdiff_t>(next),
                                   data.begin() + static_cast<std::ptrdiff_t>(next) + length);
        next += static_cast<std::size_t>(length);
        TQRReed().CalcRS(codewords, length, layout.checkPerBlock);
        blocks.push_back(std::move(codewords));
    }

    TIntegerDynArray result;
    const int longest = layout.shortData + (layout.shortBlocks < layout.blocks ? 1 : 0);
    for (int column = 0; column < longest; ++column)
        for (int block = 0; block < layout.blocks; ++block) {
            const int length = layout.shortData + (block < layout.shortBlocks ? 0 : 1);
            if (column < length)
                result.push_back(blocks[static_cast<std::size_t>(block)][static_cast<std::size_t>(column)]);
        }
    for (int column = 0; column < layout.checkPerBlock; ++column)
        for (const TIntegerDynArray& codewords : blocks)
            result.push_back(codewords[codewords.size() - static_cast<std::size_t>(layout.checkPerBlock)
                                       + static_cast<std::size_t>(column)]);
    return result;
}

TIntegerDynArray TQRCode::ChooseVersionAndCodewords(const TIntegerDynArray& values, int& version) const
{
    if (QRCodeErrorCorrectionLevel < qrlL || QRCodeErrorCorrectionLevel > qrlH)
        throw EBarcodeError(BarcodeFailure::QrUnknownLevel, {QString::number(static_cast<int>(QRCodeErrorCorrectionLevel))});
    version = std::clamp(QRCodeVersion, qr::MinVersion, qr::MaxVersion);
    if (!AutoConfigurate)
        return CreateCodewords(BuildBitStream(values, version), version, QRCodeErrorCorrectionLevel);
    for (;;) {
        const TBitString bs = BuildBitStream(values, version);
        const int needed = (bs.GetLength() + 7) / 8;
        const int groupEnd = version <= 9 ? 9 : version <= 26 ? 26 : qr::MaxVersion;
        for (int candidate = version; candidate <= groupEnd; ++candidate)
            if (qr::DataCodewords(candidate, QRCodeErrorCorrectionLevel) >= needed) {
                version = candidate;
                return CreateCodewords(bs, version, QRCodeErrorCorrectionLevel);
            }
        if (groupEnd == qr::MaxVersion)
            return CreateCodewords(bs, groupEnd, QRCodeErrorCorrectionLevel);
        version = groupEnd + 1;
    }
}

TIntegerDynArray TQRCode::CodeValues(const QString& text) const
{
    try {
        if (QRCodeEncoding != qrecdKanji) {
            // ASCII is its own UTF-8: the conversion is only needed beyond it.
            if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
                return TIntegerDynArray(text.utf16(), text.utf16() + text.size());
            const QByteArray utf8 = platform::EncodeText(text, platform::CodePage::Utf8);
            return TIntegerDynArray(reinterpret_cast<const unsigned char*>(utf8.constData()),
                                    reinterpret_cast<const unsigned char*>(utf8.constData()) + utf8.size());
        }
        const QByteArray sjis = platform::EncodeText(text, platform::CodePage::ShiftJis);
        TIntegerDynArray values;
        for (qsizetype i = 0; i < sjis.size(); ++i) {
            const int byte = static_cast<unsigned char>(sjis[i]);
            if (IsShiftJisLeadByte(byte) && i + 1 < sjis.size())
                values.push_back(byte * 256 + static_cast<unsigned char>(sjis[++i]));
            else
                values.push_back(byte);
        }
        return values;
    } catch (const platform::EConvertError& error) {
        throw EBarcodeError(error.GetReason());
    }
}

QString TQRCode::TextToEncode(const QString& code) const
{
    return ProcessTilde ? PrepareCode(code) : code;
}

void TQRCode::ProcCode()
{
    FCodeBinary = CodeValues(TextToEncode(FRealEncodingCode));
    int version = 0;
    const TIntegerDynArray codewords = ChooseVersionAndCodewords(FCodeBinary, version);
    const int size = qr::SymbolSize(version);
    auto bitmap = std::make_unique<TQRBitMap>(size, size, version);
    bitmap->PlaceCodewords(codewords);
    const int mask = bitmap->PlaceMask(QRCodeErrorCorrectionLevel);
    FQRBitMap = std::move(bitmap);
    FSelectedVersion = version;
    FSelectedMask = mask;
}

void TQRCode::Encode()
{
    ProcCode();
    const TQRBitMap& bitmap = *FQRBitMap;
    const int columns = bitmap.GetMaxX();
    const int rows = bitmap.GetMaxY();
    const std::int8_t* const cells = bitmap.Cells();
    const auto count = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
    qsizetype dark = 0;
    for (std::size_t k = 0; k < count; ++k)
        dark += TQRBitMap::IsBlack(cells[k]) ? 1 : 0;
    TBar* bar = AppendBars(dark);
    // Read once: for all the compiler knows, the writes could change the member.
    const double pitch = BarWidth;
    const std::int8_t* cell = cells;
    for (int x = 0; x < columns; ++x) {
        const double left = x * pitch;
        for (int y = 0; y < rows; ++y, ++cell)
            if (TQRBitMap::IsBlack(*cell))
                *bar++ = TBar{left, y * pitch, pitch, pitch, true};
    }
}

bool TQRCode::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    try {
        int version = 0;
        ChooseVersionAndCodewords(CodeValues(TextToEncode(code)), version);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

QString TQRCode::PrepareCode(const QString& acode)
{
    QString result;
    for (qsizetype i = 0; i < acode.size(); ++i) {
        if (acode[i] != u'~') {
            result += acode[i];
            continue;
        }
        const QChar kind = i + 1 < acode.size() ? acode[i + 1] : QChar();
        if (kind == u'~') {
            result += u'~';
            ++i;
        } else if ((kind == u'd' || kind == u'D') && i + 4 < acode.size()) {
            const std::int64_t value = platform::ParseInt(acode.mid(i + 2, 3));
            result += QChar(static_cast<char16_t>(std::clamp<std::int64_t>(value, 0, 255)));
            i += 4;
        } else if (kind == u'e' || kind == u'E') {
            // An extended channel would change how readers interpret every byte after it; without
            // ECI segments the text cannot be carried faithfully.
            throw EBarcodeError(BarcodeFailure::QrEciUnsupported);
        }
    }
    return result;
}

TEncoderPtr CreateQRCodeEncoder(const TEncoderSettings& settings)
{
    const TBarcodeFactory& factory = settings.Factory;
    auto encoder = NewEncoder<TQRCode>();
    encoder->QRCodeEncoding = factory.QRCodeEncoding();
    encoder->QRCodeVersion = factory.QRCodeVersion() == qrvAuto ? 1 : static_cast<int>(factory.QRCodeVersion());
    encoder->QRCodeErrorCorrectionLevel = factory.QRCodeErrorCorrectionLevel();
    encoder->BarWidth = settings.BarWidth;
    encoder->QRCodeModuleSize = settings.Inch(factory.QRCodeModuleSize());
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace barcode
