#include "barcode/symbologies/GS1ApplicationIdentifiers.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <vector>

namespace barcode::GS1ApplicationIdentifiers {

namespace {

bool IsNumber(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

QHash<QString, int> BuildTable()
{
    QHash<QString, int> table;
    auto add = [&table](std::initializer_list<const char*> ais, int length) {
        for (const char* ai : ais)
            table.insert(QString::fromLatin1(ai), length);
    };
    auto addRange = [&table](int first, int last, int length) {
        for (int ai = first; ai <= last; ++ai)
            table.insert(QString::number(ai), length);
    };
    add({"00"}, 20);
    add({"01", "02"}, 16);
    add({"11", "12", "13", "15", "17"}, 8);
    add({"20"}, 4);
    add({"402"}, 20);
    addRange(410, 415, 16);
    add({"422", "424", "425", "426"}, 6);
    addRange(3100, 3699, 10);
    add({"7001"}, 17);
    // Expiration date and time: YYMMDDHHMM.
    add({"7003"}, 14);
    add({"8001"}, 18);
    add({"8005", "8100"}, 10);
    add({"8006", "8018"}, 22);
    add({"8101"}, 14);
    add({"8102"}, 6);
    add({"10", "21", "22", "23", "30", "37", "240", "241", "242", "400", "401", "403", "420", "421", "423", "7002",
         "8002", "8003", "8004", "8007", "8008", "8020"},
        VariableLength);
    addRange(90, 99, VariableLength);
    addRange(250, 254, VariableLength);
    addRange(3900, 3939, VariableLength);
    addRange(7030, 7039, VariableLength);
    return table;
}

}  // namespace

namespace {

// The table by AI length and value ("01" and "1" differ): looking a number up in an array is what
// the GS1 encoders do several times per character, where hashing a text cost more than the rest.
constexpr int Unknown = -2;
constexpr int ShortestAi = 2;
constexpr int LongestAi = 4;

struct TLengthTable {
    std::array<std::vector<int>, LongestAi + 1> ByLength;
};

const TLengthTable& LengthTable()
{
    static const TLengthTable lengths = [] {
        TLengthTable table;
        int size = 1;
        for (int length = 0; length <= LongestAi; ++length, size *= 10)
            table.ByLength[static_cast<std::size_t>(length)].assign(static_cast<std::size_t>(size), Unknown);
        const QHash<QString, int> known = BuildTable();
        for (auto it = known.constBegin(); it != known.constEnd(); ++it)
            table.ByLength[static_cast<std::size_t>(it.key().size())][it.key().toUInt()] = it.value();
        return table;
    }();
    return lengths;
}

}  // namespace

std::optional<int> ElementLength(const QString& ai)
{
    if (ai.size() < ShortestAi || ai.size() > LongestAi || !IsNumber(ai))
        return std::nullopt;
    std::size_t number = 0;
    for (QChar ch : ai)
        number = number * 10 + (ch.unicode() - u'0');
    const int length = LengthTable().ByLength[static_cast<std::size_t>(ai.size())][number];
    if (length == Unknown)
        return std::nullopt;
    return length;
}

bool HasPredefinedLength(const QString& ai)
{
    // GS1 General Specifications: the two-digit starts of the AIs of predefined length.
    constexpr std::array<int, 22> predefined = {0,  1,  2,  3,  4,  11, 12, 13, 14, 15, 16,
                                                17, 18, 19, 20, 31, 32, 33, 34, 35, 36, 41};
    if (ai.size() < 2 || ai.at(0) < u'0' || ai.at(0) > u'9' || ai.at(1) < u'0' || ai.at(1) > u'9')
        return false;
    const int start = (ai.at(0).unicode() - u'0') * 10 + (ai.at(1).unicode() - u'0');
    return std::find(predefined.begin(), predefined.end(), start) != predefined.end();
}

}  // namespace barcode::GS1ApplicationIdentifiers
