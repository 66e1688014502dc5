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
