#include "App/data/ConnectionString.h"

#include "App/data/DataError.h"

#include <QCoreApplication>
#include <QUrl>

namespace app {

namespace {

bool IsPasswordKey(const QString& key)
{
    return key.compare(QStringLiteral("Password"), Qt::CaseInsensitive) == 0 ||
           key.compare(QStringLiteral("PWD"), Qt::CaseInsensitive) == 0;
}

constexpr int kMaxNesting = 8;

bool MentionsPassword(const QString& text)
{
    return text.contains(u"PWD", Qt::CaseInsensitive) || text.contains(u"Password", Qt::CaseInsensitive);
}

bool IsPlain(const QString& value)
{
    return !value.contains(QLatin1Char(';')) && !value.contains(QLatin1Char('{')) && !value.contains(QLatin1Char('}')) &&
           value.trimmed() == value;
}

QString Quoted(const QString& value)
{
    if (IsPlain(value))
        return value;
    QString text = value;
    text.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + text + QLatin1Char('}');
}

// Whether nothing but blanks stands between `at` and the ";" that ends an item (or the text's end).
bool EndsItem(const QString& text, qsizetype at)
{
    while (at < text.size() && text[at].isSpace())
        ++at;
    return at == text.size() || text[at] == u';';
}

// A value in braces as ODBC reads it: it ends at the first "}" that is not doubled, and "}}"
// stands for "}". `end` is the position after the closing brace, -1 when none closes the value.
struct EscapedValue {
    QString value;
    qsizetype end = -1;
};

EscapedValue ReadEscaped(const QString& text, qsizetype open)
{
    EscapedValue result;
    for (qsizetype at = open + 1; at < text.size(); ++at) {
        if (text[at] != u'}') {
            result.value += text[at];
        } else if (at + 1 < text.size() && text[at + 1] == u'}') {
            result.value += u'}';
            ++at;
        } else {
            result.end = at + 1;
            break;
        }
    }
    return result;
}

// One "key=value" item of a connection text, between two ";" (or the text's ends).
struct Item {
    qsizetype start = 0;
    qsizetype end = 0;  // the ";" after it, or the text's end
    bool named = false;  // it holds "="
    QString key;
    QString value;
    bool braced = false;
    bool closed = true;     // a braced value has its closing brace
    bool trailing = false;  // text follows the closing brace within the item
};

// Reads a connection text item by item, as ODBC's driver managers read it: "key=value" items
// between ";", a value in braces when it begins with "{" ("}}" inside it for "}"). One form more is
// understood (unless the reader is told to read as ODBC only): a connection text written into
// braces as it stands (Database={Driver={Name};...}), whose braces pair up and whose "}" are not
// doubled. It is taken where ODBC's reading would end the value inside that text, at a brace it
// leaves open, and the paired braces close the item further on, with no "}}" up to their "}".
// What Text() writes never reads so: a value it writes ends where ODBC's reading ends it, and the
// braces of what follows pair up with the value's own or meet a doubled "}" first.
class ItemReader {
public:
    enum class Braces { AsOdbc, AlsoWrittenWithin };

    explicit ItemReader(const QString& text, Braces braces = Braces::AlsoWrittenWithin) : m_text(text), m_braces(braces) {}

    bool AtEnd() const { return m_at >= m_text.size(); }

    Item Next()
    {
        Item item;
        item.start = m_at;
        const qsizetype n = m_text.size();
        qsizetype at = m_at;
        while (at < n && m_text[at] != u';' && m_text[at] != u'=')
            ++at;
        if (at == n || m_text[at] == u';') {
            item.end = at;
            m_at = at + 1;
            return item;
        }
        item.named = true;
        item.key = m_text.mid(item.start, at - item.start).trimmed();
        ++at;
        while (at < n && m_text[at] == u' ')
            ++at;
        if (at < n && m_text[at] == u'{') {
            item.braced = true;
            at = readBraced(at, item);
            item.end = at < 0 ? n : m_text.indexOf(u';', at);
            if (item.end < 0)
                item.end = n;
            item.closed = at >= 0;
            item.trailing = at >= 0 && !EndsItem(m_text, at);
        } else {
            item.end = m_text.indexOf(u';', at);
            if (item.end < 0)
                item.end = n;
            item.value = m_text.mid(at, item.end - at).trimmed();
        }
        m_at = item.end + 1;
        return item;
    }

    QString Raw(const Item& item) const { return m_text.mid(item.start, item.end - item.start); }

private:
    // Reads the braced value that opens at `open` into the item; the position after its closing
    // brace, -1 when none closes it.
    qsizetype readBraced(qsizetype open, Item& item)
    {
        EscapedValue escaped = ReadEscaped(m_text, open);
        const bool escapedEndsItem = escaped.end >= 0 && EndsItem(m_text, escaped.end);
        if (m_braces == Braces::AlsoWrittenWithin && (!escapedEndsItem || endsInUnclosedBrace(escaped.value))) {
            const qsizetype close = pairedClose(open);
            if (close >= 0 && close + 1 > escaped.end && EndsItem(m_text, close + 1)) {
                QString paired = m_text.mid(open + 1, close - open - 1);
                if (!paired.contains(QStringLiteral("}}")) && !paired.endsWith(u'}')) {
                    item.value = std::move(paired);
                    return close + 1;
                }
            }
        }
        item.value = std::move(escaped.value);
        return escaped.end;
    }

    // Whether the text, read as ODBC reads it, is "key=value" items whose last value opens a brace
    // that nothing closes: what ODBC's reading makes of a connection text written into braces as
    // it stands, with braced values of its own whose "}" are not doubled.
    static bool endsInUnclosedBrace(const QString& text)
    {
        ItemReader reader(text, Braces::AsOdbc);
        Item item;
        while (!reader.AtEnd())
            item = reader.Next();
        return item.named && !item.closed;
    }

    // The brace that pairs with the one at `open` when braces pair up and none is doubled; -1
    // when none does. The pairs of the whole text are found once, in one pass.
    qsizetype pairedClose(qsizetype open)
    {
        if (m_pairs.isEmpty()) {
            m_pairs.fill(-1, m_text.size());
            QList<qsizetype> opened;
            for (qsizetype at = 0; at < m_text.size(); ++at) {
                if (m_text[at] == u'{')
                    opened.append(at);
                else if (m_text[at] == u'}' && !opened.isEmpty())
                    m_pairs[opened.takeLast()] = at;
            }
        }
        return m_pairs[open];
    }

    const QString& m_text;
    Braces m_braces;
    qsizetype m_at = 0;
    QList<qsizetype> m_pairs;
};

// An ODBC connection text without its password items, read item by item as the program reads
// every connection text. An item without "=" after a password item is taken for the rest of that
// password (an unbraced value with a ";") and goes with it; a braced value that is a connection
// text of its own loses its passwords too. Everything else is kept as it stands.
QString WithoutOdbcPassword(const QString& text, int depth = 0)
{
    QStringList kept;
    bool changed = false;
    bool inPassword = false;
    ItemReader reader(text);
    while (!reader.AtEnd()) {
        const Item item = reader.Next();
        if (!item.named) {
            if (inPassword)
                changed = true;
            else
                kept << reader.Raw(item);
            continue;
        }
        inPassword = IsPasswordKey(item.key);
        if (inPassword) {
            changed = true;
            continue;
        }
        QString rewritten;
        if (item.braced) {
            // Connection texts nest no deeper than a few levels; below that, a value that mentions a
            // password is dropped whole rather than read further.
            const QString stripped = depth < kMaxNesting ? WithoutOdbcPassword(item.value, depth + 1)
                                     : MentionsPassword(item.value) ? QString() : item.value;
            if (stripped != item.value)
                rewritten = item.key + QStringLiteral("={") + QString(stripped).replace(QStringLiteral("}"), QStringLiteral("}}")) + u'}';
        }
        if (!rewritten.isEmpty())
            changed = true;
        kept << (rewritten.isEmpty() ? reader.Raw(item) : rewritten);
    }
    return changed ? kept.join(u';') : text;
}

bool IsLibpqSecretKey(const QString& key)
{
    return key.compare(u"password", Qt::CaseInsensitive) == 0 || key.compare(u"sslpassword", Qt::CaseInsensitive) == 0;
}

bool IsPostgresUri(const QString& text)
{
    return text.startsWith(u"postgresql://", Qt::CaseInsensitive) ||
           text.startsWith(u"postgres://", Qt::CaseInsensitive);
}

// A PostgreSQL connection URI ("postgresql://user:password@host/db?key=value&...") without the
// password of its user part and without the password and sslpassword parameters (their names
// compared as libpq reads them, percent-decoded). The user part is taken to end at the last "@"
// before the parameters, so that an "@" left unencoded in a password takes it all.
QString WithoutUriPassword(const QString& uri)
{
    const qsizetype authority = uri.indexOf(u"://") + 3;
    const qsizetype question = uri.indexOf(u'?', authority);
    const qsizetype queryAt = question < 0 ? uri.size() : question;
    QString address = uri.left(queryAt);
    const qsizetype at = address.lastIndexOf(u'@');
    if (at >= authority) {
        const qsizetype colon = address.indexOf(u':', authority);
        if (colon >= 0 && colon < at)
            address.remove(colon, at - colon);
    }
    if (question < 0)
        return address;
    QStringList kept;
    for (const QString& parameter : uri.mid(question + 1).split(u'&')) {
        const QString key = QUrl::fromPercentEncoding(parameter.section(u'=', 0, 0).toUtf8()).trimmed();
        if (!IsLibpqSecretKey(key))
            kept << parameter;
    }
    return kept.isEmpty() ? address : address + u'?' + kept.join(u'&');
}

// libpq connection parameters ("key = value" separated by blanks, here also by ";", a value
// in single quotes with backslash escapes) without "password" and "sslpassword", and a "dbname"
// that is a connection URI without its passwords. Text that is no such list cannot reach libpq
// as parameters either; when it names a password at all it is dropped whole.
QString WithoutLibpqPassword(const QString& text)
{
    QStringList kept;
    bool removed = false;
    qsizetype at = 0;
    const qsizetype n = text.size();
    const auto skipBlanks = [&] {
        while (at < n && text[at].isSpace())
            ++at;
    };
    const auto unreadable = [&] { return MentionsPassword(text) ? QString() : text; };
    for (;;) {
        while (at < n && (text[at].isSpace() || text[at] == u';'))
            ++at;
        if (at == n)
            break;
        const qsizetype start = at;
        // A ";" ends a key as it ends an item: "password;PWD=x" names no key "password;PWD".
        while (at < n && text[at] != u'=' && text[at] != u';' && !text[at].isSpace())
            ++at;
        const QString key = text.mid(start, at - start);
        skipBlanks();
        if (at == n || text[at] != u'=')
            return unreadable();
        ++at;
        skipBlanks();
        if (at < n && text[at] == u'\'') {
            for (++at; at < n && text[at] != u'\''; ++at)
                if (text[at] == u'\\')
                    ++at;
            if (at >= n)
                return unreadable();
            ++at;
        } else {
            for (; at < n && !text[at].isSpace() && text[at] != u';'; ++at)
                if (text[at] == u'\\')
                    ++at;
            at = std::min(at, n);
        }
        const QString item = text.mid(start, at - start);
        QString value = item.section(u'=', 1).trimmed();
        const bool quoted = value.size() >= 2 && value.startsWith(u'\'') && value.endsWith(u'\'');
        if (quoted)
            value = value.mid(1, value.size() - 2);
        if (IsLibpqSecretKey(key)) {
            removed = true;
        } else if (IsPostgresUri(value)) {
            const QString uri = WithoutUriPassword(value);
            kept << key + u'=' + (quoted ? u'\'' + uri + u'\'' : uri);
            removed = true;
        } else {
            kept << item;
        }
    }
    return removed ? kept.join(u' ') : text;
}

[[noreturn]] void Refuse(const QString& what)
{
    throw EDataError(platform::ErrorKind::Input, QCoreApplication::translate("app", "The connection string is not valid: %1.").arg(what));
}

}  // namespace

ConnectionString ConnectionString::Parse(const QString& text)
{
    ConnectionString result;
    ItemReader reader(text);
    while (!reader.AtEnd()) {
        const Item item = reader.Next();
        if (!item.named) {
            if (const QString part = reader.Raw(item).trimmed(); !part.isEmpty())
                Refuse(QCoreApplication::translate("app", "\"%1\" has no \"=\"").arg(part));
            continue;
        }
        if (!item.closed)
            Refuse(QCoreApplication::translate("app", "the value of \"%1\" has no closing brace").arg(item.key));
        if (item.trailing)
            Refuse(QCoreApplication::translate("app", "text follows the closing brace of \"%1\"").arg(item.key));
        if (item.key.isEmpty())
            Refuse(QCoreApplication::translate("app", "a value has no name"));
        // A driver takes one of two values of a key and this program might take the other.
        if (result.Value(item.key))
            Refuse(QCoreApplication::translate("app", "\"%1\" is given more than once").arg(item.key));
        result.m_pairs.append({item.key, item.value});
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

bool ConnectionString::IsPlainValue(const QString& value)
{
    return IsPlain(value);
}

QStringList ConnectionString::Keys() const
{
    QStringList keys;
    for (const Pair& pair : m_pairs)
        keys << pair.key;
    return keys;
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
    const bool postgres = ValueOr(QStringLiteral("Driver")).compare(u"QPSQL", Qt::CaseInsensitive) == 0;
    ConnectionString result;
    for (const Pair& pair : m_pairs) {
        if (IsPasswordKey(pair.key))
            continue;
        QString value = pair.value;
        const bool libpqText = pair.key.compare(u"Options", Qt::CaseInsensitive) == 0 ||
                               pair.key.compare(u"Database", Qt::CaseInsensitive) == 0;
        if (postgres && IsPostgresUri(value))
            value = WithoutUriPassword(value);
        else if (postgres && libpqText && value.contains(u'='))
            value = WithoutLibpqPassword(value);
        if (value.contains(u'='))
            value = WithoutOdbcPassword(value);
        result.m_pairs.append({pair.key, value});
    }
    return result;
}

}  // namespace app
