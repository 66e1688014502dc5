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

bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Look-ahead costs in twelfths, so that 2/3, 3/4 and 4/3 stay exact.
constexpr int Twelfths = 12;

bool BasicC40(int r, TDataMatrixEncoding scheme)
{
    const bool letter = scheme == dmtxC40 ? (r >= 'A' && r <= 'Z') : (r >= 'a' && r <= 'z');
    return r == ' ' || IsDigit(r) || letter;
}

}  // namespace

TDataMatrixEncodation::TDataMatrixEncodation(std::vector<int> text) : FText(std::move(text)) {}

bool TDataMatrixEncodation::IsX12Char(int c)
{
    return c == 13 || c == '*' || c == '>' || c == ' ' || IsDigit(c) || (c >= 'A' && c <= 'Z');
}

std::vector<int> TDataMatrixEncodation::TripletValues(int c, TDataMatrixEncoding scheme)
{
    if (scheme == dmtxX12) {
        if (c == 13) return {0};
        if (c == '*') return {1};
        if (c == '>') return {2};
        if (c == ' ') return {3};
        if (IsDigit(c)) return {c - '0' + 4};
        return {c - 'A' + 14};
    }
    std::vector<int> values;
    if (c >= 128) {
        values = {1, 30};  // shift 2, upper shift
        c -= 128;
    }
    const bool text = scheme == dmtxTEXT;
    const int basicLetter = text ? 'a' : 'A';
    if (c == ' ')
        values.push_back(3);
    else if (IsDigit(c))
        values.push_back(c - '0' + 4);
    else if (c >= basicLetter && c < basicLetter + 26)
        values.push_back(c - basicLetter + 14);
    else if (c < 32)
        values.insert(values.end(), {0, c});
    else if (c <= 47)
        values.insert(values.end(), {1, c - 33});
    else if (c <= 64)
        values.insert(values.end(), {1, c - 58 + 15});
    else if (c >= 91 && c <= 95)
        values.insert(values.end(), {1, c - 91 + 22});
    else if (text && c >= 'A' && c <= 'Z')
        values.insert(values.end(), {2, c - 64});
    else
        values.insert(values.end(), {2, c - 96});
    return values;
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
    const std::size_t end = std::min(FText.size(), p + 9);
    for (std::size_t i = p; i < end; ++i) {
        const int c = FText[i];
        const int r = c > 127 ? c - 127 : c;
        cost[dmtxASCII] += (IsDigit(c) ? 6 : 12) + (c > 127 ? 12 : 0);
        for (TDataMatrixEncoding scheme : {dmtxC40, dmtxTEXT})
            cost[scheme] += (BasicC40(r, scheme) ? 8 : 16) + (c > 127 ? 16 : 0);
        cost[dmtxX12] += IsX12Char(c) ? 8 : 48;
        cost[dmtxEDIFACT] += (IsEdifactChar(c) ? 9 : 72) + (i + 6 >= FText.size() ? 72 : 0);
        cost[dmtxBASE256] += Twelfths;
    }
    TDataMatrixEncoding best = dmtxASCII;
    for (TDataMatrixEncoding scheme : {dmtxBASE256, dmtxEDIFACT, dmtxTEXT, dmtxX12, dmtxC40})
        if (cost[scheme] <= cost[best])
            best = scheme;
    return best;
}

void TDataMatrixEncodation::Emit(int codeword)
{
    // One more than the largest symbol holds: an unlatch that the symbol may leave out (Encode decides).
    if (FCodewords.size() > static_cast<std::size_t>(MaxDataCodewords))
        throw EBarcodeError(QStringLiteral("The data need more than %1 codewords").arg(MaxDataCodewords));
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
    FRunCodewordStart = FCodewords.size();
    FRunValues.clear();
    FRunCharStarts.clear();
    FRunValueEnds.clear();
    FRunValuesWritten = 0;
    FEdifactValues.clear();
    FBase256Start = FCodewords.size();
}

void TDataMatrixEncodation::StepAscii()
{
    const int c = FText[FPos];
    if (!(IsDigit(c) && FPos + 1 < FText.size() && IsDigit(FText[FPos + 1]))) {
        const TDataMatrixEncoding next = LookAhead(FPos, dmtxASCII);
        if (next != dmtxASCII) {
            Latch(next);
            return;
        }
    }
    EncodeAsciiAt(FPos);
}

void TDataMatrixEncodation::AddTripletValues(const std::vector<int>& values)
{
    FRunCharStarts.push_back(FPos);
    FRunValues.insert(FRunValues.end(), values.begin(), values.end());
    FRunValueEnds.push_back(FRunValues.size());
    while (FRunValues.size() - FRunValuesWritten >= 3) {
        const int* v = &FRunValues[FRunValuesWritten];
        const int packed = 1600 * v[0] + 40 * v[1] + v[2] + 1;
        Emit(packed / 256);
        Emit(packed % 256);
        FRunValuesWritten += 3;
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
    if (FRunValues.size() == FRunValuesWritten) {
        const TDataMatrixEncoding next = LookAhead(FPos, FScheme);
        if (next != FScheme) {
            EndTripletRun(false);
            return;
        }
    }
    AddTripletValues(TripletValues(c, FScheme));
    ++FPos;
}

void TDataMatrixEncodation::EndTripletRun(bool atEnd)
{
    const bool clean = FRunValues.size() == FRunValuesWritten;
    if (clean && atEnd)
        return;
    std::size_t keptChars = 0;
    std::size_t keptValues = 0;
    if (!clean) {
        // The last character boundary at which the written triples end exactly.
        for (std::size_t k = FRunValueEnds.size(); k-- > 0;)
            if (FRunValueEnds[k] % 3 == 0 && FRunValueEnds[k] <= FRunValuesWritten) {
                keptChars = k + 1;
                keptValues = FRunValueEnds[k];
                break;
            }
        FCodewords.resize(FRunCodewordStart + keptValues / 3 * 2);
    }
    const std::size_t unlatchAt = FCodewords.size();
    Emit(Unlatch);
    FScheme = dmtxASCII;
    if (!clean) {
        std::size_t p = FRunCharStarts[keptChars];
        const std::size_t resume = FPos;
        while (p < resume)
            EncodeAsciiAt(p);
        FPos = p;
    }
    if (atEnd && FCodewords.size() == unlatchAt + 2)
        FImpliedUnlatch = static_cast<std::ptrdiff_t>(unlatchAt);
}

void TDataMatrixEncodation::PackEdifact()
{
    int bits = 0;
    int count = 0;
    for (int value : FEdifactValues) {
        bits = (bits << 6) | (value & 63);
        count += 6;
    }
    const int codewords = (count + 7) / 8;
    bits <<= codewords * 8 - count;
    FMinimumCapacity = std::max(FMinimumCapacity, static_cast<int>(FCodewords.size()) + 3);
    for (int k = codewords - 1; k >= 0; --k)
        Emit((bits >> (8 * k)) & 0xFF);
    FEdifactValues.clear();
}

void TDataMatrixEncodation::EndEdifactRun()
{
    FEdifactValues.push_back(EdifactUnlatch);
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
    if (FEdifactValues.size() == 3 && LookAhead(FPos, dmtxEDIFACT) != dmtxEDIFACT) {
        EndEdifactRun();
        return;
    }
    FEdifactValues.push_back(c & 63);
    if (FEdifactValues.size() == 4)
        PackEdifact();
    ++FPos;
}

void TDataMatrixEncodation::StepBase256()
{
    if (LookAhead(FPos, dmtxBASE256) != dmtxBASE256) {
        EndBase256Run();
        return;
    }
    Emit(FText[FPos]);
    ++FPos;
}

void TDataMatrixEncodation::EndBase256Run()
{
    const int length = static_cast<int>(FCodewords.size() - FBase256Start);
    FScheme = dmtxASCII;
    if (length == 0) {
        // A length field of 0 would claim the rest of the symbol; an empty run needs no latch.
        FCodewords.pop_back();
        return;
    }
    std::vector<int> field;
    if (length <= 249)
        field = {length};
    else
        field = {length / 250 + 249, length % 250};
    for (std::size_t k = 0; k < field.size(); ++k)
        Emit(0);  // room for the length field, checked against the capacity like any codeword
    std::copy_backward(FCodewords.begin() + static_cast<std::ptrdiff_t>(FBase256Start),
                       FCodewords.end() - static_cast<std::ptrdiff_t>(field.size()), FCodewords.end());
    std::copy(field.begin(), field.end(), FCodewords.begin() + static_cast<std::ptrdiff_t>(FBase256Start));
    for (std::size_t i = FBase256Start; i < FCodewords.size(); ++i) {
        const int position = static_cast<int>(i) + 1;
        const int randomised = FCodewords[i] + (149 * position) % 255 + 1;
        FCodewords[i] = randomised > 255 ? randomised - 256 : randomised;
    }
}

TEncodation TDataMatrixEncodation::Encode()
{
    for (int c : FText)
        if (c < 0 || c > 255)
            throw EBarcodeError(QStringLiteral("Data Matrix carries characters 0 to 255 only"));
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
        if (!FEdifactValues.empty())
            EndEdifactRun();
        break;
    case dmtxBASE256: EndBase256Run(); break;
    case dmtxASCII: break;
    }
    TEncodation result;
    result.codewords = FCodewords;
    result.lastEncoding = FScheme;
    result.impliedUnlatch = FImpliedUnlatch;
    const int needed = static_cast<int>(FCodewords.size()) - (FImpliedUnlatch >= 0 ? 1 : 0);
    if (needed > MaxDataCodewords)
        throw EBarcodeError(QStringLiteral("The data need more than %1 codewords").arg(MaxDataCodewords));
    result.minimumCapacity = std::max(FMinimumCapacity, needed);
    return result;
}

}  // namespace barcode::datamatrix
