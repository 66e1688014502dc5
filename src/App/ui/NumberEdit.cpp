#include "App/ui/NumberEdit.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionSpinBox>

#include <algorithm>
#include <cmath>

namespace app {

namespace {

QString localePoint()
{
    return QLocale().decimalPoint();
}

// Rounds to `decimals` places, halves to the even neighbour.
double roundTo(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double result = std::nearbyint(value * scale) / scale;
    return result == 0 ? 0.0 : result;
}

// Both "." and "," are decimal points here: neither is ever read as a thousands separator, so
// "2,5" is two and a half in every locale rather than 25.
bool isDecimalPoint(QChar c)
{
    return c == u'.' || c == u',' || QString(c) == localePoint();
}

std::optional<double> parseNumber(QString text, bool real)
{
    static const QRegularExpression realPattern(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
    static const QRegularExpression wholePattern(QStringLiteral("^[+-]?\\d+$"));
    text = text.trimmed();
    if (real)
        for (QChar& c : text)
            if (isDecimalPoint(c))
                c = u'.';
    if (!(real ? realPattern : wholePattern).match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<double> ParseLocaleReal(const QString& text)
{
    return parseNumber(text, true);
}

QString NotANumberMessage(const QString& text)
{
    return QCoreApplication::translate("app", "\"%1\" is not a valid number.").arg(text);
}

NumberEdit::NumberEdit(Mode mode, QWidget* parent)
    : QAbstractSpinBox(parent), m_mode(mode), m_increment(mode == Mode::Real ? 0.1 : 1),
      m_decimals(mode == Mode::Real ? 2 : 0)
{
    setAccelerated(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &NumberEdit::textChanged);
    connect(this, &QAbstractSpinBox::editingFinished, this, &NumberEdit::leave);
}

std::optional<double> NumberEdit::Parsed() const
{
    const std::optional<double> value = parseNumber(lineEdit()->text(), m_mode == Mode::Real);
    if (!value || !Accepts(*value))
        return std::nullopt;
    return value;
}

bool NumberEdit::Accepts(double value) const
{
    return !m_minimumExcluded || m_minimum == m_maximum || value > m_minimum;
}

void NumberEdit::SetValue(double value)
{
    showText(TextOf(Clamped(value)), true);
}

QString NumberEdit::TextOf(double value) const
{
    QString text = QString::number(roundTo(value, m_decimals), 'g', 15);
    text.replace(QStringLiteral("."), localePoint());
    return text;
}

void NumberEdit::SetRange(double minimum, double maximum)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return;
    m_minimum = minimum;
    m_maximum = maximum >= minimum ? maximum : minimum + std::pow(10.0, -m_decimals);
}

void NumberEdit::SetTypingEnabled(bool enabled)
{
    lineEdit()->setReadOnly(!enabled || isReadOnly());
}

double NumberEdit::Clamped(double value) const
{
    if (m_minimum == m_maximum)
        return value;
    return std::clamp(value, m_minimum, m_maximum);
}

void NumberEdit::stepBy(int steps)
{
    if (isReadOnly())
        return;
    const double stepped = Clamped(Parsed().value_or(m_last) + steps * m_increment);
    // A step never lands on a number the field refuses.
    if (Accepts(roundTo(stepped, m_decimals)))
        SetValue(stepped);
}

QValidator::State NumberEdit::validate(QString& input, int&) const
{
    // Every typed character stays in the text: one that cannot belong to a number makes the text
    // one that is refused, with a message, when the field is left.
    for (const QChar c : input) {
        const bool allowed = c.isDigit() || c == u'+' || c == u'-' || c == u' ' ||
                             (m_mode == Mode::Real && isDecimalPoint(c));
        if (!allowed)
            return QValidator::Intermediate;
    }
    return QValidator::Acceptable;
}

void NumberEdit::fixup(QString&) const {}

QSize NumberEdit::sizeHint() const
{
    ensurePolished();
    const QString widest = m_mode == Mode::Real ? QStringLiteral("-9999.99") : QStringLiteral("9999");
    const QSize text(fontMetrics().horizontalAdvance(widest) + 6, lineEdit()->sizeHint().height());
    QStyleOptionSpinBox option;
    initStyleOption(&option);
    return style()->sizeFromContents(QStyle::CT_SpinBox, &option, text, this);
}

QSize NumberEdit::minimumSizeHint() const
{
    return sizeHint();
}

QAbstractSpinBox::StepEnabled NumberEdit::stepEnabled() const
{
    if (isReadOnly())
        return StepNone;
    return StepUpEnabled | StepDownEnabled;
}

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QAbstractSpinBox::focusInEvent(event);
    Q_EMIT Entered();
}

void NumberEdit::textChanged(const QString&)
{
    const std::optional<double> value = Parsed();
    if (!value)
        return;
    m_last = *value;
    if (m_reporting)
        Q_EMIT ValueChanged(*value);
}

void NumberEdit::leave()
{
    const std::optional<double> value = Parsed();
    if (!value) {
        const QString refused = lineEdit()->text();
        showText(TextOf(m_last), false);
        Q_EMIT Refused(refused);
        return;
    }
    if (Clamped(*value) != *value)
        SetValue(*value);
}

void NumberEdit::showText(const QString& text, bool report)
{
    if (lineEdit()->text() == text)
        return;
    m_reporting = report;
    lineEdit()->setText(text);
    m_reporting = true;
}

}  // namespace app
