#pragma once

#include <QDialog>
#include <QImage>
#include <QPicture>

#include <cstdint>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace document {
class TPageOptions;
}

namespace app {

class SheetRun;

// Records sheet `number` (clamped to the run's sheets) of a run as the preview shows it; returns
// the number of sheets of the run.
std::int64_t RecordPreviewSheet(SheetRun& run, std::int64_t number, QPicture& sheet);

// The print preview: one sheet at a time, recorded as a metafile and drawn at the chosen scale on
// white paper with a shadow; its print button closes it to print. The sheets come from a source
// the Preview command sets.
class TForm_Preview : public QDialog {
    Q_OBJECT
public:
    explicit TForm_Preview(QWidget* parent = nullptr);

    // Records sheet `number` (1-based) on the canvas of a metafile of the paper's size; returns
    // the number of sheets of the run.
    using SheetSource = std::function<std::int64_t(std::int64_t number, QPicture& sheet)>;

    // The paper of the layout in pixels of the metafile the preview records on.
    static QSize PaperPixels(const document::TPageOptions& layout);

    // Starts on sheet 1 at actual size.
    void Start(SheetSource source, QSize paperPixels);
    // Renders the sheet shown at the scale chosen.
    void PreviewPage();
    // The scale of the scale box: 50 % to 150 %, or the width or height of the viewing area.
    float GetVewScale() const;
    void ViewPageCenter();

    std::int64_t Sheets() const { return m_sheets; }
    const QImage& Rendered() const { return m_rendered; }

    QPushButton* Btn_Exit;
    QPushButton* Btn_Print;
    QComboBox* CBox_Scale;
    QSpinBox* SEdt_PageIndex;
    QLabel* Lab_Pages;
    QScrollArea* ScrollBox_Preview;
    QLabel* Img_Preview;
    QFrame* Shape_Shadow;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The scale list in the current language, its choice kept.
    void nameScales();

    SheetSource m_source;
    QSize m_paper;
    std::int64_t m_sheets = 1;
    QImage m_rendered;
    bool m_updating = false;
};

}  // namespace app
