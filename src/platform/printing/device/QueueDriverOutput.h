#pragma once

#include "platform/printing/PrinterCatalogue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform::printing {

// What a print queue's driver makes of a PDF job: the data the printer itself would receive, made
// by the filters of the queue's PPD as the print service runs them (cupsfilter), so PostScript,
// PCL or a label printer's language, with the job's paper, copies, two-sided printing and colour.
// A queue whose backend writes PDF (cups-pdf) and a raw queue (no PPD: the printer takes the job
// as it comes) give the PDF as it is.
// The filters run as one process group, waited for off the calling thread, which meanwhile asks
// the job's KeepGoing; when that says stop, or the job's time is up, the whole group is killed:
// nothing (stopped) or platform::Error (Resource). Raises platform::Error (Write) when the queue's
// driver cannot be found or its filters fail.
std::optional<QByteArray> QueueDriverOutput(const QString& queue, const QString& pdfFile, const PrintFileJob& job);

}  // namespace platform::printing
