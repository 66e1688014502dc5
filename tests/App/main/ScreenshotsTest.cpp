// The program's main windows in every interface language, at the design size and at a narrow
// width, as pictures under test-output/App/screenshots for a person to look at. Each picture is
// checked as a person would look at it: no caption is cut (each caption's text width against its
// control's width) and every command shows an icon.
#include "MainWindowFixture.h"

#include "App/language/Language.h"
#include "App/main/Ribbon.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/output/dialogs/PreviewWindow.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/view/DocumentEditor.h"
#include "document/Document.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMetaEnum>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace maintest {
namespace {

using app::TLanguageType;

const QString kFolder = QStringLiteral(TORVANE_TEST_OUTPUT "/App/screenshots");

QString PlainText(const QString& caption)
{
    QString text = caption;
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// A control's caption that does not fit into it: "name 'caption' needs N px, has M".
QStringList ClippedCaptions(const QWidget& window)
{
    QStringList clipped;
    auto check = [&](const QWidget& control, const QString& caption, int needed, int has) {
        if (needed > has)
            clipped << QStringLiteral("%1 '%2' needs %3 px, has %4").arg(control.objectName(), caption).arg(needed).arg(has);
    };
    for (const QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window) || widget->window() != &window)
            continue;
        const QFontMetrics metrics = widget->fontMetrics();
        if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
            const auto* tool = qobject_cast<const QToolButton*>(button);
            if (button->text().isEmpty() || (tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly))
                continue;
            const QString text = PlainText(button->text());
            // The words themselves, and all the control needs around them (icon, box, margins).
            check(*button, text, metrics.horizontalAdvance(text), button->width());
            check(*button, text, button->sizeHint().width(), button->width());
        } else if (const auto* label = qobject_cast<const QLabel*>(widget)) {
            if (label->text().isEmpty() || label->textFormat() == Qt::RichText || !label->pixmap().isNull())
                continue;
            if (label->wordWrap())
                check(*label, label->text(), label->heightForWidth(label->width()), label->height());
            else
                check(*label, label->text(), metrics.horizontalAdvance(PlainText(label->text())), label->contentsRect().width());
        } else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
            check(*group, group->title(), metrics.horizontalAdvance(PlainText(group->title())), group->width());
        } else if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                const QRect tab = tabs->tabRect(i);
                check(*tabs, tabs->tabText(i), metrics.horizontalAdvance(PlainText(tabs->tabText(i))), tab.width());
                // A tab the bar cannot show whole is cut off at its end.
                check(*tabs, tabs->tabText(i), tab.right() + 1, tabs->width());
            }
        }
    }
    return clipped;
}

// The buttons of commands (every button of `area` but the tab bars' and the tool bars' own
// scroll and extension arrows) that show no icon, or an empty one.
QStringList CommandsWithoutIcon(const QWidget& area)
{
    QStringList missing;
    for (const QAbstractButton* button : area.findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(&area) || qobject_cast<const QTabBar*>(button->parentWidget()) ||
            button->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const auto* tool = qobject_cast<const QToolButton*>(button);
        const QString name = tool && tool->defaultAction() ? tool->defaultAction()->objectName()
                             : button->objectName().isEmpty() ? button->text()
                                                              : button->objectName();
        const QImage picture = button->icon().pixmap(button->iconSize()).toImage();
        bool inked = false;
        for (int y = 0; y < picture.height() && !inked; ++y)
            for (int x = 0; x < picture.width() && !inked; ++x)
                inked = qAlpha(picture.pixel(x, y)) > 128;
        if (!inked)
            missing << name;
    }
    return missing;
}

QString LanguageName(TLanguageType language)
{
    return QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(language));
}

class Screenshots : public MainWindowCommandsTest {
protected:
    Screenshots()
    {
        QDir().mkpath(kFolder);
        Window->show();
    }

    // Lays the window out as the screen would show it, saves its picture and checks it; the
    // buttons of `commands` must show icons.
    void Look(QWidget& window, const QString& name, const QWidget* commands)
    {
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(window.grab().save(kFolder + QLatin1Char('/') + name + QStringLiteral(".png")));
        const QStringList clipped = ClippedCaptions(window);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n" << clipped.join(u'\n').toStdString();
        if (commands) {
            const QStringList bare = CommandsWithoutIcon(*commands);
            EXPECT_TRUE(bare.isEmpty()) << name.toStdString() << ": " << bare.join(u' ').toStdString();
        }
    }
};

TEST_F(Screenshots, EveryLanguageAtTheDesignSizeAndNarrowShowsWholeCaptionsAndIcons)
{
    app::TForm_Output output(Dialogs, Window.get());
    app::TForm_Preview preview(Window.get());
    preview.setWindowState(Qt::WindowNoState);
    const QSize paper = app::TForm_Preview::PaperPixels(*Window->DocEditor_Design->Document()->PageOptions());
    app::TForm_LabelSetup& setup = *Window->Form_LabelSetup;
    setup.SetPageOptions(*Window->DocEditor_Design->Document()->PageOptions(), false);

    const QMetaEnum languages = QMetaEnum::fromType<TLanguageType>();
    for (int i = 0; i < languages.keyCount(); ++i) {
        const auto language = TLanguageType(languages.value(i));
        const QString name = LanguageName(language);
        Window->ApplyLanguage(language);
        for (const QSize size : {QSize(1024, 720), QSize(800, 600)}) {
            Window->resize(size);
            for (int page = 0; page < 3; ++page) {
                Window->MainRibbon->SetTabIndex(page);
                Look(*Window, QStringLiteral("%1-Main-%2-page%3").arg(name).arg(size.width()).arg(page + 1), Window->MainRibbon);
            }
            preview.resize(size);
            preview.show();
            preview.Start([](std::int64_t, QPicture& sheet) {
                QPainter painter(&sheet);
                painter.drawRect(40, 40, 300, 160);
                return std::int64_t(3);
            }, paper);
            Look(preview, QStringLiteral("%1-Preview-%2").arg(name).arg(size.width()), &preview);
            preview.hide();
        }
        output.Prepare(true, true, 20, 8, {QStringLiteral("Office printer")}, QString());
        output.show();
        output.adjustSize();
        Look(output, QStringLiteral("%1-Output").arg(name), nullptr);
        output.hide();
        setup.show();
        for (int tab = 0; tab < setup.PageControl->count(); ++tab) {
            setup.PageControl->setCurrentIndex(tab);
            Look(setup, QStringLiteral("%1-Setup-tab%2").arg(name).arg(tab + 1), nullptr);
        }
        setup.hide();
    }
}

TEST_F(Screenshots, ANarrowWindowCollapsesOnlyGroupsThatDoNotFitAndTheirMenusHoldTheCommands)
{
    Window->ApplyLanguage(app::Languages::German);
    Window->resize(1400, 720);
    QApplication::processEvents();
    const app::TRibbonPage* home = Window->MainRibbon->Pages().at(0);
    for (const app::TRibbonGroup* group : home->Groups())
        EXPECT_FALSE(group->Collapsed()) << group->objectName().toStdString();

    Window->resize(800, 600);
    QApplication::processEvents();
    const QList<app::TRibbonGroup*> groups = home->Groups();
    EXPECT_FALSE(groups.first()->Collapsed());
    const auto folded = std::find_if(groups.begin(), groups.end(), [](const app::TRibbonGroup* group) { return group->Collapsed(); });
    ASSERT_NE(folded, groups.end());
    // The open groups fit, and no collapsed group would.
    const QMargins margins = home->layout()->contentsMargins();
    const int available = home->width() - margins.left() - margins.right() -
                          home->layout()->spacing() * int(groups.size() - 1);
    int used = 0;
    for (const app::TRibbonGroup* group : groups)
        used += group->Collapsed() ? group->CollapsedWidth() : group->FullWidth();
    EXPECT_LE(used, available);
    for (const app::TRibbonGroup* group : groups) {
        if (group->Collapsed()) {
            EXPECT_GT(used - group->CollapsedWidth() + group->FullWidth(), available) << group->objectName().toStdString();
        }
    }
    // The collapsed group's button opens a menu with its commands, in the order of its buttons.
    QToolButton* collapsed = (*folded)->CollapsedButton();
    EXPECT_EQ(collapsed->text(), (*folded)->title());
    Q_EMIT collapsed->menu()->aboutToShow();
    QStringList commands;
    for (const QAction* action : collapsed->menu()->actions())
        if (!action->objectName().isEmpty())
            commands << action->objectName();
    QStringList buttons;
    for (const QToolButton* button : (*folded)->findChildren<QToolButton*>())
        if (button->defaultAction())
            buttons << button->defaultAction()->objectName();
    ASSERT_FALSE(buttons.isEmpty());
    EXPECT_EQ(commands, buttons);
}

}  // namespace
}  // namespace maintest
