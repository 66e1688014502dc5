#include "App/language/Language.h"

#include "App/data/widgets/WidgetDataDialogs.h"
#include "App/main/AboutForm.h"
#include "App/main/MainWindow.h"
#include "App/main/OptionsForm.h"
#include "App/main/Ribbon.h"
#include "App/main/SymbologyMenu.h"
#include "App/output/dialogs/ExportDialog.h"
#include "App/output/dialogs/OutputDialog.h"
#include "App/output/dialogs/PreviewWindow.h"
#include "App/setup/LabelSetupDialog.h"
#include "App/setup/LabelSetupWizard.h"
#include "App/data/DataError.h"
#include "App/data/XlsReader.h"
#include "App/data/ZipArchive.h"
#include "App/ui/FileChooser.h"
#include "barcode/BarcodeError.h"
#include "barcode/component/BarcodeX.h"
#include "document/BarcodeGraph.h"
#include "document/Document.h"
#include "document/DocumentError.h"
#include "pdf/DrawingProblem.h"
#include "pdf/PDFDocument.h"
#include "pdf/PDFPage.h"
#include "pdf/PageProblem.h"
#include "pdf/PdfFailure.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"
#include "platform/emf/MetafileFailure.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/fonts/FontFailure.h"
#include "platform/ini/CustomIniFile.h"
#include "platform/printing/PrintFailure.h"
#include "platform/settings/SettingsStore.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/StorageError.h"
#include "platform/storage/StorageFailure.h"
#include "platform/streaming/StreamError.h"
#include "platform/text/ConvertError.h"
#include "platform/text/SystemError.h"
#include "App/setup/ScriptedDialogs.h"
#include "App/sql/ConditionGrid.h"
#include "App/sql/SqlMaker.h"
#include "FormTexts.h"
#include "oracles/Tool.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGlyphRun>
#include <QLabel>
#include <QMetaEnum>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include <sys/stat.h>

namespace app {
namespace {

using document::AppDefines::TDlgMessage;
using testing::FormTexts;
using testing::TextsOf;

// Answers no file dialog: the windows here only show their texts.
class NoFiles : public FileChooser {
public:
    std::optional<QString> OpenFileName(const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> SaveFileName(const QString&, const QString&) override { return std::nullopt; }
};

// The program's windows that are translated by name, each created once like the program creates
// them; the main window makes the label setup dialog, the wizard and the Options window.
struct Windows {
    QTemporaryDir folder;
    setuptest::ScriptedDialogs dialogs;
    NoFiles files;
    QWidget owner;
    WidgetDataDialogs dataDialogs{&owner};
    platform::SettingsStore settings{folder.filePath(QStringLiteral("settings.ini"))};
    TForm_About about;
    TForm_Main main{{dialogs, files, dataDialogs, settings}};
    TForm_SQLMaker sqlMaker{dialogs, &main};
    TForm_ExportToFile exportToFile{dialogs, &main};
    TForm_Output output{dialogs, &main};
    TForm_Preview preview{&main};

    QList<QWidget*> all()
    {
        return {&main,     main.Form_LabelSetup,
                main.Form_LabSetupWizard,  main.Form_Options,
                &about,    dataDialogs.SequenceDialog().Dialog(),
                dataDialogs.ChooseTableDialog().Dialog(), &sqlMaker,
                &exportToFile, &output, &preview};
    }
};

// "form key: found / expected" for every text that differs, so that a failure names the control.
std::string Differences(const QMap<QString, FormTexts>& found, const QMap<QString, FormTexts>& expected)
{
    QStringList lines;
    for (auto form = expected.begin(); form != expected.end(); ++form) {
        const FormTexts texts = found.value(form.key());
        for (auto text = form.value().begin(); text != form.value().end(); ++text)
            if (texts.value(text.key()) != text.value())
                lines << QStringLiteral("%1 %2: %3 / %4").arg(form.key(), text.key(), texts.value(text.key()), text.value());
    }
    return lines.join(QLatin1Char('\n')).toStdString();
}

// The characters of a text that no installed font can show (they would be drawn as boxes).
QString MissingGlyphs(const QString& text, const QFont& font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    QString missing;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                missing += QStringLiteral("[%1] ").arg(run.rawFont().familyName());
    return missing;
}

QMap<QString, FormTexts> TextsOfAll(const QList<QWidget*>& forms)
{
    QMap<QString, FormTexts> texts;
    for (const QWidget* form : forms)
        texts.insert(form->objectName(), TextsOf(*form));
    return texts;
}

// section -> key -> value of a language file, as Python's configparser reads it; strict, so a
// key or section written twice fails.
using IniContent = QMap<QString, QMap<QString, QString>>;

IniContent ReadByPython(const QString& path)
{
    const oracles::ToolResult python =
        oracles::runTool(oracles::debianPython(),
                         {QStringLiteral("-c"), QStringLiteral("import configparser,sys\n"
                                                               "c=configparser.ConfigParser(strict=True,interpolation=None)\n"
                                                               "c.optionxform=str\n"
                                                               "c.read(sys.argv[1],encoding='utf-8-sig')\n"
                                                               "for s in c.sections():\n"
                                                               "  for k,v in c[s].items(): print(s+'\\t'+k+'\\t'+v)"),
                          path});
    EXPECT_TRUE(python.ok()) << path.toStdString() << ": " << python.err.toStdString();
    IniContent content;
    for (const QString& line : QString::fromUtf8(python.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        content[parts.value(0)][parts.value(1)] = parts.value(2);
    }
    return content;
}

QString LanguageFile(TLanguageType language)
{
    return QStringLiteral(TORVANE_SOURCE_DIR "/data/languages/%1.ini")
        .arg(QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(language)));
}

const TLanguageType kAllLanguages[] = {Languages::English,  Languages::French,     Languages::German, Languages::Greek,
                                       Languages::italian,  Languages::Janpanese,  Languages::korean, Languages::Portuguese,
                                       Languages::Spanish,  Languages::Thai};

TEST(Language, EnglishHasEveryPropertyAndMessage)
{
    IniContent english = ReadByPython(LanguageFile(Languages::English));
    const QMetaEnum properties = QMetaEnum::fromType<document::TGraphProperties>();
    for (int i = 0; i < properties.keyCount(); ++i)
        EXPECT_TRUE(english[QStringLiteral("Properties")].contains(QString::fromLatin1(properties.key(i))))
            << properties.key(i);
    const QMetaEnum messages = QMetaEnum::fromType<TDlgMessage>();
    for (int i = 0; i < messages.keyCount(); ++i)
        EXPECT_EQ(english[QStringLiteral("Messages")][QString::fromLatin1(messages.key(i))],
                  document::AppDefines::EnglishMessageText(TDlgMessage(messages.value(i))));
    EXPECT_EQ(english[QStringLiteral("Information")][QStringLiteral("Software Name")], QStringLiteral("Dravik Torvane 7"));
}

// The reasons the libraries raise, one section of texts each.
const QMetaEnum kReasonEnums[] = {
    QMetaEnum::fromType<platform::SystemError>(),      QMetaEnum::fromType<platform::FileFailure>(),
    QMetaEnum::fromType<platform::ConvertFailure>(),   QMetaEnum::fromType<platform::IniFailure>(),
    QMetaEnum::fromType<platform::SettingsFailure>(),  QMetaEnum::fromType<barcode::BarcodeFailure>(),
    QMetaEnum::fromType<barcode::SettingRefusal>(), QMetaEnum::fromType<platform::FileOpenFailure>(),
    QMetaEnum::fromType<pdf::PdfFailure>(),         QMetaEnum::fromType<pdf::PageProblem>(),
    QMetaEnum::fromType<platform::FontFailure>(),     QMetaEnum::fromType<platform::emf::MetafileFailure>(),
    QMetaEnum::fromType<platform::emf::MetafileProblem>(), QMetaEnum::fromType<platform::StorageFailure>(),
    QMetaEnum::fromType<platform::StoragePart>(),           QMetaEnum::fromType<platform::PrintFailure>(),
    QMetaEnum::fromType<platform::StreamFailure>(),
};

TEST(Language, EnglishWordsEveryReason)
{
    IniContent english = ReadByPython(LanguageFile(Languages::English));
    for (const QMetaEnum& reasons : kReasonEnums)
        for (int i = 0; i < reasons.keyCount(); ++i)
            EXPECT_FALSE(english[QString::fromLatin1(reasons.enumName())].value(QString::fromLatin1(reasons.key(i))).isEmpty())
                << reasons.enumName() << " " << reasons.key(i);
}

// The encoders' and the barcode component's own English texts stay as they were, now from the
// language texts; the placeholders take the values.
TEST(Language, ReasonsReadInEnglishAsTheComponentsSay)
{
    using barcode::BarcodeFailure;
    using barcode::SettingRefusal;
    using platform::Reason;
    const TLanguage language;
    const std::pair<Reason, const char*> cases[] = {
        {Reason(BarcodeFailure::InvalidCode), "Invalid code"},
        {Reason(BarcodeFailure::ChecksumError), "Checksum error!"},
        {Reason(BarcodeFailure::WrongCodeHibc128), "Wrong code!"},
        {Reason(BarcodeFailure::WrongCode), "Wrong Code"},
        {Reason(BarcodeFailure::UspsTooManyBars, {QStringLiteral("1000")}), "At most 1000 horizontal bars can be drawn."},
        {Reason(BarcodeFailure::QrNumericCharacter), "The text holds a character that QR Code numeric mode cannot encode"},
        {Reason(SettingRefusal::GreaterThanZero), "You must specify a number greater than zero."},
        {Reason(SettingRefusal::SupplementDigits), "The Supplement Code must numbers"},
        {Reason(SettingRefusal::Pdf417Rows),
         "The number of rows must be a value between 3 and 90. Set zero so that system specifies it automatically."},
        {Reason(SettingRefusal::Pdf417FileId),
         "The File ID of the Macro PDF417 symbol must be a sequence of codeword. Each codeword value must be a number "
         "between 000 and 899. Example: \\123, \\006005, \\518726610, etc."},
        {Reason(platform::ConvertFailure::NotAFloat, {QStringLiteral("1,5")}), "'1,5' is not a valid floating point value"},
        {Reason(platform::IniFailure::CannotWrite, {QStringLiteral("/a/b.ini")}), "Unable to write to /a/b.ini"},
        {Reason(platform::FileFailure::CannotCreate, {QStringLiteral("/a")}, Reason(platform::SystemError::NoSpace)),
         "The file \"/a\" cannot be created: the disk is full"},
        {Reason(platform::StreamFailure::TooManyObjects, {QStringLiteral("50000")}), "The stream holds more than 50000 objects."},
    };
    for (const auto& [reason, english] : cases)
        EXPECT_EQ(reason.Text(), QString::fromUtf8(english)) << reason.Key().toStdString();
}

// What the lower layers report reaches the user whole in the program's language: a file that
// cannot be written, a save refused inside the label's sentence, a spreadsheet that is no zip
// archive, an encoder's reason in the pre-run check, a refused barcode setting, a label of too many
// objects.
TEST(Language, TheLowerLayersReasonsSpeakTheProgramsLanguage)
{
    Windows windows;
    windows.main.ApplyLanguage(Languages::French);
    const QString missing = windows.folder.filePath(QStringLiteral("none/out.csv"));
    try {
        platform::WriteFileAtomically(missing, "x");
        ADD_FAILURE() << "written";
    } catch (const platform::EFileWriteError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Le fichier « %1 » ne peut pas être créé : fichier ou dossier introuvable").arg(missing));
    }

    windows.main.ApplyLanguage(Languages::German);
    const QString pipe = windows.folder.filePath(QStringLiteral("pipe.tvx7"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    try {
        windows.main.SaveProjectToFile(pipe);
        ADD_FAILURE() << "saved into a pipe nobody reads";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Das Etikett konnte nicht unter „%1“ gespeichert werden: Die Datei „%1“ ist eine Pipe, die "
                                 "kein Programm liest; es wurde nichts hineingeschrieben.")
                      .arg(pipe));
    }
    try {
        ZipArchive::FromBytes("no zip at all");
        ADD_FAILURE() << "read";
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Die Datei ist keine lesbare Tabellenkalkulation: es ist kein ZIP-Archiv"));
    }
    try {
        XlsReader{QByteArray("no workbook at all")};
        ADD_FAILURE() << "read";
    } catch (const EDataError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Die Datei ist keine lesbare Excel-97-2003-Arbeitsmappe: sie ist keine Verbunddatei."));
    }
    document::TBarcodeGraph graph;
    graph.BarCode()->SetSymbology(barcode::bsQRCode);
    graph.BarCode()->SetQRCodeEncoding(barcode::qrecdNumeric);
    EXPECT_EQ(graph.ValueProblem(QStringLiteral("12A")),
              QStringLiteral("Der Barcode kann nicht codiert werden: Der Text enthält ein Zeichen, das der numerische Modus "
                             "von QR Code nicht codieren kann"));
    try {
        graph.BarCode()->SetPdf417Columns(31);
        ADD_FAILURE() << "taken";
    } catch (const barcode::EInvalidSetting& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Die Anzahl der Spalten muss ein Wert zwischen 0 und 30 sein."));
    }
    QByteArray crowded = document::SaveDocumentText(document::TDocument());
    // Into the root graph, whose "end" is the last but one.
    crowded.insert(crowded.lastIndexOf("end", crowded.lastIndexOf("end") - 1),
                   QByteArray("object TLine\r\nend\r\n").repeated(document::MaxLabelObjects + 1));
    try {
        document::TDocument().LoadFromText(crowded);
        ADD_FAILURE() << "a label of too many objects was read";
    } catch (const document::EDocumentError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Das Etikett ist zu groß, um geöffnet zu werden: Es enthält mehr als 50000 "
                                                  "Objekte, die höchste Zahl, die ein Etikett enthalten kann."));
    }
    EXPECT_EQ(platform::Reason(platform::ConvertFailure::NotAFloat, {QStringLiteral("x")}).Text(),
              QStringLiteral("„x“ ist keine gültige Gleitkommazahl"));
    windows.main.ApplyLanguage(Languages::English);
}

// What the PDF writer, the metafile reader, the compound-file reader and the font reader refuse
// reaches the user in the program's language, with its values, as the reasons of the files do.
TEST(Language, TheReadersAndWritersAccountsSpeakTheProgramsLanguage)
{
    Windows windows;
    windows.main.ApplyLanguage(Languages::German);
    pdf::TPDFDocument document;
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    document.SetOutputStream(&output);
    document.BeginDoc();
    try {
        document.CurrentPage()->SetWidth(14401);
        ADD_FAILURE() << "a page wider than a PDF page can be";
    } catch (const platform::Error& error) {
        EXPECT_EQ(error.Message(),
                  QStringLiteral("Eine PDF-Seite kann je Seite 3 bis 14400 Punkte (200 Zoll) lang sein, nicht 14401 Punkte."));
    }
    document.EndDoc();
    windows.main.ApplyLanguage(Languages::Janpanese);
    EXPECT_EQ(pdf::TDrawingProblem({3, 118, platform::Reason(pdf::PageProblem::MirroredText).Text()}).Text(),
              QStringLiteral("レコード 3 (種類 118): 反転したテキストは反転せずに描画されます"));
    windows.main.ApplyLanguage(Languages::Greek);
    try {
        platform::emf::ReadEmf(QByteArray(200, 'x'));
        ADD_FAILURE() << "read";
    } catch (const platform::emf::EEmfError& error) {
        EXPECT_TRUE(error.GetReason().Is(platform::emf::MetafileFailure::NotMetafile));
        EXPECT_EQ(error.Message(), QStringLiteral("Το αρχείο δεν είναι βελτιωμένο μετααρχείο."));
    }
    windows.main.ApplyLanguage(Languages::korean);
    QByteArray damaged(1024, '\0');
    damaged.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
    try {
        platform::ReadCompoundFile(damaged);
        ADD_FAILURE() << "read";
    } catch (const platform::StorageError& error) {
        EXPECT_TRUE(error.GetReason().Is(platform::StorageFailure::Damaged));
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("복합 파일이 손상되었습니다: "))) << error.Message().toStdString();
    }
    windows.main.ApplyLanguage(Languages::English);
}

// The window title names a new label in the program's language, and follows a change of it.
TEST(Language, AnUntitledLabelIsNamedInTheLanguage)
{
    Windows windows;
    windows.main.SetDocumentTitle({});
    EXPECT_EQ(windows.main.MainRibbon->DocumentName(), QStringLiteral("Untitled"));
    windows.main.ApplyLanguage(Languages::Spanish);
    EXPECT_EQ(windows.main.MainRibbon->DocumentName(), QStringLiteral("Sin título"));
    EXPECT_TRUE(windows.main.windowTitle().startsWith(QStringLiteral("Sin título"))) << windows.main.windowTitle().toStdString();
    windows.main.SetDocumentTitle(QStringLiteral("/labels/a.tvx7"));
    windows.main.ApplyLanguage(Languages::English);
    EXPECT_EQ(windows.main.MainRibbon->DocumentName(), QStringLiteral("/labels/a.tvx7"));
}

// The wizard's buttons, the export formats, the About box's version and the file dialogs'
// filters speak the language.
TEST(Language, WizardButtonsFormatsAndFiltersSpeakTheLanguage)
{
    Windows windows;
    windows.main.ApplyLanguage(Languages::korean);
    const auto button = [&](const char* name) {
        return windows.main.Form_LabSetupWizard->findChild<QPushButton*>(QString::fromLatin1(name))->text();
    };
    EXPECT_EQ(button("ButtonBack"), QStringLiteral("< 뒤로(&B)"));
    EXPECT_EQ(button("ButtonNext"), QStringLiteral("다음(&N) >"));
    EXPECT_EQ(button("ButtonFinish"), QStringLiteral("마침(&F)"));
    EXPECT_EQ(button("ButtonCancel"), QStringLiteral("취소"));
    EXPECT_EQ(windows.exportToFile.CBox_Format->itemText(0), QStringLiteral("PDF - 이식 가능한 문서 형식"));
    EXPECT_EQ(windows.about.Lab_Release->text().section(u' ', 0, 0), QStringLiteral("버전:"));
    EXPECT_TRUE(TForm_Main::PictureFilter().startsWith(QStringLiteral("모든 그림"))) << TForm_Main::PictureFilter().toStdString();
    EXPECT_EQ(TForm_SQLMaker::SelectAllText(), QStringLiteral("* [모든 필드 선택]"));
    // The user's own templates are shown in the language and kept by their catalogue name.
    const QComboBox& categories = *windows.main.Form_LabelSetup->CBox_TmpltCat;
    EXPECT_EQ(categories.currentText(), QStringLiteral("사용자 정의"));
    EXPECT_EQ(categories.currentData().toString(), QStringLiteral("Custom"));
    EXPECT_EQ(windows.main.Form_LabSetupWizard->CBox_TmpltCat->itemText(0), QStringLiteral("사용자 정의"));
    windows.main.ApplyLanguage(Languages::English);
    EXPECT_EQ(categories.currentText(), QStringLiteral("Custom"));
    EXPECT_EQ(button("ButtonBack"), QStringLiteral("< &Back"));
    EXPECT_EQ(windows.exportToFile.CBox_Format->itemText(0), QStringLiteral("PDF - Portable Document Format"));
}

// The width a push button's style leaves its caption, and the width the caption takes.
int CaptionSpace(const QPushButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    return button.style()->subElementRect(QStyle::SE_PushButtonContents, &option, &button).width();
}

int CaptionWidth(const QPushButton& button)
{
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()).width();
}

// Every push button in view shows its whole caption in every language: the wizard's buttons,
// which the wizard places itself at their given width, grow with a longer caption ("Fertig
// stellen"), as the buttons that layouts place do; back in English they have their own width.
TEST(Language, EveryButtonShowsItsWholeCaptionInEveryLanguage)
{
    Windows windows;
    for (QWidget* form : windows.all())
        form->show();
    // The wizard's page of templates, where Finish stands beside Back and Cancel.
    windows.main.Form_LabSetupWizard->findChild<QPushButton*>(QStringLiteral("ButtonNext"))->click();
    ASSERT_EQ(windows.main.Form_LabSetupWizard->QWizard_LabelSetup->ActivePage(),
              windows.main.Form_LabSetupWizard->WPage_Templates);
    for (const TLanguageType type : kAllLanguages) {
        windows.main.ApplyLanguage(type);
        QCoreApplication::processEvents();
        const QString name = QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(type));
        for (QWidget* form : windows.all()) {
            for (const QPushButton* button : form->findChildren<QPushButton*>()) {
                if (!button->isVisibleTo(form) || button->text().isEmpty())
                    continue;
                EXPECT_GE(CaptionSpace(*button), CaptionWidth(*button))
                    << name.toStdString() << " " << form->objectName().toStdString() << "."
                    << button->objectName().toStdString() << " \"" << button->text().toStdString() << "\"";
            }
        }
    }
    windows.main.ApplyLanguage(Languages::English);
    QCoreApplication::processEvents();
    const auto* finish = windows.main.Form_LabSetupWizard->findChild<QPushButton*>(QStringLiteral("ButtonFinish"));
    EXPECT_EQ(finish->width(), 75) << "the English caption fits the width the button is given";
}

TEST(Language, EveryLanguageHasEveryEnglishKeyAndNoEmptyText)
{
    const IniContent english = ReadByPython(LanguageFile(Languages::English));
    for (const TLanguageType language : kAllLanguages) {
        const QString path = LanguageFile(language);
        const IniContent texts = ReadByPython(path);
        EXPECT_EQ(texts.keys(), english.keys()) << path.toStdString();
        for (auto section = english.begin(); section != english.end(); ++section) {
            const QMap<QString, QString> entries = texts.value(section.key());
            EXPECT_EQ(entries.keys(), section.value().keys())
                << path.toStdString() << " [" << section.key().toStdString() << "]";
            for (auto entry = entries.begin(); entry != entries.end(); ++entry)
                EXPECT_FALSE(entry.value().trimmed().isEmpty()) << path.toStdString() << " " << entry.key().toStdString();
        }
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << path.toStdString();
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << path.toStdString();
        EXPECT_EQ(bytes.count("\r"), bytes.count("\r\n")) << path.toStdString();
    }
}

TEST(Language, EnglishTextsAreTheWindowsOwnTexts)
{
    Windows windows;
    const QMap<QString, FormTexts> design = TextsOfAll(windows.all());
    const TLanguage language;
    for (QWidget* form : windows.all())
        language.TranslateForm(form);
    EXPECT_EQ(Differences(TextsOfAll(windows.all()), design), "");
}

// Texts no language changes: those the program writes itself (sizes, the version, the status
// panels, which take the property captions of the current language), names (the
// symbologies, the edition, the ribbon's software name and the window title made from it) and the
// application button's symbol.
bool KeptInEveryLanguage(const QString& form, const QString& name)
{
    static const QStringList kNames = [] {
        QStringList names{QStringLiteral("Lab_LabelSize"), QStringLiteral("Lab_PaperSize"), QStringLiteral("Lab_Name"),
                          QStringLiteral("Lab_ExtName"), QStringLiteral("Lab_Edition"),
                          QStringLiteral("Lab_Release"), QStringLiteral("MainRibbon"), QStringLiteral("MainRibbon_AppButton"),
                          QStringLiteral("StatPanel0"), QStringLiteral("StatPanel1"), QStringLiteral("StatPanel2")};
        for (const SymbologyItem& item : SymbologyItems())
            names << QString::fromLatin1(item.ActionName);
        return names;
    }();
    return kNames.contains(name) || (form == QLatin1String("Form_Main") && name == QLatin1String("Caption"));
}

TEST(Language, EveryCaptionOfTheWindowsHasAnEnglishEntry)
{
    Windows windows;
    const TLanguage language;
    for (const QWidget* form : windows.all()) {
        QStringList entries = language.ReadLanguageSection(form->objectName()) +
                              language.ReadLanguageSection(QStringLiteral("Actions"));
        for (QString& entry : entries)
            entry = entry.section(QLatin1Char('='), 0, 0);
        const FormTexts texts = TextsOf(*form);
        for (auto text = texts.begin(); text != texts.end(); ++text) {
            if (text.value() != QLatin1String("|") && !KeptInEveryLanguage(form->objectName(), text.key())) {
                EXPECT_TRUE(entries.contains(text.key())) << form->objectName().toStdString() << " "
                                                          << text.key().toStdString();
            }
        }
    }
}

TEST(Language, EachLanguageChangesTheWindowsAndEnglishRestoresEveryText)
{
    Windows windows;
    const QMap<QString, FormTexts> english = TextsOfAll(windows.all());
    TLanguage language;
    for (const TLanguageType other : kAllLanguages) {
        if (other == Languages::English)
            continue;
        language.SetLanguage(other);
        EXPECT_NE(windows.main.Form_LabelSetup->windowTitle(), english[QStringLiteral("Form_LabelSetup")][QStringLiteral("Caption")])
            << int(other);
        EXPECT_NE(TextsOfAll(windows.all()), english) << int(other);
        // A window made after the language was chosen keeps its own texts until the next change.
        WidgetDataDialogs later(&windows.owner);
        language.SetLanguage(Languages::English);
        EXPECT_EQ(Differences(TextsOfAll(windows.all()), english), "") << int(other);
        EXPECT_EQ(TextsOf(*later.SequenceDialog().Dialog()), english[QStringLiteral("Form_SequenceData")]);
    }
}

TEST(Language, ChoosingTheCurrentLanguageAgainChangesNothing)
{
    Windows windows;
    TLanguage language;
    language.SetLanguage(Languages::German);
    windows.main.Form_LabelSetup->Btn_OK->setText(QStringLiteral("changed by hand"));
    QSignalSpy changes(&language, &TLanguage::LanguageChanged);
    language.SetLanguage(Languages::German);
    EXPECT_EQ(windows.main.Form_LabelSetup->Btn_OK->text(), QStringLiteral("changed by hand"));
    EXPECT_EQ(changes.count(), 0);
}

TEST(Language, EveryLanguageShowsWithInstalledFonts)
{
    // A private-use character has a glyph in no font: the check sees what a box would show.
    ASSERT_NE(MissingGlyphs(QString(QChar(0xE000)), QFont()), QString());
    Windows windows;
    windows.main.resize(1280, 800);
    const QString folder = QStringLiteral(TORVANE_TEST_OUTPUT "/languages");
    QDir().mkpath(folder);
    for (const TLanguageType type : kAllLanguages) {
        // As the Options dialog changes it: the windows and the property panel's rows.
        windows.main.ApplyLanguage(type);
        const QString name = QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(type));
        for (QWidget* form : windows.all()) {
            const FormTexts texts = TextsOf(*form);
            for (auto text = texts.begin(); text != texts.end(); ++text)
                EXPECT_EQ(MissingGlyphs(text.value(), form->font()), QString())
                    << name.toStdString() << " " << text.key().toStdString() << " " << text.value().toStdString();
        }
        if (QStringList{QStringLiteral("English"), QStringLiteral("German"), QStringLiteral("Janpanese"),
                        QStringLiteral("Thai")}
                .contains(name)) {
            EXPECT_TRUE(windows.main.grab().save(folder + QStringLiteral("/MainWindow-%1.png").arg(name)));
            windows.main.Form_LabelSetup->adjustSize();
            EXPECT_TRUE(windows.main.Form_LabelSetup->grab().save(folder + QStringLiteral("/LabelSetup-%1.png").arg(name)));
        }
    }
}

// A folder of language texts written by the test, for entries the built-in texts do not have.
class OwnTexts : public ::testing::Test {
protected:
    void write(const QString& language, const QByteArray& text)
    {
        QFile file(folder.filePath(language + QStringLiteral(".ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF" + text);
    }

    QTemporaryDir folder;
};

TEST_F(OwnTexts, EntriesGiveCaptionAndHint)
{
    write(QStringLiteral("English"),
          "[Information]\r\nSoftware Name=Label Maker\r\n"
          "[Properties]\r\nproX=Left\r\n[Messages]\r\npmInfo_Input=Input\r\n"
          "[Actions]\r\nAct_AlignLeft=| Align the left side of selected objects\r\nRibbonPage_Home=Home |\r\n"
          "[Form_Test]\r\nCaption=Test window|not shown\r\nBtn_Go=Go\r\nLab_Blank=   \r\n");
    QWidget form;
    form.setObjectName(QStringLiteral("Form_Test"));
    auto* ribbon = new QWidget(&form);
    ribbon->setObjectName(QStringLiteral("MainRibbon"));
    ribbon->setProperty("caption", QString());
    auto* page = new QWidget(ribbon);
    page->setObjectName(QStringLiteral("RibbonPage_Home"));
    page->setProperty("caption", QStringLiteral("old"));
    page->setProperty("hint", QStringLiteral("old hint"));
    auto* align = new QAction(QStringLiteral("Align Left"), &form);
    align->setObjectName(QStringLiteral("Act_AlignLeft"));
    auto* go = new QPushButton(QStringLiteral("Start"), &form);
    go->setObjectName(QStringLiteral("Btn_Go"));
    go->setToolTip(QStringLiteral("an old hint"));
    auto* blank = new QLabel(QStringLiteral("kept"), &form);
    blank->setObjectName(QStringLiteral("Lab_Blank"));

    const TLanguage language(nullptr, folder.path());
    language.TranslateForm(&form);

    EXPECT_EQ(form.windowTitle(), QStringLiteral("Test window"));
    EXPECT_EQ(ribbon->property("caption").toString(), QStringLiteral("Label Maker"));
    EXPECT_EQ(align->text(), QString());
    EXPECT_EQ(align->statusTip(), QStringLiteral("Align the left side of selected objects"));
    EXPECT_EQ(page->property("caption").toString(), QStringLiteral("Home"));
    EXPECT_EQ(page->property("hint").toString(), QString());
    EXPECT_EQ(go->text(), QStringLiteral("Go"));
    EXPECT_EQ(go->toolTip(), QString());
    EXPECT_EQ(blank->text(), QStringLiteral("kept"));
}

TEST_F(OwnTexts, RibbonWithoutSoftwareNameShowsTheProgramsName)
{
    write(QStringLiteral("English"), "[Information]\r\nLanguage=English\r\n[Messages]\r\npmInfo_Input=Input\r\n");
    QWidget form;
    auto* ribbon = new QTabWidget(&form);
    ribbon->setObjectName(QStringLiteral("MainRibbon"));
    ribbon->setProperty("caption", QString());
    TLanguage(nullptr, folder.path()).TranslateForm(&form);
    EXPECT_EQ(ribbon->property("caption").toString(), QStringLiteral("Dravik Torvane 7"));
}

TEST_F(OwnTexts, DictionariesSkipUnknownNamesAndFallBackToEnglish)
{
    write(QStringLiteral("English"),
          "[Properties]\r\nproX=Left\r\nproY=Top\r\n[Messages]\r\npmInfo_Input=Input\r\n"
          "pmErr_NoFile=The file does not exist!\r\n");
    write(QStringLiteral("French"),
          "[Properties]\r\nproX=Gauche\r\n[Messages]\r\npmInfo_Nothing=Rien\r\npmInfo_Input=Saisie\r\n");
    TLanguage language(nullptr, folder.path());
    language.SetLanguage(Languages::French);

    EXPECT_EQ(language.MessageDict().size(), 1);
    EXPECT_EQ(language.MessageDict().value(document::AppDefines::pmInfo_Input), QStringLiteral("Saisie"));
    EXPECT_EQ(language.MessageText(document::AppDefines::pmErr_NoFile), QStringLiteral("The file does not exist!"));
    EXPECT_EQ(language.PropertyCaption(document::proX), QStringLiteral("Gauche"));
    EXPECT_EQ(language.PropertyCaption(document::proY), QStringLiteral("Top"));
}

TEST_F(OwnTexts, AnEmptySectionKeepsItsDictionary)
{
    write(QStringLiteral("English"), "[Properties]\r\nproX=Left\r\n[Messages]\r\npmInfo_Input=Input\r\n");
    write(QStringLiteral("German"), "[Properties]\r\nproX=Links\r\n[Messages]\r\n");
    TLanguage language(nullptr, folder.path());
    language.SetLanguage(Languages::German);
    EXPECT_FALSE(language.LoadLanguageDictionaries());
    EXPECT_EQ(language.PropertyDict().value(document::proX), QStringLiteral("Links"));
    EXPECT_EQ(language.MessageDict().value(document::AppDefines::pmInfo_Input), QStringLiteral("Input"));
}

TEST_F(OwnTexts, OutputOrderWithoutCaptionShowsItsLetters)
{
    write(QStringLiteral("English"),
          "[Properties]\r\nproOutputOrderHTL=Left Top, Horizontal\r\n[Messages]\r\npmInfo_Input=Input\r\n");
    QStringList names{QStringLiteral("old")};
    TLanguage(nullptr, folder.path()).FillOutputOrderNames(names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Left Top, Horizontal"), QStringLiteral("HLB"), QStringLiteral("HRT"),
                                  QStringLiteral("HRB"), QStringLiteral("VLT"), QStringLiteral("VLB"),
                                  QStringLiteral("VRT"), QStringLiteral("VRB")}));
}

TEST(Language, UnitNamesAndOutputOrdersOfTheBuiltInEnglish)
{
    const TLanguage language;
    EXPECT_EQ(language.GetTranslatedUnitName(document::Inch), QStringLiteral("inch"));
    EXPECT_EQ(language.GetTranslatedUnitName(document::Millimeter), QStringLiteral("mm"));
    EXPECT_EQ(language.GetTranslatedUnitName(document::Centimeter), QStringLiteral("cm"));
    EXPECT_EQ(language.GetTranslatedUnitName(document::Pixel), QString());
    QStringList names;
    language.FillOutputOrderNames(names);
    ASSERT_EQ(names.size(), 8);
    EXPECT_EQ(names[0], QStringLiteral("Left Top, Horizontal"));
    EXPECT_EQ(names[7], QStringLiteral("Right Bottom, Vertical"));
}

// Every source of the program: text of any layer can reach the user (a library's error shown in a
// message, a reader's account of a damaged file).
QStringList SourceFiles()
{
    QStringList paths;
    QDirIterator files(QStringLiteral(TORVANE_SOURCE_DIR "/src"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        paths << files.next();
    paths.sort();
    return paths;
}

// The texts the code marks for translation: tr("..."), QCoreApplication::translate("context",
// "...") and QT_TRANSLATE_NOOP("context", "..."), each one string literal or adjacent ones, read
// from the sources; a text passed by name is marked where it is written, and any other mark whose
// text is not written as literals is reported.
QStringList MarkedTexts(QStringList& unreadable)
{
    static const QRegularExpression mark(
        QStringLiteral(R"((?:\btr\(|(?:QCoreApplication::translate|QT_TRANSLATE_NOOP)\(\s*"[^"]*"\s*,)\s*)"));
    static const QRegularExpression literal(QStringLiteral(R"(\s*"((?:[^"\\]|\\.)*)\")"));
    QStringList texts;
    for (const QString& path : SourceFiles()) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString source = QString::fromUtf8(file.readAll());
        for (auto found = mark.globalMatch(source); found.hasNext();) {
            qsizetype at = found.next().capturedEnd();
            QString text;
            bool any = false;
            for (auto part = literal.match(source, at, QRegularExpression::NormalMatch,
                                           QRegularExpression::AnchorAtOffsetMatchOption);
                 part.hasMatch(); part = literal.match(source, at, QRegularExpression::NormalMatch,
                                                       QRegularExpression::AnchorAtOffsetMatchOption)) {
                text += part.captured(1).replace(QStringLiteral("\\n"), QStringLiteral("\n")).replace(QStringLiteral("\\\""), QStringLiteral("\""));
                at = part.capturedEnd();
                any = true;
            }
            // A text passed by name was marked where it is written (QT_TRANSLATE_NOOP).
            if (any)
                texts << text;
            else if (source.at(at).isLetter())
                continue;
            else
                unreadable << QStringLiteral("%1 at %2").arg(path).arg(at);
        }
    }
    return texts;
}

TEST(Language, EveryTextMarkedForTranslationHasAnEnglishKey)
{
    QStringList unreadable;
    const QStringList marked = MarkedTexts(unreadable);
    EXPECT_EQ(unreadable.join(u'\n'), QString());
    ASSERT_GT(marked.size(), 50);
    const TLanguage language;
    QStringList english;
    for (const QString& line : language.ReadLanguageSection(QStringLiteral("Texts")))
        english << line.section(u'=', 1).trimmed().replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    QStringList missing;
    for (const QString& text : marked)
        if (!english.contains(text))
            missing << text;
    EXPECT_EQ(missing.join(u'\n'), QString());
}

// The lines of a list beside this test; empty lines and "#" comments left out.
QStringList ListLines(const QString& name)
{
    QFile file(QStringLiteral(TORVANE_SOURCE_DIR "/tests/App/language/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.trimmed().isEmpty() && !line.startsWith(u'#'))
            lines << line;
    return lines;
}

// "found" less "expected", and "expected" less "found", as lists that may hold a line twice.
std::pair<QStringList, QStringList> Unmatched(const QStringList& found, QStringList expected)
{
    QStringList unexpected;
    for (const QString& line : found)
        if (!expected.removeOne(line))
            unexpected << line;
    return {unexpected, expected};
}

// A text of another language that is its English text reaches that language's user in English.
// Only the texts listed in SameAsEnglish.txt (the same word in that language, units) may be;
// codes without lower-case words (OK, SQL, 50 %) are the same everywhere.
TEST(Language, NoLanguageLeavesATextEnglish)
{
    static const QRegularExpression word(QStringLiteral("[a-z]{2,}"));
    const IniContent english = ReadByPython(LanguageFile(Languages::English));
    QStringList same;
    for (const TLanguageType language : kAllLanguages) {
        if (language == Languages::English)
            continue;
        const QString name = QString::fromLatin1(QMetaEnum::fromType<TLanguageType>().valueToKey(language));
        IniContent texts = ReadByPython(LanguageFile(language));
        for (auto section = english.begin(); section != english.end(); ++section) {
            if (section.key() == QLatin1String("Information"))
                continue;
            for (auto entry = section.value().begin(); entry != section.value().end(); ++entry)
                if (texts[section.key()][entry.key()] == entry.value() && word.match(entry.value()).hasMatch())
                    same << QStringLiteral("%1\t%2\t%3").arg(name, section.key(), entry.key());
        }
    }
    const auto [english_left, translated] = Unmatched(same, ListLines(QStringLiteral("SameAsEnglish.txt")));
    EXPECT_EQ(english_left.join(u'\n'), QString()) << "English texts in another language";
    EXPECT_EQ(translated.join(u'\n'), QString()) << "listed as English but translated";
}

// Every literal of the program's sources that reads as English (two words, or one capitalised word
// such as "Untitled" or "Version:") either goes through the language (marked for translation, or
// the English text of a window's control, an action, a property caption or, in the English
// messages, a message, all of which the language replaces) or is listed in EnglishLiterals.txt
// with the reason it stays English. A new English text that would reach the user of another
// language fails here.
TEST(Language, EveryUserVisibleTextGoesThroughTheLanguage)
{
    static const QRegularExpression literal(QStringLiteral(
        R"re((?:QStringLiteral|QString::fromUtf8|QString::fromLatin1|QLatin1String|QString)\(\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\))re"));
    static const QRegularExpression part(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    static const QRegularExpression prose(QStringLiteral("[A-Za-z]{2,} [A-Za-z]{2,}"));
    static const QRegularExpression word(QStringLiteral("^[^A-Za-z]*&?[A-Z]&?[a-z]+[^A-Za-z]*$"));
    const IniContent english = ReadByPython(LanguageFile(Languages::English));
    QSet<QString> replaced;
    for (auto section = english.begin(); section != english.end(); ++section) {
        if (section.key() == QLatin1String("Texts") || section.key() == QLatin1String("QtTexts") ||
            section.key() == QLatin1String("Information") || section.key() == QLatin1String("Messages"))
            continue;
        for (const QString& value : section.value())
            for (const QString& text : value.split(u'|'))
                replaced << text.trimmed();
    }
    const QList<QString> messageList = english.value(QStringLiteral("Messages")).values();
    const QSet<QString> messages(messageList.begin(), messageList.end());
    const QDir source(QStringLiteral(TORVANE_SOURCE_DIR));

    QStringList found;
    for (const QString& path : SourceFiles()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const QString code = QString::fromUtf8(file.readAll());
        const QString name = source.relativeFilePath(path);
        for (auto match = literal.globalMatch(code); match.hasNext();) {
            QString written;
            for (auto piece = part.globalMatch(match.next().captured(1)); piece.hasNext();)
                written += piece.next().captured(1);
            const QString text = QString(written).replace(QStringLiteral("\\\""), QStringLiteral("\"")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
            if ((!prose.match(text).hasMatch() && !word.match(text).hasMatch()) || text.toUpper() == text)
                continue;
            if (replaced.contains(text) || replaced.contains(QString(text).replace(QStringLiteral("&&"), QStringLiteral("&"))))
                continue;
            if (name == QLatin1String("src/document/AppDefines.cpp") && messages.contains(text))
                continue;
            found << name + u'\t' + written;
        }
    }
    ASSERT_GT(found.size(), 20);
    const auto [unlisted, gone] = Unmatched(found, ListLines(QStringLiteral("EnglishLiterals.txt")));
    EXPECT_EQ(unlisted.join(u'\n'), QString()) << "English texts that bypass the language files";
    EXPECT_EQ(gone.join(u'\n'), QString()) << "listed texts no source holds";
}

// Qt's file dialog speaks Greek and Thai, for which the system has no translation of Qt, from
// the program's own texts; where Qt has its own (German), Qt's stay.
TEST(Language, QtsFileDialogSpeaksEveryLanguage)
{
    TLanguage language;
    for (const TLanguageType other : kAllLanguages) {
        if (other == Languages::English)
            continue;
        language.SetLanguage(other);
        for (const auto& [context, text] : {std::pair{"QFileDialog", "File &name:"}, std::pair{"QFileDialog", "Look in:"},
                                            std::pair{"QFileDialog", "Files of type:"}, std::pair{"QFileSystemModel", "Date Modified"},
                                            std::pair{"QFileDialog", "%1 already exists.\nDo you want to replace it?"}})
            EXPECT_NE(QCoreApplication::translate(context, text), QString::fromUtf8(text)) << int(other) << " " << text;
    }
    language.SetLanguage(Languages::Greek);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Αναζήτηση σε:"));
    language.SetLanguage(Languages::Thai);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("ชื่อไฟล์(&N):"));
    // The program's texts and its messages about data files follow the language too.
    EXPECT_EQ(QCoreApplication::translate("app", "The import was stopped."), QStringLiteral("หยุดการนำเข้าแล้ว"));
    language.SetLanguage(Languages::English);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

TEST(Language, MarkedTextsAndQtsOwnButtonsSpeakTheChosenLanguage)
{
    TLanguage language;
    const QString english = QCoreApplication::translate("app", "Actual Size");
    EXPECT_EQ(english, QStringLiteral("Actual Size"));
    for (const TLanguageType other : kAllLanguages) {
        if (other == Languages::English)
            continue;
        language.SetLanguage(other);
        EXPECT_NE(QCoreApplication::translate("app", "Actual Size"), english) << int(other);
        // The buttons of Qt's message boxes: from Qt's translations or, where the system has none
        // for the language, from the program's own.
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("&Yes")) << int(other);
        EXPECT_NE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel")) << int(other);
    }
    // Qt's file dialog speaks the language through Debian's translations of Qt.
    language.SetLanguage(Languages::German);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("Datei&name:"));
    EXPECT_EQ(QCoreApplication::translate("app", "The export was stopped; %1 files have been written."),
              QStringLiteral("Der Export wurde abgebrochen; %1 Dateien wurden geschrieben."));
    EXPECT_EQ(QCoreApplication::translate("app", "%1 of the files could not be exported:\n%2"),
              QStringLiteral("%1 der Dateien konnten nicht exportiert werden:\n%2"));
    language.SetLanguage(Languages::English);
    EXPECT_EQ(QCoreApplication::translate("app", "Actual Size"), english);
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"), QStringLiteral("File &name:"));
}

// The query builder's grids are made before the stored language is chosen: their headers follow
// every change of language.
TEST(Language, TheQueryBuildersGridHeadersFollowTheLanguage)
{
    Windows windows;
    TLanguage language;
    const auto headers = [](const QTableWidget& grid) {
        QStringList texts;
        for (int col = 0; col < grid.columnCount(); ++col)
            texts << grid.horizontalHeaderItem(col)->text();
        return texts;
    };
    EXPECT_EQ(headers(*windows.sqlMaker.lbWhere), (QStringList{"Field", "Equate", "Criteria", "AND/OR"}));
    language.SetLanguage(Languages::German);
    EXPECT_EQ(headers(*windows.sqlMaker.lbWhere), (QStringList{"Feld", "Vergleich", "Kriterium", "UND/ODER"}));
    EXPECT_EQ(headers(*windows.sqlMaker.lbSort), (QStringList{"AUF/AB", "Feld"}));
    language.SetLanguage(Languages::English);
    EXPECT_EQ(headers(*windows.sqlMaker.lbSort), (QStringList{"ASC/DESC", "Field"}));
}

TEST(Language, EachLanguageHasItsOwnName)
{
    const TLanguage language;
    EXPECT_EQ(language.LanguageNames(), (QStringList{"English", "Français", "Deutsch", "Ελληνικά", "Italiano", "日本語",
                                                     "한국어", "Português", "Español", "ไทย"}));
}

TEST(Language, SplitLanguageValue)
{
    struct Case {
        const char* text;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {" Home | ", "Home", ""},
        {"| Align the left side ", "", "Align the left side"},
        {"Open|Open a file|with a bar", "Open", "Open a file|with a bar"},
        {"  Caption only ", "Caption only", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLanguageValue(true, QString::fromUtf8(c.text)), QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(SplitLanguageValue(false, QString::fromUtf8(c.text)), QString::fromUtf8(c.second)) << c.text;
    }
}

}  // namespace
}  // namespace app
