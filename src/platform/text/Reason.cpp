#include "platform/text/Reason.h"

#include <QReadWriteLock>

namespace platform {

namespace {

// Runs and their worker threads word reasons while the user may change the language.
QReadWriteLock wordingLock;
ReasonWording& InstalledWording()
{
    static ReasonWording wording;
    return wording;
}

QString WordingOf(const Reason& reason)
{
    const QReadLocker locked(&wordingLock);
    const ReasonWording& wording = InstalledWording();
    return wording ? wording(reason.Group(), reason.Key()) : QString();
}

}  // namespace

Reason::Reason(const QMetaEnum& names, int value, QStringList values)
    : m_group(QString::fromLatin1(names.enumName())),
      m_key(QString::fromLatin1(names.valueToKey(value))),
      m_values(std::move(values))
{
    if (m_key.isEmpty())
        m_key = QString::number(value);
}

QString Reason::Text() const
{
    QStringList values = m_values;
    if (m_cause)
        values.append(m_cause->Text());
    const QString text = WordingOf(*this);
    if (!text.isEmpty())
        return FillPlaceholders(text, values);
    return values.isEmpty() ? m_key : QStringLiteral("%1 (%2)").arg(m_key, values.join(QLatin1String(", ")));
}

bool operator==(const Reason& a, const Reason& b)
{
    const bool sameCause = (!a.m_cause && !b.m_cause) || (a.m_cause && b.m_cause && *a.m_cause == *b.m_cause);
    return a.m_group == b.m_group && a.m_key == b.m_key && a.m_values == b.m_values && sameCause;
}

void SetReasonWording(ReasonWording wording)
{
    const QWriteLocker locked(&wordingLock);
    InstalledWording() = std::move(wording);
}

QString FillPlaceholders(const QString& text, const QStringList& values)
{
    QString filled;
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'%' || i + 1 >= text.size() || text.at(i + 1) < u'1' || text.at(i + 1) > u'9') {
            filled += c;
            continue;
        }
        qsizetype end = i + 2;
        if (end < text.size() && text.at(end) >= u'0' && text.at(end) <= u'9')
            ++end;
        const qsizetype index = text.mid(i + 1, end - i - 1).toInt() - 1;
        if (index < values.size()) {
            filled += values.at(index);
            i = end - 1;
        } else {
            filled += c;
        }
    }
    return filled;
}

}  // namespace platform
