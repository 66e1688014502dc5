#pragma once

#include "App/view/DocumentViewer.h"
#include "document/Document.h"

#include <memory>

namespace viewtest {

// A viewer shown with the document, its client area (without scroll bars or frame) exactly
// width × height pixels, after its first paint, so that tests count only their own renders.
std::unique_ptr<app::TDocumentViewer> ShowViewer(std::unique_ptr<document::TDocument> document, int width, int height);

}  // namespace viewtest
