#include "App/language/Language.h"

#include "App/language/ControlText.h"
#include "App/language/TextTranslator.h"
#include "document/PageOptions.h"
#include "platform/ini/StreamIni.h"
#include "platform/text/Reason.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QMetaEnum>
#include <QWidget>

#include <memory>

namespace app {

using document::TGraphProperties;
using document::AppDefines::TDlgMessage;

namespace {

const QString kInformation = QStringLiteral("Information");
const QString kProperties = QStringLiteral("Properties");
const QString kMessages = QStringLiteral("Messages");
const QString kActions = QStringLiteral("Actions");
const QString kTexts = QStringLiteral("Texts");
const QString kQtTexts = QStringLiteral("QtTexts");
const QString kDefaultSoftwareName = QStringLiteral("Dravik Torvane 7");

std::unique_ptr<platform::TStreamIni> OpenTexts(const QString& path)
{
    QFile texts(path);
    if (!texts.open(QIODevice::ReadOnly))
        throw EResNotFound(path);
    return std::make_unique<platform::TStreamIni>(&texts);
}

// The lines "name=value" as a dictionary keyed by the enumeration value the name names; names
// that are no value are skipped.
template <typename Enum>
QHash<Enum, QString> Dictionary(const QStringList& lines)
{
    const QMetaEnum names = QMetaEnum::fromType<Enum>();
    QHash<Enum, QString> result;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        bool known = false;
        const int value = names.keyToValue(line.left(equals).trimmed().toLatin1().constData(), &known);
        if (known)
            result.insert(Enum(value), line.mid(equals + 1).trimmed());
    }
    return result;
}

// The lines "name=value" of the texts section as a dictionary by name; "\n" in a value stands
// for a line break, which a line of the file cannot hold.
QHash<QString, QString> NamedTexts(const QStringList& lines)
{
    QHash<QString, QString> texts;
    for (const QString& line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0)
            texts.insert(line.left(equals).trimmed(),
                         line.mid(equals + 1).trimmed().replace(QLatin1String("\\n"), QLatin1String("\n")));
    }
    return texts;
}

void ApplyEntry(QObject& object, const QString& value)
{
    if (SetControlCaption(object, SplitLanguageValue(true, value)))
        SetControlHint(object, SplitLanguageValue(false, value));
}

// The language whose messages the libraries show (the latest one made that still exists).
TLanguage* messageLanguage = nullptr;

}  // namespace

TLanguage::TLanguage(QObject* parent, const QString& textFolder) : QObject(parent), FTextFolder(textFolder)
{
    FEnglishProperties = Dictionary<TGraphProperties>(SectionOf(Languages::English, kProperties));
    FEnglishMessages = Dictionary<TDlgMessage>(SectionOf(Languages::English, kMessages));
    m_englishTexts = NamedTexts(SectionOf(Languages::English, kTexts));
    m_englishQtTexts = NamedTexts(SectionOf(Languages::English, kQtTexts));
    LoadLanguageDictionaries();
    installTranslators();
    TranslateAllForms();
    messageLanguage = this;
    document::AppDefines::SetMessageTexts([](TDlgMessage message) { return messageLanguage->MessageText(message); });
    platform::SetReasonWording(
        [](const QString& group, const QString& key) { return messageLanguage->ReasonText(group, key); });
}

TLanguage::~TLanguage()
{
    for (const auto* translator : {&m_texts, &m_qtTexts, &m_qtGapTexts})
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
    if (messageLanguage != this)
        return;
    messageLanguage = nullptr;
    document::AppDefines::SetMessageTexts({});
    platform::SetReasonWording({});
}

void TLanguage::installTranslators()
{
    for (auto* translator : {&m_texts, &m_qtTexts, &m_qtGapTexts}) {
        if (*translator)
            QCoreApplication::removeTranslator(translator->get());
        translator->reset();
    }
    // The translator installed last is asked first: the program's texts for Qt's texts where
    // the system has no translation of Qt for the language (Debian has none for Greek and Thai),
    // then Qt's own, then the program's texts (the ones it gives for Qt's buttons too).
    m_qtGapTexts = std::make_unique<TextTranslator>(m_englishQtTexts, NamedTexts(SectionOf(FLanguage, kQtTexts)));
    QCoreApplication::installTranslator(m_qtGapTexts.get());
    if (FLanguage != Languages::English) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(LocaleOf(FLanguage), QStringLiteral("qt"), QStringLiteral("_"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(qt.get());
            m_qtTexts = std::move(qt);
        }
    }
    m_texts = std::make_unique<TextTranslator>(m_englishTexts, NamedTexts(SectionOf(FLanguage, kTexts)));
    QCoreApplication::installTranslator(m_texts.get());
    // Windows hear of the change now, before the language's texts are put on them: Qt's button
    // boxes write their standard texts then, which the texts of the windows' own entries replace.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TLanguage::SetLanguage(TLanguageType value)
{
    if (value == FLanguage)
        return;
    {
        const QMutexLocker locked(&m_reasonLock);
        FLanguage = value;
        m_reasonTexts.clear();
    }
    LoadLanguageDictionaries();
    installTranslators();
    TranslateAllForms();
    Q_EMIT LanguageChanged(value);
}

QString TLanguage::PropertyCaption(TGraphProperties key) const
{
    return FPropertyDict.value(key, FEnglishProperties.value(key));
}

QString TLanguage::MessageText(TDlgMessage key) const
{
    return FMessageDict.value(key, FEnglishMessages.value(key));
}

QString TLanguage::ReasonText(const QString& group, const QString& key) const
{
    const QMutexLocker locked(&m_reasonLock);
    auto texts = m_reasonTexts.constFind(group);
    if (texts == m_reasonTexts.cend())
        texts = m_reasonTexts.insert(group, NamedTexts(SectionOf(FLanguage, group)));
    const QString text = texts->value(key);
    if (!text.isEmpty())
        return text;
    auto english = m_englishReasonTexts.constFind(group);
    if (english == m_englishReasonTexts.cend())
        english = m_englishReasonTexts.insert(group, NamedTexts(SectionOf(Languages::English, group)));
    return english->value(key);
}

QStringList TLanguage::ReadLanguageSection(const QString& section) const
{
    return SectionOf(FLanguage, section);
}

bool TLanguage::LoadLanguageDictionaries()
{
    const QStringList properties = ReadLanguageSection(kProperties);
    if (!properties.isEmpty())
        FPropertyDict = Dictionary<TGraphProperties>(properties);
    const QStringList messages = ReadLanguageSection(kMessages);
    if (!messages.isEmpty())
        FMessageDict = Dictionary<TDlgMessage>(messages);
    return !properties.isEmpty() && !messages.isEmpty();
}

void TLanguage::TranslateForm(QWidget* form) const
{
    const auto texts = OpenTexts(TextPath(FLanguage));
    const QString softwareName = texts->ReadString(kInformation, QStringLiteral("Software Name"), kDefaultSoftwareName);
    const QString section = form->objectName();
    const QString caption = texts->ReadString(section, QStringLiteral("Caption"), {});
    if (!caption.trimmed().isEmpty())
        form->setWindowTitle(SplitLanguageValue(true, caption));

    for (QObject* component : FormComponents(*form)) {
        const QString name = component->objectName();
        if (name.isEmpty())
            continue;
        if (name.endsWith(QLatin1String("Ribbon")))
            SetControlCaption(*component, softwareName);
        const QString action = texts->ReadString(kActions, name, {});
        if (!action.trimmed().isEmpty())
            ApplyEntry(*component, action);
        const QString entry = texts->ReadString(section, name, {});
        if (!entry.trimmed().isEmpty())
            ApplyEntry(*component, entry);
    }
}

void TLanguage::TranslateAllForms() const
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (!window->inherits("QMenu"))
            TranslateForm(window);
}

QString TLanguage::GetTranslatedUnitName(document::TUnitType unit) const
{
    switch (unit) {
    case document::Inch: return FPropertyDict.value(document::proUnitInch);
    case document::Millimeter: return FPropertyDict.value(document::proUnitMm);
    case document::Centimeter: return FPropertyDict.value(document::proUnitCm);
    case document::Pt:
    case document::Pixel: break;
    }
    return {};
}

void TLanguage::FillOutputOrderNames(QStringList& names) const
{
    using Order = document::TPageOptions::TOutputOrder;
    static constexpr std::pair<Order, TGraphProperties> kCaptions[] = {
        {Order::ooHLT, document::proOutputOrderHTL}, {Order::ooHLB, document::proOutputOrderHLB},
        {Order::ooHRT, document::proOutputOrderHRT}, {Order::ooHRB, document::proOutputOrderHRB},
        {Order::ooVLT, document::proOutputOrderVLT}, {Order::ooVLB, document::proOutputOrderVLB},
        {Order::ooVRT, document::proOutputOrderVRT}, {Order::ooVRB, document::proOutputOrderVRB},
    };
    const QMetaEnum orderNames = QMetaEnum::fromType<Order>();
    names.clear();
    for (const auto& [order, key] : kCaptions) {
        const QString caption = FPropertyDict.value(key);
        names.append(caption.isEmpty() ? QString::fromLatin1(orderNames.valueToKey(order)).mid(2) : caption);
    }
}

QStringList TLanguage::SectionOf(TLanguageType language, const QString& section) const
{
    QStringList lines;
    OpenTexts(TextPath(language))->ReadSectionValues(section, lines);
    return lines;
}

QString TLanguage::TextPath(TLanguageType language) const
{
    return FTextFolder + QLatin1Char('/') +
           QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(language)) + QStringLiteral(".ini");
}

QStringList TLanguage::LanguageNames() const
{
    const QMetaEnum languages = QMetaEnum::fromType<TLanguageType>();
    QStringList names;
    for (int i = 0; i < languages.keyCount(); ++i) {
        const auto type = TLanguageType(languages.value(i));
        const QString name = OpenTexts(TextPath(type))->ReadString(kInformation, QStringLiteral("Language"), {});
        names.append(name.trimmed().isEmpty() ? QString::fromLatin1(languages.key(i)) : name.trimmed());
    }
    return names;
}

QLocale TLanguage::LocaleOf(TLanguageType language)
{
    switch (language) {
    case Languages::English: return QLocale(QLocale::English, QLocale::UnitedStates);
    case Languages::French: return QLocale(QLocale::French, QLocale::France);
    case Languages::German: return QLocale(QLocale::German, QLocale::Germany);
    case Languages::Greek: return QLocale(QLocale::Greek, QLocale::Greece);
    case Languages::italian: return QLocale(QLocale::Italian, QLocale::Italy);
    case Languages::Janpanese: return QLocale(QLocale::Japanese, QLocale::Japan);
    case Languages::korean: return QLocale(QLocale::Korean, QLocale::SouthKorea);
    // The Portuguese texts are those of Brazil.
    case Languages::Portuguese: return QLocale(QLocale::Portuguese, QLocale::Brazil);
    case Languages::Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    case Languages::Thai: return QLocale(QLocale::Thai, QLocale::Thailand);
    }
    return QLocale::c();
}

QString SplitLanguageValue(bool firstPart, const QString& text, QChar separator)
{
    const QString trimmed = text.trimmed();
    const qsizetype at = trimmed.indexOf(separator);
    if (firstPart)
        return (at < 0 ? trimmed : trimmed.left(at)).trimmed();
    return at < 0 ? QString() : trimmed.mid(at + 1).trimmed();
}

}  // namespace app
