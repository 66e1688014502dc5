#pragma once

#include "pdf/MD5.h"
#include "pdf/PDFActions.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFForm.h"
#include "pdf/PDFImage.h"
#include "pdf/PDFJavaScript.h"
#include "pdf/PDFOutlines.h"
#include "pdf/PDFPages.h"
#include "pdf/RC4.h"
#include "pdf/StandardSecurity.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace pdf {

enum class TPDFVersion { v13, v14, v15, v16 };
enum class TCompressionType { ctNone, ctFlate };
enum class TPageLayout { plSinglePage, plOneColumn, plTwoColumnLeft, plTwoColumnRight };
enum class TPageMode { pmUseNone, pmUseOutlines, pmUseThumbs, pmFullScreen };
enum class TViewerPreference { vpHideToolBar, vpHideMenuBar, vpHideWindowUI, vpFitWindow, vpCenterWindow };
using TViewerPreferences = std::set<TViewerPreference>;

// The document information dictionary's values.
struct TPDFDocInfo {
    QString Author;
    QString Creator;
    QString Keywords;
    QString Subject;
    QString Title;
    QDateTime CreationDate;
    QString Producer;
    int ID = 0;
};

// The device whose pixels a document's canvases and font metrics are measured in. Without a
// device of its own the document measures in screen pixels, 96 to the inch.
struct TReferenceDevice {
    int PixelsPerInchX = 96;
    int PixelsPerInchY = 96;
};

// What a page's canvas could not draw: on page Page (1-based) or on watermark WaterMark (0-based,
// Page 0).
struct TCanvasProblem {
    int Page = 0;
    int WaterMark = -1;
    TDrawingProblem Problem;

    // "page N: record R (type T): why" or "watermark N: …".
    QString Text() const;
};

struct TNamedDestRecord {
    QString Dest;
    int Page = 0;
    int TopOffset = 0;
    int ID = 0;
};

struct TEmbedFileRecord {
    QString Title;
    QString FileName;
    int ID = 0;
};

// Writes one PDF file (or byte stream) in a single forward pass: BeginDoc, drawing on CurrentPage,
// NewPage between pages, EndDoc (or Abort). Objects are numbered when created or first needed and
// each object's offset is recorded as it is written, so nothing is seeked back.
class TPDFDocument {
public:
    TPDFDocument();
    // A document destroyed while generating leaves no partial file behind.
    ~TPDFDocument();
    TPDFDocument(const TPDFDocument&) = delete;
    TPDFDocument& operator=(const TPDFDocument&) = delete;

    // The most page units per inch: the largest page side (TPDFPage::kMaxPageSide points) still
    // counts in whole units.
    static constexpr int MaxResolution = std::numeric_limits<int>::max() / (TPDFPage::kMaxPageSide / 72);

    // Configuration; the setters marked so are refused while generating.
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& value);  // refused while generating
    TCompressionType Compression() const { return FCompression; }
    void SetCompression(TCompressionType value) { FCompression = value; }
    TPDFDocInfo& DocumentInfo() { return FDocumentInfo; }
    // Copies every value but Producer.
    void SetDocumentInfo(const TPDFDocInfo& value);
    TPageLayout PageLayout() const { return FPageLayout; }
    void SetPageLayout(TPageLayout value) { FPageLayout = value; }
    TPageMode PageMode() const { return FPageMode; }
    void SetPageMode(TPageMode value) { FPageMode = value; }
    int JPEGQuality() const { return FJPEGQuality; }
    void SetJPEGQuality(int value) { FJPEGQuality = value; }
    int Resolution() const { return FResolution; }
    // Page units per inch, from 1 to MaxResolution; others are refused.
    void SetResolution(int value);
    const TViewerPreferences& ViewerPreferences() const { return FViewerPreferences; }
    void SetViewerPreferences(const TViewerPreferences& value) { FViewerPreferences = value; }
    bool OnePass() const { return FOnePass; }
    void SetOnePass(bool value);  // refused while generating
    TPDFVersion Version() const { return FVersion; }
    // v13 brings the key length back to kl40.
    void SetVersion(TPDFVersion value);
    // Receives the finished document instead of a file; not owned.
    QIODevice* OutputStream() const { return FOutputStream; }
    void SetOutputStream(QIODevice* value);  // refused while generating
    // Opens the written file with the desktop's viewer after EndDoc.
    bool AutoLaunch() const { return FAutoLaunch; }
    void SetAutoLaunch(bool value) { FAutoLaunch = value; }
    // Families (compared ignoring case) whose fonts are never embedded.
    const QStringList& NonEmbeddedFont() const { return FNotEmbeddedFont; }
    void SetNonEmbeddedFont(const QStringList& value) { FNotEmbeddedFont = value; }
    // Link annotations for URLs found in text drawn on a page.
    bool AutoCreateURL() const { return FACURL; }
    void SetAutoCreateURL(bool value) { FACURL = value; }
    // Pictures inside metafiles stored as JPEG.
    bool EMFImageAsJpeg() const { return FEMFImageLostQuality; }
    void SetEMFImageAsJpeg(bool value) { FEMFImageLostQuality = value; }
    // Metafiles are redrawn through the reference device before they are translated.
    bool ReDrawEMFFile() const { return FReDraw; }
    void SetReDrawEMFFile(bool value) { FReDraw = value; }
    // Arial, Times New Roman and Courier New drawn as the standard fonts; refused with "Cannot
    // change this value" when it would change while generating.
    bool EmulateStandardFont() const { return FEmulateStd; }
    void SetEmulateStandardFont(bool value);
    // The reference device: empty means the screen. Refused while generating.
    const TReferenceDevice& UsedDC() const { return FDC; }
    bool UseScreen() const { return FUseScreen; }
    void SetUsedDC(const std::optional<TReferenceDevice>& device);
    // Makes the canvas of every page the document opens (nothing: pages have no canvas). A library
    // with a paint device provides it.
    const PageCanvasFactory& CanvasFactory() const { return FCanvasFactory; }
    void SetCanvasFactory(PageCanvasFactory factory) { FCanvasFactory = std::move(factory); }
    // Whole files that can be compared byte for byte: the creation date is the time in
    // SOURCE_DATE_EPOCH, or 1970-01-01 00:00:00 UTC without it, and the file identifier is the
    // digest of everything written before the trailer. On whenever SOURCE_DATE_EPOCH is set.
    bool Deterministic() const;
    void SetDeterministic(bool value) { FDeterministic = value; }

    // The standard security handler; all but the key length are refused while generating.
    bool ProtectionEnabled() const { return FProtectionEnabled; }
    void SetProtectionEnabled(bool value);
    const TPDFCtiptoOptions& ProtectionOptions() const { return FProtectionOptions; }
    void SetProtectionOptions(const TPDFCtiptoOptions& value);
    // The handler digests a password as PDFDocEncoding bytes: one with a character that has no
    // byte there is refused with a message that names it.
    const QString& OwnerPassword() const { return FOwnerPassword; }
    void SetOwnerPassword(const QString& value);
    const QString& UserPassword() const { return FUserPassword; }
    void SetUserPassword(const QString& value);
    // kl128 needs PDF 1.4 and raises a 1.3 document to it; refused as a change while generating.
    TPDFKeyLength ProtectionKeyLength() const { return FPKL; }
    void SetProtectionKeyLength(TPDFKeyLength value);

    // Generation.
    void BeginDoc();
    void NewPage();
    void SetCurrentPage(int index);
    void EndDoc();
    void Abort();
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    TPDFPage* CurrentPage() const { return FCurrentPage; }
    int GetCurrentPageIndex() const;
    int PageNumber() const { return GetCurrentPageIndex() + 1; }
    int PageCount() const { return FPages.Count(); }
    TPDFPage& Pages(int index) const { return FPages[index]; }
    // The current page's canvas, handed out to be drawn on; nullptr without a current page or
    // canvas. The document closes it when the page is left and at EndDoc.
    PageCanvas* Canvas() const { return FCurrentPage != nullptr ? FCurrentPage->Canvas() : nullptr; }
    // What the canvases closed by the document since BeginDoc could not draw, in the order the
    // canvases were closed. Empty when every canvas was drawn as asked.
    const std::vector<TCanvasProblem>& CanvasProblems() const { return FCanvasProblems; }
    // The current page's size in pixels of the reference device.
    int PageWidth() const;
    int PageHeight() const;

    // Interactive parts, built while generating.
    TPDFOutlines& Outlines() { return FOutlines; }
    TPDFAcroForm& AcroForm() { return FAcroForm; }
    // The action run when the document opens. Setting one while another is set runs the new one
    // first and then the old one.
    TPDFAction* OpenDocumentAction() const { return FOpenDocumentAction; }
    void SetOpenDocumentAction(TPDFAction& action);
    // A new action of the document, registered and numbered.
    template <class T>
    T& CreateAction()
    {
        return AdoptAction(std::make_unique<T>());
    }
    // Takes an action made and filled by the caller, registered and numbered.
    template <class T>
    T& AdoptAction(std::unique_ptr<T> action)
    {
        CheckPrinting();
        T& adopted = *action;
        FActions.Add(std::move(action));
        AppendAction(adopted);
        return adopted;
    }
    // Numbers an action of this document that has no number yet.
    void AppendAction(TPDFAction& action);
    // Makes action the head of the chain that head starts, the old head running after it.
    void ChainAction(TPDFAction*& head, TPDFAction& action);
    int AddJSFunction(const QString& name, const QString& params, const QString& body);
    // A new radio group of the form; its buttons are added on pages through the group.
    TPDFRadioGroup& CreateRadioGroup(const QString& name);

    // Resources.
    int AddImage(const TPDFGraphic& image, TImageCompressionType compression, int maskIndex = -1, bool isMask = false,
                 std::optional<TColor> transparentColor = std::nullopt);
    int AddImage(const QString& fileName, TImageCompressionType compression, int maskIndex = -1, bool isMask = false,
                 std::optional<TColor> transparentColor = std::nullopt);
    TPDFImages& Images() { return FImages; }
    TPDFFonts& Fonts() { return FFonts; }
    int CreateWaterMark();
    int WaterMarkCount() const { return FWaterMarks.Count(); }
    TPDFPage& WaterMarks(int index) const { return FWaterMarks[index]; }
    void AddNameDestination(const QString& dest, int page, int topOffset);
    void AddEmbedFile(const QString& fileName, const QString& title);

    // Object output, for the pages, images and the other writers of the document.
    int GetNextID();
    int CurID() const { return static_cast<int>(FIDOffset.size()); }
    int PagesID() const { return FPagesID; }
    void WriteText(const QByteArray& text, bool appendEOL);
    void WriteLine(const QByteArray& text) { WriteText(text, true); }
    void StartObj(int& id);
    void CloseHObj() { WriteLine(">>"); }
    void CloseObj();
    // Between StartStream and CloseStream every byte given to WriteText is stream data, encrypted for
    // the object being written when protection is on; the line end WriteText adds is not.
    void StartStream();
    void CloseStream();
    // The bytes of a text string (ISO 32000-1, 7.9.2.2): PDFDocEncoding when it has every
    // character, else UTF-16BE after the byte order mark FE FF. Name trees sort their keys by them.
    static QByteArray TextStringBytes(const QString& text);
    // String values of the object being written, encrypted for it when protection is on: a text
    // string (a literal string of PDFDocEncoding, or UTF-16BE in a hexadecimal string when a
    // character needs it), bytes as they are, or the text as UTF-16 in a hexadecimal string. Make
    // them after StartObj: a string made between objects (text of a content stream) stays plain.
    QByteArray TextString(const QString& text) const;
    QByteArray LiteralBytes(const QByteArray& bytes) const;
    QByteArray UnicodeString(const QString& text) const;
    // The /P value computed at BeginDoc.
    std::int32_t PermissionValue() const { return FPFlags; }
    // The file identifier of the document being written: 32 lower-case hexadecimal digits.
    const QByteArray& FileID() const { return FFileID; }

private:
    void CheckPrinting() const;
    void CheckIdle() const;
    void FlushPending();
    void ClearAll();
    void OpenPage();
    void CloseCanvas(TPDFPage& page, int pageNumber, int waterMark);
    void StoreDocument();
    void WriteInfo();
    void WritePagesTree();
    int WriteNamedDestinations();
    int WriteEmbeddedFiles();
    int WriteCatalog(bool hasNames, int outlinesID, int formID, int& namesID);
    void WriteNames(int namesID, int destsID, int filesID);
    int WriteEncryption();
    void WriteXrefAndTrailer(int catalogID, int encryptID);
    void NumberActions();
    void CheckUnchanged(bool changed) const;
    QByteArray Encrypted(const QByteArray& bytes) const;
    void ComputeFileID();
    // The creation date given, or the reproducible one in its place; none when none is given.
    QDateTime CreationDateWritten() const;

    std::vector<TNamedDestRecord> FNamedDest;
    std::vector<TEmbedFileRecord> FEmbedFiles;
    std::vector<std::int64_t> FIDOffset;
    int FPagesID = 0;
    // The form and the radio groups outlive the pages, whose fields unlist themselves.
    TPDFAcroForm FAcroForm;
    TPDFJSFList FJSF;
    QString FFileName;
    std::vector<std::unique_ptr<TPDFRadioGroup>> FRadioGroups;
    TPDFActions FActions;
    TPDFPages FPages;
    TPDFPages FWaterMarks;
    TPDFImages FImages;
    TPDFFonts FFonts;
    // The output: a file written through a temporary file, or a buffer for OutputStream.
    std::unique_ptr<QIODevice> FStream;
    // Bytes written but not yet given to the stream, up to PendingLimit.
    static constexpr qsizetype PendingLimit = 1 << 16;
    QByteArray FPending;
    std::int64_t FWritten = 0;
    TCompressionType FCompression = TCompressionType::ctNone;
    TPDFDocInfo FDocumentInfo;
    TPageLayout FPageLayout = TPageLayout::plSinglePage;
    TPageMode FPageMode = TPageMode::pmUseNone;
    TPDFPage* FCurrentPage = nullptr;
    TPDFOutlines FOutlines;
    bool FProtectionEnabled = false;
    QString FUserPassword;
    QString FOwnerPassword;
    TPDFCtiptoOptions FProtectionOptions;
    std::optional<TStandardSecurity> FSecurity;
    std::int32_t FPFlags = 0;
    QByteArray FFileID;
    QStringList FNotEmbeddedFont;
    QIODevice* FOutputStream = nullptr;
    int FJPEGQuality = 80;
    bool FPrinting = false;
    bool FAborted = false;
    bool FAutoLaunch = false;
    int FResolution = 72;
    TViewerPreferences FViewerPreferences;
    TPDFAction* FOpenDocumentAction = nullptr;
    bool FACURL = true;
    bool FOnePass = false;
    TPDFVersion FVersion = TPDFVersion::v13;
    bool FEMFImageLostQuality = false;
    TPDFKeyLength FPKL = TPDFKeyLength::kl40;
    bool FUseScreen = true;
    TReferenceDevice FDC;
    bool FEmulateStd = false;
    bool FReDraw = true;
    bool FDeterministic = false;
    PageCanvasFactory FCanvasFactory;
    std::vector<TCanvasProblem> FCanvasProblems;
    TMD5Context FContentDigest;
    bool FDigesting = false;
    // The object being written (0 between objects) and, inside its stream, the stream's keystream.
    int FWritingID = 0;
    std::optional<TRC4> FStreamCipher;
};

}  // namespace pdf
