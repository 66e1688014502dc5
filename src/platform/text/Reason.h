#pragma once

#include <QMetaEnum>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace platform {

// Why something failed, without its words: one value of a library's reason enumeration (a
// Q_ENUM_NS of its own) and the values its text names. The program words a reason in the
// user's language: the language texts hold, in a section named after the enumeration, one text
// per enumerator, whose %1, %2, ... are the values in order and, after them, the words of the
// cause (the failure underneath, such as the system's refusal). A new reason is one enumerator
// and one language text.
class Reason {
public:
    Reason() = default;
    template <typename Enum>
    explicit Reason(Enum value, QStringList values = {}) : Reason(QMetaEnum::fromType<Enum>(), int(value), std::move(values))
    {
    }
    template <typename Enum>
    Reason(Enum value, QStringList values, const Reason& cause) : Reason(value, std::move(values))
    {
        if (!cause.IsEmpty())
            m_cause = std::make_shared<const Reason>(cause);
    }

    bool IsEmpty() const { return m_key.isEmpty(); }
    // The enumeration's name (the section of its texts) and the enumerator's name (the key).
    const QString& Group() const { return m_group; }
    const QString& Key() const { return m_key; }
    const QStringList& Values() const { return m_values; }
    const Reason* Cause() const { return m_cause.get(); }
    template <typename Enum>
    bool Is(Enum value) const
    {
        const QMetaEnum names = QMetaEnum::fromType<Enum>();
        return m_group == QLatin1String(names.enumName()) && m_key == QLatin1String(names.valueToKey(int(value)));
    }

    // The reason in words: the text the program's wording gives, its placeholders filled; where
    // no wording is installed or it has no text, the key with the values, as a developer reads it.
    QString Text() const;

    friend bool operator==(const Reason& a, const Reason& b);

private:
    Reason(const QMetaEnum& names, int value, QStringList values);

    QString m_group;
    QString m_key;
    QStringList m_values;
    std::shared_ptr<const Reason> m_cause;
};

// A reason in words at once, in the language of the moment: for a message a reader puts together
// of several parts (a place, and what is wrong there), or an account kept as text.
template <typename Enum>
QString Worded(Enum reason, QStringList values = {})
{
    return Reason(reason, std::move(values)).Text();
}

// The text of a reason's key in the user's language, with its placeholders; empty when there is
// none. The program installs it once its language texts are read; an empty one removes it.
using ReasonWording = std::function<QString(const QString& group, const QString& key)>;
void SetReasonWording(ReasonWording wording);

// %1 to %99 replaced by the values in one pass, so that a value holding "%2" stays as it is; a
// placeholder without a value is left, a value without a placeholder dropped.
QString FillPlaceholders(const QString& text, const QStringList& values);

}  // namespace platform
