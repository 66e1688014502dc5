#include "barcode/symbologies/AustraliaPost.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

#include <QStringBuilder>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace barcode {

namespace {

// Two bar states per digit.
constexpr char kNTable[] = "00010210111220212230";
// Three bar states per character, in the order of kCCharacters.
constexpr char kCTable[] =
    "000001002010011012020021022100101102110111112120121122200201202210211212220221023030031032033103113"
    "123130131132133203213223230231232233303313323330331332333222300301302310311312320321322003013";
constexpr char16_t kCCharacters[] = u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789 #";

constexpr int kFieldOrder = 64;
constexpr int kFieldPolynomial = 0x43;

struct Format {
    int maxCustomerCharacters;
    int customerBars;
};

// The format control codes and the customer field each one carries.
bool formatOf(QStringView fcc, Format& format)
{
    if (fcc.size() != 2)
        return false;
    switch (fcc[0].unicode() << 16 | fcc[1].unicode()) {
    case u'1' << 16 | u'1':
    case u'8' << 16 | u'7':
    case u'4' << 16 | u'5':
    case u'9' << 16 | u'2':
        format = {0, 0};
        return true;
    case u'5' << 16 | u'9':
        format = {5, 16};
        return true;
    case u'6' << 16 | u'2':
    case u'4' << 16 | u'4':
        format = {10, 30};
        return true;
    default:
        return false;
    }
}

// The bar states of a symbol as characters "0" to "3": start bars, data, parity and stop bars.
class TStates {
public:
    void Append(char state) { FText[FSize++] = state; }
    void Append(const char* states, std::size_t count)
    {
        std::memcpy(FText.data() + FSize, states, count);
        FSize += count;
    }
    std::size_t Size() const { return FSize; }
    int At(std::size_t at) const { return FText[at] - '0'; }
    QLatin1StringView View() const { return QLatin1StringView(FText.data(), static_cast<qsizetype>(FSize)); }

private:
    // Start and stop (4), the delivery point (20), the longest customer field (30), filler (2) and parity (12).
    std::array<char, 72> FText{};
    std::size_t FSize = 0;
};

bool appendN(QStringView digits, TStates& bars)
{
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        bars.Append(kNTable + 2 * (c.unicode() - u'0'), 2);
    }
    return true;
}

// The place of every character of kCCharacters by its code; -1 for the others.
constexpr std::array<signed char, 128> kCIndex = [] {
    std::array<signed char, 128> index{};
    for (auto& entry : index)
        entry = -1;
    for (std::size_t i = 0; kCCharacters[i] != 0; ++i)
        index[kCCharacters[i]] = static_cast<signed char>(i);
    return index;
}();

bool appendC(QStringView text, TStates& bars)
{
    for (QChar c : text) {
        const int index = c.unicode() < 128 ? kCIndex[c.unicode()] : -1;
        if (index < 0)
            return false;
        bars.Append(kCTable + 3 * index, 3);
    }
    return true;
}

// The states of the code and its parity values; false when the code cannot be carried.
bool barStates(QStringView code, TStates& states, std::array<int, 4>& parity)
{
    // The format control code and the eight-digit delivery point identifier are always there;
    // customer information beyond what the format carries would be printed but not encoded.
    Format format{};
    if (code.size() < 10 || !formatOf(code.first(2), format))
        return false;
    const QStringView customer = code.sliced(10);
    if (customer.size() > format.maxCustomerCharacters)
        return false;

    TStates bars;
    if (!appendN(code.first(10), bars) || !appendC(customer, bars))
        return false;
    if (!customer.isEmpty())
        while (bars.Size() < 20 + static_cast<std::size_t>(format.customerBars))
            bars.Append('3');
    while (bars.Size() % 3 != 0)
        bars.Append('3');

    std::array<int, 20> symbols{};
    const std::size_t count = bars.Size() / 3;
    for (std::size_t i = 0; i < count; ++i)
        symbols[i] = (bars.At(3 * i) * 4 + bars.At(3 * i + 1)) * 4 + bars.At(3 * i + 2);
    parity = TAustraliaPostEncoder::Parity(std::span<const int>(symbols.data(), count));

    states.Append("13", 2);
    states.Append(bars.View().data(), bars.Size());
    for (int value : parity)
        for (int shift = 4; shift >= 0; shift -= 2)
            states.Append(static_cast<char>('0' + (value >> shift & 3)));
    states.Append("13", 2);
    return true;
}

}  // namespace

namespace {

constexpr int FieldProduct(int a, int b)
{
    int product = 0;
    while (b != 0) {
        if (b & 1)
            product ^= a;
        b >>= 1;
        a <<= 1;
        if (a & kFieldOrder)
            a ^= kFieldPolynomial;
    }
    return product;
}

constexpr std::array<int, 5> GeneratorPolynomial = [] {
    std::array<int, 5> g{1, 0, 0, 0, 0};
    int root = 1;
    for (std::size_t degree = 1; degree <= 4; ++degree) {
        root = FieldProduct(root, 2);
        // g := g * (x + root), coefficients highest power first.
        for (std::size_t k = degree; k >= 1; --k)
            g[k] ^= FieldProduct(g[k - 1], root);
    }
    return g;
}();

// The products of every field element with the four lower generator coefficients, packed six bits
// each into one word as the remainder is (its highest power in the top six of 24 bits): one symbol
// of the division is then a shift, a look-up and an exclusive or. The field multiplication, bit by
// bit, was the largest cost of a symbol.
constexpr std::array<std::uint32_t, kFieldOrder> PackedProducts = [] {
    std::array<std::uint32_t, kFieldOrder> table{};
    for (int element = 0; element < kFieldOrder; ++element) {
        std::uint32_t packed = 0;
        for (std::size_t k = 1; k < GeneratorPolynomial.size(); ++k)
            packed = packed << 6 | static_cast<std::uint32_t>(FieldProduct(element, GeneratorPolynomial[k]));
        table[static_cast<std::size_t>(element)] = packed;
    }
    return table;
}();

}  // namespace

int TAustraliaPostEncoder::Multiply(int a, int b)
{
    return FieldProduct(a, b);
}

const std::array<int, 5>& TAustraliaPostEncoder::Generator()
{
    return GeneratorPolynomial;
}

std::array<int, 4> TAustraliaPostEncoder::Parity(std::span<const int> symbols)
{
    constexpr std::uint32_t RemainderMask = (1u << 24) - 1;
    std::uint32_t remainder = 0;
    for (const int symbol : symbols) {
        if (symbol < 0 || symbol >= kFieldOrder)
            throw std::out_of_range("Australia Post parity of a symbol outside GF(64)");
        const std::uint32_t feedback = static_cast<std::uint32_t>(symbol) ^ remainder >> 18;
        remainder = (remainder << 6 & RemainderMask) ^ PackedProducts[feedback];
    }
    return {static_cast<int>(remainder >> 18), static_cast<int>(remainder >> 12 & 63), static_cast<int>(remainder >> 6 & 63),
            static_cast<int>(remainder & 63)};
}

QString TAustraliaPostEncoder::GetBarStates(const QString& ACode, QString& AParity)
{
    AParity.clear();
    TStates states;
    std::array<int, 4> parity{};
    if (!barStates(ACode, states, parity))
        return {};
    AParity = QStringLiteral("%1 %2 %3 %4").arg(parity[0]).arg(parity[1]).arg(parity[2]).arg(parity[3]);
    return states.View().toString();
}

TAustraliaPost::TAustraliaPost()
{
    CodeRegex = QStringLiteral("^(11|87|45|92|59|62|44)\\d{8}[0-9A-Za-z #]*$");
    static const QString characters = QString::fromUtf16(kCCharacters);
    ValidCharset = characters;
}

bool TAustraliaPost::IsCodeValid(const QString& code) const
{
    QString parity;
    return TAbstractBarcode::IsCodeValid(code) && !TAustraliaPostEncoder::GetBarStates(code, parity).isEmpty();
}

bool TAustraliaPost::IsWithinCharset(const QString& code) const
{
    return !code.isEmpty() &&
           std::all_of(code.begin(), code.end(), [](QChar ch) { return ch.unicode() < 128 && kCIndex[ch.unicode()] >= 0; });
}

void TAustraliaPost::Encode()
{
    // Format control code, delivery point and customer field apart, joined in one allocation.
    const QStringView code(Code());
    if (code.size() > 10)
        HumanReadableText = code.first(2) % u' ' % code.sliced(2, 8) % u' ' % code.sliced(10);
    else
        HumanReadableText = code.left(2) % u' ' % code.mid(2, 8);
    TStates states;
    std::array<int, 4> parity{};
    if (!barStates(code, states, parity))
        throw EBarcodeError(BarcodeFailure::InvalidCode);
    AddFourStateBars(states.View());
}


TEncoderPtr CreateAustraliaPost(const TEncoderSettings& settings)
{
    return CreateEncoder<TAustraliaPost>(settings);
}

}  // namespace barcode
