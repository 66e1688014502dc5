#pragma once

#include <QAbstractSpinBox>

#include <optional>

namespace app {

// A real number as the user types it: the locale's decimal separator or ".", an optional sign,
// no thousands separators, blanks around it allowed. Nothing for any other text.
std::optional<double> ParseLocaleReal(const QString& text);

// The message that refuses a text that is no number.
QString NotANumberMessage(const QString& text);

// A number typed in or stepped with the arrows, real or whole. Its text is the only store of the
// number: the user may type freely, and every text that is a number is reported at once
// (ValueChanged), so a form can follow each keystroke. A text that is no number (empty, a lone
// sign) is never taken for one: nothing is reported while it stands, and leaving the field with
// it puts back the last number and reports the refusal (Refused) so that the form can say why.
// Leaving the field with a number outside the limits puts in the nearest limit, except below a
// minimum the field excludes: that number is refused like a text that is no number. The decimal
// separator is the user's locale's; "." and "," are always understood as well. No typed character
// is dropped: one that cannot belong to a number makes the text one that is refused.
class NumberEdit : public QAbstractSpinBox {
    Q_OBJECT
public:
    enum class Mode { Real, Integer };

    explicit NumberEdit(Mode mode = Mode::Real, QWidget* parent = nullptr);

    Mode NumberMode() const { return m_mode; }
    // The number the text holds; nothing while it holds none or one the field does not accept.
    std::optional<double> Parsed() const;
    // The number shown, or the last one shown while the text holds none.
    double Value() const { return m_last; }
    // Shows the number within the limits, rounded to the decimals (halves to even).
    void SetValue(double value);

    double Increment() const { return m_increment; }
    void SetIncrement(double increment) { m_increment = increment; }
    double Minimum() const { return m_minimum; }
    double Maximum() const { return m_maximum; }
    // Equal limits mean no limits at all. A maximum below the minimum cannot be met: the field
    // then goes up to the least number above the minimum that it shows, so that its limits never
    // cross and a number it shows is always one it takes. Limits that are no numbers are ignored.
    void SetRange(double minimum, double maximum);
    // Whether the minimum itself is refused, so that only numbers above it count (a size that
    // must be greater than 0).
    void SetMinimumExcluded(bool excluded) { m_minimumExcluded = excluded; }
    // Whether the number counts for the field: the excluded minimum and what lies below it do not.
    bool Accepts(double value) const;
    void SetMaximum(double maximum) { SetRange(m_minimum, maximum); }
    int Decimals() const { return m_decimals; }
    void SetDecimals(int decimals) { m_decimals = decimals; }
    // Without typing only the arrows (and the arrow keys) change the number.
    void SetTypingEnabled(bool enabled);
    // The number moved into the limits.
    double Clamped(double value) const;
    // The text a number is shown with.
    QString TextOf(double value) const;

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // The text changed to a number: typed, stepped or set.
    void ValueChanged(double value);
    // The field was left holding `text`, which is no number; the last number is back in it.
    void Refused(const QString& text);
    // The field got the focus.
    void Entered();

protected:
    StepEnabled stepEnabled() const override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void textChanged(const QString& text);
    void leave();
    void showText(const QString& text, bool report);

    Mode m_mode;
    double m_last = 0;
    double m_increment;
    double m_minimum = 0;
    double m_maximum = 0;
    int m_decimals;
    bool m_minimumExcluded = false;
    bool m_reporting = true;
};

}  // namespace app
