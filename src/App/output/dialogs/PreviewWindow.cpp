#include "App/output/dialogs/PreviewWindow.h"

#include "App/output/SheetRun.h"
#include "App/ui/CommandIcons.h"
#include "document/PageOptions.h"
#include "document/UnitConversion.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace app {

namespace {

constexpr int kShadow = 6;
constexpr int kEdge = 30;

// The sheet recorded on a picture.
class PictureSheet final : public SheetSink {
public:
    explicit PictureSheet(QPicture& picture) : m_picture(picture) {}
    QPainter& BeginSheet(std::int64_t) override
    {
        m_painter.begin(&m_picture);
        return m_painter;
    }
    void EndSheet(std::int64_t) override { m_painter.end(); }

private:
    QPicture& m_picture;
    QPainter m_painter;
};

}  // namespace

std::int64_t RecordPreviewSheet(SheetRun& run, std::int64_t number, QPicture& sheet)
{
    PictureSheet sink(sheet);
    const std::int64_t sheets = run.Plan().Sheets();
    run.RunSheet(std::clamp<std::int64_t>(number, 1, sheets), sink);
    return sheets;
}

TForm_Preview::TForm_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Preview"));
    setWindowTitle(QStringLiteral("Preview"));
    setWindowState(Qt::WindowMaximized);
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Exit = new QPushButton(QStringLiteral("Close"), this);
    Btn_Exit->setObjectName(QStringLiteral("Btn_Exit"));
    Btn_Exit->setIcon(CommandIcon(Btn_Exit->objectName(), Btn_Exit->text()));
    Btn_Print = new QPushButton(QStringLiteral("Print"), this);
    Btn_Print->setObjectName(QStringLiteral("Btn_Print"));
    Btn_Print->setIcon(CommandIcon(QStringLiteral("Btn_PreviewPrint"), Btn_Print->text()));
    CBox_Scale = new QComboBox(this);
    CBox_Scale->setObjectName(QStringLiteral("CBox_Scale"));
    CBox_Scale->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_updating = true;
    nameScales();
    CBox_Scale->setCurrentIndex(2);
    m_updating = false;
    SEdt_PageIndex = new QSpinBox(this);
    SEdt_PageIndex->setObjectName(QStringLiteral("SEdt_PageIndex"));
    SEdt_PageIndex->setRange(1, 1);
    // A sheet number is shown when it is complete (Enter, or the field left), not at each digit.
    SEdt_PageIndex->setKeyboardTracking(false);
    Lab_Pages = new QLabel(QStringLiteral("/ 1"), this);
    bar->addWidget(Btn_Exit);
    bar->addWidget(Btn_Print);
    bar->addWidget(CBox_Scale);
    bar->addWidget(SEdt_PageIndex);
    bar->addWidget(Lab_Pages);
    bar->addStretch();
    layout->addLayout(bar);

    ScrollBox_Preview = new QScrollArea(this);
    ScrollBox_Preview->setObjectName(QStringLiteral("ScrollBox_Preview"));
    ScrollBox_Preview->setBackgroundRole(QPalette::Dark);
    auto* area = new QWidget;
    ScrollBox_Preview->setWidget(area);
    Shape_Shadow = new QFrame(area);
    Shape_Shadow->setStyleSheet(QStringLiteral("background: black"));
    Img_Preview = new QLabel(area);
    Img_Preview->setObjectName(QStringLiteral("Img_Preview"));
    layout->addWidget(ScrollBox_Preview, 1);

    // Enter belongs to the field that has the focus: no button closes the window by default.
    for (QPushButton* button : {Btn_Exit, Btn_Print}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    connect(Btn_Exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(Btn_Print, &QPushButton::clicked, this, &QDialog::accept);
    connect(CBox_Scale, &QComboBox::currentIndexChanged, this, [this] {
        if (!m_updating)
            PreviewPage();
    });
    connect(SEdt_PageIndex, &QSpinBox::valueChanged, this, [this] {
        if (!m_updating)
            PreviewPage();
    });
}

void TForm_Preview::nameScales()
{
    static const char* const kScales[] = {QT_TRANSLATE_NOOP("app", "50%"),
                                          QT_TRANSLATE_NOOP("app", "75%"),
                                          QT_TRANSLATE_NOOP("app", "Actual Size"),
                                          QT_TRANSLATE_NOOP("app", "125%"),
                                          QT_TRANSLATE_NOOP("app", "150%"),
                                          QT_TRANSLATE_NOOP("app", "Fit to Window Width"),
                                          QT_TRANSLATE_NOOP("app", "Fit to Window Height")};
    if (CBox_Scale->count() == 0)
        for (int i = 0; i < int(std::size(kScales)); ++i)
            CBox_Scale->addItem(QString());
    for (int i = 0; i < int(std::size(kScales)); ++i)
        CBox_Scale->setItemText(i, QCoreApplication::translate("app", kScales[i]));
}

void TForm_Preview::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        nameScales();
}

QSize TForm_Preview::PaperPixels(const document::TPageOptions& layout)
{
    const int dpi = QPicture().logicalDpiX();
    auto pixels = [&](double length) {
        return std::max(1, int(std::lround(document::ConvertUnitValue(layout.UnitType(), document::Inch, length) * dpi)));
    };
    return {pixels(layout.PaperWidth()), pixels(layout.PaperHeight())};
}

void TForm_Preview::Start(SheetSource source, QSize paperPixels)
{
    m_source = std::move(source);
    m_paper = paperPixels;
    m_updating = true;
    SEdt_PageIndex->setValue(1);
    CBox_Scale->setCurrentIndex(2);
    m_updating = false;
    PreviewPage();
}

float TForm_Preview::GetVewScale() const
{
    const int item = CBox_Scale->currentIndex();
    if (item >= 0 && item <= 4)
        return float(item + 2) * 0.25F;
    const QSize view = ScrollBox_Preview->viewport()->size();
    // Guarded: a paper of no size has no fitting scale.
    if (item == 5 && m_paper.width() > 0)
        return float(view.width() - 100) / float(m_paper.width());
    if (item == 6 && m_paper.height() > 0)
        return float(view.height() - 100) / float(m_paper.height());
    return 1;
}

void TForm_Preview::PreviewPage()
{
    if (!m_source)
        return;
    QPicture sheet;
    m_sheets = std::max<std::int64_t>(1, m_source(SEdt_PageIndex->value(), sheet));
    m_updating = true;
    Lab_Pages->setText(QStringLiteral("/ %1").arg(m_sheets));
    SEdt_PageIndex->setEnabled(m_sheets != 1);
    SEdt_PageIndex->setMaximum(int(std::min<std::int64_t>(m_sheets, INT_MAX)));
    m_updating = false;

    const float scale = std::max(0.05F, GetVewScale());
    const QSize size(std::max(1, int(std::lround(m_paper.width() * scale))),
                     std::max(1, int(std::lround(m_paper.height() * scale))));
    m_rendered = QImage(size, QImage::Format_RGB32);
    m_rendered.fill(Qt::white);
    {
        QPainter painter(&m_rendered);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(double(size.width()) / m_paper.width(), double(size.height()) / m_paper.height());
        painter.drawPicture(0, 0, sheet);
    }
    Img_Preview->setPixmap(QPixmap::fromImage(m_rendered));
    Img_Preview->resize(size);
    ViewPageCenter();
}

void TForm_Preview::ViewPageCenter()
{
    const QSize view = ScrollBox_Preview->viewport()->size();
    const QSize image = Img_Preview->size();
    const int left = image.width() < view.width() ? (view.width() - image.width()) / 2 : kEdge;
    const int top = image.height() < view.height() ? (view.height() - image.height()) / 2 : kEdge;
    Img_Preview->move(left, top);
    Shape_Shadow->setGeometry(left + kShadow, top + kShadow, image.width(), image.height());
    ScrollBox_Preview->widget()->resize(std::max(view.width(), left + image.width() + kEdge),
                                        std::max(view.height(), top + image.height() + kEdge));
}

void TForm_Preview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    ViewPageCenter();
}

}  // namespace app
