#include "App/output/SheetRun.h"

#include "App/data/AppState.h"
#include "App/output/CropMarks.h"
#include "document/DataGraph.h"
#include "document/DataGraphProblems.h"
#include "document/Document.h"
#include "document/DocumentPainting.h"
#include "document/RootGraph.h"

#include <QRegularExpression>

namespace app {

using platform::gdiplus::TGPPointF;

// The adjustment is kept in millimetres, which the converter's centimetre unit stands for.
TGPPointF AdjustmentOffset(document::TUnitType unit, float adjustX, float adjustY)
{
    return TGPPointF(float(document::ConvertUnitValue(document::Centimeter, unit, adjustX)),
                     float(document::ConvertUnitValue(document::Centimeter, unit, adjustY)));
}

// Sets the output flag, holds the label's repaints and binds identical copies to the current row;
// undoes all three at the end, whichever way the run ends.
class SheetRun::Scope {
public:
    explicit Scope(SheetRun& run) : m_run(run)
    {
        run.m_boundRow = 0;
        run.m_rowIsNew = run.m_choice.IsCopies();
        if (run.State)
            run.State->OutputInProgress = true;
        root().HoldRepaints(true);
        if (run.m_choice.IsCopies())
            bindCurrent();
    }
    ~Scope()
    {
        if (m_run.State)
            m_run.State->OutputInProgress = false;
        if (!m_run.m_choice.IsCopies()) {
            try {
                bindCurrent();
            } catch (...) {  // NOLINT(bugprone-empty-catch): the run's own failure is the one to report
            }
        }
        root().HoldRepaints(false);
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    document::TRootGraph& root() { return *m_run.m_label.Document.GraphRoot(); }
    void bindCurrent()
    {
        if (m_run.OnBindRow && m_run.CurrentRow > 0)
            m_run.OnBindRow(m_run.CurrentRow);
    }
    SheetRun& m_run;
};

SheetRun::SheetRun(OutputLabel label, const OutputChoice& choice, SheetRunSettings settings)
    : m_label(label), m_choice(choice), m_settings(settings),
      m_plan(choice.Count(), label.Document.PageOptions()->Rows() * label.Document.PageOptions()->Cols(),
             settings.Start)
{
}

QString SheetRun::PageText(const QString& text, std::int64_t page)
{
    QString result = text;
    static const QRegularExpression pageNumber(QStringLiteral("%p%"), QRegularExpression::CaseInsensitiveOption);
    return result.replace(pageNumber, QString::number(page));
}

void SheetRun::beginSheet(SheetSink& sink, QPainter& canvas, std::int64_t sheet) const
{
    sink.PlaceStarts(RunPlace{0, 0, sheet, {}});
    const document::TPageOptions& layout = *m_label.Document.PageOptions();
    if (m_settings.CropMarks && layout.PrintCropMark())
        PaintCropMarks(&canvas, layout, m_settings.LabelOffset);
    constexpr platform::gdiplus::ARGB black = 0xFF000000;
    layout.PaintPageHeader(&canvas, PageText(layout.PageHeader(), sheet), m_settings.PageTextOffset, 1, black);
    layout.PaintPageFooter(&canvas, PageText(layout.PageFooter(), sheet), m_settings.PageTextOffset, 1, black);
}

bool SheetRun::bindLabel(std::int64_t label)
{
    if (m_choice.IsCopies())
        return true;
    const int row = m_choice.Row(label);
    if (row <= 0)
        return false;
    m_rowIsNew = row != m_boundRow;
    if (m_rowIsNew && OnBindRow)
        OnBindRow(row);
    m_boundRow = row;
    return true;
}

QStringList SheetRun::unboundProblems() const
{
    QStringList messages;
    for (const document::TDataGraphProblem& p : document::FindDataGraphProblems(m_label.Document, m_settings.DotsPerInch))
        if (!IsBoundToTable(*p.graph) || p.design)
            messages << GraphProblemLine(*p.graph, p.message);
    return messages;
}

void SheetRun::noteProblems(const RunPlace& place)
{
    if (!m_rowIsNew)
        return;
    m_rowIsNew = false;
    if (!Problems)
        return;
    for (const document::TDataGraphProblem& problem : document::FindDataGraphProblems(m_label.Document, m_settings.DotsPerInch))
        Problems->Add(place, GraphProblemLine(*problem.graph, problem.message));
}

void SheetRun::paintLabel(SheetSink& sink, QPainter& canvas, std::int64_t index)
{
    const std::int64_t label = index - m_plan.Start();
    const RunPlace place{label + 1, m_choice.IsCopies() ? 0 : m_boundRow, index / m_plan.PerSheet() + 1, {}};
    sink.PlaceStarts(place);
    const TGPPointF pos = m_label.Document.PageOptions()->GetLabelPosByIndex(int(index % m_plan.PerSheet()));
    document::PaintDocumentToCanvas(m_label.Document, &canvas, pos.X + m_settings.LabelOffset.X,
                                    pos.Y + m_settings.LabelOffset.Y, 1, m_label.OutlineWidth);
    noteProblems(place);
}

RunResult SheetRun::RunSheets(SheetSink& sink)
{
    const Scope scope(*this);
    RunResult result;
    std::int64_t sheet = 1;
    QPainter* canvas = &sink.BeginSheet(sheet);
    beginSheet(sink, *canvas, sheet);
    const std::int64_t start = m_plan.Start();
    for (std::int64_t index = start; index < start + m_plan.Count(); ++index) {
        const std::int64_t label = index - start;
        // Bound before the step: a step that lets the design view paint shows it the row drawn next.
        const bool bound = bindLabel(label);
        if (OnStep && !OnStep(label)) {
            result.Stopped = true;
            break;
        }
        if (index > start && index % m_plan.PerSheet() == 0) {
            sink.EndSheet(sheet);
            ++sheet;
            canvas = &sink.BeginSheet(sheet);
            beginSheet(sink, *canvas, sheet);
        }
        if (bound)
            paintLabel(sink, *canvas, index);
        result.Labels = label + 1;
    }
    sink.EndSheet(sheet);
    return result;
}

void SheetRun::RunSheet(std::int64_t sheet, SheetSink& sink)
{
    const Scope scope(*this);
    QPainter& canvas = sink.BeginSheet(sheet);
    beginSheet(sink, canvas, sheet);
    for (std::int64_t index = m_plan.FirstIndex(sheet); index < m_plan.EndIndex(sheet); ++index)
        if (bindLabel(index - m_plan.Start()))
            paintLabel(sink, canvas, index);
    sink.EndSheet(sheet);
}

RunResult SheetRun::RunLabels(LabelSink& sink)
{
    const Scope scope(*this);
    RunResult result;
    for (std::int64_t label = 0; label < m_plan.Count(); ++label) {
        const bool bound = bindLabel(label);
        if (OnStep && !OnStep(label)) {
            result.Stopped = true;
            break;
        }
        result.Labels = label + 1;
        // An empty position of a row list has no label of its own to write.
        if (!bound)
            continue;
        QPainter& canvas = sink.BeginLabel(label + 1, m_boundRow);
        document::PaintDocumentToCanvas(m_label.Document, &canvas, 0, 0, 1, m_label.OutlineWidth);
        noteProblems(RunPlace{label + 1, m_choice.IsCopies() ? 0 : m_boundRow, 0, {}});
        sink.EndLabel(label + 1);
    }
    return result;
}

QList<LabelProblem> SheetRun::CheckLabels() const
{
    const QStringList fixed = unboundProblems();
    QList<LabelProblem> problems;
    const auto check = [&](int row) {
        QStringList messages = fixed;
        if (OnCheckRow && row > 0)
            for (const BindingProblem& p : OnCheckRow(row))
                messages << GraphProblemLine(*p.Graph, p.Message);
        if (!messages.isEmpty())
            problems << LabelProblem{row, messages};
    };
    if (m_choice.IsCopies()) {
        check(CurrentRow);
        return problems;
    }
    for (const int row : m_choice.DistinctRows())
        check(row);
    return problems;
}

QList<LabelProblem> SheetRun::CheckBoundLabels()
{
    const Scope scope(*this);
    QList<LabelProblem> problems;
    const auto check = [&](int row) {
        const auto found = document::FindDataGraphProblems(m_label.Document, m_settings.DotsPerInch);
        if (found.empty())
            return;
        LabelProblem problem{row, {}};
        for (const document::TDataGraphProblem& p : found)
            problem.Messages << GraphProblemLine(*p.graph, p.message);
        problems << problem;
    };
    if (m_choice.IsCopies()) {
        check(CurrentRow);
        return problems;
    }
    for (const int row : m_choice.DistinctRows()) {
        if (OnBindRow)
            OnBindRow(row);
        m_boundRow = row;
        check(row);
    }
    return problems;
}

}  // namespace app
