// A folder goes to the file manager only where one is registered for folders; elsewhere the
// caller hears that nothing opened it.
#include "App/ui/FolderOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Receives what the desktop would open, in place of the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Opened;

public Q_SLOTS:
    void open(const QUrl& url) { Opened << url; }
};

// The program search path is a folder with an xdg-mime of the test's own, which answers the
// query for the folder program with `answer`; the old path comes back at the end.
class FolderOpener : public ::testing::Test {
protected:
    FolderOpener() : m_path(qgetenv("PATH"))
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &Catcher, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &Catcher, "open");
    }
    ~FolderOpener() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        qputenv("PATH", m_path);
    }

    // The program registered for the type; none for any other.
    void RegisteredProgram(const QByteArray& answer, const QByteArray& type = "inode/directory")
    {
        QFile script(Bin.filePath(QStringLiteral("xdg-mime")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n[ \"$1 $2\" = \"query default\" ] || exit 2\n[ \"$3\" = \"" + type + "\" ] || exit 0\nprintf '%s' '" + answer + "'\n");
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", Bin.path().toLocal8Bit());
    }

    QTemporaryDir Bin;
    UrlCatcher Catcher;

private:
    QByteArray m_path;
};

TEST_F(FolderOpener, NoProgramForFoldersIsAFailure)
{
    RegisteredProgram("");
    EXPECT_FALSE(app::OpenFolderInFileManager(QStringLiteral("/tmp")));
    EXPECT_TRUE(Catcher.Opened.isEmpty());
}

TEST_F(FolderOpener, TheRegisteredProgramGetsTheFolder)
{
    RegisteredProgram("org.example.Files.desktop\n");
    EXPECT_TRUE(app::OpenFolderInFileManager(QStringLiteral("/tmp")));
    EXPECT_EQ(Catcher.Opened, QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp"))});
}

// A web page goes to the browser registered for its scheme; with none, the caller hears that
// nothing showed it (Qt alone would count xdg-open's start as success).
TEST_F(FolderOpener, AWebPageNeedsABrowserForItsScheme)
{
    const QUrl page(QStringLiteral("https://www.example.org/help#12"));
    RegisteredProgram("org.example.Files.desktop\n");
    EXPECT_FALSE(app::OpenWebPageInBrowser(page));
    EXPECT_TRUE(Catcher.Opened.isEmpty());
    RegisteredProgram("org.example.Browser.desktop\n", "x-scheme-handler/https");
    EXPECT_TRUE(app::OpenWebPageInBrowser(page));
    EXPECT_EQ(Catcher.Opened, QList<QUrl>{page});
}

}  // namespace

#include "FolderOpenerTest.moc"
