#include "App/main/AboutForm.h"

#include "App/data/AppSettings.h"
#include "document/AppDefines.h"
#include "platform/settings/SettingsStore.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace app {

namespace {

constexpr QSize kClientSize{600, 400};

// The picture: the program's name over a band of bars, drawn rather than shipped.
QPixmap AboutPicture(QSize size)
{
    QPixmap picture(size);
    QPainter painter(&picture);
    QLinearGradient background(0, 0, 0, size.height());
    background.setColorAt(0.0, QColor(0x1d, 0x3a, 0x5f));
    background.setColorAt(1.0, QColor(0x0b, 0x16, 0x26));
    painter.fillRect(picture.rect(), background);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 70));
    // A fixed pattern of bar widths, so the picture looks the same on every start.
    constexpr int kWidths[] = {2, 1, 3, 1, 1, 2, 4, 1, 2, 1, 3, 2, 1, 1, 4, 2, 1, 3, 1, 2};
    int x = 40;
    for (int i = 0; x < size.width() - 40; ++i) {
        const int width = kWidths[i % std::size(kWidths)] * 3;
        if (i % 2 == 0)
            painter.drawRect(x, size.height() - 150, width, 90);
        x += width;
    }
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(64);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 70, size.width(), 90), Qt::AlignCenter, QStringLiteral("Torvane 7"));
    return picture;
}

}  // namespace

TForm_About::TForm_About(QWidget* parent)
    : QDialog(parent), Img_About(new QLabel(this)), Lab_Edition(new QLabel(this)), Lab_Release(new QLabel(this))
{
    setObjectName(QStringLiteral("Form_About"));
    setWindowTitle(QStringLiteral("About"));
    Img_About->setObjectName(QStringLiteral("Img_About"));
    Lab_Edition->setObjectName(QStringLiteral("Lab_Edition"));
    Lab_Release->setObjectName(QStringLiteral("Lab_Release"));
    Img_About->setPixmap(AboutPicture(kClientSize - QSize(0, 60)));
    Img_About->installEventFilter(this);
    Img_About->setCursor(Qt::PointingHandCursor);
    Lab_Edition->setText(QStringLiteral("Quorel Edition"));
    showRelease();
    for (QLabel* label : {Lab_Edition, Lab_Release})
        label->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->addWidget(Img_About);
    layout->addWidget(Lab_Edition);
    layout->addWidget(Lab_Release);
    setFixedSize(kClientSize);
}

void TForm_About::showRelease()
{
    Lab_Release->setText(QCoreApplication::translate("app", "Version: %1").arg(document::AppDefines::GetAppVersion()));
}

void TForm_About::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        showRelease();
}

bool TForm_About::ShowSplash(const platform::SettingsStore& settings)
{
    return settings.ReadBool(kOptionsKey, QStringLiteral("ShowSplash")).value_or(true);
}

void TForm_About::ShowAsSplash()
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents();
}

void TForm_About::UseAsAboutBox()
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

bool TForm_About::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Img_About && event->type() == QEvent::MouseButtonRelease) {
        if (isModal())
            accept();
        else
            hide();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace app
