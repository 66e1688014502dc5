#include "App/data/ConnectionString.h"

#include "App/data/DataError.h"

namespace app {

namespace {

bool IsPasswordKey(const QString& key)
{
    return key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
           key.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0;
}

QString Quoted(const QString& value)
{
    const bool plain = !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) &&
                       !value.contains(QLatin1Char('}')) && value.trimmed() == value;
    if (plain)
        return value;
    QString text = value;
    text.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + text + QLatin1Char('}');
}

[[noreturn]] void Refuse(const QString& what)
{
    throw EDataError(platform::ErrorKind::Input, QStringLiteral("The connection string is not valid: %1.").arg(what));
}

}  // namespace

ConnectionString ConnectionString::Parse(const QString& text)
{
    ConnectionString result;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        if (semicolon >= 0 && (equals < 0 || semicolon < equals)) {
            if (!text.mid(i, semicolon - i).trimmed().isEmpty())
                Refuse(QStringLiteral("\"%1\" has no \"=\"").arg(text.mid(i, semicolon - i).trimmed()));
            i = semicolon + 1;
            continue;
        }
        if (equals < 0) {
            if (!text.mid(i).trimmed().isEmpty())
                Refuse(QStringLiteral("\"%1\" has no \"=\"").arg(text.mid(i).trimmed()));
            break;
        }
        const QString key = text.mid(i, equals - i).trimmed();
        i = equals + 1;
        while (i < n && text[i] == QLatin1Char(' '))
            ++i;
        QString value;
        if (i < n && text[i] == QLatin1Char('{')) {
            ++i;
            for (;;) {
                if (i >= n)
                    Refuse(QStringLiteral("the value of \"%1\" has no closing brace").arg(key));
                if (text[i] == QLatin1Char('}')) {
                    if (i + 1 < n && text[i + 1] == QLatin1Char('}')) {
                        value += QLatin1Char('}');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += text[i++];
            }
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            const QString rest = text.mid(i, end < 0 ? -1 : end - i);
            if (!rest.trimmed().isEmpty())
                Refuse(QStringLiteral("text follows the closing brace of \"%1\"").arg(key));
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), i);
            value = text.mid(i, end < 0 ? -1 : end - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        if (key.isEmpty())
            Refuse(QStringLiteral("a value has no name"));
        result.SetValue(key, value);
    }
    return result;
}

QString ConnectionString::Text() const
{
    QStringList parts;
    for (const Pair& pair : m_pairs)
        parts << pair.key + QLatin1Char('=') + Quoted(pair.value);
    return parts.join(QLatin1Char(';'));
}

std::optional<QString> ConnectionString::Value(const QString& key) const
{
    for (const Pair& pair : m_pairs)
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return pair.value;
    return std::nullopt;
}

QString ConnectionString::ValueOr(const QString& key, const QString& fallback) const
{
    return Value(key).value_or(fallback);
}

void ConnectionString::SetValue(const QString& key, const QString& value)
{
    for (Pair& pair : m_pairs)
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0) {
            pair.value = value;
            return;
        }
    m_pairs.append({key, value});
}

void ConnectionString::Remove(const QString& key)
{
    m_pairs.removeIf([&](const Pair& pair) { return pair.key.compare(key, Qt::CaseInsensitive) == 0; });
}

bool ConnectionString::HasPassword() const
{
    for (const Pair& pair : m_pairs)
        if (IsPasswordKey(pair.key))
            return true;
    return false;
}

ConnectionString ConnectionString::WithoutPassword() const
{
    ConnectionString result;
    for (const Pair& pair : m_pairs) {
        if (IsPasswordKey(pair.key))
            continue;
        QString value = pair.value;
        if (value.contains(QLatin1Char('='))) {
            try {
                const ConnectionString inner = Parse(value);
                if (inner.HasPassword())
                    value = inner.WithoutPassword().Text();
            } catch (const EDataError&) {
                // Not a connection string of its own: kept as it is.
            }
        }
        result.m_pairs.append({pair.key, value});
    }
    return result;
}

}  // namespace app
