#include "ShownViewer.h"

#include <QApplication>

namespace viewtest {

std::unique_ptr<app::TDocumentViewer> ShowViewer(std::unique_ptr<document::TDocument> document, int width, int height)
{
    auto viewer = std::make_unique<app::TDocumentViewer>();
    viewer->setFrameShape(QFrame::NoFrame);
    viewer->SetHorzScrollBar(false);
    viewer->SetVertScrollBar(false);
    viewer->SetDocument(std::move(document));
    viewer->resize(width, height);
    viewer->show();
    viewer->UpdateAll();
    QApplication::processEvents();
    return viewer;
}

}  // namespace viewtest
