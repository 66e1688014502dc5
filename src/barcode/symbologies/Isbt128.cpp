#include "barcode/symbologies/Isbt128.h"

#include <QRegularExpression>

#include <array>

namespace barcode {

namespace {

struct DataStructureRule {
    const char* Identifier;
    bool HasCheck;
    const char* Expression;
};

constexpr std::array<DataStructureRule, DS026 + 1> Rules = {{
    {"=", true, "^[ABCDEFGHIJKLMNPQRSTUVWXYZ123456789]{1}\\d{14}$"},
    {"=%", false, "^\\w{2}[A-Z0-9]{2}$"},
    {"=<", false, "^[A-Z]{1}\\d{4}\\w{1}[A-Z0-9]{1}[a-z0-9]{1}$"},
    {"=>", false, "^\\d{6}$"},
    {"&>", false, "^\\d{10}$"},
    {"=*", false, "^\\d{6}$"},
    {"&*", false, "^\\d{10}$"},
    {"=}", false, "^\\d{6}$"},
    {"&}", false, "^\\d{10}$"},
    {"&(", false, "^[A-Z0-9]{5}$"},
    {"={", true, "^\\d{18}$"},
    {"=\\", true, "^\\d{18}$"},
    {"&\\", true, "^\\d{18}$"},
    {"&{", true, "^\\d{18}$"},
    {"=[", true, "^\\d{18}$"},
    {"=\"", true, "^\\d{18}$"},
    {"=)", false, "^[A-Z0-9]{3}\\w{7}$"},
    {"&)", false, "^\\w{10}$"},
    {"=;", true, "^[ABCDEFGHIJKLMNPQRSTUVWXYZ123456789]{1}\\d{20}$"},
    {"='", false, "^[ABCDEFGHIJKLMNPQRSTUVWXYZ123456789]{1}\\d{4}[A-Z0-9]{6}$"},
    {"=-", false, "^[A-Z0-9]{2}[A-Za-z0-9]{8}$"},
    {"&-", false, "^[A-Za-z0-9]{10}$"},
    {"=+", false, "^\\d{5}$"},
    {"=#", false, "^\\d{10}$"},
    {"&#", false, "^\\d{4}[A-Za-z0-9]+$"},
    {"=]", false, "^\\d{6}$"},
}};

const DataStructureRule& RuleOf(TIsbt128DataStructure structure)
{
    const int index = static_cast<int>(structure);
    return Rules[index >= 0 && index < static_cast<int>(Rules.size()) ? static_cast<std::size_t>(index) : 0];
}

const QString Mod37Alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ*");

// The donation identification number of DS001 ends with two flag characters outside the check.
constexpr int Ds001FlagCount = 2;

}  // namespace

TIsbt128::TIsbt128()
{
    CodeRegex = QString::fromLatin1(RuleOf(DataStructure).Expression);
}

QString TIsbt128::GetValidCode(const QString& code) const
{
    return ValidCodeFor(c128Auto, code);
}

bool TIsbt128::IsCodeValid(const QString& code) const
{
    return QRegularExpression(QString::fromLatin1(RuleOf(DataStructure).Expression)).match(code).hasMatch();
}

QChar TIsbt128::GetChecksum(const QString& code)
{
    int sum = 0;
    for (QChar ch : code) {
        int value = -1;
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            value = ch.unicode() - '0';
        else if (ch >= QLatin1Char('A') && ch <= QLatin1Char('Z'))
            value = ch.unicode() - 'A' + 10;
        if (value >= 0)
            sum = (sum + value) * 2 % 37;
    }
    return Mod37Alphabet[(38 - sum) % 37];
}

QString TIsbt128::DataIdentifier(TIsbt128DataStructure structure)
{
    return QString::fromLatin1(RuleOf(structure).Identifier);
}

bool TIsbt128::HasCheckCharacter(TIsbt128DataStructure structure)
{
    return RuleOf(structure).HasCheck;
}

void TIsbt128::Encode()
{
    const DataStructureRule& rule = RuleOf(DataStructure);
    const QString data = FRealEncodingCode;
    QString check;
    if (rule.HasCheck)
        check = GetChecksum(DataStructure == DS001 ? data.left(std::max<qsizetype>(0, data.size() - Ds001FlagCount))
                                                   : data);
    FRealEncodingCode = DataIdentifier(DataStructure) + data;
    // The data identifier is never digits, so a fixed set C could not carry it.
    CodeSet = c128Auto;
    TCode128::Encode();
    if (!DisplayCode)
        return;
    if (DataStructure == DS001) {
        const QString r = Code() + check;
        const QLatin1Char space(' ');
        HumanReadableText = r.mid(0, 5) + space + r.mid(5, 2) + space + r.mid(7, 6) + space + r.mid(13, 2) +
                            QStringLiteral("  ") + r.mid(15, 1);
    } else if (rule.HasCheck) {
        HumanReadableText = Code() + QStringLiteral("  ") + check;
    } else {
        HumanReadableText = Code();
    }
}

}  // namespace barcode
