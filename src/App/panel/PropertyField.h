#pragma once

#include "platform/streaming/Color.h"
#include "platform/streaming/Font.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace app {

// The kinds of value a property row holds, each with its own in-place editor.
enum TDataType {
    dtMemoText,
    dtConstText,
    dtInteger,
    dtString,
    dtCombo,
    dtColor,
    dtExtended,
    dtFont,
    dtFileName,
    dtPicFileName,
    dtBoolean,
};

// What a font row holds: the five settings the font dialog chooses.
struct TFontInfo {
    QString Name;
    int Size = 0;
    platform::TColor Color = platform::clBlack;
    platform::TFont::TFontStyles Style;
    platform::TFontCharset CharSet = platform::DEFAULT_CHARSET;

    bool operator==(const TFontInfo&) const = default;
};

void FontToFontInfo(const platform::TFont& font, TFontInfo& info);
void FontInfoToFont(const TFontInfo& info, platform::TFont& font);

// The value of a row: a text (texts, file names), a whole number (integers, list indexes,
// colours as $00BBGGRR), a real, a flag or a font.
using TFieldValue = std::variant<QString, int, double, bool, TFontInfo>;

// One row of the property tree: where it stands, what it holds, and the limits of its editor.
struct TField {
    QString Category;
    QString Name;
    TFieldValue Data;
    int Tag = -1;
    TDataType DataType = dtString;
    QStringList ComboItems;
    int MinIntValue = 0;
    int MaxIntValue = 0;
    int IncInt = 1;
    double MinExtValue = 0;
    double MaxExtValue = 0;
    double IncExt = 0.1;

    QString Text() const { return std::get<QString>(Data); }
    int Int() const { return std::get<int>(Data); }
    double Real() const { return std::get<double>(Data); }
    bool Flag() const { return std::get<bool>(Data); }
    const TFontInfo& Font() const { return std::get<TFontInfo>(Data); }
};

// The messages of the commit checks; the %-placeholders are filled as QString::arg fills %1, %2.
struct TPropertyTreeOptions {
    bool ShowRangeError = true;
    bool ShowValidityError = true;
    QString RangeErrorText = QStringLiteral(QT_TRANSLATE_NOOP("app", "Value must be in range of %1 - %2!"));
    QString ValidityErrorText = QStringLiteral(QT_TRANSLATE_NOOP("app", "\"%1\" is not a valid number!"));
    // The title of the boxes that show a refusal.
    QString ErrorTitle = QStringLiteral(QT_TRANSLATE_NOOP("app", "Error..."));
};

// The text a row shows for its value. Reals show three decimals with the user's decimal
// separator and read back the same way.
QString FieldValueText(const TField& field);
QString RealText(double value, int decimals);
// The same in the conventions of another locale (the program's language).
QString RealText(double value, int decimals, QLocale locale);
// A colour's red, green and blue as "r, g, b".
QString ColorText(int color);
// Reads "r, g, b" back; nothing when the text is not three numbers.
std::optional<int> TextToColorRGB(const QString& text);

// The outcome of a commit: whether the value was taken, and why not.
struct TCommitCheck {
    bool Accepted = true;
    // The message to show for a refusal, and the title of its box; empty when the options say to
    // show none.
    QString Message;
    QString Title;
};

// Checks a committed text against the row's kind and limits and stores it when it passes. A
// refused text leaves the stored value as it was.
TCommitCheck CommitFieldText(TField& field, const QString& text, const TPropertyTreeOptions& options);

}  // namespace app
