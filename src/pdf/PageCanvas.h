#pragma once

#include <QByteArray>
#include <QSize>

#include <functional>
#include <memory>

namespace pdf {

struct TReferenceDevice;

// What a page can be drawn on before its drawing becomes content: a recording of a given size in
// pixels of the document's reference device, which ends as an enhanced metafile. The writer draws
// nothing itself and needs no paint device; a library above it provides canvases to a document
// (TPDFDocument::SetCanvasFactory).
class PageCanvas {
public:
    virtual ~PageCanvas() = default;
    // Ends the recording: everything drawn, as the bytes of an enhanced metafile.
    virtual QByteArray Finish() = 0;
};

// Makes a canvas of `pixels` of `device`.
using PageCanvasFactory = std::function<std::unique_ptr<PageCanvas>(QSize pixels, const TReferenceDevice& device)>;

}  // namespace pdf
