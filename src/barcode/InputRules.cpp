#include "barcode/InputRules.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/EncodingTrials.h"
#include "barcode/BarcodeRegistry.h"
#include "barcode/CheckDigits.h"
#include "barcode/symbologies/EanUpcFamily.h"

#include <QHash>
#include <QRegularExpression>

#include <functional>

namespace barcode {

namespace {

bool Matches(const QString& text, const QString& pattern)
{
    static QHash<QString, QRegularExpression> compiled;
    auto found = compiled.find(pattern);
    if (found == compiled.end())
        found = compiled.insert(pattern, QRegularExpression(pattern));
    return found->match(text).hasMatch();
}

bool MatchesAny(const QString& text, std::initializer_list<const char*> patterns)
{
    for (const char* pattern : patterns)
        if (Matches(text, QString::fromLatin1(pattern)))
            return true;
    return false;
}

using CheckDigit = std::function<int(const QString&)>;

// The last character is the check digit of the `over` characters before it.
bool CheckOver(const QString& text, qsizetype from, qsizetype over, const CheckDigit& check)
{
    return text.size() == from + over + 1 && text.back().digitValue() == check(text.mid(from, over));
}

// A text of full length ends with its check digit; one character shorter is valid when the
// check digit is to be added.
bool WithCheckDigit(const QString& text, qsizetype fullLength, bool addChecksum, const CheckDigit& check)
{
    if (text.size() == fullLength)
        return CheckOver(text, 0, fullLength - 1, check);
    return text.size() == fullLength - 1 && addChecksum;
}

bool IsEanUpcValid(const QString& text, const char* pattern, qsizetype fullLength, bool addChecksum)
{
    return Matches(text, QString::fromLatin1(pattern))
        && WithCheckDigit(text, fullLength, addChecksum, &TAbstractEanUpc::GetChecksum);
}

bool IsUpcEValid(const QString& text, bool addChecksum)
{
    if (!IsEanUpcValid(text, "^([0-9]{12}|[0-9]{11})$", 12, addChecksum))
        return false;
    // Only numbers whose left-out digits are zeros have a zero-suppressed form.
    const QString full = text.size() == 12 ? text : text + QString::number(TAbstractEanUpc::GetChecksum(text));
    try {
        TUpcE::Compress(full);
    } catch (const EBarcodeError&) {
        return false;
    }
    return true;
}

bool IsUspsPicUccEan128Valid(const QString& text, bool addChecksum)
{
    if (!Matches(text, QStringLiteral("^(420[0-9]{5}91([0-9]{19}|[0-9]{20})|91([0-9]{19}|[0-9]{20}))$")))
        return false;
    if (text.startsWith(QLatin1String("91")))
        return WithCheckDigit(text, 22, addChecksum, &CheckDigitMod10);
    // Behind the routing code, the check digit covers the tracking number before it.
    if (text.size() == 30)
        return CheckOver(text, 8, 21, &CheckDigitMod10);
    return addChecksum;
}

bool IsFedExValid(const QString& text, bool addChecksum)
{
    if (!Matches(text, QStringLiteral("^96([0-9]{19}|[0-9]{20})$")))
        return false;
    // The same digits the encoder computes its check digit over.
    if (text.size() == 22)
        return text.back().digitValue() == CheckDigitMod10(text.mid(7, 13));
    return addChecksum;
}

const std::initializer_list<const char*> HibcLic = {
    "^[A-Z]{1}[A-Z0-9]{3}[A-Z0-9]{1,13}[0-9]{1}$",
    "^(0|\\d{2}|\\d{5})#(0|7|\\d{4}|\\d{5}|((2|3)\\d{6})|5\\d{5}|6\\d{7}|4\\d{8})#((\\-|\\-[A-Z0-9\\-\\. \\$/\\+%])|"
    "([A-Z0-9]{1,13}|[A-Z0-9]{1,13}[A-Z0-9\\-\\. \\$/\\+%]))$",
    "^[A-Z]{1}[A-Z0-9]{3}[A-Z0-9]{1,13}[0-9]{1}/(0|\\d{2}|\\d{5})#(0|7|\\d{4}|\\d{5}|((2|3)\\d{6})|5\\d{5}|6\\d{7}|4\\d{8})#"
    "(\\-|[A-Z0-9]{1,13})$",
};

const std::initializer_list<const char*> HibcPas = {
    "^(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))((([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})/){1,}(([A-X]{1}|Z)|"
    "(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})$",
    "^(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})$",
    "^1(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))(([A-X]{1}|Z)|(Y([A-X]{1}|Z){2}))([A-Z0-9]{1,15})$",
    "^((2([A-Z0-9]{1,15}))|(2([A-Z0-9]{1,15})(([A-Z0-9]{1})|(\\.|-| |\\$|/|\\+|%))))$",
};

const char* Pdf417Expression(TPdf417CompactionType compaction)
{
    switch (compaction) {
    case p417cNumeric:
        return "^[0-9]+$";
    case p417cText:
        return "^[\\x09\\x0a\\x0d\\x20-\\x7e]*$";
    default:
        return nullptr;
    }
}

}  // namespace

bool AcceptedByEncoder(const TBarcodeFactory& factory, const QString& code)
{
    const TEncoderEntry* entry = FindEncoder(factory.BarcodeSymbology());
    if (entry == nullptr || entry->Create == nullptr)
        return false;
    // The encoder judges the text it would receive: the code after the control escapes.
    const QString received = code == factory.Code() ? factory.RealEncodingCode() : factory.EncodingText(code);
    try {
        return entry->Create(TEncoderSettings{factory, received})->IsCodeValid(received);
    } catch (const EBarcodeError&) {
        return false;
    }
}

bool AcceptedByEncoding(const TBarcodeFactory& factory, const QString& code)
{
    return EncodingProblem(factory, code).IsEmpty();
}

bool AcceptsAnything(const TBarcodeFactory&, const QString&)
{
    return true;
}

bool AcceptsBytes(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[\\x01-\\xff]*$"));
}

bool AcceptsUpcA(const TBarcodeFactory& factory, const QString& code)
{
    return IsEanUpcValid(code, "^([0-9]{12}|[0-9]{11})$", 12, factory.AddChecksum());
}

bool AcceptsUpcE(const TBarcodeFactory& factory, const QString& code)
{
    return IsUpcEValid(code, factory.AddChecksum());
}

bool AcceptsEan8(const TBarcodeFactory& factory, const QString& code)
{
    return IsEanUpcValid(code, "^([0-9]{8}|[0-9]{7})$", 8, factory.AddChecksum());
}

bool AcceptsEan13(const TBarcodeFactory& factory, const QString& code)
{
    return IsEanUpcValid(code, "^([0-9]{13}|[0-9]{12})$", 13, factory.AddChecksum());
}

bool AcceptsIsbn(const TBarcodeFactory&, const QString& code)
{
    return TBarcodeFactory::IsValidCode_ISBN(code);
}

bool AcceptsAddOn2(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{1,2}$"));
}

bool AcceptsAddOn5(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{1,5}$"));
}

bool AcceptsFedExGround96(const TBarcodeFactory& factory, const QString& code)
{
    return IsFedExValid(code, factory.AddChecksum());
}

bool AcceptsItf14(const TBarcodeFactory& factory, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{13,14}$")) && WithCheckDigit(code, 14, factory.AddChecksum(), &CheckDigitMod10);
}

bool AcceptsOpc(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{10}$")) && CheckOver(code, 0, 9, &CheckDigitLuhn);
}

bool AcceptsVicsBol(const TBarcodeFactory& factory, const QString& code)
{
    return Matches(code, QStringLiteral("^([0-9]{16}|[0-9]{17})$"))
        && WithCheckDigit(code, 17, factory.AddChecksum(), &CheckDigitMod10W13);
}

bool AcceptsScc14(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^01[0-9]{13}$"));
}

bool AcceptsSscc18(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^00[0-9]{17}$"));
}

bool AcceptsHibcLic(const TBarcodeFactory&, const QString& code)
{
    return MatchesAny(code, HibcLic);
}

bool AcceptsHibcPas(const TBarcodeFactory&, const QString& code)
{
    return MatchesAny(code, HibcPas);
}

bool AcceptsUspsPicCode128(const TBarcodeFactory& factory, const QString& code)
{
    return Matches(code, QStringLiteral("^([0-9]{19}|[0-9]{20})$"))
        && WithCheckDigit(code, 20, factory.AddChecksum(), &CheckDigitMod10);
}

bool AcceptsUspsPicUccEan128(const TBarcodeFactory& factory, const QString& code)
{
    return IsUspsPicUccEan128Valid(code, factory.AddChecksum());
}

bool AcceptsUspsTrayLabel(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{10}$"));
}

bool AcceptsUspsSackLabel(const TBarcodeFactory&, const QString& code)
{
    return Matches(code, QStringLiteral("^[0-9]{8}$"));
}

bool AcceptsPdf417(const TBarcodeFactory& factory, const QString& code)
{
    const char* expression = Pdf417Expression(factory.Pdf417CompactionType());
    return expression == nullptr ? AcceptedByEncoder(factory, code) : Matches(code, QString::fromLatin1(expression));
}

}  // namespace barcode
