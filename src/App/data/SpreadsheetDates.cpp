#include "App/data/SpreadsheetDates.h"

#include "platform/text/NumberText.h"

#include <QDate>
#include <QRegularExpression>
#include <QTime>

#include <cmath>

namespace app {

QString SerialDateText(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958466)  // 9999-12-31 is serial 2958465
        return platform::FormatFloat(serial);
    qint64 seconds = std::llround(serial * 86400.0);
    qint64 days = seconds / 86400;
    seconds %= 86400;
    // Serial 60 is 1900-02-29, a day that never was (shown as the 28th); serials up to it count
    // from 1899-12-31, later ones from 1899-12-30.
    if (!date1904 && days == 60)
        days = 59;
    const QDate epoch = date1904 ? QDate(1904, 1, 1) : (days < 60 ? QDate(1899, 12, 31) : QDate(1899, 12, 30));
    const QTime time = QTime(0, 0).addSecs(static_cast<int>(seconds));
    const QString timeText = time.toString(QStringLiteral("hh:mm:ss"));
    if (days == 0 && !date1904)
        return timeText;
    const QString dateText = epoch.addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
    return seconds == 0 ? dateText : dateText + u' ' + timeText;
}

bool IsDateFormatCode(const QString& code)
{
    static const QRegularExpression literals(QStringLiteral(R"("[^"]*"|\\.|\[[^\]]*\]|_.|\*.)"));
    static const QRegularExpression dateLetters(QStringLiteral("[dDmMyYhHsS]"));
    QString stripped = code;
    stripped.remove(literals);
    // Only the first section (positive numbers) decides.
    stripped = stripped.section(u';', 0, 0);
    return stripped.contains(dateLetters) &&
           stripped.compare(QStringLiteral("General"), Qt::CaseInsensitive) != 0;
}

bool IsBuiltInDateFormat(int id)
{
    // ECMA-376 Part 1, 18.8.30: the built-in date and time formats (27-36 and 50-58 in East
    // Asian locales).
    return (id >= 14 && id <= 22) || (id >= 45 && id <= 47) || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}

}  // namespace app
