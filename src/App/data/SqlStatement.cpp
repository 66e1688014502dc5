#include "App/data/SqlStatement.h"

#include "App/data/DataError.h"
#include "document/AppDefines.h"

#include <QList>

namespace app {

namespace {

using document::AppDefines::MessageText;

enum class TokenKind { Word, Semicolon, Open, Close, Other };

struct Token {
    TokenKind kind;
    QString text;  // words in upper case
};

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == u'_' || c.unicode() >= 0x80;
}

bool IsWordPart(QChar c, SqlDialect dialect)
{
    return IsWordStart(c) || c.isDigit() || (c == u'$' && dialect != SqlDialect::Other);
}

// Splits SQL text into the tokens that decide what a statement is. Literals, quoted names and
// comments are passed over by the rules of the dialect; one that is not closed runs to the end
// of the text, which the database then refuses or reads the same way.
class Lexer {
public:
    Lexer(const QString& text, SqlDialect dialect) : m_text(text), m_dialect(dialect) {}

    QList<Token> Tokens()
    {
        QList<Token> tokens;
        while (SkipBlanksAndComments()) {
            const QChar c = m_text[m_at];
            if (IsWordStart(c)) {
                const qsizetype start = m_at;
                while (m_at < m_text.size() && IsWordPart(m_text[m_at], m_dialect))
                    ++m_at;
                const QString word = m_text.mid(start, m_at - start);
                if (m_dialect == SqlDialect::Postgres && word.compare(u"E", Qt::CaseInsensitive) == 0 && At(u'\'')) {
                    SkipQuoted(u'\'', true);
                    tokens.append({TokenKind::Other, word});
                } else {
                    tokens.append({TokenKind::Word, word.toUpper()});
                }
            } else if (c == u'\'' || c == u'"' || (m_dialect == SqlDialect::Sqlite && c == u'`')) {
                SkipQuoted(c, false);
                tokens.append({TokenKind::Other, QString(c)});
            } else if (m_dialect == SqlDialect::Sqlite && c == u'[') {
                const qsizetype close = m_text.indexOf(u']', m_at);
                m_at = close < 0 ? m_text.size() : close + 1;
                tokens.append({TokenKind::Other, QStringLiteral("[")});
            } else if (m_dialect == SqlDialect::Postgres && c == u'$' && SkipDollarQuoted()) {
                tokens.append({TokenKind::Other, QStringLiteral("$")});
            } else if (m_dialect == SqlDialect::Sqlite && (c == u'$' || c == u'@' || c == u':' || c == u'#')) {
                SkipSqliteVariable();
                tokens.append({TokenKind::Other, QString(c)});
            } else {
                ++m_at;
                tokens.append({c == u';' ? TokenKind::Semicolon
                                         : c == u'(' ? TokenKind::Open
                                                     : c == u')' ? TokenKind::Close : TokenKind::Other,
                               QString(c)});
            }
        }
        return tokens;
    }

private:
    bool At(QChar c) const { return m_at < m_text.size() && m_text[m_at] == c; }
    bool AtText(QStringView text) const { return QStringView(m_text).mid(m_at).startsWith(text); }

    // False at the end of the text.
    bool SkipBlanksAndComments()
    {
        for (;;) {
            while (m_at < m_text.size() && m_text[m_at].isSpace())
                ++m_at;
            if (AtText(u"--")) {
                // PostgreSQL ends a line comment at either line-end character, SQLite only at LF.
                while (m_at < m_text.size() && m_text[m_at] != u'\n' &&
                       !(m_dialect == SqlDialect::Postgres && m_text[m_at] == u'\r'))
                    ++m_at;
            } else if (AtText(u"/*")) {
                SkipBlockComment();
            } else {
                return m_at < m_text.size();
            }
        }
    }

    // PostgreSQL nests block comments; the others end one at the first "*/".
    void SkipBlockComment()
    {
        int depth = 0;
        while (m_at < m_text.size()) {
            if (AtText(u"/*") && (depth == 0 || m_dialect == SqlDialect::Postgres)) {
                ++depth;
                m_at += 2;
            } else if (AtText(u"*/")) {
                m_at += 2;
                if (--depth == 0)
                    return;
            } else {
                ++m_at;
            }
        }
    }

    // A literal or name in the quote character, the quote doubled inside; with backslash
    // escapes a backslash also takes the next character.
    void SkipQuoted(QChar quote, bool backslashEscapes)
    {
        ++m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at++];
            if (backslashEscapes && c == u'\\') {
                ++m_at;
            } else if (c == quote) {
                if (!At(quote))
                    return;
                ++m_at;
            }
        }
        m_at = std::min(m_at, m_text.size());
    }

    // An SQLite parameter such as $name, :name or @name, which may go on with "::" and with one
    // "(...)" that ends at a blank or at ")" (whatever it holds, quotes and ";" included).
    void SkipSqliteVariable()
    {
        qsizetype named = 0;
        ++m_at;
        while (m_at < m_text.size()) {
            const QChar c = m_text[m_at];
            if (IsWordPart(c, SqlDialect::Sqlite)) {
                ++named;
                ++m_at;
            } else if (c == u'(' && named > 0) {
                ++m_at;
                while (m_at < m_text.size() && !m_text[m_at].isSpace() && m_text[m_at] != u')')
                    ++m_at;
                if (At(u')'))
                    ++m_at;
                return;
            } else if (c == u':' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u':') {
                m_at += 2;
            } else {
                return;
            }
        }
    }

    // "$tag$ ... $tag$" (the tag may be empty); false, with nothing taken, for a "$" that starts
    // none (a parameter such as $1).
    bool SkipDollarQuoted()
    {
        qsizetype end = m_at + 1;
        if (end < m_text.size() && IsWordStart(m_text[end]))
            while (end < m_text.size() && (IsWordStart(m_text[end]) || m_text[end].isDigit()))
                ++end;
        if (end >= m_text.size() || m_text[end] != u'$')
            return false;
        const QString delimiter = m_text.mid(m_at, end - m_at + 1);
        const qsizetype close = m_text.indexOf(delimiter, end + 1);
        m_at = close < 0 ? m_text.size() : close + delimiter.size();
        return true;
    }

    const QString& m_text;
    SqlDialect m_dialect;
    qsizetype m_at = 0;
};

// The statements of the token list, empty ones (";;") left out.
QList<QList<Token>> Statements(const QList<Token>& tokens)
{
    QList<QList<Token>> statements(1);
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Semicolon)
            statements.append(QList<Token>());
        else
            statements.last().append(token);
    }
    statements.removeIf([](const QList<Token>& statement) { return statement.isEmpty(); });
    return statements;
}

// The word that names a statement: its first one, past opening brackets.
QString FirstWord(const QList<Token>& statement)
{
    for (const Token& token : statement) {
        if (token.kind == TokenKind::Open)
            continue;
        return token.text;
    }
    return {};
}

bool IsQueryWord(const QString& word)
{
    return word == u"SELECT" || word == u"VALUES" || word == u"TABLE";
}

// The words of a statement outside brackets, in order.
QStringList TopLevelWords(const QList<Token>& statement)
{
    QStringList words;
    int depth = 0;
    for (const Token& token : statement) {
        if (token.kind == TokenKind::Open)
            ++depth;
        else if (token.kind == TokenKind::Close)
            --depth;
        else if (depth == 0 && token.kind == TokenKind::Word)
            words << token.text;
    }
    return words;
}

// What a statement is, named by the word that decides it: WITH is followed by its named
// subqueries and then the statement proper, the first of these words outside brackets.
QString StatementKind(const QList<Token>& statement)
{
    const QString first = FirstWord(statement);
    if (first != u"WITH")
        return first;
    static const QStringList kMainWords = {QStringLiteral("SELECT"), QStringLiteral("VALUES"), QStringLiteral("TABLE"),
                                           QStringLiteral("INSERT"), QStringLiteral("UPDATE"), QStringLiteral("DELETE"),
                                           QStringLiteral("MERGE"),  QStringLiteral("REPLACE")};
    for (const QString& word : TopLevelWords(statement))
        if (kMainWords.contains(word))
            return word;
    return first;
}

[[noreturn]] void Refuse(document::AppDefines::TDlgMessage message, const QString& name)
{
    throw EDataError(platform::ErrorKind::Input, MessageText(message).arg(name));
}

}  // namespace

void CheckSingleQuery(const QString& sql, SqlDialect dialect)
{
    const QList<QList<Token>> statements = Statements(Lexer(sql, dialect).Tokens());
    if (statements.size() > 1)
        Refuse(document::AppDefines::pmErr_SqlManyStatements, FirstWord(statements[1]));
    if (dialect == SqlDialect::Other) {
        QString text = sql.trimmed();
        if (text.endsWith(u';'))
            text.chop(1);
        if (text.contains(u';'))
            Refuse(document::AppDefines::pmErr_SqlManyStatements, QStringLiteral(";"));
        // MySQL runs what such a comment holds.
        if (text.contains(u"/*!"))
            Refuse(document::AppDefines::pmErr_SqlNotAQuery, QStringLiteral("/*!"));
    }
    if (statements.isEmpty())
        Refuse(document::AppDefines::pmErr_SqlNotAQuery, sql.simplified().left(40));
    const QString kind = StatementKind(statements[0]);
    if (!IsQueryWord(kind))
        Refuse(document::AppDefines::pmErr_SqlNotAQuery, kind);
    // SELECT ... INTO makes a table of the result (PostgreSQL) instead of returning it.
    if (TopLevelWords(statements[0]).contains(QStringLiteral("INTO")))
        Refuse(document::AppDefines::pmErr_SqlNotAQuery, QStringLiteral("SELECT INTO"));
}

}  // namespace app
