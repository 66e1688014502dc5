// Saving and deleting the user's templates from the label setup dialog, read back by Python.
#include "SetupFixture.h"

#include "App/setup/LabelSetupDialog.h"
#include "document/LabelSetupRoutines.h"
#include "platform/ini/CustomIniFile.h"

#include "oracles/QtPrinters.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace app;
using namespace document;
using setuptest::Choose;
using setuptest::Type;

namespace {

// The [Custom] section of the template file as Python's configparser reads it: "name=record".
QStringList pythonRecords()
{
    return oracles::iniSectionByPython(CustomTemplateFileName(), QStringLiteral("Custom"));
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

ino_t inodeOf(const QString& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_ino;
}

class LabelSetupTemplatesTest : public setuptest::SetupTest {
protected:
    void save(TForm_LabelSetup& form, const QString& name)
    {
        m_dialogs.InputAnswers = {name};
        form.Btn_SaveTmplt->click();
    }
};

TEST_F(LabelSetupTemplatesTest, ASavedTemplateReplacesTheFileWholeAndPythonReadsItsRecord)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    layout.SetLabelShape(TPageOptions::lsEllipse);
    layout.SetRows(4);
    layout.SetCols(3);
    form.SetPageOptions(layout, true);
    save(form, QStringLiteral("First"));
    const QString file = CustomTemplateFileName();
    ASSERT_TRUE(QFile::exists(file));
    EXPECT_EQ(m_dialogs.InputPrompts, QStringList{QStringLiteral("Input|Please input the template name:")});

    // A second name for the file as it was: a save that rewrote the file in place would change it.
    const QString oldName = m_home.filePath(QStringLiteral("old-name"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(oldName).constData()), 0);
    const QByteArray before = contents(file);
    const ino_t oldInode = inodeOf(file);
    Type(form.Spin_MarginLeft, QStringLiteral("0.6"));
    save(form, QStringLiteral("Second"));
    EXPECT_NE(inodeOf(file), oldInode) << "the file was replaced, not rewritten";
    EXPECT_EQ(contents(oldName), before);
    EXPECT_EQ(QDir(QFileInfo(file).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Custom.tmplt")});

    const QStringList records = pythonRecords();
    ASSERT_EQ(records.size(), 2) << records.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(records[0].startsWith(QStringLiteral("First=")));
    ASSERT_TRUE(records[1].startsWith(QStringLiteral("Second=")));
    const QStringList fields = records[1].mid(7).split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 24);
    const TPageOptions& saved = *form.PageOptions();
    EXPECT_EQ(fields[0], "2");
    EXPECT_NEAR(fields[1].toDouble(), saved.LabelWidth(), 1e-6);
    EXPECT_NEAR(fields[2].toDouble(), saved.LabelHeight(), 1e-6);
    EXPECT_NEAR(fields[9].toDouble(), saved.PaperWidth(), 1e-6);
    EXPECT_NEAR(fields[12].toDouble(), 0.6, 1e-9);
    EXPECT_EQ(fields[21], "4");
    EXPECT_EQ(fields[22], "3");

    EXPECT_EQ(form.CBox_TmpltCat->currentIndex(), 0);
    EXPECT_EQ(form.Lst_Tmplt->count(), 3);
    EXPECT_EQ(form.Lst_Tmplt->currentRow(), -1);
    EXPECT_FALSE(form.Btn_DelTmplt->isEnabled());
    EXPECT_EQ(saved.TemplateName(), "Custom") << "the layout's own template stays";
}

TEST_F(LabelSetupTemplatesTest, BlankTakenOrPlaceholderNamesAreRefusedWithTheMessage)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    save(form, QStringLiteral("First"));
    const QByteArray before = contents(CustomTemplateFileName());
    for (const std::optional<QString>& name :
         {std::optional<QString>(QString()), std::optional(QStringLiteral("  ")), std::optional(QStringLiteral(" custom ")),
          std::optional(QStringLiteral("First")), std::optional<QString>()}) {
        m_dialogs.Messages.clear();
        m_dialogs.InputAnswers = {name};
        form.Btn_SaveTmplt->click();
        EXPECT_EQ(m_dialogs.Messages, QStringList{QStringLiteral("You input a blank name or this name has been exist!")})
            << name.value_or(QStringLiteral("<cancelled>")).toStdString();
    }
    EXPECT_EQ(contents(CustomTemplateFileName()), before);
}

TEST_F(LabelSetupTemplatesTest, DeletingAsksFirstAndRemovesExactlyThatRecord)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    for (const char* name : {"First", "Second", "Third"}) {
        form.Spin_Rows->stepBy(1);
        save(form, QString::fromLatin1(name));
    }
    const QStringList before = pythonRecords();
    ASSERT_EQ(before.size(), 3);
    form.Lst_Tmplt->setCurrentItem(form.Lst_Tmplt->findItems(QStringLiteral("Second"), Qt::MatchExactly).value(0));
    ASSERT_TRUE(form.Btn_DelTmplt->isEnabled());

    m_dialogs.MessageAnswers = {MessageButton::Cancel};
    form.Btn_DelTmplt->click();
    EXPECT_EQ(m_dialogs.Messages.value(0), "Are you sure you want to delete this template?");
    EXPECT_EQ(m_dialogs.MessageButtonSets.value(0), MessageButton::Yes | MessageButton::Cancel);
    EXPECT_EQ(pythonRecords(), before);

    m_dialogs.MessageAnswers = {MessageButton::Yes};
    form.Btn_DelTmplt->click();
    EXPECT_EQ(pythonRecords(), (QStringList{before[0], before[2]}));
    EXPECT_EQ(form.Lst_Tmplt->count(), 3);
    EXPECT_EQ(form.Lst_Tmplt->currentRow(), -1);
    EXPECT_FALSE(form.Btn_DelTmplt->isEnabled());
}

TEST_F(LabelSetupTemplatesTest, ASaveThatFailsLeavesTheOldFileAndTheListsAndSaysWhy)
{
    TForm_LabelSetup form(m_dialogs);
    TPageOptions layout;
    form.SetPageOptions(layout, false);
    save(form, QStringLiteral("First"));
    const QByteArray before = contents(CustomTemplateFileName());
    Choose(form.CBox_TmpltCat, QStringLiteral("Herma"));

    // A disk that takes no byte more than the file holds now.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit full {rlim_t(before.size()), old.rlim_max};
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    m_dialogs.Messages.clear();
    save(form, QStringLiteral("Second"));
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The INI file's refusal, worded by the program's language ("Unable to write to ..." in English).
    EXPECT_EQ(m_dialogs.Messages,
              QStringList{platform::Reason(platform::IniFailure::CannotWrite, {CustomTemplateFileName()}).Text()});
    EXPECT_EQ(contents(CustomTemplateFileName()), before);
    EXPECT_EQ(QDir(QFileInfo(CustomTemplateFileName()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Custom.tmplt")});
    EXPECT_EQ(form.CBox_TmpltCat->currentText(), "Herma");
}

}  // namespace
