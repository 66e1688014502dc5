// Files the program is given that it cannot read, by every road they come: the user hears why, in
// the interface language (German here), never silence, the wrong reason or a tool's own English.
#include "MainWindowFixture.h"

#include "App/data/AppSettings.h"
#include "App/data/DataSources.h"
#include "App/language/Language.h"
#include "App/main/ProgramStart.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/view/ImageListview.h"
#include "document/AppDefines.h"

#include "oracles/UnwrittenFifo.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <sys/stat.h>

namespace maintest {

namespace {

using app::MessageButton;

const QString kNotRegular = QStringLiteral("Es ist keine gewöhnliche Datei (eine Pipe, ein Gerät oder ein Socket).");
const QString kFolder = QStringLiteral("Es ist ein Ordner, keine Datei.");

QString WrongFileType()
{
    return document::AppDefines::MessageText(document::AppDefines::pmErr_WrongFileType);
}

// The user's data folder (where the picture library and the label templates live) is a
// temporary one while it stands, with the program's folder in it.
class DataHome {
public:
    DataHome() : m_before(qgetenv("XDG_DATA_HOME")), m_had(qEnvironmentVariableIsSet("XDG_DATA_HOME"))
    {
        qputenv("XDG_DATA_HOME", QFile::encodeName(m_home.path()));
        EXPECT_TRUE(QDir().mkpath(Folder()));
    }
    ~DataHome()
    {
        if (m_had)
            qputenv("XDG_DATA_HOME", m_before);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    DataHome(const DataHome&) = delete;
    DataHome& operator=(const DataHome&) = delete;

    QString Folder() const { return m_home.filePath(QStringLiteral("Dravik Torvane")); }

private:
    QTemporaryDir m_home;
    QByteArray m_before;
    bool m_had;
};

class UnreadableFilesTest : public MainWindowCommandsTest {
protected:
    UnreadableFilesTest() { Window->ApplyLanguage(app::Languages::German); }
    ~UnreadableFilesTest() override { Window->ApplyLanguage(app::Languages::English); }

    void Trigger(const char* action) { Window->Action(QString::fromLatin1(action))->trigger(); }
    QString LastMessage() const { return Dialogs.Messages.isEmpty() ? QString() : Dialogs.Messages.constLast(); }
    QString Folder(const QString& name) const
    {
        EXPECT_TRUE(QDir(Dir.path()).mkpath(name));
        return TempFile(name);
    }
};

// Mdbtools says why it fails in English; the user hears the reason in the interface language.
TEST_F(UnreadableFilesTest, AnAccessFileThatCannotBeReadIsSaidSoInTheUsersWords)
{
    QByteArray damaged(4096, '\0');
    damaged.replace(4, 15, "Standard Jet DB");
    const struct {
        QString name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {QStringLiteral("stock.mdb"), "a text file, not a database", QStringLiteral("Die Datei ist keine Access-Datenbank.")},
        {QStringLiteral("damaged.mdb"), damaged,
         QStringLiteral("Die Access-Datenbank ist beschädigt oder hat eine Version, die die mdbtools-Programme nicht lesen.")},
    };
    for (const auto& file : cases) {
        SCOPED_TRACE(file.name.toStdString());
        Files.OpenAnswers = {datatest::WriteFile(Dir, file.name, file.bytes)};
        Dialogs.MessageAnswers = {MessageButton::Yes};
        Trigger("Act_DataImport");
        EXPECT_EQ(LastMessage(), QStringLiteral("„%1“ kann nicht gelesen werden. %2").arg(file.name, file.reason));
    }
}

// A FIFO or a folder named like a data file: Import and Link say what it is, and nothing waits for
// a writer of the FIFO.
TEST_F(UnreadableFilesTest, ImportAndLinkSayWhatIsNoRegularFile)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("parts.csv"));
    const struct {
        QString path;
        QString reason;
    } cases[] = {{fifo.Path(), kNotRegular}, {Folder(QStringLiteral("folder.csv")), kFolder}};
    for (const auto& file : cases)
        for (const char* action : {"Act_DataImport", "Act_DataLink"}) {
            SCOPED_TRACE(file.path.toStdString() + " " + action);
            Files.OpenAnswers = {file.path};
            Dialogs.MessageAnswers = {MessageButton::Yes};
            Dialogs.Messages.clear();
            EXPECT_TRUE(fifo.ReturnsPromptly([&] { Trigger(action); }));
            EXPECT_EQ(LastMessage(), QStringLiteral("„%1“ kann nicht gelesen werden. %2").arg(QFileInfo(file.path).fileName(), file.reason));
            EXPECT_EQ(Window->DataSources->DataSetting().DataFrom, app::TGridDataFrom::dfInner);
        }
}

// A label file that is a FIFO or a folder: the message says what it is, after the usual words.
TEST_F(UnreadableFilesTest, ALabelThatIsNoRegularFileIsSaidToBeWhatItIs)
{
    const oracles::UnwrittenFifo fifo(QStringLiteral("label.tvx7"));
    const oracles::UnwrittenFifo oldFifo(QStringLiteral("label.tvx"));
    const struct {
        QString path;
        QString reason;
        bool old;
    } cases[] = {{fifo.Path(), kNotRegular, false},
                 {Folder(QStringLiteral("folder.tvx7")), kFolder, false},
                 {oldFifo.Path(), kNotRegular, true},
                 {Folder(QStringLiteral("folder.tvx")), kFolder, true}};
    for (const auto& file : cases) {
        SCOPED_TRACE(file.path.toStdString());
        Dialogs.Messages.clear();
        EXPECT_TRUE((file.old ? oldFifo : fifo).ReturnsPromptly([&] {
            EXPECT_FALSE(file.old ? Window->ImportOldLabelFile(file.path) : Window->OpenProjectFile(file.path));
        }));
        EXPECT_EQ(Dialogs.Messages, QStringList{WrongFileType() + QStringLiteral("\n\n") + file.reason});
    }
    EXPECT_NE(WrongFileType(), QStringLiteral("Unsupported format file!")) << "the message is German";
}

// A label's linked data file that has become a FIFO is named as one, not as a missing file.
TEST_F(UnreadableFilesTest, ALinkedFileThatIsAFifoIsNotCalledMissing)
{
    const QString csv = datatest::WriteFile(Dir, QStringLiteral("parts.csv"), "name\r\nbolt\r\n");
    Files.OpenAnswers = {csv};
    Dialogs.MessageAnswers = {MessageButton::Yes};
    Trigger("Act_DataLink");
    ASSERT_EQ(Window->DataSources->DataSetting().DataFrom, app::TGridDataFrom::dfLink);
    const QString label = TempFile(QStringLiteral("linked.tvx7"));
    ASSERT_TRUE(Window->SaveProjectToFile(label));
    ASSERT_TRUE(QFile::remove(csv));
    ASSERT_EQ(::mkfifo(QFile::encodeName(csv).constData(), 0600), 0);

    DataDialogs.errors.clear();
    EXPECT_TRUE(Window->OpenProjectFile(label));
    EXPECT_EQ(DataDialogs.errors, QStringList{QStringLiteral("„parts.csv“ kann nicht gelesen werden. ") + kNotRegular});
}

// The picture library's Add of a FIFO says why nothing was added.
TEST_F(UnreadableFilesTest, APictureThatIsAFifoIsNotAddedAndSaidWhy)
{
    Window->ImgListview->SetLibFileName(TempFile(QStringLiteral("library.lib")));
    const oracles::UnwrittenFifo fifo(QStringLiteral("logo.png"));
    Files.OpenAnswers = {fifo.Path()};
    EXPECT_TRUE(fifo.ReturnsPromptly([&] { Window->Btn_AddImg->click(); }));
    EXPECT_EQ(Dialogs.Messages,
              QStringList{QStringLiteral("Das Bild „%1“ kann nicht hinzugefügt werden. %2").arg(QDir::toNativeSeparators(fifo.Path()), kNotRegular)});
    EXPECT_EQ(Window->ImgListview->count(), 0);
}

// The user's template file as a FIFO or a folder is not listed as a file without templates: the
// setup dialog says why it cannot be read, and offers the layout's own entry only.
TEST_F(UnreadableFilesTest, ATemplateFileThatIsNoRegularFileIsSaidSo)
{
    const DataHome data;
    const QString templates = data.Folder() + QStringLiteral("/Templates");
    ASSERT_TRUE(QDir().mkpath(templates));
    const QString file = templates + QStringLiteral("/Custom.tmplt");
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        QDir(file).removeRecursively();
        QFile::remove(file);
        ASSERT_TRUE(fifo ? ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0 : QDir().mkpath(file));
        app::TForm_LabelSetup form(Dialogs);
        Dialogs.Messages.clear();
        const int custom = form.CBox_TmpltCat->findData(QStringLiteral("Custom"));
        ASSERT_GE(custom, 0);
        form.CBox_TmpltCat->setCurrentIndex(custom);
        Q_EMIT form.CBox_TmpltCat->activated(custom);
        EXPECT_EQ(Dialogs.Messages,
                  QStringList{QStringLiteral("Ihre Etikettenvorlagen in „%1“ können nicht gelesen werden. %2")
                                  .arg(QDir::toNativeSeparators(file), fifo ? kNotRegular : kFolder)});
        EXPECT_EQ(form.Lst_Tmplt->count(), 1);
    }
}

class LibraryAtStartTest : public MainWindowTest {};

// A picture library found damaged, or not a regular file, at the start is set aside, and the user
// hears it, in the language of the settings, with the name it was kept under.
TEST_F(LibraryAtStartTest, ALibrarySetAsideAtTheStartIsSaidSo)
{
    const DataHome data;
    const QString folder = data.Folder();
    const QString library = folder + QStringLiteral("/ImgLibs.lib");
    Settings->WriteInteger(app::kOptionsKey, QStringLiteral("Language"), int(app::Languages::German));
    Settings->WriteBool(app::kOptionsKey, QStringLiteral("ShowSplash"), false);
    for (const bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "FIFO" : "damaged");
        for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::System))
            QFile::remove(folder + QLatin1Char('/') + name);
        if (fifo) {
            ASSERT_EQ(::mkfifo(QFile::encodeName(library).constData(), 0600), 0);
        } else {
            QFile damaged(library);
            ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
            damaged.write("not a picture library");
        }
        Dialogs.Messages.clear();
        app::StartedProgram program = app::StartProgram(Services(), {}, {});
        ASSERT_TRUE(program.Main);
        const QStringList aside = QDir(folder).entryList({QStringLiteral("ImgLibs.lib.damaged-*")}, QDir::Files | QDir::System);
        ASSERT_EQ(aside.size(), 1) << QDir(folder).entryList().join(u' ').toStdString();
        ASSERT_EQ(Dialogs.Messages.size(), 1);
        const QString& message = Dialogs.Messages[0];
        EXPECT_TRUE(message.startsWith(QStringLiteral("Die Bildbibliothek „%1“ ist nicht lesbar (").arg(QDir::toNativeSeparators(library))))
            << message.toStdString();
        EXPECT_TRUE(message.endsWith(QStringLiteral("Sie wurde als „%1“ aufbewahrt; eine neue Bibliothek wird angelegt.")
                                         .arg(QDir::toNativeSeparators(folder + QLatin1Char('/') + aside[0]))))
            << message.toStdString();
        if (fifo) {
            EXPECT_TRUE(message.contains(kNotRegular)) << message.toStdString();
        }
        program.Main->ApplyLanguage(app::Languages::English);
    }
}

}  // namespace

}  // namespace maintest
