#include "App/language/TextTranslator.h"

namespace app {

TextTranslator::TextTranslator(const QHash<QString, QString>& english, const QHash<QString, QString>& current,
                               QObject* parent)
    : QTranslator(parent), m_texts(current)
{
    for (auto entry = english.begin(); entry != english.end(); ++entry)
        m_keyOfEnglish.insert(entry.value(), entry.key());
}

QString TextTranslator::translate(const char*, const char* sourceText, const char*, int) const
{
    const auto key = m_keyOfEnglish.constFind(QString::fromUtf8(sourceText));
    if (key == m_keyOfEnglish.constEnd())
        return {};
    return m_texts.value(*key);
}

}  // namespace app
