#include "InteractiveDocument.h"
#include "PdfOracles.h"

#include "oracles/Tool.h"
#include "pdf/PDFException.h"
#include "pdf/PDFFormFields.h"
#include "pdf/PdfFailure.h"

#include <QBuffer>
#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

namespace pdf {
namespace {

using O = TPDFCriptoOption;

const QString UserPassword = QStringLiteral("label-user");
const QString OwnerPassword = QStringLiteral("label-owner");

// One protected document: the key length and a set of options as bits in the enumeration's order.
struct ProtectionCase {
    TPDFKeyLength keyLength;
    unsigned options;

    bool Has(O option) const { return (options >> static_cast<unsigned>(option) & 1) != 0; }
    TPDFCtiptoOptions Options() const
    {
        TPDFCtiptoOptions set;
        for (unsigned bit = 0; bit < 8; ++bit)
            if (options >> bit & 1)
                set.insert(static_cast<O>(bit));
        return set;
    }
    bool Is128() const { return keyLength == TPDFKeyLength::kl128; }
    QString Name() const { return QStringLiteral("r%1-options%2").arg(Is128() ? 3 : 2).arg(options); }
};

void PrintTo(const ProtectionCase& c, std::ostream* out)
{
    *out << c.Name().toStdString();
}

std::vector<ProtectionCase> AllCases()
{
    // Revision 2 offers four options, revision 3 eight; every combination of each.
    std::vector<ProtectionCase> cases;
    for (unsigned options = 0; options < 16; ++options)
        cases.push_back({TPDFKeyLength::kl40, options});
    for (unsigned options = 0; options < 256; ++options)
        cases.push_back({TPDFKeyLength::kl128, options});
    return cases;
}

QString Yes(bool allowed, const char* yes = "yes", const char* no = "no")
{
    return QString::fromLatin1(allowed ? yes : no);
}

// What qpdf reports a reader may do, from the permission bits of ISO 32000-1, Table 22; revision 2
// has no bits of its own for the later operations and derives them from the four it has.
QStringList ExpectedCapabilities(const ProtectionCase& c)
{
    const bool print = c.Has(O::coPrint);
    const bool modify = c.Has(O::coModifyStructure);
    const bool copy = c.Has(O::coCopyInformation);
    const bool annotate = c.Has(O::coModifyAnnotation);
    const bool accessibility = c.Is128() ? c.Has(O::coExtractInfo) : copy;
    const bool printHigh = c.Is128() ? print && c.Has(O::coPrintHi) : print;
    const bool assemble = c.Is128() ? c.Has(O::coAssemble) : modify;
    const bool forms = c.Is128() ? c.Has(O::coFillAnnotation) : annotate;
    const bool anything = modify && annotate && (!c.Is128() || (c.Has(O::coFillAnnotation) && c.Has(O::coAssemble)));
    const auto line = [](const char* what, bool allowed) {
        return QString::fromLatin1(what) + Yes(allowed, ": allowed", ": not allowed");
    };
    return {line("extract for accessibility", accessibility), line("extract for any purpose", copy),
            line("print low resolution", print),           line("print high resolution", printHigh),
            line("modify document assembly", assemble),     line("modify forms", forms),
            line("modify annotations", annotate),           line("modify other", modify),
            line("modify anything", anything)};
}

class Protection : public ::testing::TestWithParam<ProtectionCase> {};

TEST_P(Protection, OpensWithEitherPasswordOnlyAndKeepsEveryValue)
{
    const ProtectionCase c = GetParam();
    const QString path = pdftest::OutputPath(QStringLiteral("protected-%1.pdf").arg(c.Name()));
    {
        TPDFDocument doc;
        doc.SetFileName(path);
        doc.SetCompression(c.options % 2 ? TCompressionType::ctFlate : TCompressionType::ctNone);
        doc.SetProtectionEnabled(true);
        doc.SetProtectionKeyLength(c.keyLength);
        doc.SetProtectionOptions(c.Options());
        doc.SetUserPassword(UserPassword);
        doc.SetOwnerPassword(OwnerPassword);
        doc.BeginDoc();
        pdftest::DrawInteractiveDocument(doc);
        doc.EndDoc();
        EXPECT_EQ(doc.Version(), c.Is128() ? TPDFVersion::v14 : TPDFVersion::v13);
    }
    const QByteArray raw = pdftest::ReadAll(path);
    for (const char* plain : {"Ada Lovelace", "Chapter (one)", "No Title", "function greet", "Label data"})
        EXPECT_FALSE(raw.contains(plain)) << plain;

    // qpdf --check with the owner password also shows the handler's values, and recovers the user
    // password from /O.
    const oracles::ToolResult owner = oracles::runTool(
        QStringLiteral("qpdf"), {QStringLiteral("--check"), QStringLiteral("--password=") + OwnerPassword, path});
    EXPECT_TRUE(owner.ok() && owner.out.contains("No syntax or stream encoding errors found")) << owner.out.toStdString();
    EXPECT_FALSE(owner.out.contains("WARNING") || owner.err.contains("WARNING")) << owner.err.toStdString();
    const QStringList lines = QString::fromUtf8(owner.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains(QStringLiteral("R = %1").arg(c.Is128() ? 3 : 2)));
    EXPECT_TRUE(lines.contains(QStringLiteral("P = %1").arg(PermissionFlags(c.keyLength, c.Options()))));
    EXPECT_TRUE(lines.contains(QStringLiteral("User password = ") + UserPassword));
    EXPECT_TRUE(lines.contains(QStringLiteral("Supplied password is owner password")));
    for (const QString& capability : ExpectedCapabilities(c))
        EXPECT_TRUE(lines.contains(capability)) << capability.toStdString() << "\n" << owner.out.toStdString();
    pdftest::ExpectQpdfClean(path, UserPassword);

    const QString info = pdftest::PdfInfo(path, {QStringLiteral("-upw"), UserPassword});
    const QString encrypted = QStringLiteral("Encrypted:       yes (print:%1 copy:%2 change:%3 addNotes:%4 algorithm:RC4)")
                                  .arg(Yes(c.Has(O::coPrint)), Yes(c.Has(O::coCopyInformation)),
                                       Yes(c.Has(O::coModifyStructure)), Yes(c.Has(O::coModifyAnnotation)));
    EXPECT_TRUE(info.contains(encrypted)) << info.toStdString();

    // Decrypted with either password, the file holds every value that was written.
    QByteArray decrypted[2];
    for (int i = 0; i < 2; ++i) {
        const QString plain = path + (i == 0 ? QStringLiteral(".user.pdf") : QStringLiteral(".owner.pdf"));
        const oracles::ToolResult result = oracles::runTool(
            QStringLiteral("qpdf"),
            {QStringLiteral("--decrypt"), QStringLiteral("--password=") + (i == 0 ? UserPassword : OwnerPassword), path,
             plain});
        ASSERT_TRUE(result.ok()) << result.err.toStdString();
        decrypted[i] = pdftest::ReadAll(plain);
        if (i == 0)
            pdftest::ExpectInteractiveValues(pdftest::QpdfJson(plain), c.Is128());
        QFile::remove(plain);
    }
    for (const QByteArray& plain : decrypted)
        for (const char* value : {"(Ada Lovelace)", "(Chapter \\(one\\))", "(No Title)"})
            EXPECT_TRUE(plain.contains(value)) << value;
}

INSTANTIATE_TEST_SUITE_P(EveryCombination, Protection, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ProtectionCase>& info) {
                             return info.param.Name().replace(QLatin1Char('-'), QLatin1Char('_')).toStdString();
                         });

// Writes a protected one-page document with the given passwords and returns its path.
QString ProtectedFile(const QString& name, const QString& user, const QString& owner, TPDFKeyLength keyLength)
{
    const QString path = pdftest::OutputPath(name);
    TPDFDocument doc;
    doc.SetFileName(path);
    doc.SetProtectionEnabled(true);
    doc.SetProtectionKeyLength(keyLength);
    doc.SetUserPassword(user);
    doc.SetOwnerPassword(owner);
    doc.DocumentInfo().Title = QStringLiteral("Protected");
    doc.BeginDoc();
    doc.EndDoc();
    return path;
}

TEST(ProtectionPasswords, WrongPasswordsAreRefused)
{
    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        const QString path = ProtectedFile(QStringLiteral("protected-refusing-%1.pdf").arg(static_cast<int>(keyLength)),
                                           UserPassword, OwnerPassword, keyLength);
        for (const QString& refused : {QString(), QStringLiteral("label"), QStringLiteral("label-user "),
                                       QStringLiteral("LABEL-OWNER")}) {
            QStringList arguments{QStringLiteral("--check"), path};
            if (!refused.isEmpty())
                arguments << QStringLiteral("--password=") + refused;
            const oracles::ToolResult wrong = oracles::runTool(QStringLiteral("qpdf"), arguments);
            EXPECT_EQ(wrong.exitCode, 2) << refused.toStdString();
            EXPECT_TRUE(wrong.err.contains("invalid password")) << wrong.err.toStdString();
        }
    }
}

bool Opens(const QString& path, const QString& password)
{
    QStringList arguments{QStringLiteral("--check"), path};
    if (!password.isEmpty())
        arguments << QStringLiteral("--password=") + password;
    return oracles::runTool(QStringLiteral("qpdf"), arguments).exitCode == 0;
}

// Passwords are digested as their PDFDocEncoding bytes, which a reader makes of what the user
// types; a password with a character that has no byte there is refused with a message that names
// it, and the password set before stays.
TEST(ProtectionPasswords, PasswordsAreEncodedOrRefused)
{
    TPDFDocument doc;
    doc.SetOwnerPassword(QStringLiteral("Œuvre–€1"));
    EXPECT_EQ(pdftest::Message([&doc] { doc.SetOwnerPassword(QStringLiteral("Ωwner-Ω")); }),
              platform::Reason(PdfFailure::OwnerPasswordCharacters, {QStringLiteral("Ω")}).Text());
    EXPECT_THROW(doc.SetUserPassword(QStringLiteral("пароль")), TPDFException);
    EXPECT_EQ(doc.OwnerPassword(), QStringLiteral("Œuvre–€1"));
    EXPECT_TRUE(doc.UserPassword().isEmpty());

    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        const QString path = ProtectedFile(QStringLiteral("protected-latin-%1.pdf").arg(static_cast<int>(keyLength)),
                                           QStringLiteral("Café"), QStringLiteral("Œuvre–€1"), keyLength);
        EXPECT_TRUE(Opens(path, QStringLiteral("Café")));
        EXPECT_TRUE(Opens(path, QStringLiteral("Œuvre–€1")));
        // Code page 1252 puts Œ, – and € elsewhere than PDFDocEncoding; a "?" stands for nothing.
        EXPECT_FALSE(Opens(path, QStringLiteral("?uvre??1")));
        EXPECT_EQ(pdftest::ReadByPdfJs(path, QStringLiteral("Café"))["info"].toObject()["Title"].toString(),
                  QStringLiteral("Protected"));
    }
}

TEST(ProtectionPasswords, EmptyOwnerPasswordNeedsTheUserPassword)
{
    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        const QString path = ProtectedFile(QStringLiteral("protected-no-owner-%1.pdf").arg(static_cast<int>(keyLength)),
                                           QStringLiteral("secret"), {}, keyLength);
        EXPECT_FALSE(Opens(path, {}));
        EXPECT_TRUE(Opens(path, QStringLiteral("secret")));
        pdftest::ExpectQpdfClean(path, QStringLiteral("secret"));
    }
}

TEST(ProtectionPasswords, NoPasswordsOpenWithoutAsking)
{
    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        const QString path = ProtectedFile(QStringLiteral("protected-open-%1.pdf").arg(static_cast<int>(keyLength)), {},
                                           {}, keyLength);
        pdftest::ExpectQpdfClean(path);
        const QString info = pdftest::PdfInfo(path);
        EXPECT_TRUE(info.contains(QStringLiteral("Title:           Protected"))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("Encrypted:       yes"))) << info.toStdString();
        EXPECT_FALSE(pdftest::ReadAll(path).contains("(Protected)"));
    }
}

// A repeatable protected document with text in a standard, a simple TrueType and a composite
// font, and a form field drawn with a standard font.
QByteArray ProtectedTextDocument(TPDFKeyLength keyLength)
{
    TPDFDocument doc;
    doc.SetDeterministic(true);
    doc.SetProtectionEnabled(true);
    doc.SetProtectionKeyLength(keyLength);
    doc.SetUserPassword(UserPassword);
    doc.SetOwnerPassword(OwnerPassword);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    doc.SetOutputStream(&buffer);
    doc.BeginDoc();
    TPDFPage& page = *doc.CurrentPage();
    page.SetActiveFont(QStringLiteral("Helvetica"), {}, 12);
    page.TextOut(50, 50, 0, "Standard line");
    page.SetActiveFont(QStringLiteral("Liberation Serif"), fsBold, 12);
    page.TextOut(50, 80, 0, "Serif line");
    page.SetActiveFont(QStringLiteral("DejaVu Sans"), {}, 12);
    page.UnicodeTextOut(50, 110, 0, QStringLiteral("Δέλτα Жук"));
    page.CreateControl<TPDFEdit>(QStringLiteral("Field"), {50, 150, 250, 170}).SetText(QStringLiteral("Typed"));
    doc.EndDoc();
    return buffer.data();
}

QByteArray FileIdentifier(const QByteArray& pdf)
{
    const qsizetype at = pdf.lastIndexOf("/ID [<");
    return at < 0 ? QByteArray() : pdf.mid(at + 6, 32);
}

// The key of an encrypted document derives from its passwords and its identifier: documents
// with the same passwords get different identifiers, so never the same keystream, also where
// the output is otherwise repeatable (a set date source or the deterministic mode).
TEST(ProtectionFonts, EveryEncryptedDocumentHasItsOwnIdentifier)
{
    qputenv("SOURCE_DATE_EPOCH", "1700000000");
    const QByteArray first = ProtectedTextDocument(TPDFKeyLength::kl128);
    const QByteArray second = ProtectedTextDocument(TPDFKeyLength::kl128);
    qunsetenv("SOURCE_DATE_EPOCH");
    const QByteArray third = ProtectedTextDocument(TPDFKeyLength::kl40);
    const QByteArray fourth = ProtectedTextDocument(TPDFKeyLength::kl40);
    const QSet<QByteArray> identifiers{FileIdentifier(first), FileIdentifier(second), FileIdentifier(third),
                                       FileIdentifier(fourth)};
    EXPECT_EQ(identifiers.size(), 4);
    EXPECT_FALSE(identifiers.contains(QByteArray()));
}

TEST(ProtectionFonts, FontsAndTextAreEncryptedAndReadBack)
{
    for (const TPDFKeyLength keyLength : {TPDFKeyLength::kl40, TPDFKeyLength::kl128}) {
        const bool is128 = keyLength == TPDFKeyLength::kl128;
        const QByteArray pdf = ProtectedTextDocument(keyLength);
        for (const char* plain : {"(Identity)", "(Adobe)", "(Typed)", "Standard line", "Serif line"})
            EXPECT_FALSE(pdf.contains(plain)) << plain;
        const QString path = pdftest::OutputPath(QStringLiteral("protected-fonts-r%1.pdf").arg(is128 ? 3 : 2));
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(pdf);
        }
        pdftest::ExpectQpdfClean(path, UserPassword);
        pdftest::ExpectQpdfClean(path, OwnerPassword);
        const oracles::ToolResult shown = oracles::runTool(
            QStringLiteral("qpdf"), {QStringLiteral("--show-encryption"), QStringLiteral("--password=") + UserPassword, path});
        EXPECT_TRUE(shown.ok() && shown.out.contains(is128 ? "R = 3" : "R = 2")) << shown.out.toStdString();

        const oracles::ToolResult fonts =
            oracles::runTool(QStringLiteral("pdffonts"), {QStringLiteral("-upw"), UserPassword, path});
        ASSERT_TRUE(fonts.ok()) << fonts.err.toStdString();
        for (const char* font : {"Helvetica ", "+Liberation Serif Bold ", "+DejaVu Sans ", "CID TrueType"})
            EXPECT_TRUE(fonts.out.contains(font)) << font << "\n" << fonts.out.toStdString();
        // Page text and the field share one object for the standard font.
        EXPECT_EQ(fonts.out.count("Helvetica "), 1);
        const oracles::ToolResult text = oracles::runTool(
            QStringLiteral("pdftotext"), {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                          QStringLiteral("-upw"), UserPassword, path, QStringLiteral("-")});
        ASSERT_TRUE(text.ok()) << text.err.toStdString();
        for (const QString& line : {QStringLiteral("Standard line"), QStringLiteral("Serif line"), QStringLiteral("Δέλτα Жук")})
            EXPECT_TRUE(QString::fromUtf8(text.out).contains(line)) << line.toStdString() << "\n" << text.out.toStdString();

        // Decrypted with the owner password, the file is clean and holds the three font programs
        // (DejaVu Sans as a simple font for the blank and as a composite one).
        const QString plain = path + QStringLiteral(".owner.pdf");
        const oracles::ToolResult decrypted = oracles::runTool(
            QStringLiteral("qpdf"), {QStringLiteral("--decrypt"), QStringLiteral("--password=") + OwnerPassword, path, plain});
        ASSERT_TRUE(decrypted.ok()) << decrypted.err.toStdString();
        pdftest::ExpectQpdfClean(plain);
        const QByteArray clear = pdftest::ReadAll(plain);
        EXPECT_TRUE(clear.contains("/Ordering (Identity)") || clear.contains("/Ordering(Identity)"));
        EXPECT_EQ(clear.count("/FontFile2"), 3);
        QFile::remove(plain);
    }
}

}  // namespace
}  // namespace pdf
