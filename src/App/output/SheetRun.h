#pragma once

#include "App/data/DataBinding.h"
#include "App/output/OutputChoice.h"
#include "App/output/OutputLabel.h"
#include "App/output/RunProblems.h"
#include "document/UnitConversion.h"
#include "platform/gdiplus/Types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

class QPainter;

namespace app {

class TAppState;

// The sheets of a run are drawn on whatever a road gives: a printer page, a metafile, a picture.
// A sink that fails raises; the run then ends without closing the sheet, and the sink is left
// to drop what it holds.
class SheetSink {
public:
    virtual ~SheetSink() = default;
    // The surface of sheet `number` (1-based), its origin at the paper's top-left corner.
    virtual QPainter& BeginSheet(std::int64_t number) = 0;
    virtual void EndSheet(std::int64_t number) = 0;
    // What is painted from now on belongs to `place`: a label, or (label 0) the sheet's header
    // and footer. A sink that finds problems in what it was given names them by these places.
    virtual void PlaceStarts(const RunPlace& place) { (void)place; }
};

// One surface per label, for exports of single labels.
class LabelSink {
public:
    virtual ~LabelSink() = default;
    // The surface of label `number` (1-based); `row` is the data row the label is bound to, 0
    // when it shows the current row (identical copies).
    virtual QPainter& BeginLabel(std::int64_t number, int row) = 0;
    virtual void EndLabel(std::int64_t number) = 0;
};

struct SheetRunSettings {
    // Sheet position of the first label on the first sheet (0-based); exports start at 0.
    int Start = 0;
    // Where labels and crop marks move, in document units: the print adjustment less the
    // printer's physical offset.
    platform::gdiplus::TGPPointF LabelOffset;
    // Where the page header and footer move: less the physical offset, without the adjustment.
    platform::gdiplus::TGPPointF PageTextOffset;
    bool CropMarks = false;
    // The dots per inch of the printer the labels go to, by which bars are judged readable; 0
    // where the labels become a PDF or pictures, which may be printed at any size.
    double DotsPerInch = 0;
};

// Where the print adjustment (millimetres, to the right and downwards) moves the labels, in
// document units of that kind: the same for the printer, the print file and the preview.
platform::gdiplus::TGPPointF AdjustmentOffset(document::TUnitType unit, float adjustX, float adjustY);

// A label whose data objects cannot show what their data asks for (a barcode that cannot be
// encoded, a picture that cannot be loaded).
struct LabelProblem {
    int Row = 0;  // the data row; the current row for identical copies
    QStringList Messages;
};

struct RunResult {
    std::int64_t Labels = 0;  // labels laid out before the run ended
    bool Stopped = false;
};

// Lays the labels of an output choice onto sheets in the layout's order, the one walk that
// printing, print to file, preview and export share: sheet breaks, the start position, offsets,
// crop marks, header and footer with the page number, and binding the label to its data row only
// when the row changes, so that each row is bound, encoded and laid out once. While it paints,
// the program-wide state says that output is in progress and the label's changes ask for no
// repaint of the design view (one repaint follows the run); afterwards the label is bound to the
// data table's current row again, also after a failure.
class SheetRun {
public:
    // Binds the label's data objects to a data row (1 = first data row).
    using BindRow = std::function<void(int row)>;
    // What a data row would give the label's data objects that they cannot show, found without
    // binding it.
    using CheckRow = std::function<std::vector<BindingProblem>(int row)>;
    // Called before each label with its position in the choice (0-based); false stops the run.
    using Step = std::function<bool(std::int64_t label)>;

    SheetRun(OutputLabel label, const OutputChoice& choice, SheetRunSettings settings);

    BindRow OnBindRow;
    CheckRow OnCheckRow;
    // The data table's current row, bound for identical copies and again after a run of rows;
    // 0 or less when the table has none.
    int CurrentRow = 0;
    Step OnStep;
    TAppState* State = nullptr;

    const SheetPlan& Plan() const { return m_plan; }

    RunResult RunSheets(SheetSink& sink);
    // One sheet (1-based) alone, as the preview shows it.
    void RunSheet(std::int64_t sheet, SheetSink& sink);
    // Only labels bound to a data row are written; an empty position of a row list writes nothing.
    RunResult RunLabels(LabelSink& sink);
    // Names the labels that cannot show their data, before the run and without binding or drawing
    // any: each row of the choice is checked once (OnCheckRow), together with the label's objects
    // that are not bound to the table, as they are; a barcode's value is encoded aside, once for
    // each distinct value. What only drawing finds (a picture whose pixels cannot be decoded) the
    // run names.
    QList<LabelProblem> CheckLabels() const;
    // Binds each row of the choice and names the labels that cannot show their data as drawn,
    // barcodes that grow past the label's edge included: the check of a print, which cannot take
    // back what it sent.
    QList<LabelProblem> CheckBoundLabels();
    // Where a run names, label by label, what a bound label as drawn cannot show as designed (a
    // barcode past the label's edge or one that cannot be encoded, a picture that cannot be used):
    // once for each row it binds, and identical copies once; none when null.
    RunProblems* Problems = nullptr;

    // The header or footer text of a page: every "%p%", in any case, replaced by the number.
    static QString PageText(const QString& text, std::int64_t page);

private:
    class Scope;

    void beginSheet(SheetSink& sink, QPainter& canvas, std::int64_t sheet) const;
    // Binds the row of label `index` when it changed; false for an empty position.
    bool bindLabel(std::int64_t label);
    void paintLabel(SheetSink& sink, QPainter& canvas, std::int64_t index);
    // After a label is drawn: names what it could not show under `place` when its row was bound
    // anew (or, for copies, the first time).
    void noteProblems(const RunPlace& place);
    // The problems of the objects of the label that are not bound to the table, and those of the
    // design whatever the row, as they are now.
    QStringList unboundProblems() const;

    OutputLabel m_label;
    const OutputChoice& m_choice;
    SheetRunSettings m_settings;
    SheetPlan m_plan;
    int m_boundRow = 0;
    bool m_rowIsNew = false;
};

}  // namespace app
