#include "pdf/PDFDocument.h"

#include "pdf/CompressionStream.h"
#include "pdf/MD5.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFormFields.h"
#include "pdf/PdfDocEncoding.h"
#include "pdf/ValueEncoding.h"

#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/NumberText.h"
#include "pdf/PdfFailure.h"

#include <QBuffer>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>

namespace pdf {

namespace {

const QByteArray CRLF = "\r\n";

QByteArray VersionHeader(TPDFVersion version)
{
    switch (version) {
    case TPDFVersion::v14: return "%PDF-1.4";
    case TPDFVersion::v15: return "%PDF-1.5";
    case TPDFVersion::v16: return "%PDF-1.6";
    case TPDFVersion::v13: break;
    }
    return "%PDF-1.3";
}

QByteArray PageLayoutLine(TPageLayout layout)
{
    switch (layout) {
    case TPageLayout::plOneColumn: return "/PageLayout /OneColumn";
    case TPageLayout::plTwoColumnLeft: return "/PageLayout /TwoColumnLeft";
    case TPageLayout::plTwoColumnRight: return "/PageLayout /TwoColumnRight";
    case TPageLayout::plSinglePage: break;
    }
    return "/PageLayout /SinglePage";
}

QByteArray PageModeLine(TPageMode mode)
{
    switch (mode) {
    case TPageMode::pmUseOutlines: return "/PageMode /UseOutlines";
    case TPageMode::pmUseThumbs: return "/PageMode /UseThumbs";
    case TPageMode::pmFullScreen: return "/PageMode /FullScreen";
    case TPageMode::pmUseNone: break;
    }
    return "/PageMode /UseNone";
}

}  // namespace

TPDFDocument::TPDFDocument()
    : FAcroForm(*this), FActions(*this), FPages(*this, false), FWaterMarks(*this, true), FImages(this), FFonts(*this),
      FOutlines(*this)
{
    FDocumentInfo.Creator = QStringLiteral("Dravik");
    FDocumentInfo.CreationDate = QDateTime::currentDateTime();
    FDocumentInfo.Producer = QStringLiteral("Torvane 7");
    FDocumentInfo.Author = QStringLiteral("Windows 9x/NT/2000/XP User");
    FDocumentInfo.Title = QStringLiteral("No Title");
    FDocumentInfo.Subject = QStringLiteral("None");
    FDocumentInfo.Keywords = QStringLiteral("Dravik Barcode");
}

// An unfinished file is a temporary one, which goes with its stream; a file of that name that
// existed before stays as it was.
TPDFDocument::~TPDFDocument() = default;

// Configuration

void TPDFDocument::CheckPrinting() const
{
    if (!FPrinting)
        throw TPDFException(QStringLiteral("Generation PDF file not activated"));
}

void TPDFDocument::CheckIdle() const
{
    if (FPrinting)
        throw TPDFException(QStringLiteral("Generation PDF file in progress"));
}

void TPDFDocument::SetFileName(const QString& value)
{
    CheckIdle();
    FFileName = value;
}

void TPDFDocument::SetDocumentInfo(const TPDFDocInfo& value)
{
    FDocumentInfo.Creator = value.Creator;
    FDocumentInfo.CreationDate = value.CreationDate;
    FDocumentInfo.Author = value.Author;
    FDocumentInfo.Title = value.Title;
    FDocumentInfo.Subject = value.Subject;
    FDocumentInfo.Keywords = value.Keywords;
}

void TPDFDocument::SetResolution(int value)
{
    if (value < 1 || value > MaxResolution)
        throw TPDFException(platform::Reason(PdfFailure::Resolution, {QString::number(MaxResolution), QString::number(value)}));
    FResolution = value;
}

void TPDFDocument::SetOnePass(bool value)
{
    CheckIdle();
    FOnePass = value;
}

void TPDFDocument::SetOutputStream(QIODevice* value)
{
    CheckIdle();
    FOutputStream = value;
}

void TPDFDocument::CheckUnchanged(bool changed) const
{
    if (changed && FPrinting)
        throw TPDFException(QStringLiteral("Cannot change this value"));
}

void TPDFDocument::SetEmulateStandardFont(bool value)
{
    CheckUnchanged(value != FEmulateStd);
    FEmulateStd = value;
}

void TPDFDocument::SetUsedDC(const std::optional<TReferenceDevice>& device)
{
    CheckIdle();
    FUseScreen = !device.has_value();
    FDC = device.value_or(TReferenceDevice{});
}

void TPDFDocument::SetProtectionEnabled(bool value)
{
    CheckIdle();
    FProtectionEnabled = value;
}

void TPDFDocument::SetProtectionOptions(const TPDFCtiptoOptions& value)
{
    CheckIdle();
    FProtectionOptions = value;
}

namespace {

// ISO 32000-1, 7.6.3.3: the standard security handler digests the password's PDFDocEncoding bytes.
QByteArray PasswordBytes(const QString& password, PdfFailure refusal)
{
    if (const std::optional<QByteArray> bytes = ToPdfDocEncoding(password))
        return *bytes;
    QString refused;
    for (const QChar c : password)
        if (!ToPdfDocEncoding(QString(c)) && !refused.contains(c))
            refused += c;
    throw TPDFException(platform::Reason(refusal, {refused}), platform::ErrorKind::Input);
}

}  // namespace

void TPDFDocument::SetOwnerPassword(const QString& value)
{
    CheckIdle();
    PasswordBytes(value, PdfFailure::OwnerPasswordCharacters);
    FOwnerPassword = value;
}

void TPDFDocument::SetUserPassword(const QString& value)
{
    CheckIdle();
    PasswordBytes(value, PdfFailure::UserPasswordCharacters);
    FUserPassword = value;
}

void TPDFDocument::SetProtectionKeyLength(TPDFKeyLength value)
{
    CheckUnchanged(value != FPKL);
    FPKL = value;
    if (value == TPDFKeyLength::kl128 && FVersion == TPDFVersion::v13)
        FVersion = TPDFVersion::v14;
}

void TPDFDocument::SetVersion(TPDFVersion value)
{
    FVersion = value;
    if (value == TPDFVersion::v13)
        FPKL = TPDFKeyLength::kl40;
}

bool TPDFDocument::Deterministic() const
{
    return FDeterministic || qEnvironmentVariableIsSet("SOURCE_DATE_EPOCH");
}

QDateTime TPDFDocument::CreationDateWritten() const
{
    if (!FDocumentInfo.CreationDate.isValid() || !Deterministic())
        return FDocumentInfo.CreationDate;
    bool valid = false;
    const qint64 seconds = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&valid);
    return QDateTime::fromSecsSinceEpoch(valid ? seconds : 0, Qt::UTC);
}

// Generation

void TPDFDocument::ClearAll()
{
    FIDOffset.clear();
    FDocumentInfo.ID = 0;
    FPagesID = 0;
    FCurrentPage = nullptr;
    FImages.Clear();
    FPages.Clear();
    FFonts.Clear();
    FWaterMarks.Clear();
    FRadioGroups.clear();
    FActions.Clear();
    FOutlines.Clear();
    FAcroForm.Clear();
    FJSF.Clear();
    FNamedDest.clear();
    FEmbedFiles.clear();
    FOpenDocumentAction = nullptr;
    FWritingID = 0;
    FStreamCipher.reset();
    FStream.reset();
    FPending = QByteArray();
    FWritten = 0;
}

void TPDFDocument::ComputeFileID()
{
    FContentDigest.Final();
    // An encrypted document's key derives from its passwords and its identifier (ISO 32000-1,
    // 7.6.3.3, algorithm 2), so two documents with the same passwords and the same identifier
    // would share one RC4 keystream. Its identifier is therefore random, even where the rest of
    // the output is meant to be repeatable.
    FDigesting = Deterministic() && !FProtectionEnabled;
    if (FProtectionEnabled) {
        std::array<quint32, 4> random{};
        QRandomGenerator::system()->fillRange(random.data(), random.size());
        FFileID = QByteArray(reinterpret_cast<const char*>(random.data()), sizeof random).toHex();
        return;
    }
    const QString stamp = QLocale().toString(QDateTime::currentDateTime(), QStringLiteral("ddd dd-MM-yyyy hh:mm:ss.zzz"));
    FFileID = MD5String(FFileName + stamp);
}

void TPDFDocument::BeginDoc()
{
    CheckIdle();
    ClearAll();
    ComputeFileID();
    FPFlags = PermissionFlags(FPKL, FProtectionOptions);
    FSecurity.reset();
    if (FProtectionEnabled)
        FSecurity.emplace(PasswordBytes(FUserPassword, PdfFailure::UserPasswordCharacters),
                          PasswordBytes(FOwnerPassword, PdfFailure::OwnerPasswordCharacters), FPKL, FProtectionOptions,
                          QByteArray::fromHex(FFileID));
    if (FOutputStream != nullptr) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        FStream = std::move(buffer);
    } else {
        auto file = std::make_unique<platform::AtomicFile>(FFileName);
        try {
            file->Open();
        } catch (const platform::EFileWriteError& error) {
            throw EStreamError(error.Message());
        }
        FStream = std::move(file);
    }
    WriteLine(VersionHeader(FVersion));
    FPrinting = true;
    FAborted = false;
    FCanvasProblems.clear();
    FPagesID = GetNextID();
    OpenPage();
}

void TPDFDocument::OpenPage()
{
    FCurrentPage = &FPages.Add();
    if (FCanvasFactory)
        FCurrentPage->CreateCanvas();
}

QString TCanvasProblem::Text() const
{
    const QString where = Page > 0 ? QStringLiteral("page %1").arg(Page) : QStringLiteral("watermark %1").arg(WaterMark);
    return where + QStringLiteral(": ") + Problem.Text();
}

void TPDFDocument::CloseCanvas(TPDFPage& page, int pageNumber, int waterMark)
{
    for (const TDrawingProblem& problem : page.CloseCanvas())
        FCanvasProblems.push_back({pageNumber, waterMark, problem});
}

void TPDFDocument::NewPage()
{
    CheckPrinting();
    CloseCanvas(*FCurrentPage, PageNumber(), -1);
    if (FOnePass)
        FCurrentPage->Save();
    OpenPage();
}

void TPDFDocument::SetCurrentPage(int index)
{
    CheckPrinting();
    if (FOnePass)
        throw TPDFException(QStringLiteral("Cannot change page in one pass mode"));
    TPDFPage& page = FPages[index];
    CloseCanvas(*FCurrentPage, PageNumber(), -1);
    FCurrentPage = &page;
    if (FCanvasFactory && !page.HasCanvas())
        page.CreateCanvas();
}

int TPDFDocument::GetCurrentPageIndex() const
{
    CheckPrinting();
    return FPages.IndexOf(FCurrentPage);
}

void TPDFDocument::EndDoc()
{
    CheckPrinting();
    try {
        StoreDocument();
        FlushPending();
        if (FOutputStream != nullptr) {
            WriteWhole(*FOutputStream, static_cast<QBuffer*>(FStream.get())->data());
        } else {
            try {
                static_cast<platform::AtomicFile*>(FStream.get())->Commit();
            } catch (const platform::EFileWriteError& error) {
                throw EStreamError(error.Message());
            }
        }
    } catch (...) {
        Abort();
        throw;
    }
    const bool launch = FAutoLaunch && FOutputStream == nullptr;
    ClearAll();
    FPrinting = false;
    FAborted = false;
    // Whether a viewer could be started does not change what was written.
    if (launch)
        QProcess::startDetached(QStringLiteral("xdg-open"), {FFileName});
}

void TPDFDocument::Abort()
{
    CheckPrinting();
    ClearAll();
    FAborted = true;
    FPrinting = false;
}

// Resources

int TPDFDocument::AddImage(const TPDFGraphic& image, TImageCompressionType compression, int maskIndex, bool isMask,
                           std::optional<TColor> transparentColor)
{
    CheckPrinting();
    FImages.Add(image, compression, maskIndex, isMask, transparentColor);
    return FImages.Count() - 1;
}

int TPDFDocument::AddImage(const QString& fileName, TImageCompressionType compression, int maskIndex, bool isMask,
                           std::optional<TColor> transparentColor)
{
    CheckPrinting();
    FImages.Add(fileName, compression, maskIndex, isMask, transparentColor);
    return FImages.Count() - 1;
}

int TPDFDocument::CreateWaterMark()
{
    CheckPrinting();
    FWaterMarks.Add();
    return FWaterMarks.Count() - 1;
}

int TPDFDocument::PageWidth() const
{
    CheckPrinting();
    return platform::MulDiv(FCurrentPage->WidthPoints(), FDC.PixelsPerInchX, 72);
}

int TPDFDocument::PageHeight() const
{
    CheckPrinting();
    return platform::MulDiv(FCurrentPage->HeightPoints(), FDC.PixelsPerInchY, 72);
}

void TPDFDocument::SetOpenDocumentAction(TPDFAction& action)
{
    ChainAction(FOpenDocumentAction, action);
}

void TPDFDocument::ChainAction(TPDFAction*& head, TPDFAction& action)
{
    AppendAction(action);
    if (head != nullptr)
        action.SetNext(head);
    head = &action;
}

void TPDFDocument::AppendAction(TPDFAction& action)
{
    CheckPrinting();
    if (FActions.IndexOf(&action) < 0)
        throw TPDFException(QStringLiteral("Action belongs to another document"));
    if (action.FActionID < 1)
        action.FActionID = GetNextID();
}

int TPDFDocument::AddJSFunction(const QString& name, const QString& params, const QString& body)
{
    return FJSF.Add(name, params, body);
}

TPDFRadioGroup& TPDFDocument::CreateRadioGroup(const QString& name)
{
    CheckPrinting();
    FRadioGroups.push_back(std::make_unique<TPDFRadioGroup>(*this, name));
    return *FRadioGroups.back();
}

void TPDFDocument::AddNameDestination(const QString& dest, int page, int topOffset)
{
    if (page < 0 || page >= PageCount())
        throw TPDFException(QStringLiteral("Out of range"));
    if (topOffset < 0)
        throw TPDFException(QStringLiteral("Top Offset cannot be negative"));
    FNamedDest.push_back({dest, page, topOffset, 0});
}

void TPDFDocument::AddEmbedFile(const QString& fileName, const QString& title)
{
    FEmbedFiles.push_back({title, fileName, 0});
}

// Object output

int TPDFDocument::GetNextID()
{
    FIDOffset.push_back(0);
    return CurID();
}

void TPDFDocument::WriteText(const QByteArray& text, bool appendEOL)
{
    FPending += FStreamCipher ? FStreamCipher->Crypt(text) : text;
    if (appendEOL)
        FPending += CRLF;
    FWritten += text.size() + (appendEOL ? CRLF.size() : 0);
    if (FPending.size() >= PendingLimit)
        FlushPending();
    if (!FDigesting)
        return;
    FContentDigest.Update(text.constData(), static_cast<std::size_t>(text.size()));
    if (appendEOL)
        FContentDigest.Update(CRLF.constData(), static_cast<std::size_t>(CRLF.size()));
}

// Objects are many and small: they reach the stream in blocks, each write checked.
void TPDFDocument::FlushPending()
{
    if (FPending.isEmpty())
        return;
    WriteWhole(*FStream, FPending);
    FPending.clear();
}

void TPDFDocument::StartObj(int& id)
{
    if (id <= 0)
        id = GetNextID();
    if (id > CurID())
        throw TPDFException(QStringLiteral("Out of range"));
    FIDOffset[static_cast<std::size_t>(id - 1)] = FWritten;
    WriteText(QByteArray::number(id) + " 0 obj" + CRLF + "<<", false);
    FWritingID = id;
}

void TPDFDocument::CloseObj()
{
    WriteLine("endobj");
    FWritingID = 0;
}

void TPDFDocument::StartStream()
{
    WriteLine("stream");
    if (FSecurity && FWritingID > 0)
        FStreamCipher.emplace(FSecurity->StreamCipher(FWritingID));
}

void TPDFDocument::CloseStream()
{
    FStreamCipher.reset();
    WriteLine("endstream");
}


QByteArray TPDFDocument::Encrypted(const QByteArray& bytes) const
{
    // Strings inside a stream are encrypted with the stream, and content built between objects
    // (page text) is not an object's string at all.
    if (!FSecurity || FWritingID <= 0 || FStreamCipher)
        return bytes;
    return FSecurity->EncryptString(bytes, FWritingID);
}

namespace {

QByteArray Utf16Bytes(const QString& text)
{
    // ISO 32000-1, 7.9.2.2: a text string in UTF-16BE begins with the byte order mark FE FF.
    QByteArray bytes;
    if (!text.isEmpty())
        bytes = "\xFE\xFF";
    for (const QChar c : text) {
        bytes += static_cast<char>(c.unicode() >> 8);
        bytes += static_cast<char>(c.unicode() & 0xFF);
    }
    return bytes;
}

// A text that would begin with the byte order mark in PDFDocEncoding must be UTF-16 to be read back.
bool LooksLikeUtf16(const QByteArray& bytes)
{
    return bytes.startsWith("\xFE\xFF");
}

}  // namespace

QByteArray TPDFDocument::TextStringBytes(const QString& text)
{
    const std::optional<QByteArray> single = ToPdfDocEncoding(text);
    return single && !LooksLikeUtf16(*single) ? *single : Utf16Bytes(text);
}

QByteArray TPDFDocument::TextString(const QString& text) const
{
    const QByteArray bytes = TextStringBytes(text);
    if (bytes.startsWith("\xFE\xFF"))
        return "<" + Encrypted(bytes).toHex().toUpper() + ">";
    return LiteralBytes(bytes);
}

QByteArray TPDFDocument::LiteralBytes(const QByteArray& bytes) const
{
    return "(" + EscapeLiteral(Encrypted(bytes)) + ")";
}

QByteArray TPDFDocument::UnicodeString(const QString& text) const
{
    return "<" + Encrypted(Utf16Bytes(text)).toHex().toUpper() + ">";
}

// Storing

void TPDFDocument::StoreDocument()
{
    CheckPrinting();
    CloseCanvas(*FCurrentPage, PageNumber(), -1);
    if (FOnePass)
        FCurrentPage->Save();
    WriteInfo();
    NumberActions();
    for (int i = 0; i < FWaterMarks.Count(); ++i)
        CloseCanvas(FWaterMarks[i], 0, i);
    for (int i = 0; i < FWaterMarks.Count(); ++i)
        FWaterMarks[i].Save();
    WritePagesTree();
    if (!FOnePass)
        for (int i = 0; i < FPages.Count(); ++i)
            FPages[i].Save();
    for (int i = 0; i < FActions.Count(); ++i)
        FActions[i].Save();
    const int outlinesID = FOutlines.Count() > 0 ? FOutlines.Save() : 0;
    for (const auto& group : FRadioGroups)
        group->Save();
    const int formID = FAcroForm.Empty() ? 0 : FAcroForm.Save();
    const int destsID = WriteNamedDestinations();
    const int filesID = WriteEmbeddedFiles();
    int namesID = 0;
    const int catalogID = WriteCatalog(destsID > 0 || filesID > 0 || FJSF.Count() > 0, outlinesID, formID, namesID);
    if (namesID > 0)
        WriteNames(namesID, destsID, filesID);
    const int encryptID = FSecurity ? WriteEncryption() : 0;
    for (int i = 0; i < FFonts.Count(); ++i)
        FFonts.GetItem(i).Save(*this);
    if (!FOnePass)
        for (int i = 0; i < FImages.Count(); ++i)
            FImages.Items(i).Save(*this);
    WriteXrefAndTrailer(catalogID, encryptID);
}

void TPDFDocument::NumberActions()
{
    // Chains may reach actions that were never numbered; the loop sees what it appends too.
    for (int i = 0; i < FActions.Count(); ++i) {
        TPDFAction& action = FActions[i];
        if (action.FActionID < 1)
            action.FActionID = GetNextID();
        if (action.Next() != nullptr)
            AppendAction(*action.Next());
    }
}

void TPDFDocument::WriteInfo()
{
    StartObj(FDocumentInfo.ID);
    WriteLine("/Creator " + TextString(FDocumentInfo.Creator));
    // A document without a creation date has none in its information.
    const QDateTime created = CreationDateWritten();
    if (created.isValid())
        WriteLine("/CreationDate " + TextString("D:" + created.toString(QStringLiteral("yyyyMMddHHmmss"))));
    WriteLine("/Producer " + TextString(FDocumentInfo.Producer));
    WriteLine("/Author " + TextString(FDocumentInfo.Author));
    WriteLine("/Title " + TextString(FDocumentInfo.Title));
    WriteLine("/Subject " + TextString(FDocumentInfo.Subject));
    WriteLine("/Keywords " + TextString(FDocumentInfo.Keywords));
    CloseHObj();
    CloseObj();
}

void TPDFDocument::WritePagesTree()
{
    StartObj(FPagesID);
    WriteLine("/Type /Pages");
    WriteLine("/Kids [");
    for (int i = 0; i < FPages.Count(); ++i)
        WriteLine(Ref(FPages[i].PageID()));
    WriteLine("]");
    WriteLine("/Count " + QByteArray::number(FPages.Count()));
    CloseHObj();
    CloseObj();
}

int TPDFDocument::WriteNamedDestinations()
{
    if (FNamedDest.empty())
        return 0;
    std::sort(FNamedDest.begin(), FNamedDest.end(), [](const TNamedDestRecord& a, const TNamedDestRecord& b) {
        return TextStringBytes(a.Dest) < TextStringBytes(b.Dest);
    });
    int treeID = 0;
    StartObj(treeID);
    WriteText("/Limits [", false);
    WriteLine(" " + TextString(FNamedDest.front().Dest) + " ");
    WriteLine(" " + TextString(FNamedDest.back().Dest) + " ");
    WriteLine("]");
    WriteText("/Names [", false);
    for (TNamedDestRecord& record : FNamedDest) {
        record.ID = GetNextID();
        WriteText(" " + TextString(record.Dest) + " " + Ref(record.ID), false);
    }
    WriteLine("]");
    CloseHObj();
    CloseObj();
    for (TNamedDestRecord& record : FNamedDest) {
        const TPDFPage& page = FPages[record.Page];
        const double y = page.HeightPoints() - record.TopOffset / (FResolution / 72.0);
        StartObj(record.ID);
        WriteLine("/D [" + Ref(page.PageID()) + " /FitH " + QByteArray::number(static_cast<qlonglong>(std::nearbyint(y))) + "]");
        CloseHObj();
        CloseObj();
    }
    return treeID;
}

int TPDFDocument::WriteEmbeddedFiles()
{
    if (FEmbedFiles.empty())
        return 0;
    std::sort(FEmbedFiles.begin(), FEmbedFiles.end(), [](const TEmbedFileRecord& a, const TEmbedFileRecord& b) {
        return TextStringBytes(a.Title) < TextStringBytes(b.Title);
    });
    int treeID = 0;
    StartObj(treeID);
    WriteText("/Names [", false);
    for (TEmbedFileRecord& record : FEmbedFiles) {
        record.ID = GetNextID();
        WriteText(" " + TextString(record.Title) + " " + Ref(record.ID), false);
    }
    WriteLine("]");
    CloseHObj();
    CloseObj();
    for (TEmbedFileRecord& record : FEmbedFiles) {
        platform::RegularFile file(record.FileName);
        if (!file.open(QIODevice::ReadOnly))
            throw EStreamError(platform::Reason(PdfFailure::CannotOpenFile, {record.FileName, file.errorString()}),
                              platform::ErrorKind::Read);
        const QByteArray content = file.readAll();
        const QByteArray compressed = CompressBytes(content, TCompressionLevel::clMax);
        int streamID = 0;
        StartObj(streamID);
        WriteLine("/Filter /FlateDecode /Length " + QByteArray::number(compressed.size()));
        WriteLine("/Params <</Size " + QByteArray::number(content.size()) + ">>");
        CloseHObj();
        StartStream();
        WriteText(compressed, true);
        CloseStream();
        CloseObj();
        StartObj(record.ID);
        // PDF 1.7 reads the name from /UF, earlier readers from /F.
        const QString name = QFileInfo(record.FileName).fileName();
        WriteLine("/Type /Filespec /F " + TextString(name) + " /UF " + TextString(name));
        WriteLine("/EF <</F " + Ref(streamID) + " >>");
        CloseHObj();
        CloseObj();
    }
    return treeID;
}

int TPDFDocument::WriteCatalog(bool hasNames, int outlinesID, int formID, int& namesID)
{
    int catalogID = 0;
    StartObj(catalogID);
    WriteLine("/Type /Catalog");
    WriteLine(" /Pages " + Ref(FPagesID));
    WriteLine(PageLayoutLine(FPageLayout));
    if (!FViewerPreferences.empty()) {
        WriteLine("/ViewerPreferences <<");
        const std::pair<TViewerPreference, const char*> keys[] = {
            {TViewerPreference::vpHideToolBar, "/HideToolbar true"},
            {TViewerPreference::vpHideMenuBar, "/HideMenubar true"},
            {TViewerPreference::vpHideWindowUI, "/HideWindowUI true"},
            {TViewerPreference::vpFitWindow, "/FitWindow true"},
            {TViewerPreference::vpCenterWindow, "/CenterWindow true"}};
        for (const auto& [preference, line] : keys)
            if (FViewerPreferences.contains(preference))
                WriteLine(line);
        WriteLine(">>");
    }
    WriteLine(PageModeLine(FPageMode));
    if (FOpenDocumentAction != nullptr)
        WriteLine("/OpenAction " + Ref(FOpenDocumentAction->ActionID()));
    if (outlinesID > 0)
        WriteLine("/Outlines " + Ref(outlinesID));
    if (formID > 0)
        WriteLine("/AcroForm " + Ref(formID));
    if (hasNames) {
        namesID = GetNextID();
        WriteLine("/Names " + Ref(namesID));
    }
    CloseHObj();
    CloseObj();
    return catalogID;
}

void TPDFDocument::WriteNames(int namesID, int destsID, int filesID)
{
    StartObj(namesID);
    if (destsID > 0)
        WriteLine("/Dests " + Ref(destsID));
    int scriptsID = 0;
    if (FJSF.Count() > 0) {
        scriptsID = GetNextID();
        WriteLine("/JavaScript " + Ref(scriptsID));
    }
    if (filesID > 0)
        WriteLine("/EmbeddedFiles " + Ref(filesID));
    CloseHObj();
    CloseObj();
    if (scriptsID > 0)
        FJSF.Save(*this, scriptsID);
}

int TPDFDocument::WriteEncryption()
{
    int encryptID = 0;
    StartObj(encryptID);
    // The handler's own strings are never encrypted.
    FWritingID = 0;
    for (const QByteArray& line : FSecurity->DictionaryLines())
        WriteLine(line);
    CloseHObj();
    CloseObj();
    return encryptID;
}

void TPDFDocument::WriteXrefAndTrailer(int catalogID, int encryptID)
{
    const std::int64_t xrefOffset = FWritten;
    if (FDigesting)
        FFileID = MD5DigestToHex(FContentDigest.Final());
    WriteLine("xref");
    WriteLine("0 " + QByteArray::number(CurID() + 1));
    // A number given out but never written is a free entry; the free entries form a chain from
    // object 0, as the cross-reference format asks.
    std::vector<int> freeIDs;
    for (int id = 1; id <= CurID(); ++id)
        if (FIDOffset[static_cast<std::size_t>(id - 1)] == 0)
            freeIDs.push_back(id);
    WriteLine(ZeroPad(freeIDs.empty() ? 0 : freeIDs.front(), 10) + " 65535 f");
    std::size_t nextFree = 1;
    for (int id = 1; id <= CurID(); ++id) {
        const std::int64_t offset = FIDOffset[static_cast<std::size_t>(id - 1)];
        if (offset != 0) {
            WriteLine(ZeroPad(offset, 10) + " 00000 n");
            continue;
        }
        WriteLine(ZeroPad(nextFree < freeIDs.size() ? freeIDs[nextFree] : 0, 10) + " 00001 f");
        ++nextFree;
    }
    WriteLine("trailer");
    WriteLine("<<");
    WriteLine("/Size " + QByteArray::number(CurID() + 1));
    WriteLine("/Root " + Ref(catalogID));
    WriteLine("/Info " + Ref(FDocumentInfo.ID));
    if (encryptID > 0)
        WriteLine("/Encrypt " + Ref(encryptID));
    WriteLine("/ID [<" + FFileID + "><" + FFileID + ">]");
    WriteLine(">>");
    WriteLine("startxref");
    WriteLine(QByteArray::number(static_cast<qlonglong>(xrefOffset)));
    WriteLine("%%EOF");
}

}  // namespace pdf
