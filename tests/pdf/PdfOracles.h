#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace pdftest {

// Where a test leaves the PDF it wrote: test-output/pdf/<name> in the build tree.
QString OutputPath(const QString& name);

QByteArray ReadAll(const QString& path);

// qpdf --check: passes with no warning at all.
void ExpectQpdfClean(const QString& path);

// pdfinfo's "key: value" lines; for page sizes run with -f 1 -l last.
QString PdfInfo(const QString& path, const QStringList& extra = {});

// The page rendered by pdftoppm at the given resolution.
QImage RenderPage(const QString& path, int page, int dpi);

// The images pdfimages -png pulls out of the file, in file order.
std::vector<QImage> ExtractImages(const QString& path);

}  // namespace pdftest
