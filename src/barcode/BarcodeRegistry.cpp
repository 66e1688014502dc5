#include "barcode/BarcodeRegistry.h"

// The encoders: one header per symbology family, each include in its own block.
#include "barcode/symbologies/Code39Family.h"

#include "barcode/symbologies/EanUpcFamily.h"

#include "barcode/symbologies/Code128Creators.h"
#include "barcode/symbologies/HibcCode39.h"

#include "barcode/symbologies/Code16k.h"

#include "barcode/symbologies/DataBar.h"
#include "barcode/symbologies/DataBarExpanded.h"

#include "barcode/symbologies/DataMatrix.h"

#include "barcode/symbologies/MaxiCode.h"

#include "barcode/symbologies/QrCode.h"

#include "barcode/symbologies/TwoOfFive.h"

#include "barcode/symbologies/Codabar.h"

#include "barcode/symbologies/Code11.h"

#include "barcode/symbologies/Code93.h"

#include "barcode/symbologies/Msi.h"

#include "barcode/symbologies/Pharmacode.h"

#include "barcode/symbologies/Telepen.h"

#include "barcode/symbologies/AustraliaPost.h"

#include "barcode/symbologies/IntelligentMail.h"

#include "barcode/symbologies/Postnet.h"

#include "barcode/symbologies/RoyalMail.h"

#include "barcode/symbologies/UspsMarks.h"

#include "barcode/symbologies/Pdf417.h"

#include "barcode/symbologies/Aztec.h"

#include "barcode/symbologies/GridMatrix.h"

#include <algorithm>
#include <iterator>

namespace barcode {

namespace {

constexpr bool Bearer = true;
constexpr bool NoBearer = false;

// One line per symbology: its creator (null while it has no encoder) and whether bearer bars apply.
// Families are kept in blocks, one blank line apart, so that their lines can change independently.
const TEncoderEntry EncoderTable[] = {
    // Code 39 family
    {bsCode39, CreateCode39, Bearer},
    {bsCode32, CreateCode32, NoBearer},
    {bsNumlyNumber, CreateNumlyNumber, NoBearer},
    {bsPzn, CreatePzn, NoBearer},
    {bsDanishPostal39, CreateDanishPostal39, Bearer},
    {bsFrenchPostal39AR, CreateFrenchPostal39AR, Bearer},

    // EAN/UPC family
    {bsUpcA, CreateUpcA, NoBearer},
    {bsUpcE, CreateUpcE, NoBearer},
    {bsEan8, CreateEan8, NoBearer},
    {bsEan13, CreateEan13, NoBearer},
    {bsIsbn, CreateIsbn, NoBearer},
    {bsEanUpcAddOn2, CreateEanUpcAddOn2, NoBearer},
    {bsEanUpcAddOn5, CreateEanUpcAddOn5, NoBearer},

    // Code 128, GS1-128 and their application variants, ISBT 128, HIBC
    {bsCode128, CreateCode128, Bearer},
    {bsUccEan128, CreateUccEan128, Bearer},
    {bsGS1128, CreateUccEan128, Bearer},
    {bsScc14, CreateScc14, Bearer},
    {bsSscc18, CreateSscc18, Bearer},
    {bsIsbt128, CreateIsbt128, Bearer},
    {bsHibcLic39, CreateHibcLic39, Bearer},
    {bsHibcLic128, CreateHibcLic128, Bearer},
    {bsHibcPas39, CreateHibcPas39, Bearer},
    {bsHibcPas128, CreateHibcPas128, Bearer},
    {bsUspsPicCode128, CreateUspsPicCode128, Bearer},
    {bsUspsPicUccEan128, CreateUspsPicUccEan128, Bearer},
    {bsSwissPostParcel, CreateSwissPostParcel, Bearer},
    {bsVicsBol, CreateVicsBol, Bearer},
    {bsVicsScacPro, CreateVicsScacPro, Bearer},
    {bsFedExGround96, CreateFedExGround96, Bearer},

    // 2 of 5 family
    {bsIndustrial2of5, CreateIndustrial2of5, Bearer},
    {bsInterleaved2of5, CreateInterleaved2of5, Bearer},
    {bsMatrix2of5, CreateMatrix2of5, Bearer},
    {bsIATA2of5, CreateIATA2of5, Bearer},
    {bsItf14, CreateItf14, Bearer},
    {bsOpc, CreateOpc, Bearer},
    {bsItalianPost25, CreateItalianPost25, Bearer},
    {bsDeutschePostLeitcode, CreateDeutschePostLeitcode, Bearer},
    {bsDeutschePostIdentcode, CreateDeutschePostIdentcode, Bearer},
    {bsUspsTrayLabel, CreateUspsTrayLabel, Bearer},
    {bsUspsSackLabel, CreateUspsSackLabel, Bearer},

    // Pharmacode, Telepen, MSI, Code 93, Code 11, Codabar
    {bsPharmacode, CreatePharmacode, NoBearer},
    {bsTelepen, CreateTelepen, NoBearer},
    {bsMsi, CreateMsi, NoBearer},
    {bsCode93, CreateCode93, Bearer},
    {bsCode11, CreateCode11, NoBearer},
    {bsCodabar, CreateCodabar, NoBearer},

    // postal codes
    {bsPostnet, CreatePostnet, NoBearer},
    {bsPlanet, CreatePlanet, NoBearer},
    {bsUspsFim, CreateUspsFim, NoBearer},
    {bsUspsHorizontalBars, CreateUspsHorizontalBars, NoBearer},
    {bsAustraliaPost, CreateAustraliaPost, NoBearer},
    {bsRoyalMail, CreateRoyalMail, NoBearer},
    {bsRoyalTpgPostKix, CreateRoyalTpgPostKix, NoBearer},
    {bsSingaporePost, CreateSingaporePost, NoBearer},
    {bsUspsOneCode4CB, CreateUspsOneCode4CB, NoBearer},

    // QR Code and Data Matrix
    {bsQRCode, CreateQRCodeEncoder, NoBearer},
    {bsDataMatrix, CreateDataMatrixEncoder, NoBearer},
    {bsSemacode, CreateDataMatrixEncoder, NoBearer},

    // stacked and two-dimensional symbologies
    {bsCode16k, CreateCode16k, NoBearer},
    {bsGS1DataBar, CreateRss14, NoBearer},
    {bsGS1DataBarStacked, CreateRss14Stacked, NoBearer},
    {bsGS1DataBarStackedOmnidirectional, CreateRss14StackedOmnidirectional, NoBearer},
    {bsGS1DataBarLimited, CreateRssLimited, NoBearer},
    {bsGS1DataBarExpanded, CreateRssExpanded, NoBearer},
    {bsGS1DataBarExpandedStacked, CreateRssExpandedStacked, NoBearer},
    {bsPdf417, CreatePdf417Encoder, NoBearer},
    {bsAztec, CreateAztecEncoder, NoBearer},
    {bsMaxiCode, CreateMaxiCode, NoBearer},
    {bsGridMatrix, CreateGridMatrixEncoder, NoBearer},
};

static_assert(std::size(EncoderTable) == SymbologyCount, "one entry per symbology");

}  // namespace

const TEncoderEntry* FindEncoder(TBarcodeSymbology symbology)
{
    const auto found = std::find_if(std::begin(EncoderTable), std::end(EncoderTable),
                                    [symbology](const TEncoderEntry& entry) { return entry.Symbology == symbology; });
    return found == std::end(EncoderTable) ? nullptr : found;
}

}  // namespace barcode
