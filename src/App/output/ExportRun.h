#pragma once

#include "App/output/PictureWriter.h"
#include "App/output/SheetRun.h"

#include <QSizeF>
#include <QString>
#include <QStringList>

namespace app {

class DataTable;

// The formats in the order the export dialog lists them.
enum class ExportFormat { Pdf, Jpeg, Png, Tiff, Bmp, Gif };
enum class ExportMode { LabelPerFile, PagePerFile, AllPagesInOneFile };

constexpr int kMinExportDpi = 20;
constexpr int kMaxExportDpi = 2400;

QString ExportExtension(ExportFormat format);

// The largest resolution from kMinExportDpi to kMaxExportDpi at which a picture of that size
// (inches) may be made in the format (PictureFits); 0 when there is none.
int LargestPictureDpi(QSizeF inches, PictureFormat format);

struct ExportSettings {
    ExportFormat Format = ExportFormat::Pdf;
    ExportMode Mode = ExportMode::PagePerFile;
    int Dpi = 72;  // pictures only
    QString Folder;
    // The data-table column whose text is added to the names of label files; -1 for none.
    int NameColumn = -1;
    // The file of all sheets in one PDF; empty for "ExportedPages.pdf" in the folder.
    QString OneFileName;

    QString AllPagesFile() const;
};

struct ExportReport {
    QString Refused;       // why the run did not start (its settings cannot give a file); empty when it ran
    QStringList Written;   // the files written
    QStringList Failures;  // one line per file that failed: what and why
    // What the written files do not show as designed, label by label.
    RunProblems Problems;
    bool Stopped = false;

    bool Succeeded() const { return Refused.isEmpty() && Failures.isEmpty() && Problems.IsEmpty() && !Stopped; }
    // The refusal, the failures and then the problems, one line each.
    QStringList FailureLines() const
    {
        return (Refused.isEmpty() ? QStringList() : QStringList{Refused}) + Failures + Problems.Lines();
    }
};

// Writes the labels of an output choice into files of one folder: a PDF through the program's
// writer or a picture per label or per sheet, or every sheet in one PDF. Sheets are laid out as
// for printing from the first position, without offsets or crop marks. A file that fails is
// reported and the run goes on with the next; a failure of the one-file mode ends the run. What
// a written file does not show as designed (text no installed font draws) is reported by label.
class ExportRun {
public:
    ExportRun(OutputLabel label, const OutputChoice& choice, ExportSettings settings, const DataTable* table = nullptr);

    SheetRun::BindRow OnBindRow;
    int CurrentRow = 0;
    SheetRun::Step OnStep;
    TAppState* State = nullptr;

    // Refuses settings that cannot give a file (a resolution out of range, one file of pictures,
    // a folder that does not exist, a picture larger than a picture may be, with the largest
    // resolution at which it may be made) with a message; nothing when they are good.
    QString Problem() const;
    ExportReport Run();

private:
    class LabelFiles;
    class SheetFiles;
    class OneFile;

    SheetRun makeRun() const;
    // The size of each picture of the run, in inches: the label's or the sheet's.
    QSizeF pictureInches() const;
    // What a failure of the whole run names: the one file, or the folder.
    QString runFile() const;

    OutputLabel m_label;
    const OutputChoice& m_choice;
    ExportSettings m_settings;
    const DataTable* m_table;
};

}  // namespace app
