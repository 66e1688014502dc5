#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

namespace app {

// Puts the texts of the "[Texts]" section of the current language on every text the program
// marks for translation (with tr or QCoreApplication::translate). The code writes the English text;
// the English language file names each such text by a key, and the other languages give their
// text under the same key. A text without a key, or without a text in the current language,
// stays English.
class TextTranslator : public QTranslator {
    Q_OBJECT
public:
    // key -> English text, and key -> text of the current language.
    TextTranslator(const QHash<QString, QString>& english, const QHash<QString, QString>& current,
                   QObject* parent = nullptr);

    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_keyOfEnglish;
    QHash<QString, QString> m_texts;
};

}  // namespace app
