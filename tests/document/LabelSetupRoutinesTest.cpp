#include "document/LabelSetupRoutines.h"

#include "platform/ini/IniFile.h"
#include "platform/ini/StreamIni.h"
#include "platform/printing/SystemPrinter.h"
#include "platform/printing/device/CupsPrinterCatalogue.h"
#include "platform/text/Error.h"

#include "oracles/CupsPdfQueue.h"
#include "oracles/FakePrinterCatalogue.h"
#include "oracles/Tool.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

using namespace document;

namespace {

const QStringList kCatalogueSections = {
    QStringLiteral("Avery Standard - Letter Paper"), QStringLiteral("Avery International - A4 Paper"),
    QStringLiteral("AOne"), QStringLiteral("Advanced Labeling"), QStringLiteral("Hewlett-Packard"),
    QStringLiteral("APLI"), QStringLiteral("Devauzet"), QStringLiteral("Ero"), QStringLiteral("Formtec"),
    QStringLiteral("Herma"), QStringLiteral("Hisago"), QStringLiteral("Kokuyo"), QStringLiteral("MACO Standard"),
    QStringLiteral("Pimaco"), QStringLiteral("RankXerox"), QStringLiteral("Zweckform"), QStringLiteral("Other"),
    QStringLiteral("Brady"),
};

platform::printing::PrinterPaper paper(int code, const char* name, int width, int height)
{
    return {code, QString::fromLatin1(name), width, height};
}

// Puts records into the user's template file as another program would have written them.
void writeCustomRecords(const QList<QPair<QString, QString>>& records)
{
    QDir().mkpath(QFileInfo(CustomTemplateFileName()).absolutePath());
    platform::TIniFile file(CustomTemplateFileName());
    for (const auto& [name, record] : records)
        file.WriteString(CustomTemplateCategory, name, record);
}

// Each test has its own application-data folder and a printer with A4 and Letter.
class LabelSetupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
        m_catalogue = std::make_shared<oracles::FakePrinterCatalogue>();
        m_catalogue->Names = {QStringLiteral("Labels")};
        m_catalogue->Default = QStringLiteral("Labels");
        m_catalogue->PaperLists[QStringLiteral("Labels")] = {paper(1, "Letter", 2159, 2794),
                                                             paper(9, "A4", 2100, 2970)};
        platform::printing::SetPrinterCatalogue(m_catalogue);
    }
    void TearDown() override
    {
        platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
        qunsetenv("XDG_DATA_HOME");
    }

    QTemporaryDir m_home;
    std::shared_ptr<oracles::FakePrinterCatalogue> m_catalogue;
};

const QString kSticker = QStringLiteral("3111 - Sticker");
const QString kPostcard = QStringLiteral("3263 - Postcard");
const QString kDisc = QStringLiteral("5692 CD Labels");

void writeTellingRecords()
{
    writeCustomRecords({
        {kSticker, QStringLiteral("1,2.5,2.5,0.3,2,0,0,0,1,8.5,11,0,0.313,1.25,0.313,1.25,2,0,2,0,-1,3,3,0")},
        {kPostcard, QStringLiteral("1,5.5,4.25,0.3,2,0,0,0,1,11,8.5,1,0,0,0,0,2,0,2,0,-1,2,2,0")},
        {kDisc, QStringLiteral("3,4.625,4.625,0.194,0,1.62,0,0,256,8.5,11,0,1.9375,0.6875,1.9375,0.6875,0,0,0,0,0,2,1,0")},
    });
}

}  // namespace

TEST_F(LabelSetupTest, CategoriesAreCustomThenTheCatalogueInFileOrder)
{
    QStringList categories;
    GetTemplateCategories(categories);
    EXPECT_EQ(categories, QStringList{QStringLiteral("Custom")} + kCatalogueSections);
}

TEST_F(LabelSetupTest, CustomTemplatesSaveReplaceAndDelete)
{
    QStringList names{QStringLiteral("stale")};
    GetTemplateNames(QStringLiteral("Custom"), names);
    EXPECT_TRUE(names.isEmpty());  // no file yet

    TPageOptions layout;
    layout.ChangeUnit(Inch, Millimeter);
    layout.SetMarginLeft(20);
    for (const QString& ignored : {QStringLiteral("custom"), QStringLiteral(" CUSTOM "), QStringLiteral(" ")})
        SaveCustomTemplate(ignored, &layout);
    EXPECT_FALSE(QFile::exists(CustomTemplateFileName()));

    SaveCustomTemplate(QStringLiteral("Shop"), &layout);
    layout.SetRows(7);
    SaveCustomTemplate(QStringLiteral("Shop"), &layout);
    SaveCustomTemplate(QStringLiteral("Shelf"), &layout);
    GetTemplateNames(QStringLiteral(" Custom "), names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Custom"), QStringLiteral("Shop"), QStringLiteral("Shelf")}));
    EXPECT_TRUE(CustomTemplateExists(QStringLiteral("Shop")));

    // Python reads the same record: one per name, the later one, lengths in inches.
    QString record;
    for (const QString& line : oracles::iniSectionByPython(CustomTemplateFileName(), QStringLiteral("Custom")))
        if (line.startsWith(QStringLiteral("Shop=")))
            record = line.mid(5);
    const QStringList fields = record.split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 24) << record.toStdString();
    EXPECT_NEAR(fields[12].toDouble(), 0.7874, 1e-5);
    EXPECT_EQ(fields[3], QStringLiteral("0.25"));
    EXPECT_EQ(fields[21], QStringLiteral("7"));

    DeleteCustomTemplate(QStringLiteral("Shop"));
    GetTemplateNames(QStringLiteral("Custom"), names);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Custom"), QStringLiteral("Shelf")}));
}

TEST_F(LabelSetupTest, NamesTheTemplateFileCannotHoldAreRefused)
{
    TPageOptions layout;
    for (const QString& name : {QStringLiteral("a=b"), QStringLiteral(";note"), QStringLiteral("[x]"),
                                QStringLiteral("two\nlines")}) {
        EXPECT_THROW(SaveCustomTemplate(name, &layout), platform::Error) << name.toStdString();
    }
    EXPECT_FALSE(QFile::exists(CustomTemplateFileName()));
}

TEST_F(LabelSetupTest, SavedTemplatesApplyBackInTheLayoutsUnit)
{
    TPageOptions source;
    source.ChangeUnit(Inch, Millimeter);
    source.SetMarginLeft(20);
    source.SetLabelCornerRadius(0.2);
    SaveCustomTemplate(QStringLiteral("Back"), &source);

    TPageOptions target;
    target.ChangeUnit(Inch, Millimeter);
    target.SetMarginLeft(5);
    target.SetLabelCornerRadius(0.4);
    ApplyTemplate(&target, QStringLiteral("Custom"), QStringLiteral("Back"));
    EXPECT_NEAR(target.MarginLeft(), 20, 1e-3);
    EXPECT_NEAR(target.LabelCornerRadius(), 0.2, 1e-12);
    EXPECT_EQ(target.TemplateName(), QStringLiteral("Back"));
}

TEST_F(LabelSetupTest, TheTellingRecordsApplyAsStated)
{
    writeTellingRecords();

    TPageOptions sticker;
    ApplyTemplate(&sticker, QStringLiteral("Custom"), kSticker);
    EXPECT_DOUBLE_EQ(sticker.LabelWidth(), 2.5);
    EXPECT_EQ(sticker.Rows(), 3);
    EXPECT_EQ(sticker.Cols(), 3);
    EXPECT_EQ(sticker.PaperType(), 1);  // Letter, found by size
    EXPECT_EQ(sticker.PaperName(), QStringLiteral("Letter"));
    EXPECT_NEAR(sticker.LabelCornerRadius(), 0.24, 1e-12);
    EXPECT_NEAR(sticker.HorizGap(), (8.5 - 0.313 - 0.313 - 3 * 2.5) / 2, 1e-9);
    EXPECT_NEAR(sticker.VertGap(), (11 - 1.25 - 1.25 - 3 * 2.5) / 2, 1e-9);

    TPageOptions postcard;
    ApplyTemplate(&postcard, QStringLiteral("Custom"), kPostcard);
    EXPECT_EQ(postcard.Orientation(), TPageOptions::poLandscape);
    EXPECT_DOUBLE_EQ(postcard.PaperWidth(), 11);
    EXPECT_DOUBLE_EQ(postcard.PaperHeight(), 8.5);
    EXPECT_DOUBLE_EQ(postcard.LabelWidth(), 5.5);
    EXPECT_DOUBLE_EQ(postcard.LabelHeight(), 4.25);
    EXPECT_EQ(postcard.Rows(), 2);
    EXPECT_EQ(postcard.Cols(), 2);
    EXPECT_DOUBLE_EQ(postcard.HorizGap(), 0);
    EXPECT_EQ(postcard.PaperType(), 1);  // Letter in either orientation

    TPageOptions disc;
    ApplyTemplate(&disc, QStringLiteral("Custom"), kDisc);
    EXPECT_EQ(disc.LabelShape(), TPageOptions::lsDisc);
    EXPECT_DOUBLE_EQ(disc.LabelHoleDiameter(), 1.62);
    EXPECT_EQ(disc.Rows(), 2);
    EXPECT_EQ(disc.Cols(), 1);
    EXPECT_FALSE(disc.AutoCalcLayout());
}

TEST_F(LabelSetupTest, APaperThePrinterLacksKeepsTheNameAndClearsTheCode)
{
    writeCustomRecords({{QStringLiteral("Odd"),
                         QStringLiteral("0,1,1,0,0,0,0,0,256,5,7,0,0.5,0.5,0.5,0.5,0,0,0,0,0,3,3,0")}});
    TPageOptions layout;
    ApplyTemplate(&layout, QStringLiteral("Custom"), QStringLiteral("Odd"));
    EXPECT_EQ(layout.PaperType(), 0);
    EXPECT_EQ(layout.PaperName(), QStringLiteral("A4"));
    EXPECT_DOUBLE_EQ(layout.PaperWidth(), 5);
}

TEST_F(LabelSetupTest, WithoutPrintersThePaperFollowsTheTemplate)
{
    writeTellingRecords();
    writeCustomRecords({{QStringLiteral("Odd"),
                         QStringLiteral("0,1,1,0,0,0,0,0,256,5.1,7.3,0,0.5,0.5,0.5,0.5,0,0,0,0,0,3,3,0")}});
    platform::printing::SetPrinterCatalogue(std::make_shared<oracles::FakePrinterCatalogue>());
    // A new layout is A4: Letter stock brings its Letter paper, or it would print on A4.
    TPageOptions layout;
    ApplyTemplate(&layout, QStringLiteral("Custom"), kSticker);
    EXPECT_EQ(layout.PaperType(), 1);
    EXPECT_TRUE(layout.PaperName().startsWith(QStringLiteral("Letter"))) << layout.PaperName().toStdString();
    EXPECT_DOUBLE_EQ(layout.PaperWidth(), 8.5);
    EXPECT_EQ(layout.Rows(), 3);
    ApplyTemplate(&layout, QStringLiteral("Custom"), kPostcard);
    EXPECT_EQ(layout.PaperType(), 1) << "Letter in either orientation";
    // A size no standard paper has is printed as the size it is.
    ApplyTemplate(&layout, QStringLiteral("Custom"), QStringLiteral("Odd"));
    EXPECT_EQ(layout.PaperType(), 0);
    EXPECT_DOUBLE_EQ(layout.PaperHeight(), 7.3);
}

TEST_F(LabelSetupTest, ShortOrDamagedRecordsChangeNothing)
{
    writeCustomRecords({
        {QStringLiteral("Short"), QStringLiteral("1,2.5,2.5,0.3,2,0,0,0,1,8.5,11,0")},
        {QStringLiteral("Text"), QStringLiteral("1,wide,2.5,0.3,2,0,0,0,1,8.5,11,0,0.313,1.25,0.313,1.25,2,0,2,0,-1,3,3,0")},
        {QStringLiteral("Zero rows"), QStringLiteral("1,2.5,2.5,0.3,2,0,0,0,1,8.5,11,0,0.313,1.25,0.313,1.25,2,0,2,0,-1,0,3,0")},
        {QStringLiteral("Shape 9"), QStringLiteral("9,2.5,2.5,0.3,2,0,0,0,1,8.5,11,0,0.313,1.25,0.313,1.25,2,0,2,0,-1,3,3,0")},
        {QStringLiteral("Five rows"), QStringLiteral("1,2.5,2.5,0.3,2,0,0,0,1,8.5,11,0,0,0,0,0,2,0,2,0,-1,5,3,0")},
    });
    for (const QString& name : {QStringLiteral("Short"), QStringLiteral("Text"), QStringLiteral("Zero rows"),
                                QStringLiteral("Shape 9"), QStringLiteral("Five rows")}) {
        TPageOptions layout;
        EXPECT_THROW(ApplyTemplate(&layout, QStringLiteral("Custom"), name), platform::Error) << name.toStdString();
        EXPECT_EQ(layout.TemplateName(), QStringLiteral("Custom"));
        EXPECT_FALSE(layout.Modified()) << name.toStdString();
    }
    TPageOptions untouched;
    ApplyTemplate(&untouched, QStringLiteral("Custom"), QStringLiteral("missing"));
    ApplyTemplate(&untouched, QStringLiteral("Custom"), QStringLiteral("Custom"));
    EXPECT_FALSE(untouched.Modified());
}

// A user's own template may hold sizes no sheet can have: a label of no size is refused as damaged
// and changes nothing; margins that leave the labels no room, or a label too small to be shown,
// come out fitted to the paper.
TEST_F(LabelSetupTest, AUsersTemplateIsRefusedOrFittedNeverTakenUnfitting)
{
    writeCustomRecords({
        {QStringLiteral("No width"), QStringLiteral("1,0,2.5,0.3,2,0,0,0,1,8.5,11,0,0.3,0.5,0.3,0.5,0,0,0,0,0,3,3,0")},
        {QStringLiteral("Less than none"), QStringLiteral("1,2.5,-1,0.3,2,0,0,0,1,8.5,11,0,0.3,0.5,0.3,0.5,0,0,0,0,0,3,3,0")},
        {QStringLiteral("Minus zero"), QStringLiteral("1,-0,2.5,0.3,2,0,0,0,1,8.5,11,0,0.3,0.5,0.3,0.5,0,0,0,0,0,3,3,0")},
        {QStringLiteral("Wide margins"), QStringLiteral("0,2.625,1,0,0,0,0,0,1,8.5,11,0,8.3,0.5,0.1875,0.5,0,0,0,0,0,3,3,0")},
        {QStringLiteral("A hair"), QStringLiteral("0,0.00001,1,0,0,0,0,0,1,8.5,11,0,0.3,0.5,0.3,0.5,0,0,0,0,0,3,3,0")},
    });
    for (const QString& name : {QStringLiteral("No width"), QStringLiteral("Less than none"), QStringLiteral("Minus zero")}) {
        TPageOptions layout;
        try {
            ApplyTemplate(&layout, QStringLiteral("Custom"), name);
            ADD_FAILURE() << name.toStdString() << " was taken";
        } catch (const platform::Error& error) {
            EXPECT_NE(error.Kind(), platform::ErrorKind::Internal) << name.toStdString();
            EXPECT_TRUE(error.Message().contains(name)) << error.Message().toStdString();
        }
        EXPECT_FALSE(layout.Modified()) << name.toStdString();
    }
    for (const QString& name : {QStringLiteral("Wide margins"), QStringLiteral("A hair")}) {
        TPageOptions layout;
        ApplyTemplate(&layout, QStringLiteral("Custom"), name);
        EXPECT_TRUE(layout.FitsPaper()) << name.toStdString();
        EXPECT_GE(layout.HorizGap(), 0) << name.toStdString();
        EXPECT_GE(layout.LabelWidth(), layout.SmallestLabel()) << name.toStdString();
        EXPECT_EQ(layout.TemplateName(), name);
    }
}

TEST_F(LabelSetupTest, FindingPapersBySize)
{
    QList<TPaperInfo> papers;
    GetPrinterPapers(papers, 0);
    ASSERT_EQ(papers.size(), 2);
    EXPECT_EQ(papers[1].PaperType, 9);
    EXPECT_DOUBLE_EQ(papers[1].Width, 210);
    EXPECT_EQ(FindPaperBySize(papers, 210.04, 297.0), 1);
    EXPECT_EQ(FindPaperBySize(papers, 297, 210), 1);
    EXPECT_EQ(FindPaperBySize(papers, 8.5 * 25.4, 11 * 25.4), 0);
    EXPECT_EQ(FindPaperBySize(papers, 100, 150), -1);
    GetPrinterPapers(papers, 5);  // no such printer: the list stays
    EXPECT_EQ(papers.size(), 2);
}

TEST_F(LabelSetupTest, TheCupsPdfQueuesPapers)
{
    const QString queue = oracles::cupsPdfQueue();
    ASSERT_FALSE(queue.isEmpty());
    platform::printing::SetPrinterCatalogue(std::make_shared<platform::printing::CupsPrinterCatalogue>());
    const int index = int(platform::printing::Printer().Printers().indexOf(queue));
    ASSERT_GE(index, 0);
    QList<TPaperInfo> papers;
    GetPrinterPapers(papers, index);
    const int a4 = FindPaperBySize(papers, 210, 297);
    const int letter = FindPaperBySize(papers, 215.9, 279.4);
    ASSERT_GE(a4, 0);
    ASSERT_GE(letter, 0);
    EXPECT_EQ(papers[a4].PaperType, 9);
    EXPECT_EQ(papers[letter].PaperType, 1);
}

TEST(TemplateCatalogue, PythonReadsTheSameSectionsKeysAndValues)
{
    QFile catalogue(QStringLiteral(":/templates/templates.ini"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    const QByteArray bytes = catalogue.readAll();
    EXPECT_TRUE(bytes.contains("\r\n"));
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](char c) { return c > 0; }));  // ASCII
    catalogue.seek(0);
    platform::TStreamIni ini(&catalogue);
    QJsonObject ours;
    QStringList sections;
    ini.ReadSections(sections);
    EXPECT_EQ(sections, kCatalogueSections);
    int records = 0;
    for (const QString& section : sections) {
        QStringList keys;
        ini.ReadSection(section, keys);
        QJsonObject values;
        for (const QString& key : keys)
            values[key] = ini.ReadString(section, key, {});
        records += int(keys.size());
        ours[section] = values;
    }
    EXPECT_GT(records, 1000);
    const oracles::ToolResult python = oracles::runTool(
        oracles::debianPython(),
        {QStringLiteral("-c"),
         QStringLiteral("import configparser,json,sys\n"
                        "c=configparser.ConfigParser(strict=False,interpolation=None)\n"
                        "c.optionxform=str\n"
                        "c.read_string(sys.stdin.read())\n"
                        "print(json.dumps({s:dict(c[s]) for s in c.sections()}))")},
        bytes);
    ASSERT_TRUE(python.ok()) << python.err.toStdString();
    EXPECT_EQ(QJsonDocument::fromJson(python.out).object(), ours);
}

// The catalogue holds every stock of the public label-stock facts (glabels-data), counted here
// from the raw files: each maker's templates, equivalents included, under its section; only the
// stock that the generator names as left out (no one grid holds it whole) is missing.
TEST(TemplateCatalogue, HoldsEveryPublicStockOfItsMakers)
{
    const QDir source(QStringLiteral("/usr/share/libglabels-3.0/templates"));
    const QStringList files = source.entryList({QStringLiteral("*-templates.xml")}, QDir::Files);
    ASSERT_FALSE(files.isEmpty()) << "glabels-data is not installed";
    const QHash<QString, QString> sectionOf{
        {QStringLiteral("Avery"), QStringLiteral("Avery")},      {QStringLiteral("Herma"), QStringLiteral("Herma")},
        {QStringLiteral("Hisago"), QStringLiteral("Hisago")},    {QStringLiteral("Zweckform"), QStringLiteral("Zweckform")},
        {QStringLiteral("Maco"), QStringLiteral("MACO Standard")}, {QStringLiteral("APLI"), QStringLiteral("APLI")},
        {QStringLiteral("Apli"), QStringLiteral("APLI")},
    };
    QHash<QString, int> published;
    int total = 0;
    static const QRegularExpression templateTag(QStringLiteral("<Template\\s[^>]*brand=\"([^\"]*)\""));
    for (const QString& name : files) {
        QFile file(source.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        for (const QRegularExpressionMatch& match : templateTag.globalMatch(QString::fromUtf8(file.readAll()))) {
            ++published[sectionOf.value(match.captured(1), QStringLiteral("Other"))];
            ++total;
        }
    }
    EXPECT_GE(total, 1756);

    const oracles::ToolResult leftOut = oracles::runTool(
        oracles::debianPython(), {QStringLiteral(TORVANE_SOURCE_DIR "/scripts/make-template-catalogue"),
                                  QStringLiteral("--left-out")});
    ASSERT_TRUE(leftOut.ok()) << leftOut.err.toStdString();
    QStringList leftOutParts;
    QList<std::pair<QString, QString>> leftOutKeys;  // section, the start of the record's key
    for (const QString& line : QString::fromUtf8(leftOut.out).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList fields = line.split(u'\t');
        ASSERT_EQ(fields.size(), 3) << line.toStdString();
        const QString section = sectionOf.value(fields[0], QStringLiteral("Other"));
        --published[section];
        leftOutParts << fields[0] + u' ' + fields[1];
        leftOutKeys.append({section, (section == QStringLiteral("Other") ? fields[0] + u' ' : QString()) + fields[1] +
                                         QStringLiteral(" - ")});
    }
    // Two grids of other pitches on one sheet, and a sheet whose figures hold more labels than its paper.
    EXPECT_TRUE(leftOutParts.contains(QStringLiteral("JAC F-2048")));
    EXPECT_TRUE(leftOutParts.contains(QStringLiteral("Hisago OP3010")));

    QFile catalogue(QStringLiteral(":/templates/templates.ini"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    platform::TStreamIni ini(&catalogue);
    const auto count = [&ini](const QString& section) {
        QStringList keys;
        ini.ReadSection(section, keys);
        return int(keys.size());
    };
    EXPECT_GE(count(QStringLiteral("Avery Standard - Letter Paper")) + count(QStringLiteral("Avery International - A4 Paper")),
              published[QStringLiteral("Avery")]);
    for (const QString& section : {QStringLiteral("Herma"), QStringLiteral("Hisago"), QStringLiteral("Zweckform"),
                                   QStringLiteral("MACO Standard"), QStringLiteral("APLI"), QStringLiteral("Other")})
        EXPECT_GE(count(section), published[section]) << section.toStdString();
    for (const auto& sectionAndKey : leftOutKeys) {
        const QString& keyStart = sectionAndKey.second;
        QStringList keys;
        ini.ReadSection(sectionAndKey.first, keys);
        EXPECT_FALSE(std::any_of(keys.begin(), keys.end(), [&keyStart](const QString& key) { return key.startsWith(keyStart); }))
            << keyStart.toStdString() << " is left out, yet the catalogue holds it";
    }
    // Stock whose figures overlap by a rounding, common stock the public facts lack, and a
    // landscape sheet.
    for (const auto& [section, key] : {std::pair{"Avery International - A4 Paper", "L7161 - Rounded Label"},
                                       std::pair{"Avery International - A4 Paper", "J8161 - Rounded Label"},
                                       std::pair{"Avery International - A4 Paper", "L7167 - Rectangle Label"},
                                       std::pair{"Avery International - A4 Paper", "L7173 - Rectangle Label"},
                                       std::pair{"Avery International - A4 Paper", "J8163 - Rounded Label"},
                                       std::pair{"Avery Standard - Letter Paper", "5160 - Rounded Label"},
                                       std::pair{"Other", "JAC F-32 - Round Label"}})
        EXPECT_FALSE(ini.ReadString(QString::fromLatin1(section), QString::fromLatin1(key), {}).isEmpty()) << key;
    const QStringList landscape = ini.ReadString(QStringLiteral("Other"), QStringLiteral("JAC F-32 - Round Label"), {}).split(u',');
    ASSERT_EQ(landscape.size(), 24);
    EXPECT_EQ(landscape[11], QStringLiteral("1")) << "the sheet is wider than high: landscape";
}

// Each record is one grid that the printer walks label by label: every label it places lies on
// the paper, and no two overlap, or the run prints off the sheet or over the next label.
TEST(TemplateCatalogue, EveryRecordsGridLiesOnItsPaper)
{
    QFile catalogue(QStringLiteral(":/templates/templates.ini"));
    ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
    platform::TStreamIni ini(&catalogue);
    QStringList sections;
    ini.ReadSections(sections);
    constexpr double kTolerance = 1e-4;
    for (const QString& section : sections) {
        QStringList keys;
        ini.ReadSection(section, keys);
        for (const QString& key : keys) {
            const QStringList f = ini.ReadString(section, key, {}).split(u',');
            ASSERT_EQ(f.size(), 24) << key.toStdString();
            const double width = f[1].toDouble(), height = f[2].toDouble();
            const double paperWidth = f[9].toDouble(), paperHeight = f[10].toDouble();
            const double left = f[12].toDouble(), top = f[13].toDouble(), right = f[14].toDouble(), bottom = f[15].toDouble();
            const int rows = f[21].toInt(), columns = f[22].toInt();
            ASSERT_GT(rows, 0) << key.toStdString();
            ASSERT_GT(columns, 0) << key.toStdString();
            EXPECT_GE(paperWidth - left - right + kTolerance, columns * width) << section.toStdString() << ": " << key.toStdString();
            EXPECT_GE(paperHeight - top - bottom + kTolerance, rows * height) << section.toStdString() << ": " << key.toStdString();
            EXPECT_GE(std::min({left, top, right, bottom}), 0.0) << key.toStdString();
        }
    }
}

TEST(TemplateCatalogue, IsWhatTheGeneratorBuildsFromItsSource)
{
    const oracles::ToolResult check = oracles::runTool(
        oracles::debianPython(), {QStringLiteral(TORVANE_SOURCE_DIR "/scripts/make-template-catalogue"),
                                  QStringLiteral("--check")});
    EXPECT_TRUE(check.ok()) << check.err.toStdString();
}
