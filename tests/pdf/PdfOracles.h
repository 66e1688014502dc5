#pragma once

#include <QByteArray>
#include <QImage>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <vector>

namespace pdftest {

// The message of what the action raises: a refusal of the writer, or a failure of the device;
// empty when it raises nothing.
QString Message(const std::function<void()>& action);

// Where a test leaves the PDF it wrote: test-output/pdf/<name> in the build tree.
QString OutputPath(const QString& name);

QByteArray ReadAll(const QString& path);

// qpdf --check: passes with no warning at all; an encrypted file is opened with the password.
void ExpectQpdfClean(const QString& path, const QString& password = {});

// pdfinfo's "key: value" lines; for page sizes run with -f 1 -l last.
QString PdfInfo(const QString& path, const QStringList& extra = {});

// The page rendered by pdftoppm at the given resolution.
QImage RenderPage(const QString& path, int page, int dpi);
// The same by Ghostscript, a renderer of its own.
QImage RenderPageWithGhostscript(const QString& path, int page, int dpi);

// What fontTools reads in a font program beside the installed font it came from: glyph count,
// tables, location format, and for each character of text its glyph in both (data/subset-facts.py).
QJsonObject SubsetFacts(const QString& program, const QString& source, int face, const QString& text);

// Every character's glyph in the program is the source's glyph: same outline kind, box and advance.
void ExpectSameGlyphs(const QJsonObject& facts, const QString& text);

// A font as pdffonts lists it: its name, type, and whether it is embedded, a subset, and has a map
// to Unicode.
struct FontRow {
    QString name;
    QString type;
    bool embedded = false;
    bool subset = false;
    bool unicode = false;
};
std::vector<FontRow> Fonts(const QString& path);

// What Mozilla's pdf.js reads in the file (data/pdfjs-read.mjs): the document information, the
// form fields, the outline's titles, the JavaScript actions, the links and the text of each page.
QJsonObject ReadByPdfJs(const QString& path, const QString& password = {});

// The images pdfimages -png pulls out of the file, in file order.
std::vector<QImage> ExtractImages(const QString& path);

// The characters of a page as pdftotext reads them in reading order, without the marks it puts
// around runs of either direction (U+202A to U+202E) and without blanks, which follow the gaps it
// finds between words.
QString ReadingOrderCharacters(const QString& path, int page);

// A character MuPDF finds on a page, with its glyph's origin (points from the top-left corner).
struct ShownCharacter {
    QString character;
    double x = 0;
    double y = 0;
};
// The characters of the page in the order MuPDF's structured text gives them.
std::vector<ShownCharacter> MuPdfCharacters(const QString& path, int page);

}  // namespace pdftest
