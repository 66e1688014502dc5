#include "App/main/SymbologyMenu.h"

namespace app {

using enum barcode::TBarcodeSymbology;
using G = SymbologyGroup;

namespace {

constexpr SymbologyItem kItems[] = {
    {G::EanUpc, "Act_UPCA", "UPC-A", bsUpcA},
    {G::EanUpc, "Act_UPCE", "UPC-E", bsUpcE},
    {G::EanUpc, "Act_Ean8", "Ean 8, Jan 8, Velocity", bsEan8},
    {G::EanUpc, "Act_Ean13", "Ean 13, Jan 13, Ean 99, ISBN, ISSN, ISMN", bsEan13},
    {G::Common, "Act_Code11", "Code 11", bsCode11},
    {G::Common, "Act_Code32", "Code32", bsCode32},
    {G::Common, "Act_Code39", "Code39", bsCode39},
    {G::Common, "Act_Code93", "Code93", bsCode93},
    {G::Common, "Act_Code128", "Code128", bsCode128},
    {G::Common, "Act_Codabar", "Codabar", bsCodabar},
    {G::Common, "Act_FedExGround96", "FedEx Ground 96", bsFedExGround96},
    {G::Common, "Act_Itf14", "ITF 14", bsItf14},
    {G::Common, "Act_Industrial2of5", "Industrial 2 of 5", bsIndustrial2of5},
    {G::Common, "Act_Interleaved2of5", "Interleaved 2 of 5", bsInterleaved2of5},
    {G::Common, "Act_MSI", "MSI", bsMsi},
    {G::Common, "Act_OPC", "OPC", bsOpc},
    {G::Common, "Act_UccEan128", "Ucc/Ean 128", bsUccEan128},
    {G::Common, "Act_SCC14", "SCC14", bsScc14},
    {G::Common, "Act_SSCC18", "SSCC-18", bsSscc18},
    {G::Common, "Act_VicsBol", "Vics Bol", bsVicsBol},
    {G::Common, "Act_VicsScacPro", "Vics Scac Pro", bsVicsScacPro},
    {G::Postal, "Act_AustraliaPost", "Australia Post", bsAustraliaPost},
    {G::Postal, "Act_DeutschePostIdentcode", "Deutsche Post Identcode", bsDeutschePostIdentcode},
    {G::Postal, "Act_DeutschePostLeitcode", "Deutsche Post Leitcode", bsDeutschePostLeitcode},
    {G::Postal, "Act_ItalianPost25", "Italian Post 25", bsItalianPost25},
    {G::Postal, "Act_Planet", "Planet", bsPlanet},
    {G::Postal, "Act_Postnet", "Postnet", bsPostnet},
    {G::Postal, "Act_RoyalMail", "UK Royal Mail 4-State", bsRoyalMail},
    {G::Postal, "Act_RoyalTpgPostKix", "Royal Tpg Post Kix", bsRoyalTpgPostKix},
    {G::Postal, "Act_SingaporePost", "Singapore Post", bsSingaporePost},
    {G::Postal, "Act_SwissPostParcel", "Swiss Post Parcel", bsSwissPostParcel},
    {G::Postal, "Act_UspsFim", "Usps FIM", bsUspsFim},
    {G::Postal, "Act_UspsHorizontalBars", "Usps Horizontal Bars", bsUspsHorizontalBars},
    {G::Postal, "Act_UspsOneCode4CB", "Usps OneCode 4-State", bsUspsOneCode4CB},
    {G::Postal, "Act_UspsPicCode128", "Usps Pic Code 128", bsUspsPicCode128},
    {G::Postal, "Act_UspsPicUccEan128", "Usps Pic Ucc/Ean 128", bsUspsPicUccEan128},
    {G::Postal, "Act_UspsSackLabel", "Usps Sack Label", bsUspsSackLabel},
    {G::Postal, "Act_UspsTrayLabel", "Usps Tray Label", bsUspsTrayLabel},
    {G::Others, "Act_HibcLic39", "Hibc Lic 39", bsHibcLic39},
    {G::Others, "Act_HibcLic128", "Hibc Lic 128", bsHibcLic128},
    {G::Others, "Act_Isbt128", "ISBT 128", bsIsbt128},
    {G::Others, "Act_IATA2of5", "IATA 2/5", bsIATA2of5},
    {G::Others, "Act_Matrix2of5", "Matrix 2/5", bsMatrix2of5},
    {G::Others, "Act_NumlyNumber", "Numly Number", bsNumlyNumber},
    {G::Others, "Act_Pharmacode", "Pharmacode", bsPharmacode},
    {G::Others, "Act_PZN", "PZN", bsPzn},
    {G::Others, "Act_Telepen", "Telepen", bsTelepen},
    {G::TwoD, "Act_AztecCode", "Aztec", bsAztec},
    {G::TwoD, "Act_Code16k", "Code16k", bsCode16k},
    {G::TwoD, "Act_DataMatrix", "DataMatrix, Semacode", bsDataMatrix},
    {G::TwoD, "Act_MaxiCode", "MaxiCode", bsMaxiCode},
    {G::TwoD, "Act_Pdf417", "PDF 417", bsPdf417},
    {G::TwoD, "Act_QRCode", "QRCode", bsQRCode},
    {G::TwoD, "Act_GridMatrix", "GridMatrix", bsGridMatrix},
    {G::DataBar, "Act_GS1128", "GS1 128", bsGS1128},
    {G::DataBar, "Act_Rss14", "GS1 DataBar / Rss 14", bsGS1DataBar},
    {G::DataBar, "Act_Rss14Stacked", "GS1 DataBar / Rss 14 Stacked", bsGS1DataBarStacked},
    {G::DataBar, "Act_Rss14StackedOmnidirectional", "GS1 DataBar / Rss 14 Stacked Omnidirectional",
     bsGS1DataBarStackedOmnidirectional},
    {G::DataBar, "Act_RssExpanded", "GS1 DataBar / Rss 14 Expanded", bsGS1DataBarExpanded},
    {G::DataBar, "Act_RssExpandedStacked", "GS1 DataBar / Rss 14 Expanded Stacked", bsGS1DataBarExpandedStacked},
    {G::DataBar, "Act_RssLimited", "GS1 DataBar / Rss 14 Limited", bsGS1DataBarLimited},
};

}  // namespace

std::span<const SymbologyItem> SymbologyItems()
{
    return kItems;
}

}  // namespace app
