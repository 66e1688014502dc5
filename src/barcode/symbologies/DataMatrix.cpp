#include "barcode/symbologies/DataMatrix.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/symbologies/DataMatrixShortest.h"
#include "barcode/symbologies/ReedSolomon.h"

namespace barcode {

using namespace datamatrix;

namespace {

constexpr int FieldPolynomial = 301;
constexpr int Unlatch = 254;
constexpr int EdifactUnlatchCodeword = 31 << 2;  // the unlatch value with the byte's last two bits clear
constexpr int FirstPad = 129;

std::vector<int> TextValues(const QString& text)
{
    std::vector<int> values;
    values.reserve(static_cast<std::size_t>(text.size()));
    for (QChar c : text) {
        if (c.unicode() > 255)
            throw EBarcodeError(BarcodeFailure::DataMatrixCharacters, {QStringLiteral("1")});
        values.push_back(c.unicode());
    }
    return values;
}

}  // namespace

TDataMatrix::TDataMatrix()
{
    CodeRegex = QStringLiteral("^[\\x01-\\xff]*$");
}

void TDataMatrix::AddPadding(std::vector<int>& codewords, int capacity, TDataMatrixEncoding lastEncoding)
{
    const auto missing = [&] { return capacity - static_cast<int>(codewords.size()); };
    if (missing() <= 0)
        return;
    if (lastEncoding == dmtxC40 || lastEncoding == dmtxTEXT || lastEncoding == dmtxX12)
        codewords.push_back(Unlatch);
    else if (lastEncoding == dmtxEDIFACT && missing() >= 3)
        codewords.push_back(EdifactUnlatchCodeword);  // with two or fewer left, readers return to ASCII by themselves
    if (missing() > 0)
        codewords.push_back(FirstPad);
    while (missing() > 0) {
        const int r = 149 * (static_cast<int>(codewords.size()) + 1) % 253;
        codewords.push_back(r <= 124 ? r + 130 : r - 124);
    }
}

void TDataMatrix::AddCheckCodewords(std::vector<int>& codewords, const TSymbolSize& size)
{
    const int capacity = size.dataCodewords;
    const int blocks = size.Blocks();
    const bool largest = size.rows == 144;
    codewords.resize(static_cast<std::size_t>(capacity + blocks * size.blockCheck));
    const TReedSolomon coder = TReedSolomon::Shared(FieldPolynomial, size.blockCheck);
    // One data and one check buffer for all blocks; the check symbols come out last first.
    TCardinalDynArray data;
    data.reserve(static_cast<std::size_t>(size.blockData));
    TCardinalDynArray check(static_cast<std::size_t>(size.blockCheck));
    for (int block = 0; block < blocks; ++block) {
        data.clear();
        for (int k = block; k < capacity; k += blocks)
            data.push_back(static_cast<std::uint32_t>(codewords[static_cast<std::size_t>(k)]));
        coder.ReedEncode(static_cast<int>(data.size()), data, check);
        // Readers take the 144 x 144 check codewords with blocks 8 and 9 first in every group of ten.
        const int slot = largest ? (block < 8 ? block + 2 : block - 8) : block;
        for (int j = 0; j < size.blockCheck; ++j)
            codewords[static_cast<std::size_t>(capacity + slot + j * blocks)] =
                static_cast<int>(check[static_cast<std::size_t>(size.blockCheck - 1 - j)]);
    }
}

TEncodation TDataMatrix::Encodation(const std::vector<int>& values, int& automatic) const
{
    const auto indexOf = [this](const TEncodation& encodation) {
        return AutomaticIndex(encodation.minimumCapacity, ForceSquare);
    };
    TEncodation result;
    automatic = -1;
    try {
        result = TDataMatrixEncodation(values).Encode();
        automatic = indexOf(result);
    } catch (const EBarcodeError&) {
    }
    // The look-ahead decides from a few characters and can take a larger symbol than the data
    // need; a search for the fewest codewords then gives the smaller one.
    if (automatic >= 0 && automatic <= AutomaticIndex(FewestCodewords(values), ForceSquare))
        return result;
    try {
        TEncodation shortest = TDataMatrixEncodation(values, ShortestPlan(values)).Encode();
        const int index = indexOf(shortest);
        if (index >= 0 && (automatic < 0 || index < automatic)) {
            automatic = index;
            return shortest;
        }
    } catch (const EBarcodeError&) {
    }
    if (automatic < 0)
        throw EBarcodeError(BarcodeFailure::TooManyCodewords, {QString::number(MaxDataCodewords)});
    return result;
}

std::vector<int> TDataMatrix::CodewordsOf(const QString& text, int& sizeIndex) const
{
    int automatic = -1;
    TEncodation encodation = Encodation(TextValues(text), automatic);
    const int preferred = FormatIndex(DataMatrixFormat);
    sizeIndex = preferred >= automatic ? preferred : automatic;
    const TSymbolSize& size = Sizes[static_cast<std::size_t>(sizeIndex)];
    std::vector<int> codewords = std::move(encodation.codewords);
    if (encodation.impliedUnlatch >= 0 && static_cast<int>(codewords.size()) == size.dataCodewords + 1)
        codewords.erase(codewords.begin() + encodation.impliedUnlatch);
    if (encodation.base256ToTheEnd >= 0 && static_cast<int>(codewords.size()) == size.dataCodewords + 1)
        WriteBase256ToTheEnd(codewords, encodation.base256ToTheEnd);
    AddPadding(codewords, size.dataCodewords, encodation.lastEncoding);
    AddCheckCodewords(codewords, size);
    return codewords;
}

void TDataMatrix::Encode()
{
    int sizeIndex = -1;
    std::vector<int> codewords = CodewordsOf(FRealEncodingCode, sizeIndex);
    FModules = PlaceSymbol(sizeIndex, codewords);
    FCodeWords = std::move(codewords);
    FSizeIndex = sizeIndex;
    FModules.WriteDarkSquares(AppendBars(static_cast<qsizetype>(FModules.DarkCount())), BarWidth);
}

bool TDataMatrix::IsCodeValid(const QString& code) const
{
    if (!TAbstractBarcode::IsCodeValid(code))
        return false;
    try {
        int sizeIndex = -1;
        CodewordsOf(code, sizeIndex);
        return true;
    } catch (const EBarcodeError&) {
        return false;
    }
}

TEncoderPtr CreateDataMatrixEncoder(const TEncoderSettings& settings)
{
    auto encoder = NewEncoder<TDataMatrix>();
    encoder->DataMatrixFormat = settings.Factory.DataMatrixFormat();
    encoder->BarWidth = settings.BarWidth;
    encoder->SetCode(settings.Code);
    return encoder;
}

}  // namespace barcode
