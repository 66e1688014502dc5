#pragma once

#include "platform/fonts/BigEndian.h"
#include "platform/fonts/CharacterMap.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

namespace platform {

struct FontBox {
    int xMin = 0;
    int yMin = 0;
    int xMax = 0;
    int yMax = 0;
};

// What a font file says about its face, in font units unless noted.
struct FontMetrics {
    int unitsPerEm = 1000;
    FontBox box;                // 'head': the union of all glyph boxes
    int ascender = 0;           // 'hhea'
    int descender = 0;          // 'hhea', negative below the baseline
    int lineGap = 0;            // 'hhea'
    int typoAscender = 0;       // 'OS/2', or the 'hhea' value when there is no 'OS/2'
    int typoDescender = 0;      // negative below the baseline
    int winAscent = 0;          // 'OS/2' clipping ascent, the height of a line above its baseline
    int winDescent = 0;         // positive below the baseline
    int capHeight = 0;          // 'OS/2' version 2 and later, else 0
    int averageWidth = 0;       // 'OS/2' xAvgCharWidth, else 0
    double italicAngle = 0;     // 'post', degrees counter-clockwise from vertical
    bool fixedPitch = false;    // 'post'
    int weightClass = 400;      // 'OS/2'
    bool italic = false;        // 'OS/2' selection or 'head' style bits
    bool bold = false;
    std::uint32_t codePageRange1 = 0;  // 'OS/2' version 1 and later
    std::uint32_t codePageRange2 = 0;
    bool hasCodePageRanges = false;
};

// A glyph used by a composite glyph, and where its number stands in the composite's data.
struct GlyphComponent {
    std::uint16_t glyph;
    qsizetype indexOffset;
};

// The outlines of a face: quadratic TrueType glyphs ('glyf') or PostScript charstrings ('CFF ').
enum class OutlineKind { TrueType, Cff };

// One face of an OpenType file or collection (TrueType or CFF outlines), read by us. Every
// offset, length and count the file gives is checked when the face is opened or a glyph is asked
// for; a damaged or hostile file is refused with EFontError, never read past its end.
class TrueTypeFont {
public:
    explicit TrueTypeFont(QByteArray file, int faceIndex = 0);
    // Reads the file; raises EFontError when it cannot be read or is not a TrueType font.
    static TrueTypeFont FromFile(const QString& path, int faceIndex = 0);
    // The face of an installed file, read once for the program and shared: a program draws with
    // a few faces over and over, and the faces of one collection share its bytes.
    static std::shared_ptr<const TrueTypeFont> Installed(const QString& path, int faceIndex);
    // The faces a file holds: 1 for a single font, the count of a collection.
    static int FaceCount(const QByteArray& file);

    int GlyphCount() const { return m_glyphCount; }
    OutlineKind Outlines() const { return m_outlines; }
    // The whole file the face was read from, and the face's number in it (for a text shaper).
    const QByteArray& FileBytes() const { return m_file; }
    int FaceIndex() const { return m_faceIndex; }
    int UnitsPerEm() const { return m_metrics.unitsPerEm; }
    const FontMetrics& Metrics() const { return m_metrics; }
    const platform::CharacterMap& CharacterMap() const { return m_cmap; }
    // The family name (name 1) as the font states it for Windows, or empty.
    const QString& FamilyName() const { return m_family; }

    bool HasTable(std::uint32_t tag) const { return m_tables.contains(tag); }
    // A table's bytes; empty when the face has no such table.
    QByteArray Table(std::uint32_t tag) const;
    // A table's bytes without a copy, valid as long as the font; empty when there is none.
    QByteArrayView TableBytes(std::uint32_t tag) const;

    // Horizontal metrics of a glyph; a glyph beyond the count raises EFontError.
    int AdvanceWidth(int glyph) const;
    int LeftSideBearing(int glyph) const;
    // The outline data of a TrueType glyph, empty for a glyph without outline (and for every
    // glyph of a face with CFF outlines).
    QByteArray GlyphData(int glyph) const;
    // The components of a composite TrueType glyph, none for a simple one.
    std::vector<GlyphComponent> Components(int glyph) const;
    // The given glyphs and every glyph their composites are built from, ascending and each once.
    // A composite that is built from itself, however indirectly, raises EFontError. CFF glyphs
    // are built from subroutines, not from other glyphs: for them it is the glyphs given.
    std::vector<std::uint16_t> Closure(const std::vector<std::uint16_t>& glyphs) const;

private:
    struct TableSpan {
        std::uint32_t offset;
        std::uint32_t length;
    };

    BigEndianView view() const { return BigEndianView(m_file); }
    BigEndianView tableView(std::uint32_t tag, std::uint32_t minimum, const char* name) const;
    void readDirectory(int faceIndex);
    void readMetrics();
    void readLocations();
    void readFamilyName();
    void checkGlyph(int glyph) const;

    QByteArray m_file;
    int m_faceIndex = 0;
    OutlineKind m_outlines = OutlineKind::TrueType;
    std::map<std::uint32_t, TableSpan> m_tables;
    int m_glyphCount = 0;
    int m_hMetricCount = 0;
    FontMetrics m_metrics;
    platform::CharacterMap m_cmap;
    std::vector<std::uint32_t> m_locations;
    QString m_family;
};

}  // namespace platform
