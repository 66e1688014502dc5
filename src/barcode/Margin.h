#pragma once

#include <QString>

namespace barcode {

// The four-sided margin of a barcode, in the barcode's unit. Sides are never negative.
class TMargin {
public:
    TMargin() = default;
    explicit TMargin(double all);
    TMargin(double left, double top, double right, double bottom);

    double Left() const { return FLeft; }
    double Top() const { return FTop; }
    double Right() const { return FRight; }
    double Bottom() const { return FBottom; }

    // A value greater than 0 is stored; 0 or less leaves the side as it was.
    void SetLeft(double value);
    void SetTop(double value);
    void SetRight(double value);
    void SetBottom(double value);

    // "Left,Top,Right,Bottom" with "." as decimal separator, so that the comma stays a separator
    // whatever the user's locale.
    QString ToCommaText() const;
    // Reads the four numbers written by ToCommaText (a negative one counts as 0); an empty text changes
    // nothing, a number that does not convert raises platform::EConvertError and changes nothing.
    void FromCommaText(const QString& text);

    bool operator==(const TMargin&) const = default;

private:
    double FLeft = 0;
    double FTop = 0;
    double FRight = 0;
    double FBottom = 0;
};

}  // namespace barcode
