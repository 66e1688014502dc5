#pragma once

#include "barcode/BarcodeError.h"

#include <QChar>
#include <QString>

namespace barcode {

// The health-industry bar code messages (HIBC LIC and PAS) shared by their Code 128 and Code 39
// encoders: the modulo-43 check character, the message layouts and the human-readable form.
class THibcUtils {
public:
    // The character of the HIBC set "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%" whose value is the
    // sum of the values of the code's characters modulo 43; characters outside the set add nothing.
    static QChar GetChecksum(const QString& code);
    // Spaces shown as "_" and zeros as "Ø", so that neither is mistaken when read by eye.
    static QString FormatReadableText(const QString& code);
    // A bracketed part of the code replaced by the check character of the prefix and that part.
    static QString FormatCode(const QString& code, const QString& prefix);

    // The LIC message: "+", the primary data or the secondary data (quantity#date#lot, optionally
    // after "primary/" or before "(primary)"), the link character of bracketed primary data and
    // the check character. Secondary data with a single "#" raise EBarcodeError(wrongCode).
    static QString LicMessage(const QString& code, BarcodeFailure wrongCode);
    // The PAS message: "+/", the data and the check character.
    static QString PasMessage(const QString& code);
};

}  // namespace barcode
