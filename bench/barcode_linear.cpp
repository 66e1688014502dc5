// Encoding time of the linear symbologies next to libzint on the same data and with the same check
// characters: a short, a typical and a long input where the symbology's length varies.
#include "EncodingPairs.h"

#include <string>

namespace {

using bench::Digits;
using bench::Lower;
using bench::RandomText;
using bench::Repeated;
using bench::SameText;
using bench::TZintOptions;
using bench::Upper;

// Bracketed GS1 element strings: ours in round brackets, zint's in square ones.
const std::string Expanded = "(01)98898765432106(3202)012345(15)991231(10)ABC123";
const std::string ExpandedZint = "[01]98898765432106[3202]012345[15]991231[10]ABC123";

const std::string Code39Long = Repeated("CODE 39 LONG-0123456789 ", 80);
const std::string Code93Long = Repeated("CODE 93 LONG 0123456789 ", 100);
const std::string Digits80 = Repeated("0123456789", 80);
const std::string Digits50 = Repeated("0123456789", 50);
const std::string TelepenLong = Repeated("Telepen 0123 ", 30);

// Code 39, Codabar, 2 of 5 and MSI with one check character (zint option 2 = 1), as the factory adds;
// Code 11 with two, which the factory adds from ten characters on.
const bool Registered = bench::RegisterFactoryPairs({
    {"Code39", "small", barcode::bsCode39, "A1", {BARCODE_CODE39, -1, 1}, "A1"},
    {"Code39", "typical", barcode::bsCode39, "CODE 39 BENCHMARK 0123456789", {BARCODE_CODE39, -1, 1},
     "CODE 39 BENCHMARK 0123456789"},
    {"Code39", "long", barcode::bsCode39, Code39Long, {BARCODE_CODE39, -1, 1}, Code39Long},
    {"Code93", "small", barcode::bsCode93, "A1", {BARCODE_CODE93}, "A1"},
    {"Code93", "typical", barcode::bsCode93, "Code 93 benchmark 0123456789", {BARCODE_CODE93},
     "Code 93 benchmark 0123456789"},
    {"Code93", "long", barcode::bsCode93, Code93Long, {BARCODE_CODE93}, Code93Long},
    {"Interleaved2of5", "small", barcode::bsInterleaved2of5, "1", {BARCODE_C25INTER, -1, 1}, "1"},
    {"Interleaved2of5", "typical", barcode::bsInterleaved2of5, "0123456789012", {BARCODE_C25INTER, -1, 1},
     "0123456789012"},
    {"Interleaved2of5", "long", barcode::bsInterleaved2of5, Digits80.substr(0, 79), {BARCODE_C25INTER, -1, 1},
     Digits80.substr(0, 79)},
    {"Codabar", "small", barcode::bsCodabar, "1", {BARCODE_CODABAR, -1, 1}, "A1A"},
    {"Codabar", "typical", barcode::bsCodabar, "40156-1234", {BARCODE_CODABAR, -1, 1}, "A40156-1234A"},
    {"Codabar", "long", barcode::bsCodabar, Digits80.substr(0, 50), {BARCODE_CODABAR, -1, 1},
     "A" + Digits80.substr(0, 50) + "A"},
    {"Code11", "small", barcode::bsCode11, "1234567890", {BARCODE_CODE11}, "1234567890"},
    {"Code11", "typical", barcode::bsCode11, "123-45678-90123", {BARCODE_CODE11}, "123-45678-90123"},
    {"Code11", "long", barcode::bsCode11, Digits80, {BARCODE_CODE11}, Digits80},
    {"Msi", "small", barcode::bsMsi, "12", {BARCODE_MSI_PLESSEY, -1, 1}, "12"},
    {"Msi", "typical", barcode::bsMsi, "1234567890", {BARCODE_MSI_PLESSEY, -1, 1}, "1234567890"},
    {"Msi", "long", barcode::bsMsi, Digits50, {BARCODE_MSI_PLESSEY, -1, 1}, Digits50},
    {"Telepen", "small", barcode::bsTelepen, "A1", {BARCODE_TELEPEN}, "A1"},
    {"Telepen", "typical", barcode::bsTelepen, "Telepen benchmark 0123456789", {BARCODE_TELEPEN},
     "Telepen benchmark 0123456789"},
    {"Telepen", "long", barcode::bsTelepen, TelepenLong, {BARCODE_TELEPEN}, TelepenLong},
    {"Ean13", "fixed", barcode::bsEan13, "400638133393", {BARCODE_EANX}, "400638133393"},
    {"DataBar", "fixed", barcode::bsGS1DataBar, "0950110153001", {BARCODE_DBAR_OMN}, "0950110153001"},
    {"DataBarLimited", "fixed", barcode::bsGS1DataBarLimited, "0950110153001", {BARCODE_DBAR_LTD},
     "0950110153001"},
    {"DataBarExpanded", "typical", barcode::bsGS1DataBarExpanded, Expanded, {BARCODE_DBAR_EXP}, ExpandedZint},
    {"DataBarExpandedStacked", "typical", barcode::bsGS1DataBarExpandedStacked, Expanded,
     {BARCODE_DBAR_EXPSTK}, ExpandedZint},
});

}  // namespace

namespace {

using Pair = std::pair<std::string, std::string>;

// A GS1 element string of a GTIN, a net weight, a best-before date and a batch: ours in round
// brackets, zint's in square ones.
Pair RandomExpanded(std::mt19937& random)
{
    std::string gtin = RandomText(random, Digits, 13);
    gtin += bench::Gs1CheckDigit(gtin);
    const auto twoDigits = [&random](int first, int last) {
        const int value = std::uniform_int_distribution<int>(first, last)(random);
        return std::string(value < 10 ? "0" : "") + std::to_string(value);
    };
    const std::string year = RandomText(random, Digits, 2);
    const std::string month = twoDigits(1, 12);
    const std::string date = year + month + twoDigits(1, 28);
    const std::string weight = RandomText(random, Digits, 6);
    const std::string batch = RandomText(random, Upper + Digits, 6);
    const auto element = [](char open, char close, const char* ai, const std::string& value) {
        return open + std::string(ai) + close + value;
    };
    const auto string = [&](char open, char close) {
        return element(open, close, "01", gtin) + element(open, close, "3202", weight) +
               element(open, close, "15", date) + element(open, close, "10", batch);
    };
    return {string('(', ')'), string('[', ']')};
}

const std::string Code39Chars = Digits + Upper + " -.$/+%";
const std::string Code93Chars = Digits + Upper + Lower + " ";
// zint holds a Code 93 symbol to 107 characters, and a small letter takes two of them.
const std::string Code93OneCharacterEach = Digits + Upper + " ";
const std::string CodabarChars = Digits + "-$:/.+";

const bool RegisteredRandom = bench::RegisterRandomFactoryPairs({
    {"Code39", "small", barcode::bsCode39, {BARCODE_CODE39, -1, 1}, SameText(Code39Chars, 2)},
    {"Code39", "typical", barcode::bsCode39, {BARCODE_CODE39, -1, 1}, SameText(Code39Chars, 28)},
    {"Code39", "long", barcode::bsCode39, {BARCODE_CODE39, -1, 1}, SameText(Code39Chars, 80)},
    {"Code93", "small", barcode::bsCode93, {BARCODE_CODE93}, SameText(Code93Chars, 2)},
    {"Code93", "typical", barcode::bsCode93, {BARCODE_CODE93}, SameText(Code93Chars, 28)},
    {"Code93", "long", barcode::bsCode93, {BARCODE_CODE93}, SameText(Code93OneCharacterEach, 100)},
    {"Interleaved2of5", "small", barcode::bsInterleaved2of5, {BARCODE_C25INTER, -1, 1}, SameText(Digits, 1)},
    {"Interleaved2of5", "typical", barcode::bsInterleaved2of5, {BARCODE_C25INTER, -1, 1}, SameText(Digits, 13)},
    {"Interleaved2of5", "long", barcode::bsInterleaved2of5, {BARCODE_C25INTER, -1, 1}, SameText(Digits, 79)},
    {"Codabar", "small", barcode::bsCodabar, {BARCODE_CODABAR, -1, 1},
     [](std::mt19937& random) {
         const std::string text = RandomText(random, CodabarChars, 1);
         return Pair{text, "A" + text + "A"};
     }},
    {"Codabar", "typical", barcode::bsCodabar, {BARCODE_CODABAR, -1, 1},
     [](std::mt19937& random) {
         const std::string text = RandomText(random, CodabarChars, 10);
         return Pair{text, "A" + text + "A"};
     }},
    {"Codabar", "long", barcode::bsCodabar, {BARCODE_CODABAR, -1, 1},
     [](std::mt19937& random) {
         const std::string text = RandomText(random, CodabarChars, 50);
         return Pair{text, "A" + text + "A"};
     }},
    {"Code11", "small", barcode::bsCode11, {BARCODE_CODE11}, SameText(Digits + "-", 10)},
    {"Code11", "typical", barcode::bsCode11, {BARCODE_CODE11}, SameText(Digits + "-", 15)},
    {"Code11", "long", barcode::bsCode11, {BARCODE_CODE11}, SameText(Digits + "-", 80)},
    {"Msi", "small", barcode::bsMsi, {BARCODE_MSI_PLESSEY, -1, 1}, SameText(Digits, 2)},
    {"Msi", "typical", barcode::bsMsi, {BARCODE_MSI_PLESSEY, -1, 1}, SameText(Digits, 10)},
    {"Msi", "long", barcode::bsMsi, {BARCODE_MSI_PLESSEY, -1, 1}, SameText(Digits, 50)},
    {"Telepen", "small", barcode::bsTelepen, {BARCODE_TELEPEN}, SameText(bench::Printable(), 2)},
    {"Telepen", "typical", barcode::bsTelepen, {BARCODE_TELEPEN}, SameText(bench::Printable(), 28)},
    {"Telepen", "long", barcode::bsTelepen, {BARCODE_TELEPEN}, SameText(bench::Printable(), 30)},
    {"Ean13", "fixed", barcode::bsEan13, {BARCODE_EANX}, SameText(Digits, 12)},
    {"DataBar", "fixed", barcode::bsGS1DataBar, {BARCODE_DBAR_OMN}, SameText(Digits, 13)},
    // A GTIN of DataBar Limited starts with 0 or 1 (ISO/IEC 24724, 5.3).
    {"DataBarLimited", "fixed", barcode::bsGS1DataBarLimited, {BARCODE_DBAR_LTD},
     [](std::mt19937& random) {
         const std::string text = RandomText(random, "01", 1) + RandomText(random, Digits, 12);
         return Pair{text, text};
     }},
    {"DataBarExpanded", "typical", barcode::bsGS1DataBarExpanded, {BARCODE_DBAR_EXP}, RandomExpanded},
    {"DataBarExpandedStacked", "typical", barcode::bsGS1DataBarExpandedStacked, {BARCODE_DBAR_EXPSTK},
     RandomExpanded},
});

}  // namespace
