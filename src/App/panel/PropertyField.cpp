#include "App/panel/PropertyField.h"

#include "App/ui/NumberEdit.h"

#include <QCoreApplication>
#include <QLocale>

#include <cmath>

namespace app {

void FontToFontInfo(const platform::TFont& font, TFontInfo& info)
{
    info.Name = font.Name();
    info.Size = font.Size();
    info.Color = font.Color();
    info.Style = font.Style();
    info.CharSet = font.Charset();
}

void FontInfoToFont(const TFontInfo& info, platform::TFont& font)
{
    font.SetName(info.Name);
    font.SetSize(info.Size);
    font.SetColor(info.Color);
    font.SetStyle(info.Style);
    font.SetCharset(info.CharSet);
}

QString RealText(double value, int decimals)
{
    return RealText(value, decimals, QLocale());
}

QString RealText(double value, int decimals, QLocale locale)
{
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const double rounded = std::nearbyint(value * std::pow(10.0, decimals)) / std::pow(10.0, decimals);
    return locale.toString(rounded == 0 ? 0.0 : rounded, 'f', decimals);
}

QString ColorText(int color)
{
    return QStringLiteral("%1, %2, %3").arg(color & 0xFF).arg((color >> 8) & 0xFF).arg((color >> 16) & 0xFF);
}

std::optional<int> TextToColorRGB(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3)
        return std::nullopt;
    int color = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const int channel = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return std::nullopt;
        color |= (channel & 0xFF) << (8 * i);
    }
    return color;
}

QString FieldValueText(const TField& field)
{
    switch (field.DataType) {
    case dtInteger:
        return QString::number(field.Int());
    case dtCombo:
        return field.ComboItems.value(field.Int());
    case dtColor:
        return ColorText(field.Int());
    case dtExtended:
        return RealText(field.Real(), 3);
    case dtFont:
        return field.Font().Name;
    case dtBoolean:
        return field.Flag() ? QCoreApplication::translate("app", "True") : QCoreApplication::translate("app", "False");
    default:
        return field.Text();
    }
}

namespace {

// A message of the options in the interface language: the tree's own texts are marked for
// translation where they are written; a text the owner set stays as it is.
QString InLanguage(const QString& text)
{
    return QCoreApplication::translate("app", text.toUtf8().constData());
}

TCommitCheck Refuse(bool show, const QString& message, const TPropertyTreeOptions& options)
{
    if (!show)
        return {false, QString(), QString()};
    return {false, message, InLanguage(options.ErrorTitle)};
}

TCommitCheck CommitInteger(TField& field, const QString& text, const TPropertyTreeOptions& options)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return Refuse(options.ShowValidityError, InLanguage(options.ValidityErrorText).arg(text), options);
    if (value < field.MinIntValue || value > field.MaxIntValue)
        return Refuse(options.ShowRangeError,
                      InLanguage(options.RangeErrorText).arg(field.MinIntValue).arg(field.MaxIntValue), options);
    field.Data = value;
    return {};
}

// A text that is no number is refused like an integer's; it never stands for the minimum.
TCommitCheck CommitReal(TField& field, const QString& text, const TPropertyTreeOptions& options)
{
    const std::optional<double> value = ParseLocaleReal(text);
    if (!value)
        return Refuse(options.ShowValidityError, InLanguage(options.ValidityErrorText).arg(text), options);
    if (*value < field.MinExtValue || *value > field.MaxExtValue) {
        QLocale locale;
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return Refuse(
            options.ShowRangeError,
            InLanguage(options.RangeErrorText)
                .arg(locale.toString(field.MinExtValue, 'g', 15), locale.toString(field.MaxExtValue, 'g', 15)),
            options);
    }
    field.Data = *value;
    return {};
}

std::optional<bool> TextToBoolean(const QString& text)
{
    const QString trimmed = text.trimmed();
    // The words of the current language, and the English ones.
    for (const QString& word : {QStringLiteral("True"), QCoreApplication::translate("app", "True")})
        if (trimmed.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    for (const QString& word : {QStringLiteral("False"), QCoreApplication::translate("app", "False")})
        if (trimmed.compare(word, Qt::CaseInsensitive) == 0)
            return false;
    bool ok = false;
    const int number = trimmed.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return number != 0;
}

}  // namespace

TCommitCheck CommitFieldText(TField& field, const QString& text, const TPropertyTreeOptions& options)
{
    switch (field.DataType) {
    case dtInteger:
        return CommitInteger(field, text, options);
    case dtExtended:
        return CommitReal(field, text, options);
    case dtCombo: {
        const int index = int(field.ComboItems.indexOf(text));
        if (index < 0)
            return {false, QString(), QString()};
        field.Data = index;
        return {};
    }
    case dtColor: {
        const std::optional<int> color = TextToColorRGB(text);
        if (!color)
            return {false, QString(), QString()};
        field.Data = *color;
        return {};
    }
    case dtFont:
        return {};
    case dtBoolean: {
        const std::optional<bool> flag = TextToBoolean(text);
        if (!flag)
            return {false, QString(), QString()};
        field.Data = *flag;
        return {};
    }
    default:
        field.Data = text;
        return {};
    }
}

}  // namespace app
