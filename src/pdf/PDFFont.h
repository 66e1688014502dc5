#pragma once

#include "pdf/FontStyle.h"
#include "pdf/TTFData.h"

#include "platform/fonts/TrueTypeFont.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace pdf {

class TPDFDocument;

// One font resource of a document: a standard font (never embedded, measured from the built-in
// tables), a simple TrueType font drawn with WinAnsi bytes, or a composite font (Type0 over a
// CIDFontType2, or a CIDFontType0 for a face with CFF outlines) drawn with glyph numbers. Fonts note what was drawn with them while the pages are
// made and write their objects when the document ends.
class TPDFFont {
public:
    // A standard font.
    explicit TPDFFont(int stdID);
    // A TrueType font of the installed face.
    TPDFFont(const QString& fontName, TFontStyles style, bool unicode, bool embedded,
             std::shared_ptr<const platform::TrueTypeFont> program, bool isWing);

    int FontID = -1;

    const QString& FontName() const { return FFontName; }
    TFontStyles FontStyle() const { return FFontStyle; }
    bool Unicode() const { return FUnicode; }
    bool Standart() const { return FStandart; }
    int StdID() const { return FStdID; }
    const QByteArray& AliasName() const { return FAliasName; }
    void SetAliasName(const QByteArray& alias) { FAliasName = alias; }
    bool Embedded() const { return FEbd; }
    bool Mono() const { return FMono; }
    // Names this font was asked for by (upper-cased), besides its own.
    QStringList& RequestNames() { return FRequestNames; }

    // The advance of a byte code in thousandths of an em (a composite font gives its character's).
    int GetCharWidth(int code) const;
    // Whether the font draws the character with a glyph of its own: a standard font the
    // Windows-1252 repertoire, a TrueType font what its character map has.
    bool HasGlyph(char32_t character) const;
    // Notes the bytes as drawn codes (simple TrueType fonts only).
    void SetCharsUsed(const QByteArray& text);
    void SetCharUsed(std::uint8_t code);
    int FirstChar() const { return FFirstChar; }
    int LastChar() const { return FLastChar; }
    bool CharUsed(std::uint8_t code) const { return FUsed[code]; }
    // Ascent and descent of a line at an em of 1000: the height above the baseline that text
    // placed by its top starts at, and the depth below it (both positive for TrueType fonts).
    int GetAbscent() const;
    int GetDescent() const;
    // The composite font's glyph data; null for the other kinds.
    TTTFData* TTFInfo() const { return TTFInfoPtr.get(); }

    bool FontUsed() const { return FFontUsed; }
    void SetFontUsed() { FFontUsed = true; }

    // Writes the font's objects; only a font that was selected on some page writes anything.
    void Save(TPDFDocument& document);
    // The BaseFont name: the face name with blanks as "#20" and the style appended, preceded by a
    // subset tag when a subset is embedded.
    QByteArray BaseFontName(const QByteArray& subsetTag) const;

private:
    void LoadMetrics();
    int WriteFontProgram(TPDFDocument& document, const QByteArray& program, bool cff);
    int WriteDescriptor(TPDFDocument& document, const QByteArray& baseFont, int fontFileID, bool cff);
    void SaveStandard(TPDFDocument& document);
    void SaveTrueType(TPDFDocument& document);
    void SaveComposite(TPDFDocument& document);
    QByteArray SubsetTag(const QByteArray& program) const;
    QByteArray WidthsText() const;

    QString FFontName;
    TFontStyles FFontStyle;
    bool FUnicode = false;
    bool FStandart = false;
    QByteArray FAliasName;
    int FStdID = 0;
    std::array<int, 256> FWidthArray{};
    int FAbscent = 0;
    int FDescent = 0;
    bool FEbd = false;
    // The outline metrics at an em of 1000.
    struct TOutlineMetrics {
        int Ascent = 0;
        int Descent = 0;
        double ItalicAngle = 0;
        platform::FontBox Box;
    } OTM;
    std::array<bool, 256> FUsed{};
    int FFirstChar = 255;
    int FLastChar = 0;
    bool FFontUsed = false;
    std::unique_ptr<TTTFData> TTFInfoPtr;
    bool IsWing = false;
    bool FMono = false;
    std::shared_ptr<const platform::TrueTypeFont> FProgram;
    QStringList FRequestNames;
};

// The font list of a document: answers a request by face name, style and mode with a font,
// making it on first use.
class TPDFFonts {
public:
    explicit TPDFFonts(TPDFDocument& owner) : FOwner(owner) {}

    // The font for a request. A family that is not installed resolves through the font
    // catalogue (fontconfig's stand-in, then DejaVu Sans), so resolution always ends; font data
    // that cannot be used raises EFontError and adds no font.
    TPDFFont& GetFontByInfo(const QString& fontName, TFontStyles style, bool isUnicode);
    // The composite font of the installed face that draws a character the family lacks (fontconfig's
    // fallback order for the family, its style and the language, an ISO 639 code or empty); null
    // when no installed face has the character.
    TPDFFont* FallbackFont(const QString& fontName, TFontStyles style, char32_t character, const QString& language);
    // One of the 14 standard fonts by its number, shared by page text and form fields.
    TPDFFont& Standard(int stdID);
    int Count() const { return static_cast<int>(FFonts.size()); }
    TPDFFont& GetItem(int index) const { return *FFonts.at(static_cast<std::size_t>(index)); }
    void Clear();

private:
    TPDFFont* Find(const QString& upperName, TFontStyles style, bool isUnicode) const;

    TPDFDocument& FOwner;
    std::vector<std::unique_ptr<TPDFFont>> FFonts;
};

}  // namespace pdf
