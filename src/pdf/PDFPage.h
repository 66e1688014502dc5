#pragma once

#include "pdf/DrawingProblem.h"
#include "pdf/FontStyle.h"
#include "pdf/Geometry.h"
#include "pdf/PDFAnnotations.h"
#include "pdf/PageCanvas.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

namespace platform {
struct BidiLine;
}

namespace platform::emf {
struct EmfDocument;
}

namespace pdf {

class TPDFAction;
class TPDFControl;
class TPDFDocument;
class TPDFFont;
class TPDFImage;

enum class THorJust { hjLeft, hjCenter, hjRight };
enum class TVertJust { vjUp, vjCenter, vjDown };

enum class TPDFPageSize {
    psUserDefined, psLetter, psA4, psA3, psLegal, psB5, psC5, ps8x11, psB4, psA5, psFolio, psExecutive,
    psEnvB4, psEnvB5, psEnvC6, psEnvDL, psEnvMonarch, psEnv9, psEnv10, psEnv11
};
enum class TPDFPageOrientation { poPagePortrait, poPageLandscape };
enum class TPDFPageRotate { pr0, pr90, pr180, pr270 };
enum class TPDFLineCap { lcButtEnd, lcRound, lcProjectingSquare };
enum class TPDFLineJoin { ljMiter, ljRound, ljBevel };

// A transformation matrix in PDF order.
struct TTextCTM {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double x = 0;
    double y = 0;
};

// One page, or one form XObject (a watermark), of a document. Positions and lengths are page units
// (1/Resolution inch) from the top-left corner, y downwards; the page turns them into points from
// the bottom-left corner. The content is kept as lines, one operator each, until the page is saved.
class TPDFPage {
public:
    TPDFPage(TPDFDocument& owner, bool isForm);
    TPDFPage(const TPDFPage&) = delete;
    TPDFPage& operator=(const TPDFPage&) = delete;

    TPDFDocument& Owner() const { return FOwner; }
    bool IsForm() const { return FIsForm; }
    int PageID() const { return FPageID; }
    // The content lines drawn so far, each without its line end.
    QList<QByteArray> Content() const;

    // Size and placement; refused with "Page in progress" once drawing started.
    TPDFPageOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TPDFPageOrientation value);
    TPDFPageSize Size() const { return FPageSize; }
    void SetSize(TPDFPageSize value);
    int Width() const;
    int Height() const;
    // A page side outside kMinPageSide .. kMaxPageSide points is refused.
    void SetWidth(int value);
    void SetHeight(int value);
    static constexpr int kMinPageSide = 3;
    static constexpr int kMaxPageSide = 14400;
    // The size in points.
    int WidthPoints() const { return FWidth; }
    int HeightPoints() const { return FHeight; }
    // Page units per point.
    double ResolutionFactor() const { return D2P; }
    TPDFPageRotate PageRotate() const { return FRotate; }
    void SetPageRotate(TPDFPageRotate value) { FRotate = value; }
    int WaterMark() const { return FWaterMark; }
    void SetWaterMark(int value);
    int Thumbnail() const { return FThumbnail; }
    void SetThumbnail(int value);
    bool TextInited() const { return FTextInited; }

    // Graphics state and colour.
    void GStateSave();
    void GStateRestore();
    void SetLineWidth(double lw);
    void SetMiterLimit(double miterLimit);
    void SetLineCap(TPDFLineCap lineCap);
    void SetLineJoin(TPDFLineJoin lineJoin);
    void SetDash(const QByteArray& dashSpec);
    void NoDash() { SetDash("[] 0"); }
    void SetFlat(int flatness);
    void SetGrayFill(double gray);
    void SetGrayStroke(double gray);
    void SetGray(double gray);
    void SetRGBColorFill(double r, double g, double b);
    void SetRGBColorStroke(double r, double g, double b);
    void SetRGBColor(double r, double g, double b);
    void SetCMYKColorFill(double c, double m, double y, double k);
    void SetCMYKColorStroke(double c, double m, double y, double k);
    void SetCMYKColor(double c, double m, double y, double k);

    // Text state. Spacing is given in page units and lands on the page at that size whatever the
    // font size; each value is written only when it differs from the one in force.
    void SetCharacterSpacing(double spacing);
    void SetWordSpacing(double spacing);
    void SetHorizontalScaling(double scale);
    void SetTextRenderingMode(int mode);
    // The font of the text that follows: a family name, bold and italic (underline and strike-out
    // draw lines), the size in points and the Windows charset of single-byte text (1, the default
    // charset, stands for the system's). Nothing is written until text is.
    void SetActiveFont(const QString& fontName, TFontStyles fontStyle, double fontSize, std::uint8_t fontCharset = 0);
    // Text positions are baselines (true) or the tops of the text (false, the default).
    void TextFromBaseLine(bool baseLine) { FBaseLine = baseLine; }
    // UTF-16 text that follows reads right to left (true) or the way its first strong character
    // reads (false, the default). Right-to-left text is laid out from its end on the left.
    void SetRightToLeft(bool rightToLeft) { FRightToLeft = rightToLeft; }
    double GetCurrentFontSize() const { return FCurrentFontSize; }

    // Text output at (x, y) page units, turned orientation degrees counter-clockwise. Single-byte
    // text is bytes of the charset's code page (Windows-1252 for charset 0); UTF-16 text may hold
    // any character. A character the face lacks is drawn in the installed face fontconfig falls
    // back to for it, and scripts that need it (Arabic, Hebrew, Thai, the Indic scripts) are
    // shaped. Advances (dx) are page units, one per byte or UTF-16 code unit; the text is placed
    // so that every character starts where its advances put it (a shaped stretch as a whole).
    // Empty advances mean the font's own.
    void TextOut(double x, double y, double orientation, const QByteArray& text);
    void UnicodeTextOut(double x, double y, double orientation, const QString& text);
    void ExtTextOut(double x, double y, double orientation, const QByteArray& text, std::span<const float> dx);
    void ExtUnicodeTextOut(double x, double y, double orientation, const QString& text, std::span<const float> dx);
    // Glyph numbers of the current font's face; a number the face does not have raises EFontError.
    void ExtGlyphTextOut(double x, double y, double orientation, std::span<const std::uint16_t> glyphs,
                         std::span<const float> dx);
    // One line of single-byte text aligned in a rectangle.
    void TextBox(TRect rect, const QByteArray& text, THorJust hor, TVertJust vert);
    // Text wrapped into rows of a box whose top-left corner is (x, y), rows interval page units
    // apart, at blanks where it can and inside a word where a word is wider than the box; a CR,
    // LF or CR LF starts a new row. Returns the 1-based position of the character at which the box
    // ran out of rows, the length + 1 when the whole text was written, 0 for an empty text.
    int TextOutBox(int x, int y, int interval, int boxWidth, int boxHeight, const QByteArray& text);
    int UnicodeTextOutBox(int x, int y, int interval, int boxWidth, int boxHeight, const QString& text);
    // The rows the text needs in a box of that width.
    int GetTextRowCount(int boxWidth, const QString& text);
    int GetUnicodeTextRowCount(int boxWidth, const QString& text);
    // Widths in page units with the current font, size, spacing and scaling.
    double GetTextWidth(const QByteArray& text);
    double GetUnicodeWidth(const QString& text);
    // What text output since the last call could not draw (characters no installed face has),
    // one line per text; the list is emptied.
    QStringList TakeTextProblems();

    // Paths, painting and clipping.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void Curveto(double x1, double y1, double x2, double y2, double x3, double y3);
    void Rectangle(double x1, double y1, double x2, double y2);
    // The closed subpath (x1, y1), (x2, y1), (x2, y2), (x1, y2) in that order, as one "re": the
    // same corners and direction as four lines and a close, so a fill sees the same winding.
    void RectangleAlong(double x1, double y1, double x2, double y2);
    void Circle(double x, double y, double r);
    void Ellipse(double x1, double y1, double x2, double y2);
    // The counter-clockwise span from BegAngle to EndAngle (degrees, as seen on the page) of the
    // ellipse in the rectangle; returns where the written arc begins, in page units.
    TDoublePoint Arc(double x1, double y1, double x2, double y2, double begAngle, double endAngle);
    // The same span between the rays through (x3, y3) and (x4, y4).
    TDoublePoint Arc(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void Pie(double x1, double y1, double x2, double y2, double begAngle, double endAngle);
    void Pie(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4);
    void RoundRect(int x1, int y1, int x2, int y2, int x3, int y3);
    void RectRotated(double x, double y, double w, double h, double angle);
    void ClosePath();
    void NewPath();
    void Stroke();
    void Fill();
    void EoFill();
    void FillAndStroke();
    void EoFillAndStroke();
    void Clip();
    void EoClip();

    // Coordinate transformations.
    void Scale(double sx, double sy);
    void Rotate(double angle);
    void Translate(double xt, double yt);

    // Draws document image imageIndex with its top-left corner at (x, y), w x h page units, turned
    // by angle degrees about its lower-left corner.
    void ShowImage(int imageIndex, double x, double y, double w, double h, double angle);

    // Draws an enhanced metafile as a form whose top-left corner is at (x, y) page units, scaled
    // by xScale and yScale; a metafile of no extent draws nothing, and one larger than a page can
    // be is not drawn but named. Returns what could not be drawn as the metafile asks, one line
    // per record (empty when everything was).
    QStringList PlayMetaFile(const platform::emf::EmfDocument& metafile, double x = 0, double y = 0, double xScale = 1,
                             double yScale = 1);
    int FormCount() const { return static_cast<int>(FForms.size()); }

    // The canvas: a recording of the page's size in reference-device pixels that the caller draws
    // on and that closing turns into content. Created by the document for every page it opens
    // when it has a canvas factory; refused with "Canvas for this page already created" while
    // the page has one. A canvas not handed out yet follows changes of the page's size.
    void CreateCanvas();
    // The canvas, handed out to be drawn on; nullptr when the page has none.
    PageCanvas* Canvas();
    bool HasCanvas() const { return FCanvas != nullptr; }
    // Ends the canvas and translates what was drawn on it into content: with CanvasOver (the
    // default) before the content drawn so far, otherwise after it; an empty drawing leaves the
    // content as it was. The translated drawing changes no state of the content around it.
    // Returns what could not be drawn, as PlayMetaFile does; a recording that cannot be read
    // raises and leaves the content as it was. Without a canvas it does nothing.
    std::vector<TDrawingProblem> CloseCanvas();
    // Drops the canvas and what was drawn on it.
    void DeleteCanvas();
    bool CanvasOver() const { return FCanvasOver; }
    void SetCanvasOver(bool value) { FCanvasOver = value; }

    // Annotations and fields, owned by the page; rectangles are in page units. All but fields are
    // refused on a form.
    TPDFTextAnnotation& SetAnnotation(const TRect& rect, const QString& title, const QString& text, TColor color,
                                      const TAnnotationFlags& flags, bool opened, std::uint8_t charset);
    TPDFActionAnnotation& SetUrl(const TRect& rect, const QString& url);
    TPDFActionAnnotation& SetLinkToPage(const TRect& rect, int pageIndex, int topOffset);
    TPDFActionAnnotation& SetAction(const TRect& rect, TPDFAction& action);
    template <class T>
    T& CreateControl(const QString& controlName, const TRect& box)
    {
        static_assert(std::is_base_of_v<TPDFControl, T>);
        auto control = std::make_unique<T>(*this, controlName);
        control->SetBox(box);
        return AddAnnotation(std::move(control));
    }
    template <class T>
    T& AddAnnotation(std::unique_ptr<T> annotation)
    {
        T& added = *annotation;
        FAnnot.push_back(std::move(annotation));
        return added;
    }
    int AnnotationCount() const { return static_cast<int>(FAnnot.size()); }
    TPDFCustomAnnotation& Annotations(int index) const { return *FAnnot.at(static_cast<std::size_t>(index)); }

    // Raw content.
    void AppendAction(const QByteArray& action);
    void Comment(const QString& text);

    // Called by the document: writes the page (or form) with its resources and content.
    void Save();

private:
    // What the page remembers of the content written so far, to leave out settings in force, and
    // the text settings asked for by the caller.
    struct TContentState {
        QByteArray Dash = "[] 0";
        double HorizontalScaling = 100;
        double CharSpace = 0;
        double WordSpace = 0;
        int Render = 0;
        TPDFFont* Font = nullptr;
        bool UnicodeUse = false;
        bool FontIsChanged = true;
        int FontIndex = 0;
        QString FontName = QStringLiteral("Helvetica");
        TFontStyles FontStyle;
        double FontSize = 8;
        std::uint8_t Charset = 0;
        bool BaseLine = false;
        double CharSpacing = 0;
        double WordSpacing = 0;
    };

    // The values a "Q" brings back.
    struct TRemembered {
        QByteArray Dash;
        double HorizontalScaling;
        double CharSpace;
        double WordSpace;
        int Render;
    };

    // A stretch of text drawn with one font: bytes of a single-byte font, or glyphs of a composite
    // font, which a shaper lays out for the scripts that need it.
    struct TTextPiece {
        qsizetype Start = 0;
        qsizetype End = 0;
        TPDFFont* Font = nullptr;
        bool Shaped = false;
        // Its level in the bidirectional algorithm (odd: read right to left) and where its first
        // character from the left stands in the line.
        int Level = 0;
        qsizetype VisualPlace = 0;
    };
    // A glyph placed by a shaper: where it stands from its piece's start and its own width (text space).
    struct TPlacedGlyph {
        std::uint16_t Glyph = 0;
        double X = 0;
        double Y = 0;
        double Width = 0;
    };

    TPDFActionAnnotation& AddLink(const TRect& rect, TPDFAction& action, const char* refusal);
    double ToX(double x);
    double ToY(double y);
    double ToLength(double value);
    void Line(std::initializer_list<double> operands, const char* op);
    void Point(double x, double y, const char* op);
    void MarkPath() { FPathInited = true; }
    void BeginText();
    void EndText();
    void SelectFont(bool unicode);
    void UseFont(TPDFFont& font);
    TPDFFont& SingleByteFont();
    // Whether the single-byte font draws every byte itself.
    bool SingleByteDraws(const QByteArray& bytes);
    static QString WinAnsiText(const QByteArray& bytes);
    // The pieces of text by the font that draws them; characters no installed face has go to
    // `missing` and to the face's composite font, which draws its missing glyph.
    std::vector<TTextPiece> TextPieces(const QString& text, const platform::BidiLine& line, std::vector<char32_t>* missing);
    // The text as one line of the bidirectional algorithm: right to left when the page is told
    // so, else in the direction of its first strong character.
    platform::BidiLine TextLine(const QString& text) const;
    QByteArray PieceCode(const TTextPiece& piece, char32_t character);
    double PieceThousandths(const TTextPiece& piece, char32_t character) const;
    std::vector<TPlacedGlyph> PlaceShaped(const QString& text, const TTextPiece& piece, double& width);
    std::vector<double> NaturalAdvances(const QString& text, const std::vector<TTextPiece>& pieces);
    double WritePieces(const QString& text, const std::vector<TTextPiece>& pieces, const std::vector<double>& advances);
    void ReportMissing(const QString& text, const std::vector<char32_t>& missing);
    void SetTextMatrix(double x, double y, double angle);
    double BaselineOffset();
    void PlaceText(double x, double y, double orientation);
    // URI links over the addresses in text just drawn at orientation 0; width gives the width in
    // page units of count characters from start.
    void CreateAutoLinks(double x, double y, double orientation, const QString& text,
                         const std::function<double(qsizetype start, qsizetype count)>& width);
    QString DecodeCharset(const QByteArray& bytes) const;
    // Writes a text state operand rounded as the content holds it, when it differs from current.
    void WriteTextState(double& current, double value, const char* op);
    void WriteCharSpace(double value);
    void WriteWordSpace(double value);
    void ApplyRequestedSpacing();
    void WriteAnsiText(QByteArray bytes);
    void WriteUnicodeText(const QString& text);
    void WriteAnsiTextAdvances(QByteArray bytes, const std::vector<double>& advances);
    void WriteUnicodeTextAdvances(const QString& text, const std::vector<double>& advances);
    void WriteGlyphs(std::span<const std::uint16_t> glyphs, const std::vector<double>& advances);
    std::vector<double> TextSpaceAdvances(std::span<const float> dx) const;
    double NaturalWidth(double thousandths) const;
    void DrawTextDecoration(double width);
    double AnsiTextWidth(const QByteArray& bytes);
    double CharacterThousandths(const QString& text, qsizetype i);
    double BoxAdvance(double thousandths, bool blank, bool last) const;
    int UnicodeRows(int interval, int boxWidth, int boxHeight, const QString& text, const std::function<void(int, qsizetype, qsizetype)>& writeRow);
    double UnicodeTextWidth(const QString& text);
    void Paint(const char* op);
    void CheckResizable() const;
    // A side in page units as whole points: refused beyond the limits for a page, held within
    // them for a form.
    int SidePoints(int value) const;
    std::unique_ptr<PageCanvas> NewCanvas() const;
    void FitCanvas();
    TContentState ContentState() const;
    void SetContentState(const TContentState& state);
    void ApplyOrientation();
    void WriteEllipse(double cx, double cy, double a, double b);
    TDoublePoint WriteArc(double cx, double cy, double rx, double ry, double theta0, double sweep);
    void ArcPiece(double cx, double cy, double rx, double ry, double theta, double delta, bool first);
    struct TArcFrame {
        double cx, cy, rx, ry;
    };
    TArcFrame ArcFrame(double x1, double y1, double x2, double y2);
    void PrepareIDs();
    void WriteResources();
    void WriteStreamPart();

    // The content stream as it is written: every line ends in CR LF.
    QByteArray FContent;
    TPDFDocument& FOwner;
    std::vector<std::unique_ptr<TPDFCustomAnnotation>> FAnnot;
    TTextCTM FMatrix;
    bool FIsForm;
    double D2P;
    bool FTextUsed = false;
    bool FGrayUsed = false;
    bool FColorUsed = false;
    bool FIndexedUsed = false;
    int FHeight = 0;
    int FWidth = 0;
    TPDFPageSize FPageSize = TPDFPageSize::psA4;
    TPDFPageRotate FRotate = TPDFPageRotate::pr0;
    // The forms PlayMetaFile made, named "IF" and their index in the page's resources.
    std::vector<std::unique_ptr<TPDFPage>> FForms;

    // Held, so that deleting an image from the document's list cannot take it from this page.
    std::vector<std::shared_ptr<TPDFImage>> FLinkedImages;
    int ResourceID = 0;
    int FPageID = 0;
    int ContentID = 0;
    QByteArray FCurrentDash = "[] 0";
    double FHorizontalScaling = 100;
    double FCharSpace = 0;
    double FWordSpace = 0;
    int FRender = 0;
    std::vector<TRemembered> FSavedStates;
    bool FTextInited = false;
    int FSaveCount = 1;
    TPDFPageOrientation FOrientation = TPDFPageOrientation::poPagePortrait;
    bool Factions = false;
    int FWaterMark = -1;
    int FThumbnail = -1;
    std::shared_ptr<TPDFImage> FThumbnailImage;
    bool FPathInited = false;
    // Text state.
    QString FCurrentFontName = QStringLiteral("Helvetica");
    TFontStyles FCurrentFontStyle;
    double FCurrentFontSize = 8;
    std::uint8_t FCharset = 0;
    TPDFFont* FCurrentFont = nullptr;
    bool FUnicodeUse = false;
    bool FFontIsChanged = true;
    int FCurrentFontIndex = 0;
    bool FBaseLine = false;
    bool FRightToLeft = false;
    QStringList FTextProblems;
    std::vector<TPDFFont*> FLinkedFont;
    TDoublePoint TP;
    double FRealAngle = 0;
    // The spacing asked for, in points; FCharSpace and FWordSpace hold the operands written.
    double FCharSpacing = 0;
    double FWordSpacing = 0;
    // The canvas, its drawing not translated yet.
    std::unique_ptr<PageCanvas> FCanvas;
    bool FAskCanvas = false;
    bool FCanvasOver = true;
};

}  // namespace pdf
