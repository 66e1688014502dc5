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

class UnreadableFilesTest : public MainWindowCommandsTest {
protected:
    UnreadableFilesTest() { Window->ApplyLanguage(app::Languages::German); }
    ~UnreadableFilesTest() override { Window->ApplyLanguage(app::Languages::English); }

    void Trigger(const char* action) { Window->Action(QString::fromLatin1(action))->trigger(); }
    QString LastMessage() const { return Dialogs.Messages.isEmpty() ? QString() : Dialogs.Messages.constLast(); }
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

}  // namespace

}  // namespace maintest
