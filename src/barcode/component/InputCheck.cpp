#include "barcode/component/InputCheck.h"

#include "barcode/BarcodeError.h"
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

// The rule the symbology's encoder holds, asked of an encoder made with the factory's options, so
// that the check and the encoder cannot disagree.
bool EncoderAccepts(const TBarcodeFactory& factory, const QString& code)
{
    const TEncoderEntry* entry = FindEncoder(factory.BarcodeSymbology());
    if (entry == nullptr || entry->Create == nullptr)
        return false;
    try {
        return entry->Create(TEncoderSettings{factory, code})->IsCodeValid(code);
    } catch (const EBarcodeError&) {
        return false;
    }
}

// Where no expression says it (the element strings of GS1 DataBar Expanded, a count of horizontal
// bars taken from the text), the encoding decides.
bool IsEncodable(const TBarcodeFactory& factory, const QString& code)
{
    TBarcodeFactory trial = factory;
    trial.SetCode(code);
    trial.Update();
    return !trial.Bars.BarList.isEmpty();
}

}  // namespace

bool IsCodeValidFor(const TBarcodeFactory& factory, const QString& code)
{
    const bool add = factory.AddChecksum();
    const auto matches = [&code](const char* pattern) { return Matches(code, QString::fromLatin1(pattern)); };
    switch (factory.BarcodeSymbology()) {
    case bsUpcA:
        return IsEanUpcValid(code, "^([0-9]{12}|[0-9]{11})$", 12, add);
    case bsUpcE:
        return IsUpcEValid(code, add);
    case bsEan8:
        return IsEanUpcValid(code, "^([0-9]{8}|[0-9]{7})$", 8, add);
    case bsEan13:
        return IsEanUpcValid(code, "^([0-9]{13}|[0-9]{12})$", 13, add);
    case bsIsbn:
        return TBarcodeFactory::IsValidCode_ISBN(code);
    case bsCodabar:
        return matches("^[A-D][0-9+$:\\-/.]*[A-D]$");
    case bsFedExGround96:
        return IsFedExValid(code, add);
    case bsItf14:
        return matches("^[0-9]{13,14}$") && WithCheckDigit(code, 14, add, &CheckDigitMod10);
    case bsGS1DataBar:
        return matches("^[0-9]{1,13}$") || (matches("^[0-9]{14}$") && CheckOver(code, 0, 13, &CheckDigitMod10));
    case bsOpc:
        return matches("^[0-9]{10}$") && CheckOver(code, 0, 9, &CheckDigitLuhn);
    case bsVicsBol:
        return matches("^([0-9]{16}|[0-9]{17})$") && WithCheckDigit(code, 17, add, &CheckDigitMod10W13);
    case bsScc14:
        return matches("^01[0-9]{13}$");
    case bsSscc18:
        return matches("^00[0-9]{17}$");
    case bsHibcLic39:
    case bsHibcLic128:
        return MatchesAny(code, HibcLic);
    case bsHibcPas39:
    case bsHibcPas128:
        return MatchesAny(code, HibcPas);
    case bsUspsHorizontalBars:
        return IsEncodable(factory, code);
    case bsUspsFim:
    case bsQRCode:
    case bsGridMatrix:
        return true;
    case bsUspsPicCode128:
        return matches("^([0-9]{19}|[0-9]{20})$") && WithCheckDigit(code, 20, add, &CheckDigitMod10);
    case bsUspsPicUccEan128:
        return IsUspsPicUccEan128Valid(code, add);
    case bsUspsTrayLabel:
        return matches("^[0-9]{10}$");
    case bsUspsSackLabel:
        return matches("^[0-9]{8}$");
    case bsEanUpcAddOn2:
        return matches("^[0-9]{1,2}$");
    case bsEanUpcAddOn5:
        return matches("^[0-9]{1,5}$");
    case bsGS1DataBarStacked:
    case bsGS1DataBarStackedOmnidirectional:
    case bsGS1DataBarLimited:
        return matches("^[0-9]{1,13}$");
    case bsGS1DataBarExpanded:
    case bsGS1DataBarExpandedStacked:
        return IsEncodable(factory, code);
    case bsAztec:
    case bsDataMatrix:
    case bsSemacode:
    case bsMaxiCode:
        return matches("^[\\x01-\\xff]*$");
    case bsPdf417: {
        const char* expression = Pdf417Expression(factory.Pdf417CompactionType());
        return expression == nullptr ? EncoderAccepts(factory, code) : matches(expression);
    }
    default:
        return EncoderAccepts(factory, code);
    }
}

}  // namespace barcode
