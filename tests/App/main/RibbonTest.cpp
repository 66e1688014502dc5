// What the ribbon shows beyond its captions: the icons of the buttons without a caption and
// the help button at the end of the tab bar.
#include "MainWindowFixture.h"

#include "App/main/Ribbon.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

namespace maintest {

// Takes the web addresses the program opens instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    UrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open"); }
    ~UrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> Opened;

public Q_SLOTS:
    void open(const QUrl& url) { Opened << url; }
};

namespace {

using RibbonTest = MainWindowCommandsTest;

TEST_F(RibbonTest, EveryButtonWithoutACaptionShowsAnIconOfItsOwn)
{
    QList<QToolButton*> buttons;
    for (QToolButton* button : Window->MainRibbon->findChildren<QToolButton*>())
        if (button->toolButtonStyle() == Qt::ToolButtonIconOnly &&
            (button->defaultAction() || button->objectName() == "Btn_RibbonHelp"))
            buttons << button;
    ASSERT_EQ(buttons.size(), 15);  // ten alignment and order tools, four quick-access ones, help

    QSet<QByteArray> pictures;
    for (const QToolButton* button : buttons) {
        const QString name = button->defaultAction() ? button->defaultAction()->objectName() : button->objectName();
        const QImage picture = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << name.toStdString();
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += qAlpha(picture.pixel(x, y)) > 128;
        EXPECT_GT(inked, 20) << name.toStdString();
        pictures.insert(QByteArray(reinterpret_cast<const char*>(picture.constBits()), int(picture.sizeInBytes())));
        EXPECT_FALSE(button->toolTip().isEmpty()) << name.toStdString();
    }
    EXPECT_EQ(pictures.size(), buttons.size()) << "two buttons show the same icon";

    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/App/main");
    QDir().mkpath(folder);
    // Every icon at 16 and 48 pixels, side by side, for a person to look at.
    QImage sheet(int(buttons.size()) * 52, 72, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    {
        QPainter painter(&sheet);
        for (int i = 0; i < buttons.size(); ++i) {
            painter.drawPixmap(i * 52 + 18, 2, buttons[i]->icon().pixmap(16, 16));
            painter.drawPixmap(i * 52 + 2, 22, buttons[i]->icon().pixmap(48, 48));
        }
    }
    EXPECT_TRUE(sheet.save(folder + QStringLiteral("/RibbonIcons.png")));
    Window->resize(1280, 800);
    Window->MainRibbon->SetTabIndex(1);
    EXPECT_TRUE(Window->MainRibbon->grab().save(folder + QStringLiteral("/RibbonDesignPage.png")));
}

TEST_F(RibbonTest, HelpButtonOpensTheInstallationTopicAndHelpTheSupportPage)
{
    const UrlCatcher catcher;
    auto* help = Window->MainRibbon->Tabs()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->objectName(), "Btn_RibbonHelp");
    static_cast<QToolButton*>(help)->click();
    Window->Action(QStringLiteral("Act_Help"))->trigger();
    ASSERT_EQ(catcher.Opened.size(), 2);
    EXPECT_EQ(catcher.Opened[0].fragment(), "Installation");
    EXPECT_EQ(catcher.Opened[1].adjusted(QUrl::RemoveFragment), catcher.Opened[0].adjusted(QUrl::RemoveFragment));
    EXPECT_TRUE(catcher.Opened[1].fragment().isEmpty());
    EXPECT_TRUE(Dialogs.Messages.isEmpty());
}

// Where nothing can show a web page (here: no browser, as on a desktop without one), Help says
// so and where the help is, in the program's language.
TEST_F(RibbonTest, HelpWithoutABrowserNamesTheAddress)
{
    Window->ApplyLanguage(app::Languages::German);
    Window->Action(QStringLiteral("Act_Help"))->trigger();
    static_cast<QToolButton*>(Window->MainRibbon->Tabs()->cornerWidget(Qt::TopRightCorner))->click();
    Window->ApplyLanguage(app::Languages::English);
    ASSERT_EQ(Dialogs.Messages.size(), 2);
    EXPECT_TRUE(Dialogs.Messages[0].startsWith(QStringLiteral("Auf diesem Computer ist kein Webbrowser"))) << Dialogs.Messages[0].toStdString();
    EXPECT_TRUE(Dialogs.Messages[0].endsWith(QStringLiteral("\nhttps://www.dravik.example/torvane/support")))
        << Dialogs.Messages[0].toStdString();
    EXPECT_TRUE(Dialogs.Messages[1].endsWith(QStringLiteral("/torvane/support#Installation"))) << Dialogs.Messages[1].toStdString();
}

}  // namespace

}  // namespace maintest

#include "RibbonTest.moc"
