#pragma once

#include "document/AppDefines.h"
#include "document/GraphDefines.h"
#include "platform/text/Error.h"

#include <QHash>
#include <QLocale>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QTranslator;
class QWidget;

namespace app {

namespace Languages {
Q_NAMESPACE

// The interface languages, stored by number in the settings. The value names, spelling included,
// are the names of the built-in language texts and the entries of the Options dialog.
enum TLanguageType { English, French, German, Greek, italian, Janpanese, korean, Portuguese, Spanish, Thai };
Q_ENUM_NS(TLanguageType)

}  // namespace Languages

using Languages::TLanguageType;

// A built-in language text that is not in the program.
class EResNotFound : public platform::Error {
public:
    explicit EResNotFound(const QString& name)
        : platform::Error(platform::ErrorKind::Internal, QStringLiteral("Resource %1 not found").arg(name))
    {
    }
};

// The interface language: the current language, the captions of the property panel's rows, the
// user messages, and the routine that puts a language's texts on a window.
//
// Each language is an INI text built into the program. Its sections:
//   [Information]   "Software Name" becomes the caption of every ribbon;
//   [Properties]    a TGraphProperties value name = the row caption;
//   [Messages]      a TDlgMessage value name = the message text;
//   [Actions]       an object name = "caption|hint", for actions, ribbon pages and ribbon groups;
//   [<form name>]   "Caption" = the window title; a control's object name = "caption|hint";
//   [Texts]         a key = a text the code marks for translation (with tr): messages, list entries
//                   and the like, found by their English text (TextTranslator);
//   [QtTexts]       a key = a text of Qt's file dialog, the same way;
//   [<reason enum>] an enumerator's name = the text of that reason (platform::Reason), with its
//                   values as %1, %2, ...
//
// Qt's own texts (the buttons of its message boxes, its file dialog) come from Qt's translations
// for the language where the system has them, else from [QtTexts].
//
// How a window's objects are found is by object name alone:
//   - an object whose name ends with "Ribbon" is a ribbon and takes the software name;
//   - an action, or any other object whose name is a key of [Actions] (the ribbon's pages and
//     groups), takes its caption and hint from there;
//   - a control that shows a caption takes it from the form's own section.
// A caption goes into the object's "caption" property when it declares one (how a ribbon page or
// group of our own kind shows it); otherwise into what the Qt class shows: a button's or label's
// text, a group box's or menu's title, an action's text, a tab page's tab text. A hint goes into
// the "hint" property when there is one, else into the tool tip (and an action's status tip).
class TLanguage : public QObject {
    Q_OBJECT

public:
    using PropertyDictionary = QHash<document::TGraphProperties, QString>;
    using MessageDictionary = QHash<document::AppDefines::TDlgMessage, QString>;

    // English, with both dictionaries loaded and every window of the application translated. The
    // texts are the built-in ones, or the files "<language>.ini" of another folder (for tests).
    // The messages the libraries raise or ask (document::AppDefines::MessageText) follow this
    // language while it exists.
    explicit TLanguage(QObject* parent = nullptr, const QString& textFolder = QStringLiteral(":/languages"));
    ~TLanguage() override;

    TLanguageType Language() const { return FLanguage; }
    // Nothing when the language is the current one; else reloads the dictionaries and translates
    // every window of the application.
    void SetLanguage(TLanguageType value);

    const PropertyDictionary& PropertyDict() const { return FPropertyDict; }
    const MessageDictionary& MessageDict() const { return FMessageDict; }
    // A caption or message of the current language; the English text when the language has none.
    QString PropertyCaption(document::TGraphProperties key) const;
    QString MessageText(document::AppDefines::TDlgMessage key) const;
    // The text of a reason the libraries raise (platform::Reason): the entry `key` of the section
    // `group` in the current language, else in English; empty when neither has it.
    QString ReasonText(const QString& group, const QString& key) const;

    // The "name=value" lines of a section of the current language, read afresh; empty when the
    // section is missing or empty.
    QStringList ReadLanguageSection(const QString& section) const;
    // Refills both dictionaries from the current language; a section that gives nothing leaves its
    // dictionary as it was. False when either gave nothing.
    bool LoadLanguageDictionaries();
    // Puts the current language's texts on one window (see above). Windows inside the window
    // (dialogs it owns) are left to their own translation.
    void TranslateForm(QWidget* form) const;
    // Translates every window of the application.
    void TranslateAllForms() const;

    // The caption of the unit's property key (inch, millimetre, centimetre); empty for the other
    // units.
    QString GetTranslatedUnitName(document::TUnitType unit) const;
    // Eight names, one per output order in enumeration order; a missing caption gives the order's
    // three letters.
    void FillOutputOrderNames(QStringList& names) const;

    // The file of a language's texts.
    QString TextPath(TLanguageType language) const;
    // Each language's name in its own language ("Deutsch", "日本語"), in enumeration order.
    QStringList LanguageNames() const;
    // The locale whose conventions and Qt translations go with a language.
    static QLocale LocaleOf(TLanguageType language);

Q_SIGNALS:
    // After the language has changed and every window has been translated.
    void LanguageChanged(app::TLanguageType language);

private:
    QStringList SectionOf(TLanguageType language, const QString& section) const;
    // The translators of the current language: the program's texts and Qt's own.
    void installTranslators();


    QString FTextFolder;
    TLanguageType FLanguage = Languages::English;
    PropertyDictionary FPropertyDict;
    MessageDictionary FMessageDict;
    PropertyDictionary FEnglishProperties;
    MessageDictionary FEnglishMessages;
    QHash<QString, QString> m_englishTexts;
    QHash<QString, QString> m_englishQtTexts;
    std::unique_ptr<QTranslator> m_texts;
    std::unique_ptr<QTranslator> m_qtTexts;
    std::unique_ptr<QTranslator> m_qtGapTexts;
    // Reason texts by section, read on first use: the current language's and English. Reasons
    // are worded on the threads of runs too.
    mutable QMutex m_reasonLock;
    mutable QHash<QString, QHash<QString, QString>> m_reasonTexts;
    mutable QHash<QString, QHash<QString, QString>> m_englishReasonTexts;
};

// The part of "caption|hint" before (firstPart) or after the first separator, trimmed; without a
// separator the whole text is the first part and the second part is empty.
QString SplitLanguageValue(bool firstPart, const QString& text, QChar separator = QLatin1Char('|'));

}  // namespace app
