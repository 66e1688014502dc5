#include "barcode/symbologies/DataMatrixEncodation.h"

#include "barcode/BarcodeError.h"
#include "barcode/symbologies/DataMatrixSizes.h"

#include <algorithm>
#include <array>

namespace barcode::datamatrix {

namespace {

constexpr int LatchC40 = 230, LatchBase256 = 231, UpperShift = 235, LatchX12 = 238, LatchText = 239,
              LatchEdifact = 240, Unlatch = 254;
constexpr int EdifactUnlatch = 31;
constexpr int DigitPairBase = 130;

constexpr bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Look-ahead costs in twelfths, so that 2/3, 3/4 and 4/3 stay exact.
constexpr int Twelfths = 12;

constexpr bool BasicC40(int r, TDataMatrixEncoding scheme)
{
    const bool letter = scheme == dmtxC40 ? (r >= 'A' && r <= 'Z') : (r >= 'a' && r <= 'z');
    return r == ' ' || IsDigit(r) || letter;
}

constexpr bool IsX12(int c)
{
    return c == 13 || c == '*' || c == '>' || c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
}

// The look-ahead costs of one character in ASCII, C40, Text, X12 and EDIFACT (without the extra
// cost near the end of the text), each in a field of CostBits bits at the scheme's place: a window
// of characters is costed by one subtraction of two running sums. Nine characters stay far below
// a field's limit, so no field carries into the next.
constexpr int CostBits = 12;
constexpr std::uint64_t CostMask = (std::uint64_t{1} << CostBits) - 1;

constexpr std::uint64_t PackedCosts(int c)
{
    const int r = c > 127 ? c - 127 : c;
    const int high = c > 127 ? 1 : 0;
    const std::array<int, dmtxBASE256> costs = {
        (IsDigit(c) ? 6 : 12) + 12 * high,
        (BasicC40(r, dmtxC40) ? 8 : 16) + 16 * high,
        (BasicC40(r, dmtxTEXT) ? 8 : 16) + 16 * high,
        IsX12(c) ? 8 : 48,
        TDataMatrixEncodation::IsEdifactChar(c) ? 9 : 72,
    };
    std::uint64_t packed = 0;
    for (std::size_t scheme = 0; scheme < costs.size(); ++scheme)
        packed |= static_cast<std::uint64_t>(costs[scheme]) << (CostBits * scheme);
    return packed;
}

constexpr std::array<std::uint64_t, 256> CostTable = [] {
    std::array<std::uint64_t, 256> table{};
    for (int c = 0; c < 256; ++c)
        table[static_cast<std::size_t>(c)] = PackedCosts(c);
    return table;
}();

// How far a look-ahead reads.
constexpr std::size_t LookAheadLength = 9;
// The characters from the end on which EDIFACT costs more.
constexpr std::size_t EdifactEndLength = 6;

TDataMatrixEncodation::TTripletValues ValuesOf(int c, TDataMatrixEncoding scheme)
{
    TDataMatrixEncodation::TTripletValues values;
    if (scheme == dmtxX12) {
        if (c == 13)
            values.Add(0);
        else if (c == '*')
            values.Add(1);
        else if (c == '>')
            values.Add(2);
        else if (c == ' ')
            values.Add(3);
        else if (IsDigit(c))
            values.Add(c - '0' + 4);
        else
            values.Add(c - 'A' + 14);
        return values;
    }
    if (c >= 128) {
        values.Add(1);  // shift 2, upper shift
        values.Add(30);
        c -= 128;
    }
    const bool text = scheme == dmtxTEXT;
    const int basicLetter = text ? 'a' : 'A';
    const auto shifted = [&values](int shift, int value) {
        values.Add(shift);
        values.Add(value);
    };
    if (c == ' ')
        values.Add(3);
    else if (IsDigit(c))
        values.Add(c - '0' + 4);
    else if (c >= basicLetter && c < basicLetter + 26)
        values.Add(c - basicLetter + 14);
    else if (c < 32)
        shifted(0, c);
    else if (c <= 47)
        shifted(1, c - 33);
    else if (c <= 64)
        shifted(1, c - 58 + 15);
    else if (c >= 91 && c <= 95)
        shifted(1, c - 91 + 22);
    else if (text && c >= 'A' && c <= 'Z')
        shifted(2, c - 64);
    else
        shifted(2, c - 96);
    return values;
}

// ISO/IEC 16022 Annex B.1: the 255-state randomising of a Base 256 codeword at its position from 1.
int randomised255(int value, std::size_t position)
{
    const int randomised = value + static_cast<int>((149 * position) % 255) + 1;
    return randomised > 255 ? randomised - 256 : randomised;
}

int derandomised255(int codeword, std::size_t position)
{
    const int value = codeword - static_cast<int>((149 * position) % 255) - 1;
    return value < 0 ? value + 256 : value;
}

}  // namespace

void WriteBase256ToTheEnd(std::vector<int>& codewords, std::ptrdiff_t field)
{
    const auto start = static_cast<std::size_t>(field);
    for (std::size_t i = start; i < codewords.size(); ++i)
        codewords[i] = derandomised255(codewords[i], i + 1);
    codewords.erase(codewords.begin() + field + 1);
    codewords[start] = 0;
    for (std::size_t i = start; i < codewords.size(); ++i)
        codewords[i] = randomised255(codewords[i], i + 1);
}

TDataMatrixEncodation::TDataMatrixEncodation(std::vector<int> text, std::vector<TDataMatrixEncoding> plan)
    : FText(std::move(text)), FPlan(std::move(plan))
{
}

bool TDataMatrixEncodation::IsX12Char(int c)
{
    return IsX12(c);
}

std::vector<int> TDataMatrixEncodation::TripletValues(int c, TDataMatrixEncoding scheme)
{
    const TTripletValues values = ValuesOf(c, scheme);
    return {values.values.begin(), values.values.begin() + static_cast<std::ptrdiff_t>(values.count)};
}

TDataMatrixEncoding TDataMatrixEncodation::LookAhead(std::size_t p, TDataMatrixEncoding current) const
{
    std::array<int, 6> cost{};
    if (current == dmtxASCII) {
        cost = {0, 12, 12, 12, 12, 15};
    } else {
        cost = {12, 24, 24, 24, 24, 27};
        cost[static_cast<std::size_t>(current)] = 0;
    }
    const std::size_t end = std::min(FText.size(), p + LookAheadLength);
    const std::uint64_t window = FCostSums[end] - FCostSums[p];
    for (std::size_t scheme = dmtxASCII; scheme < static_cast<std::size_t>(dmtxBASE256); ++scheme)
        cost[scheme] += static_cast<int>((window >> (CostBits * scheme)) & CostMask);
    const std::size_t nearEnd = std::max(p, FText.size() >= EdifactEndLength ? FText.size() - EdifactEndLength : 0);
    if (end > nearEnd)
        cost[dmtxEDIFACT] += 72 * static_cast<int>(end - nearEnd);
    cost[dmtxBASE256] += Twelfths * static_cast<int>(end - p);
    TDataMatrixEncoding best = dmtxASCII;
    for (TDataMatrixEncoding scheme : {dmtxBASE256, dmtxEDIFACT, dmtxTEXT, dmtxX12, dmtxC40})
        if (cost[scheme] <= cost[best])
            best = scheme;
    return best;
}

TDataMatrixEncoding TDataMatrixEncodation::NextScheme(std::size_t p, TDataMatrixEncoding current) const
{
    return FPlan.empty() ? LookAhead(p, current) : FPlan[p];
}

void TDataMatrixEncodation::Emit(int codeword)
{
    // One more than the largest symbol holds: an unlatch that the symbol may leave out (Encode decides).
    if (FCodewords.size() > static_cast<std::size_t>(MaxDataCodewords))
        throw EBarcodeError(BarcodeFailure::TooManyCodewords, {QString::number(MaxDataCodewords)});
    FCodewords.push_back(codeword);
}

void TDataMatrixEncodation::EncodeAsciiAt(std::size_t& p)
{
    const int c = FText[p];
    if (IsDigit(c) && p + 1 < FText.size() && IsDigit(FText[p + 1])) {
        Emit(DigitPairBase + (c - '0') * 10 + (FText[p + 1] - '0'));
        p += 2;
    } else if (c >= 128) {
        Emit(UpperShift);
        Emit(c - 127);
        ++p;
    } else {
        Emit(c + 1);
        ++p;
    }
}

void TDataMatrixEncodation::Latch(TDataMatrixEncoding scheme)
{
    switch (scheme) {
    case dmtxC40: Emit(LatchC40); break;
    case dmtxTEXT: Emit(LatchText); break;
    case dmtxX12: Emit(LatchX12); break;
    case dmtxEDIFACT: Emit(LatchEdifact); break;
    case dmtxBASE256: Emit(LatchBase256); break;
    case dmtxASCII: return;
    }
    FScheme = scheme;
    FPendingCount = 0;
    FCleanPos = FPos;
    FCleanCodewords = FCodewords.size();
    FEdifactCount = 0;
    FBase256Start = FCodewords.size();
}

void TDataMatrixEncodation::StepAscii()
{
    const int c = FText[FPos];
    // The look-ahead keeps a digit pair in ASCII; a plan may latch before one.
    if (!FPlan.empty() || !(IsDigit(c) && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
        const TDataMatrixEncoding next = NextScheme(FPos, dmtxASCII);
        if (next != dmtxASCII) {
            Latch(next);
            return;
        }
    }
    EncodeAsciiAt(FPos);
}

void TDataMatrixEncodation::AddTripletValues(const TTripletValues& values)
{
    for (std::size_t k = 0; k < values.count; ++k)
        FPendingValues[FPendingCount++] = values.values[k];
    std::size_t written = 0;
    for (; FPendingCount - written >= 3; written += 3) {
        const int* v = &FPendingValues[written];
        const int packed = 1600 * v[0] + 40 * v[1] + v[2] + 1;
        Emit(packed / 256);
        Emit(packed % 256);
    }
    std::copy(FPendingValues.begin() + static_cast<std::ptrdiff_t>(written),
              FPendingValues.begin() + static_cast<std::ptrdiff_t>(FPendingCount), FPendingValues.begin());
    FPendingCount -= written;
    if (FPendingCount == 0) {
        FCleanPos = FPos + 1;
        FCleanCodewords = FCodewords.size();
    }
}

void TDataMatrixEncodation::StepTriplet()
{
    const int c = FText[FPos];
    if (FScheme == dmtxX12 && !IsX12Char(c)) {
        EndTripletRun(false);
        EncodeAsciiAt(FPos);
        return;
    }
    if (FPendingCount == 0) {
        const TDataMatrixEncoding next = NextScheme(FPos, FScheme);
        if (next != FScheme) {
            EndTripletRun(false);
            return;
        }
    }
    AddTripletValues(ValuesOf(c, FScheme));
    ++FPos;
}

void TDataMatrixEncodation::EndTripletRun(bool atEnd)
{
    const bool clean = FPendingCount == 0;
    if (clean && atEnd)
        return;
    if (!clean)
        FCodewords.resize(FCleanCodewords);
    FLastUnlatch = static_cast<std::ptrdiff_t>(FCodewords.size());
    Emit(Unlatch);
    FScheme = dmtxASCII;
    if (!clean) {
        std::size_t p = FCleanPos;
        const std::size_t resume = FPos;
        while (p < resume)
            EncodeAsciiAt(p);
        FPos = p;
    }
}

void TDataMatrixEncodation::PackEdifact()
{
    int bits = 0;
    int count = 0;
    for (std::size_t k = 0; k < FEdifactCount; ++k) {
        bits = (bits << 6) | (FEdifactValues[k] & 63);
        count += 6;
    }
    const int codewords = (count + 7) / 8;
    bits <<= codewords * 8 - count;
    FMinimumCapacity = std::max(FMinimumCapacity, static_cast<int>(FCodewords.size()) + 3);
    for (int k = codewords - 1; k >= 0; --k)
        Emit((bits >> (8 * k)) & 0xFF);
    FEdifactCount = 0;
}

void TDataMatrixEncodation::EndEdifactRun()
{
    FEdifactValues[FEdifactCount++] = EdifactUnlatch;
    PackEdifact();
    FScheme = dmtxASCII;
}

void TDataMatrixEncodation::StepEdifact()
{
    const int c = FText[FPos];
    if (!IsEdifactChar(c)) {
        EndEdifactRun();
        EncodeAsciiAt(FPos);
        return;
    }
    // The look-ahead may end a run when three values wait, a plan before any character.
    const bool mayEnd = !FPlan.empty() || FEdifactCount == 3;
    if (mayEnd && NextScheme(FPos, dmtxEDIFACT) != dmtxEDIFACT) {
        EndEdifactRun();
        return;
    }
    FEdifactValues[FEdifactCount++] = c & 63;
    if (FEdifactCount == 4)
        PackEdifact();
    ++FPos;
}

void TDataMatrixEncodation::StepBase256()
{
    if (NextScheme(FPos, dmtxBASE256) != dmtxBASE256) {
        EndBase256Run(false);
        return;
    }
    Emit(FText[FPos]);
    ++FPos;
}

void TDataMatrixEncodation::EndBase256Run(bool atEnd)
{
    const int length = static_cast<int>(FCodewords.size() - FBase256Start);
    FScheme = dmtxASCII;
    if (length == 0) {
        // A length field of 0 would claim the rest of the symbol; an empty run needs no latch.
        FCodewords.pop_back();
        return;
    }
    std::array<int, 2> field{};
    std::size_t fieldLength = 1;
    if (length <= 249) {
        field[0] = length;
    } else {
        field = {length / 250 + 249, length % 250};
        fieldLength = 2;
        if (atEnd)
            FBase256ToTheEnd = static_cast<std::ptrdiff_t>(FBase256Start);
    }
    for (std::size_t k = 0; k < fieldLength; ++k)
        Emit(0);  // room for the length field, checked against the capacity like any codeword
    std::copy_backward(FCodewords.begin() + static_cast<std::ptrdiff_t>(FBase256Start),
                       FCodewords.end() - static_cast<std::ptrdiff_t>(fieldLength), FCodewords.end());
    std::copy_n(field.begin(), fieldLength, FCodewords.begin() + static_cast<std::ptrdiff_t>(FBase256Start));
    for (std::size_t i = FBase256Start; i < FCodewords.size(); ++i)
        FCodewords[i] = randomised255(FCodewords[i], i + 1);
}

TEncodation TDataMatrixEncodation::Encode()
{
    for (int c : FText)
        if (c < 0 || c > 255)
            throw EBarcodeError(BarcodeFailure::DataMatrixCharacters, {QStringLiteral("0")});
    FCostSums.resize(FText.size() + 1);
    for (std::size_t i = 0; i < FText.size(); ++i)
        FCostSums[i + 1] = FCostSums[i] + CostTable[static_cast<std::size_t>(FText[i])];
    // Most characters take a codeword or less; the rest grow the list as they come.
    FCodewords.reserve(FText.size() + 8);
    while (FPos < FText.size()) {
        switch (FScheme) {
        case dmtxASCII: StepAscii(); break;
        case dmtxC40:
        case dmtxTEXT:
        case dmtxX12: StepTriplet(); break;
        case dmtxEDIFACT: StepEdifact(); break;
        case dmtxBASE256: StepBase256(); break;
        }
    }
    switch (FScheme) {
    case dmtxC40:
    case dmtxTEXT:
    case dmtxX12: EndTripletRun(true); break;
    case dmtxEDIFACT:
        if (FEdifactCount > 0)
            EndEdifactRun();
        break;
    case dmtxBASE256: EndBase256Run(true); break;
    case dmtxASCII: break;
    }
    const bool impliedUnlatch = FScheme == dmtxASCII && FLastUnlatch >= 0
        && FCodewords.size() == static_cast<std::size_t>(FLastUnlatch) + 2;
    const int needed = static_cast<int>(FCodewords.size()) - (impliedUnlatch || FBase256ToTheEnd >= 0 ? 1 : 0);
    if (needed > MaxDataCodewords)
        throw EBarcodeError(BarcodeFailure::TooManyCodewords, {QString::number(MaxDataCodewords)});
    TEncodation result;
    result.codewords = std::move(FCodewords);
    result.lastEncoding = FScheme;
    result.impliedUnlatch = impliedUnlatch ? FLastUnlatch : -1;
    result.base256ToTheEnd = FBase256ToTheEnd;
    result.minimumCapacity = std::max(FMinimumCapacity, needed);
    return result;
}

}  // namespace barcode::datamatrix
