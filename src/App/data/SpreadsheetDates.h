#pragma once

#include <QString>

namespace app {

// How spreadsheet files store dates and times: a number of days since the workbook's epoch, shown
// as a date by the cell's number format.

// The text of a spreadsheet date serial number (days since the workbook's epoch, with the
// 1900 leap-year rule of spreadsheet programs).
QString SerialDateText(double serial, bool date1904);

// Whether a number format code shows a date or a time.
bool IsDateFormatCode(const QString& code);

// Whether the number format a spreadsheet program builds in under this number shows a date or a time.
bool IsBuiltInDateFormat(int id);

}  // namespace app
