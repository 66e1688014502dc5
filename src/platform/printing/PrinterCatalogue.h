#pragma once

#include "platform/printing/DeviceMode.h"
#include "platform/printing/PrinterPaper.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

namespace platform::printing {

// What a printer's driver says about its pages: resolution and where the printable area begins,
// both for the printer's default paper.
struct PrinterPageMetrics {
    int DotsPerInch = 0;
    QPointF PhysicalOffsetInches;
};

// How long a printer's driver may work on a print file before it is ended: far longer than a
// driver takes for a long run of sheets, short enough that one that never ends does not hold the
// program.
inline constexpr std::chrono::seconds kDefaultDriverTimeLimit{600};

// A job for a print file: what the printer's driver is asked besides the pages, and how long it
// may work on them.
struct PrintFileJob {
    QString Title;
    // The paper's name as the driver knows it ("A4"); empty keeps the driver's default.
    QString Paper;
    int Copies = 1;
    // Two-sided printing and colour; unset leaves the printer's default. A printer without the
    // option ignores it, as it does for a job sent to it.
    std::optional<DeviceMode::Duplex> Duplex;
    std::optional<DeviceMode::Color> Color;
    std::chrono::seconds TimeLimit = kDefaultDriverTimeLimit;
    // Asked again and again on the caller's thread while the driver works (to show progress and
    // take a Stop); false ends the driver. Unset: the driver works until it ends or its time is up.
    std::function<bool()> KeepGoing;
};

// The printers installed on the system and what their drivers report. The program reaches the
// system through this interface only, so that tests can stand a fixed catalogue in its place.
class PrinterCatalogue {
public:
    virtual ~PrinterCatalogue() = default;

    // Printer names in a stable order; empty when none is installed.
    virtual QStringList Printers() const = 0;
    // The system's default printer; empty when the system names none.
    virtual QString DefaultPrinter() const = 0;
    // The papers of a printer in the driver's order; empty for an unknown printer.
    virtual QList<PrinterPaper> Papers(const QString& printer) const = 0;
    virtual PrinterPageMetrics PageMetrics(const QString& printer) const = 0;
    // What a print file for the printer holds: the data its driver makes of a PDF job with the
    // job's paper, copies and options; nothing when the job's KeepGoing stopped the driver.
    // Raises platform::Error, Write when the driver fails and Resource when its time is up.
    virtual std::optional<QByteArray> PrintFile(const QString& printer, const QString& pdfFile,
                                                const PrintFileJob& job) const = 0;
};

}  // namespace platform::printing
