// Qt's file dialogs, as the program shows them, write the files' dates in the interface language,
// whatever the system's locale.
#include "App/ui/FileChooser.h"
#include "App/ui/FileDialogLocale.h"
#include "App/ui/WidgetDialogProvider.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kFileName = QStringLiteral("stock.csv");

// The date column of the dialog's list shows for the file, once the dialog has read its folder.
QString ShownDate(QFileDialog& dialog)
{
    auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return QStringLiteral("<no list>");
    QString shown;
    const bool listed = QTest::qWaitFor([&] {
        const QAbstractItemModel* model = view->model();
        const QModelIndex folder = view->rootIndex();
        for (int row = 0; row < model->rowCount(folder); ++row)
            if (model->index(row, 0, folder).data().toString() == kFileName)
                shown = model->index(row, 3, folder).data().toString();
        return !shown.isEmpty();
    });
    return listed ? shown : QStringLiteral("<not listed>");
}

class FileDialogLocaleTest : public testing::Test {
protected:
    FileDialogLocaleTest()
    {
        QFile file(dir.filePath(kFileName));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("a,b\n");
        file.close();
        changed = QFileInfo(file.fileName()).lastModified();
        QDir::setCurrent(dir.path());
    }
    ~FileDialogLocaleTest() override
    {
        app::SetFileDialogLocale(QLocale::system());
        QDir::setCurrent(before);
    }

    // Runs the road; the file dialog it shows is read and cancelled.
    QString DateShownBy(const std::function<void()>& road)
    {
        QString shown = QStringLiteral("<no dialog>");
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shown = ShownDate(*dialog);
            dialog->reject();
        });
        road();
        return shown;
    }

    QString before = QDir::currentPath();
    QTemporaryDir dir;
    QDateTime changed;
};

TEST_F(FileDialogLocaleTest, EveryFileDialogWritesDatesInTheInterfaceLanguage)
{
    app::WidgetFileChooser files(nullptr);
    app::WidgetDialogProvider dialogs(nullptr);
    const std::pair<const char*, std::function<void()>> roads[] = {
        {"chooser open", [&] { files.OpenFileName(QStringLiteral("Data|*.csv"), {}); }},
        {"chooser save", [&] { files.SaveFileName(QStringLiteral("Data|*.csv"), {}); }},
        {"provider open", [&] { dialogs.OpenFileName(QString(), QStringLiteral("Data|*.csv"), dir.path()); }},
        {"provider save", [&] { dialogs.SaveFileName(QString(), QStringLiteral("Data (*.csv)|*.csv"), {}, dir.path()); }},
    };
    const std::pair<QLocale, QRegularExpression> languages[] = {
        {QLocale(QLocale::German, QLocale::Germany), QRegularExpression(QStringLiteral(R"(^\d\d\.\d\d\.\d\d \d\d:\d\d$)"))},
        {QLocale(QLocale::Japanese, QLocale::Japan), QRegularExpression(QStringLiteral(R"(^\d{4}/\d\d/\d\d \d{1,2}:\d\d$)"))},
    };
    for (const auto& [locale, form] : languages) {
        app::SetFileDialogLocale(locale);
        for (const auto& [name, road] : roads) {
            SCOPED_TRACE(locale.name().toStdString() + " " + name);
            const QString shown = DateShownBy(road);
            EXPECT_EQ(shown, locale.toString(changed, QLocale::ShortFormat));
            EXPECT_TRUE(form.match(shown).hasMatch()) << shown.toStdString();
        }
    }
}

}  // namespace
