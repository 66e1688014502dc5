#include "barcode/symbologies/AustraliaPost.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

#include <QStringList>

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
bool formatOf(const QString& fcc, Format& format)
{
    if (fcc == u"11" || fcc == u"87" || fcc == u"45" || fcc == u"92") {
        format = {0, 0};
        return true;
    }
    if (fcc == u"59") {
        format = {5, 16};
        return true;
    }
    if (fcc == u"62" || fcc == u"44") {
        format = {10, 30};
        return true;
    }
    return false;
}

bool appendN(const QString& digits, QString& bars)
{
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        const int digit = c.unicode() - u'0';
        bars += QLatin1Char(kNTable[2 * digit]);
        bars += QLatin1Char(kNTable[2 * digit + 1]);
    }
    return true;
}

bool appendC(const QString& text, QString& bars)
{
    const QStringView characters(kCCharacters);
    for (QChar c : text) {
        const qsizetype index = characters.indexOf(c);
        if (index < 0)
            return false;
        bars += QLatin1String(kCTable + 3 * index, 3);
    }
    return true;
}

int symbolOf(const QString& bars, qsizetype at)
{
    int value = 0;
    for (qsizetype i = at; i < at + 3; ++i)
        value = value * 4 + (bars.at(i).unicode() - u'0');
    return value;
}

void appendTriplet(int value, QString& bars)
{
    for (int shift = 4; shift >= 0; shift -= 2)
        bars += QChar(u'0' + (value >> shift & 3));
}

}  // namespace

int TAustraliaPostEncoder::Multiply(int a, int b)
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

const std::array<int, 5>& TAustraliaPostEncoder::Generator()
{
    static const std::array<int, 5> generator = [] {
        std::array<int, 5> g{1, 0, 0, 0, 0};
        int root = 1;
        for (int degree = 1; degree <= 4; ++degree) {
            root = Multiply(root, 2);
            // g := g * (x + root), coefficients highest power first.
            for (int k = degree; k >= 1; --k)
                g[k] ^= Multiply(g[k - 1], root);
        }
        return g;
    }();
    return generator;
}

std::array<int, 4> TAustraliaPostEncoder::Parity(const std::vector<int>& symbols)
{
    // The products of every field element with each generator coefficient, formed once: the field
    // multiplication, bit by bit, was the largest cost of a symbol.
    using TProducts = std::array<std::array<int, kFieldOrder>, 5>;
    static const TProducts products = [] {
        TProducts table{};
        const std::array<int, 5>& generator = Generator();
        for (std::size_t k = 0; k < generator.size(); ++k)
            for (int element = 0; element < kFieldOrder; ++element)
                table[k][static_cast<std::size_t>(element)] = Multiply(element, generator[k]);
        return table;
    }();
    const std::array<int, 5>& generator = Generator();
    const auto product = [&generator](int feedback, std::size_t k) {
        return feedback >= 0 && feedback < kFieldOrder ? products[k][static_cast<std::size_t>(feedback)]
                                                       : Multiply(feedback, generator[k]);
    };
    std::array<int, 4> remainder{};
    for (int symbol : symbols) {
        const int feedback = symbol ^ remainder[0];
        for (std::size_t k = 0; k < 3; ++k)
            remainder[k] = remainder[k + 1] ^ product(feedback, k + 1);
        remainder[3] = product(feedback, 4);
    }
    return remainder;
}

QString TAustraliaPostEncoder::GetBarStates(const QString& ACode, QString& AParity)
{
    AParity.clear();
    // The format control code and the eight-digit delivery point identifier are always there;
    // customer information beyond what the format carries would be printed but not encoded.
    Format format{};
    if (ACode.size() < 10 || !formatOf(ACode.left(2), format))
        return {};
    const QString customer = ACode.mid(10);
    if (customer.size() > format.maxCustomerCharacters)
        return {};

    QString bars;
    bars.reserve(80);
    if (!appendN(ACode.left(10), bars))
        return {};
    QString customerBars;
    if (!appendC(customer, customerBars))
        return {};
    if (!customerBars.isEmpty())
        customerBars = customerBars.leftJustified(format.customerBars, u'3');
    bars += customerBars;
    while (bars.size() % 3 != 0)
        bars += u'3';

    std::vector<int> symbols;
    for (qsizetype at = 0; at < bars.size(); at += 3)
        symbols.push_back(symbolOf(bars, at));
    const std::array<int, 4> parity = Parity(symbols);

    QString result;
    result.reserve(bars.size() + 16);
    result += QLatin1StringView("13");
    result += bars;
    QStringList parityTexts;
    for (int value : parity) {
        appendTriplet(value, result);
        parityTexts << QString::number(value);
    }
    result += QStringLiteral("13");
    AParity = parityTexts.join(u' ');
    return result;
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

void TAustraliaPost::Encode()
{
    HumanReadableText = Code().left(2) + u' ' + Code().mid(2, 8);
    if (Code().size() > 10)
        HumanReadableText += u' ' + Code().mid(10);
    QString parity;
    const QString states = TAustraliaPostEncoder::GetBarStates(Code(), parity);
    if (states.isEmpty())
        throw EBarcodeError(QStringLiteral("Invalid code"));
    AddFourStateBars(states);
}


TEncoderPtr CreateAustraliaPost(const TEncoderSettings& settings)
{
    return CreateEncoder<TAustraliaPost>(settings);
}

}  // namespace barcode
