#include "App/main/KeyTips.h"

#include <QSet>

namespace app {

namespace {

bool Typable(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

// The caption's typable letters, upper case, starts of words first.
QString Candidates(const QString& caption)
{
    QString starts;
    QString rest;
    bool wordStart = true;
    for (const QChar c : caption) {
        const QChar upper = c.toUpper();
        if (Typable(upper))
            (wordStart ? starts : rest) += upper;
        wordStart = !c.isLetterOrNumber();
    }
    return starts + rest;
}

}  // namespace

QStringList AssignKeyTips(const QStringList& captions, const QStringList& taken)
{
    QSet<QChar> used;
    for (const QString& letter : taken)
        if (!letter.isEmpty())
            used.insert(letter.at(0).toUpper());
    QStringList letters(captions.size());
    // Captions with letters of their own choose first, so that the others do not take them.
    for (int i = 0; i < captions.size(); ++i)
        for (const QChar c : Candidates(captions[i]))
            if (!used.contains(c)) {
                used.insert(c);
                letters[i] = QString(c);
                break;
            }
    static const QString kAlphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ123456789");
    for (int i = 0; i < captions.size(); ++i) {
        if (!letters[i].isEmpty())
            continue;
        for (const QChar c : kAlphabet)
            if (!used.contains(c)) {
                used.insert(c);
                letters[i] = QString(c);
                break;
            }
    }
    return letters;
}

}  // namespace app
