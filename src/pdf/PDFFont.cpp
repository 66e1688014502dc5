#include "pdf/PDFFont.h"

#include "pdf/AnsiFontSubset.h"
#include "pdf/CompressionStream.h"
#include "pdf/MD5.h"
#include "pdf/PDFDocument.h"
#include "pdf/StandardFonts.h"
#include "pdf/ValueEncoding.h"
#include "pdf/WinAnsi.h"

#include "platform/fonts/FontCatalogue.h"
#include "platform/fonts/FontError.h"
#include "platform/fonts/FontFailure.h"

#include <algorithm>
#include <cmath>

namespace pdf {

namespace {

constexpr int EmSize = 1000;

// A PDF name's bytes: everything outside the printable ASCII letters, and the delimiters, as #xx.
QByteArray NameBytes(const QString& text)
{
    static const QByteArray delimiters = "()<>[]{}/%#";
    QByteArray name;
    for (const char c : text.toUtf8()) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x21 || byte > 0x7E || delimiters.contains(c))
            name += "#" + ByteToHex(byte);
        else
            name += c;
    }
    return name;
}

}  // namespace

TPDFFont::TPDFFont(int stdID) : FStandart(true), FStdID(stdID)
{
    FFontName = QString::fromLatin1(StandardFont(stdID).Name);
    FAliasName = "F" + QByteArray::number(stdID);
}

TPDFFont::TPDFFont(const QString& fontName, TFontStyles style, bool unicode, bool embedded,
                   std::shared_ptr<const platform::TrueTypeFont> program, bool isWing)
    : FFontName(fontName), FFontStyle(style), FUnicode(unicode), FEbd(embedded), IsWing(isWing),
      FProgram(std::move(program))
{
    LoadMetrics();
}

void TPDFFont::LoadMetrics()
{
    const platform::FontMetrics& m = FProgram->Metrics();
    const auto scale = [&](int value) { return static_cast<int>(std::lround(value * double(EmSize) / m.unitsPerEm)); };
    FAbscent = scale(m.winAscent);
    FDescent = scale(m.winDescent);
    FMono = m.fixedPitch;
    OTM.Ascent = scale(m.typoAscender);
    OTM.Descent = scale(m.typoDescender);
    OTM.ItalicAngle = m.italicAngle;
    OTM.Box = {scale(m.box.xMin), scale(m.box.yMin), scale(m.box.xMax), scale(m.box.yMax)};
    if (FUnicode) {
        TTFInfoPtr = std::make_unique<TTTFData>(FProgram, FEbd);
        return;
    }
    const platform::CharacterMap& cmap = FProgram->CharacterMap();
    for (int code = 0; code < 256; ++code) {
        const std::uint16_t glyph = cmap.IsSymbol() ? cmap.Glyph(0xF000 + static_cast<char32_t>(code))
                                                    : cmap.Glyph(WinAnsiToUnicode(static_cast<std::uint8_t>(code)));
        FWidthArray[static_cast<std::size_t>(code)] = scale(FProgram->AdvanceWidth(glyph));
    }
    if (FMono)
        FWidthArray.fill(FWidthArray[0]);
}

int TPDFFont::GetCharWidth(int code) const
{
    const auto index = static_cast<std::size_t>(code & 0xFF);
    if (FUnicode)
        return TTFInfoPtr->GetCharWidth(WinAnsiToUnicode(static_cast<std::uint8_t>(index)));
    return FStandart ? StandardFontWidths[static_cast<std::size_t>(FStdID)][index] : FWidthArray[index];
}

bool TPDFFont::HasGlyph(char32_t character) const
{
    const bool winAnsi = character <= 0xFFFF && IsWinAnsiChar(static_cast<std::uint16_t>(character));
    if (FStandart)
        return winAnsi;
    if (FUnicode)
        return TTFInfoPtr->HasGlyph(character);
    // Control characters are drawn as blanks.
    if (character < 32)
        return true;
    const platform::CharacterMap& cmap = FProgram->CharacterMap();
    if (cmap.IsSymbol())
        return winAnsi && cmap.Glyph(0xF000 + UnicodeToWinAnsi(static_cast<std::uint16_t>(character))) != 0;
    return cmap.Glyph(character) != 0;
}

void TPDFFont::SetCharUsed(std::uint8_t code)
{
    if (FStandart || FUnicode)
        return;
    FUsed[code] = true;
    FFirstChar = std::min<int>(FFirstChar, code);
    FLastChar = std::max<int>(FLastChar, code);
}

void TPDFFont::SetCharsUsed(const QByteArray& text)
{
    for (const char c : text)
        SetCharUsed(static_cast<std::uint8_t>(c));
}

int TPDFFont::GetAbscent() const
{
    return FStandart ? StandardFont(FStdID).Ascent : FAbscent;
}

int TPDFFont::GetDescent() const
{
    return FStandart ? StandardFont(FStdID).Descent : FDescent;
}

QByteArray TPDFFont::BaseFontName(const QByteArray& subsetTag) const
{
    QString name = FFontName;
    if (FFontStyle.testFlag(fsBold))
        name += QStringLiteral(" Bold");
    if (FFontStyle.testFlag(fsItalic))
        name += QStringLiteral(" Italic");
    return (subsetTag.isEmpty() ? QByteArray() : subsetTag + "+") + NameBytes(name);
}

// Six capital letters, the same for the same program: the mark of an embedded subset.
QByteArray TPDFFont::SubsetTag(const QByteArray& program) const
{
    const TMD5Digest digest = MD5Buffer(program.constData(), static_cast<std::size_t>(program.size()));
    QByteArray tag;
    for (int i = 0; i < 6; ++i)
        tag += static_cast<char>('A' + digest[static_cast<std::size_t>(i)] % 26);
    return tag;
}

void TPDFFont::Save(TPDFDocument& document)
{
    if (!FFontUsed)
        return;
    if (FStandart)
        SaveStandard(document);
    else if (FUnicode)
        SaveComposite(document);
    else
        SaveTrueType(document);
}

void TPDFFont::SaveStandard(TPDFDocument& document)
{
    document.StartObj(FontID);
    document.WriteLine("/Type /Font");
    document.WriteLine("/Subtype /Type1");
    document.WriteLine(QByteArray("/BaseFont /") + StandardFont(FStdID).Name);
    if (FStdID < 12)
        document.WriteLine("/Encoding /WinAnsiEncoding");
    document.WriteLine("/FirstChar 32");
    document.WriteLine("/LastChar 255");
    document.CloseHObj();
    document.CloseObj();
}

int TPDFFont::WriteFontProgram(TPDFDocument& document, const QByteArray& program, bool cff)
{
    const QByteArray compressed = CompressBytes(program, TCompressionLevel::clMax);
    int id = 0;
    document.StartObj(id);
    // ISO 32000-1, Table 126: a TrueType program states its length, a compact font its kind.
    document.WriteLine("/Filter /FlateDecode /Length " + QByteArray::number(compressed.size()) +
                       (cff ? QByteArray(" /Subtype /CIDFontType0C") : " /Length1 " + QByteArray::number(program.size())));
    document.CloseHObj();
    document.StartStream();
    document.WriteText(compressed, true);
    document.CloseStream();
    document.CloseObj();
    return id;
}

int TPDFFont::WriteDescriptor(TPDFDocument& document, const QByteArray& baseFont, int fontFileID, bool cff)
{
    int id = 0;
    document.StartObj(id);
    document.WriteLine("/Type /FontDescriptor");
    document.WriteLine("/Ascent " + QByteArray::number(OTM.Ascent));
    document.WriteLine("/CapHeight 666");
    document.WriteLine("/Descent " + QByteArray::number(OTM.Descent));
    document.WriteLine("/Flags 32");
    document.WriteLine("/FontBBox [" + QByteArray::number(OTM.Box.xMin) + " " + QByteArray::number(OTM.Box.yMin) +
                       " " + QByteArray::number(OTM.Box.xMax) + " " + QByteArray::number(OTM.Box.yMax) + "]");
    document.WriteLine("/FontName /" + baseFont);
    document.WriteLine("/ItalicAngle " + FormatPDFNumber(OTM.ItalicAngle));
    document.WriteLine("/StemV 87");
    if (fontFileID > 0)
        document.WriteLine((cff ? "/FontFile3 " : "/FontFile2 ") + Ref(fontFileID));
    document.CloseHObj();
    document.CloseObj();
    return id;
}

QByteArray TPDFFont::WidthsText() const
{
    QByteArray text;
    for (int code = FFirstChar; code <= FLastChar; ++code) {
        text += FUsed[static_cast<std::size_t>(code)] ? QByteArray::number(FWidthArray[static_cast<std::size_t>(code)]) + " "
                                                      : QByteArray("0 ");
        if (code % 16 == 0)
            text += "\r\n";
    }
    return text;
}

void TPDFFont::SaveTrueType(TPDFDocument& document)
{
    const bool drawn = FFirstChar <= FLastChar;
    int fontFileID = 0;
    QByteArray tag;
    if (FEbd && drawn) {
        std::vector<std::uint16_t> unicodes;
        for (int code = FFirstChar; code <= FLastChar; ++code)
            if (FUsed[static_cast<std::size_t>(code)])
                unicodes.push_back(WinAnsiToUnicode(static_cast<std::uint8_t>(code)));
        std::sort(unicodes.begin(), unicodes.end());
        const QByteArray program = MakeAnsiFontSubset(*FProgram, unicodes);
        tag = SubsetTag(program);
        fontFileID = WriteFontProgram(document, program, false);
    }
    const QByteArray baseFont = BaseFontName(tag);
    const int descriptorID = WriteDescriptor(document, baseFont, fontFileID, false);
    document.StartObj(FontID);
    document.WriteLine("/Type /Font");
    document.WriteLine("/Subtype /TrueType");
    document.WriteLine("/BaseFont /" + baseFont);
    // A font selected but never drawn with still needs a width range that is not empty.
    const int first = drawn ? FFirstChar : 32;
    const int last = drawn ? FLastChar : 32;
    document.WriteLine("/FirstChar " + QByteArray::number(first));
    document.WriteLine("/LastChar " + QByteArray::number(last));
    document.WriteLine(IsWing ? "/Encoding /MacRomanEncoding" : "/Encoding /WinAnsiEncoding");
    document.WriteLine("/FontDescriptor " + Ref(descriptorID));
    document.WriteLine("/Widths [" + (drawn ? WidthsText() : QByteArray::number(FWidthArray[32]) + " ") + "]");
    document.CloseHObj();
    document.CloseObj();
}

// A face with TrueType outlines is a CIDFontType2 with its program in FontFile2; one with CFF
// outlines a CIDFontType0 with a CID-keyed compact font in FontFile3.
void TPDFFont::SaveComposite(TPDFDocument& document)
{
    const bool cff = TTFInfoPtr->Outlines() == platform::OutlineKind::Cff;
    int fontFileID = 0;
    QByteArray tag;
    if (FEbd) {
        const QByteArray program = TTFInfoPtr->GetFontSubset();
        tag = SubsetTag(program);
        fontFileID = WriteFontProgram(document, program, cff);
    }
    const QByteArray baseFont = BaseFontName(tag);
    const int descriptorID = WriteDescriptor(document, baseFont, fontFileID, cff);
    int descendantID = 0;
    document.StartObj(descendantID);
    document.WriteLine("/Type /Font");
    document.WriteLine("/BaseFont /" + baseFont);
    document.WriteLine(cff ? "/Subtype /CIDFontType0" : "/Subtype /CIDFontType2");
    document.WriteLine("/CIDSystemInfo <</Ordering" + document.LiteralBytes("Identity") + "/Registry" +
                       document.LiteralBytes("Adobe") + "/Supplement 0>>");
    document.WriteLine("/DW 1000");
    document.WriteLine("/W" + TTFInfoPtr->GetWideString());
    document.WriteLine("/FontDescriptor " + Ref(descriptorID));
    document.CloseHObj();
    document.CloseObj();
    const QByteArray map = CompressBytes(TTFInfoPtr->GetToUnicodeStream(FAliasName));
    int mapID = 0;
    document.StartObj(mapID);
    document.WriteLine("/Filter /FlateDecode /Length " + QByteArray::number(map.size()));
    document.CloseHObj();
    document.StartStream();
    document.WriteText(map, true);
    document.CloseStream();
    document.CloseObj();
    document.StartObj(FontID);
    document.WriteLine("/Type /Font");
    document.WriteLine("/Subtype /Type0");
    document.WriteLine("/BaseFont /" + baseFont);
    document.WriteLine("/Encoding /Identity-H");
    document.WriteLine("/DescendantFonts [" + Ref(descendantID) + "]");
    document.WriteLine("/ToUnicode " + Ref(mapID));
    document.CloseHObj();
    document.CloseObj();
}

// The list

void TPDFFonts::Clear()
{
    FFonts.clear();
}

// A single-byte request for a face with compact font outlines is answered by its composite font.
TPDFFont* TPDFFonts::Find(const QString& upperName, TFontStyles style, bool isUnicode) const
{
    const auto variantFits = [isUnicode](const TPDFFont& font) {
        return font.Unicode() == isUnicode ||
               (!isUnicode && font.Unicode() && font.TTFInfo()->Outlines() == platform::OutlineKind::Cff);
    };
    for (const auto& font : FFonts)
        if (!font->Standart() && font->FontStyle() == style && variantFits(*font) &&
            (font->FontName().toUpper() == upperName || font->RequestNames().contains(upperName)))
            return font.get();
    return nullptr;
}

TPDFFont* TPDFFonts::FallbackFont(const QString& fontName, TFontStyles style, char32_t character,
                                  const QString& language)
{
    const std::optional<platform::FontFace> face = platform::FontCatalogue::System().FaceForCharacter(
        fontName, style.testFlag(fsBold), style.testFlag(fsItalic), character, language);
    if (!face)
        return nullptr;
    TPDFFont& font = GetFontByInfo(face->family, style, true);
    return font.TTFInfo() != nullptr && font.TTFInfo()->HasGlyph(character) ? &font : nullptr;
}

TPDFFont& TPDFFonts::Standard(int stdID)
{
    for (const auto& font : FFonts)
        if (font->Standart() && font->StdID() == stdID)
            return *font;
    FFonts.push_back(std::make_unique<TPDFFont>(stdID));
    return *FFonts.back();
}

TPDFFont& TPDFFonts::GetFontByInfo(const QString& fontName, TFontStyles style, bool isUnicode)
{
    const QString upper = fontName.toUpper();
    style &= ~TFontStyles(fsUnderline | fsStrikeOut);
    const bool bold = style.testFlag(fsBold);
    const bool italic = style.testFlag(fsItalic);
    if (!isUnicode)
        if (const std::optional<int> stdID = StandardFontID(upper, bold, italic, FOwner.EmulateStandardFont()))
            return Standard(*stdID);
    if (TPDFFont* font = Find(upper, style, isUnicode))
        return *font;
    const platform::FontCatalogue& catalogue = platform::FontCatalogue::System();
    const std::optional<platform::FontFace> face = catalogue.FindStyle(catalogue.ResolveFamily(fontName), bold, italic);
    if (!face)
        throw platform::EFontError(platform::Reason(platform::FontFailure::FaceNotInstalled, {fontName}),
                                   platform::ErrorKind::Resource);
    TFontStyles found;
    if (face->Bold())
        found |= fsBold;
    if (face->italic)
        found |= fsItalic;
    std::shared_ptr<const platform::TrueTypeFont> program = platform::TrueTypeFont::Installed(face->file, face->index);
    // Compact font outlines are drawn through a composite font only, single-byte text too.
    if (program->Outlines() == platform::OutlineKind::Cff && !isUnicode) {
        TPDFFont& composite = GetFontByInfo(fontName, style, true);
        if (!composite.RequestNames().contains(upper))
            composite.RequestNames().append(upper);
        return composite;
    }
    if (TPDFFont* font = Find(face->family.toUpper(), found, isUnicode)) {
        font->RequestNames().append(upper);
        return *font;
    }
    const QStringList& notEmbedded = FOwner.NonEmbeddedFont();
    const auto listed = [&](const QString& name) {
        return std::any_of(notEmbedded.begin(), notEmbedded.end(),
                           [&](const QString& entry) { return entry.toUpper() == name.toUpper(); });
    };
    auto font = std::make_unique<TPDFFont>(face->family, found, isUnicode, !listed(fontName) && !listed(face->family),
                                           std::move(program), upper == QLatin1String("WINGDINGS"));
    font->RequestNames().append(upper);
    const auto trueTypeCount =
        std::count_if(FFonts.begin(), FFonts.end(), [](const auto& f) { return !f->Standart(); }) + 1;
    font->SetAliasName("TT" + QByteArray::number(static_cast<qlonglong>(trueTypeCount)));
    FFonts.push_back(std::move(font));
    return *FFonts.back();
}

}  // namespace pdf
