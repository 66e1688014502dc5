#pragma once

#include "pdf/MD5.h"
#include "pdf/PDFFont.h"
#include "pdf/PDFImage.h"
#include "pdf/PDFPages.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QString>
#include <QStringList>

#include <memory>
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
    // A document destroyed while generating closes and deletes its partial file.
    ~TPDFDocument();
    TPDFDocument(const TPDFDocument&) = delete;
    TPDFDocument& operator=(const TPDFDocument&) = delete;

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
    void SetResolution(int value) { FResolution = value; }
    const TViewerPreferences& ViewerPreferences() const { return FViewerPreferences; }
    void SetViewerPreferences(const TViewerPreferences& value) { FViewerPreferences = value; }
    bool OnePass() const { return FOnePass; }
    void SetOnePass(bool value);  // refused while generating
    TPDFVersion Version() const { return FVersion; }
    void SetVersion(TPDFVersion value) { FVersion = value; }
    // Receives the finished document instead of a file; not owned.
    QIODevice* OutputStream() const { return FOutputStream; }
    void SetOutputStream(QIODevice* value);  // refused while generating
    // Arial, Times New Roman and Courier New drawn as the standard fonts; refused with "Cannot
    // change this value" when it would change while generating.
    bool EmulateStandardFont() const { return FEmulateStd; }
    void SetEmulateStandardFont(bool value);
    // Families (compared ignoring case) whose fonts are never embedded.
    const QStringList& NonEmbeddedFont() const { return FNotEmbeddedFont; }
    void SetNonEmbeddedFont(const QStringList& value) { FNotEmbeddedFont = value; }
    // Whole files that can be compared byte for byte: the creation date is the time in
    // SOURCE_DATE_EPOCH, or 1970-01-01 00:00:00 UTC without it, and the file identifier is the
    // digest of everything written before the trailer. On whenever SOURCE_DATE_EPOCH is set.
    bool Deterministic() const;
    void SetDeterministic(bool value) { FDeterministic = value; }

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
    void CloseObj() { WriteLine("endobj"); }
    void StartStream() { WriteLine("stream"); }
    void CloseStream() { WriteLine("endstream"); }
    // Text in the system's ANSI code page; a character it lacks becomes "?".
    QByteArray ToAnsi(const QString& text) const;
    QByteArray LiteralString(const QString& text) const;
    // The file identifier of the document being written: 32 lower-case hexadecimal digits.
    const QByteArray& FileID() const { return FFileID; }

private:
    void CheckPrinting() const;
    void CheckIdle() const;
    void ClearAll();
    void OpenPage();
    void StoreDocument();
    void WriteInfo();
    void WritePagesTree();
    int WriteNamedDestinations();
    int WriteEmbeddedFiles();
    int WriteCatalog(bool hasNames, int& namesID);
    void WriteNames(int namesID, int destsID, int filesID);
    void WriteXrefAndTrailer(int catalogID);
    void ComputeFileID();
    QDateTime CreationDateWritten() const;

    std::vector<TNamedDestRecord> FNamedDest;
    std::vector<TEmbedFileRecord> FEmbedFiles;
    std::vector<std::int64_t> FIDOffset;
    int FPagesID = 0;
    QString FFileName;
    TPDFPages FPages;
    TPDFPages FWaterMarks;
    TPDFImages FImages;
    TPDFFonts FFonts;
    std::unique_ptr<QIODevice> FStream;
    TCompressionType FCompression = TCompressionType::ctNone;
    TPDFDocInfo FDocumentInfo;
    TPageLayout FPageLayout = TPageLayout::plSinglePage;
    TPageMode FPageMode = TPageMode::pmUseNone;
    TPDFPage* FCurrentPage = nullptr;
    QByteArray FFileID;
    QIODevice* FOutputStream = nullptr;
    int FJPEGQuality = 80;
    bool FPrinting = false;
    bool FAborted = false;
    int FResolution = 72;
    TViewerPreferences FViewerPreferences;
    bool FOnePass = false;
    TPDFVersion FVersion = TPDFVersion::v13;
    bool FEmulateStd = false;
    QStringList FNotEmbeddedFont;
    bool FDeterministic = false;
    TMD5Context FContentDigest;
    bool FDigesting = false;
};

}  // namespace pdf
