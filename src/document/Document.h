#pragma once

#include "barcode/BarcodeTypes.h"
#include "document/GraphDefines.h"
#include "document/PageOptions.h"
#include "document/RootGraph.h"
#include "platform/files/FilePaths.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/StreamLimits.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

namespace platform::gdiplus {
class TGPGraphics;
}

namespace document {

// A label holds at most this many objects, a group and each object in it counting one: the
// bound on the memory a small, well-compressed label file can ask for.
constexpr int MaxLabelObjects = platform::MaxStreamObjects;

// One label design: the root of the graph tree, the unit of its lengths, the sheet layout, the
// symbology given to new barcodes and two stored printer-language settings. It owns its root
// (which owns the tree) and its layout.
//
// Stored as a component stream, the text form in label files and the binary form for undo and
// the clipboard. Loading reads into a new document first and takes its contents only when the
// whole stream was good, so a failure (EDocumentError) leaves this document as it was.
class TDocument : public platform::TComponent {
    Q_OBJECT
    Q_PROPERTY(document::TRootGraph* GraphRoot READ GraphRoot STORED false)
    Q_PROPERTY(int PL_DPI READ PL_DPI WRITE SetPL_DPI)
    Q_PROPERTY(document::TPrintLanguage PL_PrintLanguage READ PL_PrintLanguage WRITE SetPL_PrintLanguage)
    Q_PROPERTY(document::TUnitType UnitType READ UnitType WRITE SetUnitType)
    Q_PROPERTY(document::TPageOptions* PageOptions READ PageOptions)
    Q_PROPERTY(barcode::TBarcodeSymbology NewBarcodeSymbology READ NewBarcodeSymbology WRITE SetNewBarcodeSymbology)

public:
    // Lengths beyond this many inches (or not finite) make a stream impossible.
    static constexpr double MaxLengthInInches = 1e6;

    Q_INVOKABLE explicit TDocument(platform::TComponent* owner = nullptr);
    ~TDocument() override;

    TRootGraph* GraphRoot() const { return FRoot; }
    int PL_DPI() const { return FPL_DPI; }
    void SetPL_DPI(int value) { FPL_DPI = value; }
    TPrintLanguage PL_PrintLanguage() const { return FPL_PrintLanguage; }
    void SetPL_PrintLanguage(TPrintLanguage value) { FPL_PrintLanguage = value; }
    TUnitType UnitType() const { return FUnitType; }
    // Converts the whole tree and the layout when the unit changes; while loading only stores.
    void SetUnitType(TUnitType value);
    TPageOptions* PageOptions() const { return FPageOptions; }
    barcode::TBarcodeSymbology NewBarcodeSymbology() const { return FNewBarcodeSymbology; }
    void SetNewBarcodeSymbology(barcode::TBarcodeSymbology value) { FNewBarcodeSymbology = value; }
    // The surface of the latest Draw (not owned).
    platform::gdiplus::TGPGraphics* CurGPGraphics = nullptr;

    // The folder of the label file the document was read from or saved to; empty for a label
    // that has no file yet. Not stored: it goes with the file, and loading keeps it.
    const QString& FileFolder() const { return FFileFolder; }
    void SetFileFolder(const QString& folder) { FFileFolder = folder; }
    // A file that the label names (a picture): a relative name is taken from the label's folder.
    QString ResolveFileName(const QString& name) const { return platform::ResolveFromFolder(FFileFolder, name); }

    // Frees the tree and starts an empty root.
    void Clear();
    // Appends a graph to the root.
    void AddGraph(TGraph* graph);
    // Groups the focused and selected graphs of the label; the new group or nullptr.
    TGraph* GroupSelected();
    // Draws the label on the surface; the root takes the layout's label size first.
    void Draw(platform::gdiplus::TGPGraphics* g);

    // The text form at the device's position / the whole device from its start.
    void SaveToStream(QIODevice& stream) const;
    void LoadFromStream(QIODevice& stream);
    void SaveToTextFile(const QString& fileName) const;
    void LoadFromTextFile(const QString& fileName);
    void SaveToBinFile(const QString& fileName) const;
    void LoadFromBinFile(const QString& fileName);
    // Either form from memory. The graphs' positions, sizes, border widths and gradient angles
    // are bounded as the property panel bounds them.
    void LoadFromText(const QByteArray& text);
    void LoadFromBinary(const QByteArray& binary);
    // Reads a whole document file of that form and appends a copy of its first graph to this
    // label, in this label's unit; the copy, or nullptr (nothing changed) for a file without graphs.
    TGraph* AddFromBinFile(const QString& fileName);
    TGraph* AddFromTextFile(const QString& fileName);

    // Streaming hooks: the root is written inside the document; a root read from a stream
    // replaces the document's.
    void GetChildren(const std::function<void(platform::TComponent*)>& proc,
                     const platform::TComponent* root) const override;
    void TakeRootFromStream(TRootGraph* root);

private:
    friend void LoadDocumentBinary(const QByteArray& binary, TDocument& document);

    void Adopt(TDocument& loaded);
    TGraph* AddCopyOfFirstGraph(const TDocument& source);
    void CheckLoaded() const;

    TRootGraph* FRoot;  // owned (QObject child)
    TUnitType FUnitType = Inch;
    TPageOptions* FPageOptions;  // owned (QObject child)
    barcode::TBarcodeSymbology FNewBarcodeSymbology = barcode::bsCode39;
    TPrintLanguage FPL_PrintLanguage = plSpool;
    int FPL_DPI = 203;
    bool FRootFromStream = false;
    QString FFileFolder;
};

// The object stream of a document in its two forms. The loaders read into the given document
// as it is (they do not clear it) and raise EDocumentError for anything but a document stream,
// or for one of more than MaxLabelObjects objects (kind Resource). The text form, which label
// files hold, is not written for such a label either.
QByteArray SaveDocumentBinary(const TDocument& document);
QByteArray SaveDocumentText(const TDocument& document);
void LoadDocumentBinary(const QByteArray& binary, TDocument& document);
void LoadDocumentText(const QByteArray& text, TDocument& document);

// Registers every class a label stream may name with the class registry (done once on start).
void RegisterDocumentClasses();

}  // namespace document
