// Encoding time of the postal codes next to libzint on the same data. zint takes the Australia Post
// data without the format control code, which it derives from the length, and the Intelligent Mail
// routing code after a dash.
#include "EncodingPairs.h"

namespace {

const bool Registered = bench::RegisterFactoryPairs({
    {"Postnet", "small", barcode::bsPostnet, "01234", {BARCODE_POSTNET}, "01234"},
    {"Postnet", "long", barcode::bsPostnet, "01234567890", {BARCODE_POSTNET}, "01234567890"},
    {"RoyalMail", "small", barcode::bsRoyalMail, "1A", {BARCODE_RM4SCC}, "1A"},
    {"RoyalMail", "typical", barcode::bsRoyalMail, "SN34RD1A", {BARCODE_RM4SCC}, "SN34RD1A"},
    {"RoyalMail", "long", barcode::bsRoyalMail, "SN34RD1AXY1234567890ABCDEFGH", {BARCODE_RM4SCC},
     "SN34RD1AXY1234567890ABCDEFGH"},
    {"AustraliaPost", "small", barcode::bsAustraliaPost, "1139987520", {BARCODE_AUSPOST}, "39987520"},
    {"AustraliaPost", "long", barcode::bsAustraliaPost, "6212345678ABCDEFGHIJ", {BARCODE_AUSPOST},
     "12345678ABCDEFGHIJ"},
    {"IntelligentMail", "small", barcode::bsUspsOneCode4CB, "01234567094987654321", {BARCODE_USPS_IMAIL},
     "01234567094987654321"},
    {"IntelligentMail", "long", barcode::bsUspsOneCode4CB, "0123456709498765432101234567891",
     {BARCODE_USPS_IMAIL}, "01234567094987654321-01234567891"},
});

}  // namespace

namespace {

using bench::Digits;
using bench::RandomText;
using bench::SameText;
using Pair = std::pair<std::string, std::string>;

// Australia Post: the format control code (11 standard, 62 with 10 characters of customer
// information from table C) comes first in our data; zint derives it from the length.
Pair AustraliaPost(std::mt19937& random, bool customerInfo)
{
    const std::string customer = RandomText(random, Digits, 8) +
                                 (customerInfo ? RandomText(random, bench::Upper + bench::Lower + Digits + " #", 10) : "");
    return {(customerInfo ? "62" : "11") + customer, customer};
}

// Intelligent Mail: a barcode identifier whose second digit is 0 to 4, a service type, mailer and
// serial number, and for the long form an 11-digit routing code (zint: after a dash).
Pair IntelligentMail(std::mt19937& random, bool routing)
{
    const std::string tracking =
        RandomText(random, Digits, 1) + RandomText(random, "01234", 1) + RandomText(random, Digits, 18);
    if (!routing)
        return {tracking, tracking};
    const std::string zip = RandomText(random, Digits, 11);
    return {tracking + zip, tracking + "-" + zip};
}

const bool RegisteredRandom = bench::RegisterRandomFactoryPairs({
    {"Postnet", "small", barcode::bsPostnet, {BARCODE_POSTNET}, SameText(Digits, 5)},
    {"Postnet", "long", barcode::bsPostnet, {BARCODE_POSTNET}, SameText(Digits, 11)},
    {"RoyalMail", "small", barcode::bsRoyalMail, {BARCODE_RM4SCC}, SameText(bench::Upper + Digits, 2)},
    {"RoyalMail", "typical", barcode::bsRoyalMail, {BARCODE_RM4SCC}, SameText(bench::Upper + Digits, 8)},
    {"RoyalMail", "long", barcode::bsRoyalMail, {BARCODE_RM4SCC}, SameText(bench::Upper + Digits, 28)},
    {"AustraliaPost", "small", barcode::bsAustraliaPost, {BARCODE_AUSPOST},
     [](std::mt19937& random) { return AustraliaPost(random, false); }},
    {"AustraliaPost", "long", barcode::bsAustraliaPost, {BARCODE_AUSPOST},
     [](std::mt19937& random) { return AustraliaPost(random, true); }},
    {"IntelligentMail", "small", barcode::bsUspsOneCode4CB, {BARCODE_USPS_IMAIL},
     [](std::mt19937& random) { return IntelligentMail(random, false); }},
    {"IntelligentMail", "long", barcode::bsUspsOneCode4CB, {BARCODE_USPS_IMAIL},
     [](std::mt19937& random) { return IntelligentMail(random, true); }},
});

}  // namespace
