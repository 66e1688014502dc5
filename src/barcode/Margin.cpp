#include "barcode/Margin.h"

#include "platform/text/ConvertError.h"
#include "platform/text/NumberText.h"

#include <QStringList>

#include <algorithm>

namespace barcode {

namespace {

double NotNegative(double value)
{
    return value > 0 ? value : 0;
}

}  // namespace

TMargin::TMargin(double all) : TMargin(all, all, all, all) {}

TMargin::TMargin(double left, double top, double right, double bottom)
    : FLeft(NotNegative(left)), FTop(NotNegative(top)), FRight(NotNegative(right)), FBottom(NotNegative(bottom))
{
}

void TMargin::SetLeft(double value)
{
    if (value > 0)
        FLeft = value;
}

void TMargin::SetTop(double value)
{
    if (value > 0)
        FTop = value;
}

void TMargin::SetRight(double value)
{
    if (value > 0)
        FRight = value;
}

void TMargin::SetBottom(double value)
{
    if (value > 0)
        FBottom = value;
}

QString TMargin::ToCommaText() const
{
    return QStringList{platform::FormatFloat(FLeft), platform::FormatFloat(FTop), platform::FormatFloat(FRight),
                       platform::FormatFloat(FBottom)}
        .join(QLatin1Char(','));
}

void TMargin::FromCommaText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    const QStringList parts = trimmed.split(QLatin1Char(','));
    if (parts.size() != 4)
        throw platform::EConvertError(platform::ConvertFailure::NotAMargin, {text});
    *this = TMargin(platform::ParseFloat(parts[0]), platform::ParseFloat(parts[1]), platform::ParseFloat(parts[2]),
                    platform::ParseFloat(parts[3]));
}

}  // namespace barcode
