#include "barcode/symbologies/GS1ApplicationIdentifiers.h"

#include <algorithm>
#include <array>

namespace barcode::GS1ApplicationIdentifiers {

namespace {

// An AI, or a range of AIs of the same number of digits, and the length of its element strings.
struct TEntry {
    int First;
    int Last;
    int Digits;
    int Length;
};

constexpr TEntry Single(const char* ai, int length)
{
    int value = 0;
    int digits = 0;
    for (; ai[digits] != 0; ++digits)
        value = value * 10 + (ai[digits] - '0');
    return {value, value, digits, length};
}

constexpr TEntry Range(int first, int last, int digits, int length)
{
    return {first, last, digits, length};
}

constexpr TEntry Entries[] = {
    Single("00", 20), Single("01", 16), Single("02", 16),
    Single("11", 8), Single("12", 8), Single("13", 8), Single("15", 8), Single("17", 8),
    Single("20", 4), Single("402", 20), Range(410, 415, 3, 16),
    Single("422", 6), Single("424", 6), Single("425", 6), Single("426", 6),
    Range(3100, 3699, 4, 10), Single("7001", 17),
    // Expiration date and time: YYMMDDHHMM.
    Single("7003", 14), Single("8001", 18), Single("8005", 10), Single("8100", 10),
    Single("8006", 22), Single("8018", 22), Single("8101", 14), Single("8102", 6),
    Single("10", VariableLength), Single("21", VariableLength), Single("22", VariableLength),
    Single("23", VariableLength), Single("30", VariableLength), Single("37", VariableLength),
    Single("240", VariableLength), Single("241", VariableLength), Single("242", VariableLength),
    Single("400", VariableLength), Single("401", VariableLength), Single("403", VariableLength),
    Single("420", VariableLength), Single("421", VariableLength), Single("423", VariableLength),
    Single("7002", VariableLength), Single("8002", VariableLength), Single("8003", VariableLength),
    Single("8004", VariableLength), Single("8007", VariableLength), Single("8008", VariableLength),
    Single("8020", VariableLength),
    Range(90, 99, 2, VariableLength), Range(250, 254, 3, VariableLength), Range(3900, 3939, 4, VariableLength),
    Range(7030, 7039, 4, VariableLength),
};

// The table by AI length and value ("01" and "1" differ), built while compiling: the GS1 encoders
// look AIs up several times per element string.
constexpr int ShortestAi = 2;
constexpr int LongestAi = 4;
constexpr std::array<std::size_t, LongestAi + 2> Offsets = {0, 1, 11, 111, 1111, 11111};

constexpr std::array<signed char, Offsets[LongestAi + 1]> LengthTable = [] {
    std::array<signed char, Offsets[LongestAi + 1]> table{};
    for (auto& length : table)
        length = NotListed;
    for (const TEntry& entry : Entries)
        for (int ai = entry.First; ai <= entry.Last; ++ai)
            table[Offsets[static_cast<std::size_t>(entry.Digits)] + static_cast<std::size_t>(ai)] =
                static_cast<signed char>(entry.Length);
    return table;
}();

}  // namespace

int ListedLength(QStringView ai)
{
    if (ai.size() < ShortestAi || ai.size() > LongestAi)
        return NotListed;
    std::size_t number = 0;
    for (QChar ch : ai) {
        const auto digit = static_cast<std::size_t>(ch.unicode()) - u'0';
        if (digit > 9)
            return NotListed;
        number = number * 10 + digit;
    }
    return LengthTable[Offsets[static_cast<std::size_t>(ai.size())] + number];
}
TLeadingAi LeadingAi(QStringView text)
{
    // The digits are read once; each start of two to four of them is looked up in turn.
    const qsizetype most = std::min<qsizetype>(text.size(), LongestAi);
    std::size_t number = 0;
    for (qsizetype i = 0; i < most; ++i) {
        const auto digit = static_cast<std::size_t>(text[i].unicode()) - u'0';
        if (digit > 9)
            return {};
        number = number * 10 + digit;
        if (i + 1 < ShortestAi)
            continue;
        const int length = LengthTable[Offsets[static_cast<std::size_t>(i + 1)] + number];
        if (length != NotListed)
            return {static_cast<int>(i + 1), length};
    }
    return {};
}

namespace {

// GS1 General Specifications: the two-digit starts of the AIs of predefined length.
constexpr std::array<bool, 100> Predefined = [] {
    std::array<bool, 100> predefined{};
    for (const int start : {0, 1, 2, 3, 4, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 31, 32, 33, 34, 35, 36, 41})
        predefined[static_cast<std::size_t>(start)] = true;
    return predefined;
}();

}  // namespace

bool HasPredefinedLength(QStringView ai)
{
    if (ai.size() < 2 || ai.at(0) < u'0' || ai.at(0) > u'9' || ai.at(1) < u'0' || ai.at(1) > u'9')
        return false;
    const int start = (ai.at(0).unicode() - u'0') * 10 + (ai.at(1).unicode() - u'0');
    return Predefined[static_cast<std::size_t>(start)];
}

}  // namespace barcode::GS1ApplicationIdentifiers
