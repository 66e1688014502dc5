#include "barcode/symbologies/GS1ApplicationIdentifiers.h"

#include <QHash>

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

std::optional<int> ElementLength(const QString& ai)
{
    static const QHash<QString, int> table = BuildTable();
    if (!IsNumber(ai))
        return std::nullopt;
    const auto found = table.constFind(ai);
    if (found == table.constEnd())
        return std::nullopt;
    return found.value();
}

bool HasPredefinedLength(const QString& ai)
{
    static const QStringList predefined{QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"),
                                        QStringLiteral("03"), QStringLiteral("04"), QStringLiteral("11"),
                                        QStringLiteral("12"), QStringLiteral("13"), QStringLiteral("14"),
                                        QStringLiteral("15"), QStringLiteral("16"), QStringLiteral("17"),
                                        QStringLiteral("18"), QStringLiteral("19"), QStringLiteral("20"),
                                        QStringLiteral("31"), QStringLiteral("32"), QStringLiteral("33"),
                                        QStringLiteral("34"), QStringLiteral("35"), QStringLiteral("36"),
                                        QStringLiteral("41")};
    return ai.size() >= 2 && predefined.contains(ai.left(2));
}

}  // namespace barcode::GS1ApplicationIdentifiers
