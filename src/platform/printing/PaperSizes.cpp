#include "platform/printing/PaperSizes.h"

#include <QSizeF>

#include <cmath>

namespace platform::printing {

namespace {

// A size in tenths of a millimetre from the unit the size was defined in, so that A4 stays
// 2100 x 2970 and Letter 2159 x 2794 (the size in points is rounded to whole points).
QSizeF tenthsOfMillimetre(const QPageSize& size)
{
    const QSizeF defined = size.definitionSize();
    switch (size.definitionUnits()) {
    case QPageSize::Millimeter: return defined * 10.0;
    case QPageSize::Inch: return defined * 254.0;
    case QPageSize::Point: return defined * (254.0 / 72.0);
    default: return size.size(QPageSize::Millimeter) * 10.0;
    }
}

}  // namespace

PrinterPaper PaperFromPageSize(const QPageSize& size)
{
    const QSizeF tenths = tenthsOfMillimetre(size);
    const int code = size.windowsId() > 0 && size.windowsId() < kUserPaperCode ? size.windowsId() : kUserPaperCode;
    return {code, size.name(), int(std::lround(tenths.width())), int(std::lround(tenths.height()))};
}

QPageSize PageSizeFromCode(int code)
{
    if (code <= 0 || code >= kUserPaperCode)
        return {};
    const QPageSize::PageSizeId id = QPageSize::id(code);
    return id == QPageSize::Custom ? QPageSize() : QPageSize(id);
}

QList<PrinterPaper> StandardPapers()
{
    QList<PrinterPaper> coded;
    QList<PrinterPaper> uncoded;
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (pageId == QPageSize::Custom)
            continue;
        const PrinterPaper paper = PaperFromPageSize(QPageSize(pageId));
        (paper.Code == kUserPaperCode ? uncoded : coded).append(paper);
    }
    return coded + uncoded;
}

}  // namespace platform::printing
