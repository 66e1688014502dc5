#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <tuple>
#include <vector>

namespace platform {

// A family name as Qt's font database writes it when two foundries have a family of that name
// ("Nimbus Roman [urw]"), without the foundry: the name fontconfig and font files know.
QString FamilyWithoutFoundry(const QString& name);

// One installed face with TrueType or CFF outlines.
struct FontFace {
    QString family;   // the family name the face was listed under
    QString style;    // fontconfig's style name, for messages
    QString file;
    int index = 0;    // face index in a collection
    int weight = 400; // OpenType weight class: 400 regular, 700 bold
    bool italic = false;
    int width = 100;  // percent of normal width

    bool Bold() const { return weight >= 600; }
};

// The outline fonts installed on the machine (TrueType and OpenType, with TrueType or CFF
// outlines), as fontconfig lists them; Type 1 and bitmap fonts are not listed. Listing never
// substitutes: a family is in the catalogue only when a face of that very name is installed.
// Families and faces come in a fixed order (families by name ignoring case, faces by width,
// weight, slant and file), so that every question has one answer whatever the file system's order.
class FontCatalogue {
public:
    // The fonts installed when it is first asked for.
    static const FontCatalogue& System();

    QStringList Families() const;
    bool HasFamily(const QString& family) const { return findFamily(family) != nullptr; }
    // The faces of a family (its name compared ignoring case), empty when it is not installed.
    std::vector<FontFace> Faces(const QString& family) const;
    // The family's face for bold and italic, or the nearest that exists: without italic, then
    // without bold, then regular, then the style of the family's first face. None when the family
    // is not installed.
    std::optional<FontFace> FindStyle(const QString& family, bool bold, bool italic) const;
    // An installed family for a name: the name itself when installed, else fontconfig's choice for
    // it (Arial gives Liberation Sans) when that is a TrueType family here, else DejaVu Sans.
    // Raises EFontError when not even DejaVu Sans is installed, so resolution always ends.
    QString ResolveFamily(const QString& family) const;
    // The first family with a face that claims the Windows charset in its code-page ranges, in
    // fontconfig's order for the charset's language, then in catalogue order; empty when none does.
    QString FamilyForCharset(std::uint8_t charset) const;
    // Whether the family is installed with a face that claims the charset.
    bool FamilySupportsCharset(const QString& family, std::uint8_t charset) const;
    // The face that draws a character the family lacks: the first face of fontconfig's fallback
    // order for the family and style (and the language, an ISO 639 code or empty) that maps the
    // character. None when no installed face does.
    std::optional<FontFace> FaceForCharacter(const QString& family, bool bold, bool italic, char32_t character,
                                             const QString& language = {}) const;

private:
    struct Family {
        QString name;
        std::vector<FontFace> faces;
    };

    FontCatalogue();
    struct Fallbacks;

    const Family* findFamily(const QString& family) const;
    const FontFace* findFace(const QString& file, int index) const;
    bool faceSupportsCharset(const FontFace& face, std::uint8_t charset) const;
    Fallbacks& fallbacks(const QString& family, bool bold, bool italic, const QString& language) const;

    std::vector<Family> m_families;
    mutable std::mutex m_cacheLock;
    // Code-page claims of the faces read so far, by file and index: 'OS/2' is only read on demand.
    mutable std::map<std::pair<QString, int>, std::vector<std::uint8_t>> m_charsets;
    // Fallback orders by family, style and language, made when first asked for.
    mutable std::map<std::tuple<QString, bool, bool, QString>, std::unique_ptr<Fallbacks>> m_fallbacks;
};

}  // namespace platform
