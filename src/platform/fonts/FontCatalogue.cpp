#include "platform/fonts/FontCatalogue.h"

#include "platform/fonts/CodePageBits.h"
#include "platform/fonts/FontError.h"

#include <fontconfig/fontconfig.h>

#include <QRegularExpression>

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace platform {

namespace {

const QString kLastResort = QStringLiteral("DejaVu Sans");

// Every Windows charset a face may claim, in the order charsets are tried.
constexpr std::uint8_t kCharsets[] = {0, 238, 204, 161, 162, 177, 178, 186, 163, 222, 128, 134, 129, 136, 130, 77, 2};

QString patternString(FcPattern* pattern, const char* object, int n = 0)
{
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || value == nullptr)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(value));
}

int patternInt(FcPattern* pattern, const char* object, int fallback)
{
    int value = 0;
    return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

FcConfig* config()
{
    // The process's own configuration, which Qt's font database loads as well: a configuration
    // of our own would read every configuration file and font cache a second time at start.
    static FcConfig* const instance = FcInit() ? FcConfigGetCurrent() : nullptr;
    if (instance == nullptr)
        throw EFontError(QStringLiteral("The font configuration (fontconfig) cannot be loaded."), ErrorKind::Resource);
    return instance;
}

bool lessName(const QString& a, const QString& b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : a < b;
}

// fontconfig's names of the outline formats the catalogue lists.
bool isOutlineFormat(const QString& format)
{
    return format == QLatin1String("TrueType") || format == QLatin1String("CFF");
}

}  // namespace

const FontCatalogue& FontCatalogue::System()
{
    static const FontCatalogue catalogue;
    return catalogue;
}

// A fallback order: the faces fontconfig sorts for a family, style and language, with the
// characters each maps, and the answers given so far.
struct FontCatalogue::Fallbacks {
    struct Entry {
        FontFace face;
        FcCharSet* charset;
    };
    std::vector<Entry> entries;
    std::map<char32_t, std::optional<FontFace>> answers;

    Fallbacks() = default;
    Fallbacks(const Fallbacks&) = delete;
    Fallbacks& operator=(const Fallbacks&) = delete;
    ~Fallbacks()
    {
        for (const Entry& entry : entries)
            FcCharSetDestroy(entry.charset);
    }
};

FontCatalogue::FontCatalogue()
{
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_WIDTH,
                                            FC_VARIABLE, FC_FONTFORMAT, nullptr);
    FcFontSet* set = FcFontList(config(), pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    std::map<QString, Family> byKey;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcPattern* font = set->fonts[i];
        FcBool variable = FcFalse;
        const int index = patternInt(font, FC_INDEX, 0);
        // Named instances of variable fonts are not faces of their own file.
        if ((FcPatternGetBool(font, FC_VARIABLE, 0, &variable) == FcResultMatch && variable) || index > 0xFFFF ||
            !isOutlineFormat(patternString(font, FC_FONTFORMAT)))
            continue;
        FontFace face;
        face.style = patternString(font, FC_STYLE);
        face.file = patternString(font, FC_FILE);
        face.index = index;
        face.weight = FcWeightToOpenType(patternInt(font, FC_WEIGHT, FC_WEIGHT_REGULAR));
        face.italic = patternInt(font, FC_SLANT, FC_SLANT_ROMAN) != FC_SLANT_ROMAN;
        face.width = patternInt(font, FC_WIDTH, FC_WIDTH_NORMAL);
        for (int n = 0;; ++n) {
            const QString name = patternString(font, FC_FAMILY, n);
            if (name.isEmpty())
                break;
            Family& family = byKey[name.toCaseFolded()];
            if (family.name.isEmpty() || lessName(name, family.name))
                family.name = name;
            face.family = family.name;
            family.faces.push_back(face);
        }
    }
    if (set != nullptr)
        FcFontSetDestroy(set);
    for (auto& [key, family] : byKey) {
        for (FontFace& face : family.faces)
            face.family = family.name;
        std::sort(family.faces.begin(), family.faces.end(), [](const FontFace& a, const FontFace& b) {
            return std::make_tuple(std::abs(a.width - 100), a.weight, a.italic, a.file, a.index) <
                   std::make_tuple(std::abs(b.width - 100), b.weight, b.italic, b.file, b.index);
        });
        m_families.push_back(std::move(family));
    }
    std::sort(m_families.begin(), m_families.end(), [](const Family& a, const Family& b) { return lessName(a.name, b.name); });
}

QStringList FontCatalogue::Families() const
{
    QStringList names;
    for (const Family& family : m_families)
        names.append(family.name);
    return names;
}

QString FamilyWithoutFoundry(const QString& name)
{
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(name).remove(foundry);
}

const FontCatalogue::Family* FontCatalogue::findFamily(const QString& family) const
{
    const QString key = FamilyWithoutFoundry(family).toCaseFolded();
    for (const Family& f : m_families)
        if (f.name.toCaseFolded() == key)
            return &f;
    return nullptr;
}

std::vector<FontFace> FontCatalogue::Faces(const QString& family) const
{
    const Family* found = findFamily(family);
    return found != nullptr ? found->faces : std::vector<FontFace>{};
}

std::optional<FontFace> FontCatalogue::FindStyle(const QString& family, bool bold, bool italic) const
{
    const Family* found = findFamily(family);
    if (found == nullptr || found->faces.empty())
        return std::nullopt;
    const FontFace& first = found->faces.front();
    struct Style {
        bool bold;
        bool italic;
    };
    std::vector<Style> tries{{bold, italic}};
    if (italic)
        tries.push_back({bold, false});
    if (bold)
        tries.push_back({false, false});
    tries.push_back({false, false});
    tries.push_back({first.Bold(), first.italic});
    // Of the faces of a style, the one of the weight nearest to regular (400) or bold (700): a
    // family with light and extra-light faces is regular in its book face.
    for (const Style& style : tries) {
        const FontFace* nearest = nullptr;
        const int wanted = style.bold ? 700 : 400;
        for (const FontFace& face : found->faces)
            if (face.Bold() == style.bold && face.italic == style.italic &&
                (!nearest || std::abs(face.weight - wanted) < std::abs(nearest->weight - wanted)))
                nearest = &face;
        if (nearest)
            return *nearest;
    }
    return first;
}

QString FontCatalogue::ResolveFamily(const QString& family) const
{
    if (const Family* found = findFamily(family))
        return found->name;
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = FamilyWithoutFoundry(family).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcConfigSubstitute(config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config(), pattern, &result);
    FcPatternDestroy(pattern);
    QString chosen;
    if (match != nullptr) {
        chosen = patternString(match, FC_FAMILY);
        FcPatternDestroy(match);
    }
    if (const Family* found = findFamily(chosen))
        return found->name;
    if (const Family* found = findFamily(kLastResort))
        return found->name;
    throw EFontError(QStringLiteral("The font \"%1\" is not installed, and neither is %2 to stand in for it.")
                         .arg(family, kLastResort),
                     ErrorKind::Resource);
}

bool FontCatalogue::faceSupportsCharset(const FontFace& face, std::uint8_t charset) const
{
    std::lock_guard lock(m_cacheLock);
    const auto key = std::make_pair(face.file, face.index);
    auto it = m_charsets.find(key);
    if (it == m_charsets.end()) {
        std::vector<std::uint8_t> claimed;
        try {
            claimed = ClaimedCharsets(face.file, face.index, {std::begin(kCharsets), std::end(kCharsets)});
        } catch (const EFontError&) {
            // A damaged installed font claims nothing; it is refused again when someone draws with it.
        }
        it = m_charsets.emplace(key, std::move(claimed)).first;
    }
    return std::find(it->second.begin(), it->second.end(), charset) != it->second.end();
}

bool FontCatalogue::FamilySupportsCharset(const QString& family, std::uint8_t charset) const
{
    const Family* found = findFamily(family);
    if (found == nullptr)
        return false;
    return std::any_of(found->faces.begin(), found->faces.end(),
                       [&](const FontFace& face) { return faceSupportsCharset(face, charset); });
}

const FontFace* FontCatalogue::findFace(const QString& file, int index) const
{
    for (const Family& family : m_families)
        for (const FontFace& face : family.faces)
            if (face.index == index && face.file == file)
                return &face;
    return nullptr;
}

FontCatalogue::Fallbacks& FontCatalogue::fallbacks(const QString& family, bool bold, bool italic,
                                                         const QString& language) const
{
    auto& slot = m_fallbacks[std::make_tuple(family.toCaseFolded(), bold, italic, language)];
    if (slot)
        return *slot;
    slot = std::make_unique<Fallbacks>();
    FcPattern* pattern = FcPatternCreate();
    const QByteArray name = FamilyWithoutFoundry(family).toUtf8();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    const QByteArray lang = language.toUtf8();
    if (!lang.isEmpty())
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(lang.constData()));
    FcConfigSubstitute(config(), pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* sorted = FcFontSort(config(), pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    for (int i = 0; sorted != nullptr && i < sorted->nfont; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(sorted->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch || charset == nullptr)
            continue;
        // Only faces of the catalogue: the writer embeds nothing else.
        if (const FontFace* face = findFace(patternString(sorted->fonts[i], FC_FILE), patternInt(sorted->fonts[i], FC_INDEX, 0)))
            slot->entries.push_back({*face, FcCharSetCopy(charset)});
    }
    if (sorted != nullptr)
        FcFontSetDestroy(sorted);
    return *slot;
}

std::optional<FontFace> FontCatalogue::FaceForCharacter(const QString& family, bool bold, bool italic,
                                                        char32_t character, const QString& language) const
{
    std::lock_guard lock(m_cacheLock);
    Fallbacks& order = fallbacks(family, bold, italic, language);
    const auto known = order.answers.find(character);
    if (known != order.answers.end())
        return known->second;
    std::optional<FontFace> answer;
    for (const Fallbacks::Entry& entry : order.entries)
        if (FcCharSetHasChar(entry.charset, character)) {
            answer = entry.face;
            break;
        }
    order.answers.emplace(character, answer);
    return answer;
}

namespace {

// The language a Windows charset is written in, which orders fontconfig's faces for it.
QString languageOfCharset(std::uint8_t charset)
{
    switch (charset) {
    case 0:
    case 77: return QStringLiteral("en");
    case 238: return QStringLiteral("pl");
    case 204: return QStringLiteral("ru");
    case 161: return QStringLiteral("el");
    case 162: return QStringLiteral("tr");
    case 177: return QStringLiteral("he");
    case 178: return QStringLiteral("ar");
    case 186: return QStringLiteral("lt");
    case 163: return QStringLiteral("vi");
    case 222: return QStringLiteral("th");
    case 128: return QStringLiteral("ja");
    case 134: return QStringLiteral("zh-cn");
    case 129:
    case 130: return QStringLiteral("ko");
    case 136: return QStringLiteral("zh-tw");
    default: return {};
    }
}

}  // namespace

// The faces in the order fontconfig prefers them for the charset's language, as a system lists
// the fonts it would choose for a text of that language first; then the catalogue's order.
QString FontCatalogue::FamilyForCharset(std::uint8_t charset) const
{
    const QString language = languageOfCharset(charset);
    std::vector<FontFace> preferred;
    if (!language.isEmpty()) {
        std::lock_guard lock(m_cacheLock);
        for (const Fallbacks::Entry& entry : fallbacks(QStringLiteral("sans-serif"), false, false, language).entries)
            preferred.push_back(entry.face);
    }
    for (const FontFace& face : preferred)
        if (faceSupportsCharset(face, charset))
            return face.family;
    for (const Family& family : m_families)
        if (FamilySupportsCharset(family.name, charset))
            return family.name;
    return {};
}

}  // namespace platform
