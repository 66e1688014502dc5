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

#include <array>
#include <iterator>

namespace barcode {

namespace {

constexpr bool Bearer = true;
constexpr bool NoBearer = false;

// One line per symbology: its creator (null while it has no encoder), whether bearer bars apply and
// the rule its data text must meet.
// Families are kept in blocks, one blank line apart, so that their lines can change independently.
const TEncoderEntry EncoderTable[] = {
    // Code 39 family
    {bsCode39, CreateCode39, Bearer, AcceptedByEncoder},
    {bsCode32, CreateCode32, NoBearer, AcceptedByEncoder},
    {bsNumlyNumber, CreateNumlyNumber, NoBearer, AcceptedByEncoder},
    {bsPzn, CreatePzn, NoBearer, AcceptedByEncoder},
    {bsDanishPostal39, CreateDanishPostal39, Bearer, AcceptedByEncoder},
    {bsFrenchPostal39AR, CreateFrenchPostal39AR, Bearer, AcceptedByEncoder},

    // EAN/UPC family
    {bsUpcA, CreateUpcA, NoBearer, AcceptsUpcA},
    {bsUpcE, CreateUpcE, NoBearer, AcceptsUpcE},
    {bsEan8, CreateEan8, NoBearer, AcceptsEan8},
    {bsEan13, CreateEan13, NoBearer, AcceptsEan13},
    {bsIsbn, CreateIsbn, NoBearer, AcceptsIsbn},
    {bsEanUpcAddOn2, CreateEanUpcAddOn2, NoBearer, AcceptsAddOn2},
    {bsEanUpcAddOn5, CreateEanUpcAddOn5, NoBearer, AcceptsAddOn5},

    // Code 128, GS1-128 and their application variants, ISBT 128, HIBC
    {bsCode128, CreateCode128, Bearer, AcceptedByEncoder},
    {bsUccEan128, CreateUccEan128, Bearer, AcceptedByEncoder},
    {bsGS1128, CreateUccEan128, Bearer, AcceptedByEncoder},
    {bsScc14, CreateScc14, Bearer, AcceptsScc14},
    {bsSscc18, CreateSscc18, Bearer, AcceptsSscc18},
    {bsIsbt128, CreateIsbt128, Bearer, AcceptedByEncoder},
    {bsHibcLic39, CreateHibcLic39, Bearer, AcceptsHibcLic},
    {bsHibcLic128, CreateHibcLic128, Bearer, AcceptsHibcLic},
    {bsHibcPas39, CreateHibcPas39, Bearer, AcceptsHibcPas},
    {bsHibcPas128, CreateHibcPas128, Bearer, AcceptsHibcPas},
    {bsUspsPicCode128, CreateUspsPicCode128, Bearer, AcceptsUspsPicCode128},
    {bsUspsPicUccEan128, CreateUspsPicUccEan128, Bearer, AcceptsUspsPicUccEan128},
    {bsSwissPostParcel, CreateSwissPostParcel, Bearer, AcceptedByEncoder},
    {bsVicsBol, CreateVicsBol, Bearer, AcceptsVicsBol},
    {bsVicsScacPro, CreateVicsScacPro, Bearer, AcceptedByEncoder},
    {bsFedExGround96, CreateFedExGround96, Bearer, AcceptsFedExGround96},

    // 2 of 5 family
    {bsIndustrial2of5, CreateIndustrial2of5, Bearer, AcceptedByEncoder},
    {bsInterleaved2of5, CreateInterleaved2of5, Bearer, AcceptedByEncoder},
    {bsMatrix2of5, CreateMatrix2of5, Bearer, AcceptedByEncoder},
    {bsIATA2of5, CreateIATA2of5, Bearer, AcceptedByEncoder},
    {bsItf14, CreateItf14, Bearer, AcceptsItf14},
    {bsOpc, CreateOpc, Bearer, AcceptsOpc},
    {bsItalianPost25, CreateItalianPost25, Bearer, AcceptedByEncoder},
    {bsDeutschePostLeitcode, CreateDeutschePostLeitcode, Bearer, AcceptedByEncoder},
    {bsDeutschePostIdentcode, CreateDeutschePostIdentcode, Bearer, AcceptedByEncoder},
    {bsUspsTrayLabel, CreateUspsTrayLabel, Bearer, AcceptsUspsTrayLabel},
    {bsUspsSackLabel, CreateUspsSackLabel, Bearer, AcceptsUspsSackLabel},

    // Pharmacode, Telepen, MSI, Code 93, Code 11, Codabar
    {bsPharmacode, CreatePharmacode, NoBearer, AcceptedByEncoder},
    {bsTelepen, CreateTelepen, NoBearer, AcceptedByEncoder},
    {bsMsi, CreateMsi, NoBearer, AcceptedByEncoder},
    {bsCode93, CreateCode93, Bearer, AcceptedByEncoder},
    {bsCode11, CreateCode11, NoBearer, AcceptedByEncoder},
    {bsCodabar, CreateCodabar, NoBearer, AcceptsCodabar},

    // postal codes
    {bsPostnet, CreatePostnet, NoBearer, AcceptedByEncoder},
    {bsPlanet, CreatePlanet, NoBearer, AcceptedByEncoder},
    {bsUspsFim, CreateUspsFim, NoBearer, AcceptsAnything},
    {bsUspsHorizontalBars, CreateUspsHorizontalBars, NoBearer, AcceptedByEncoding},
    {bsAustraliaPost, CreateAustraliaPost, NoBearer, AcceptedByEncoder},
    {bsRoyalMail, CreateRoyalMail, NoBearer, AcceptedByEncoder},
    {bsRoyalTpgPostKix, CreateRoyalTpgPostKix, NoBearer, AcceptedByEncoder},
    {bsSingaporePost, CreateSingaporePost, NoBearer, AcceptedByEncoder},
    {bsUspsOneCode4CB, CreateUspsOneCode4CB, NoBearer, AcceptedByEncoder},

    // QR Code and Data Matrix
    {bsQRCode, CreateQRCodeEncoder, NoBearer, AcceptsAnything},
    {bsDataMatrix, CreateDataMatrixEncoder, NoBearer, AcceptsBytes},
    {bsSemacode, CreateDataMatrixEncoder, NoBearer, AcceptsBytes},

    // stacked and two-dimensional symbologies
    {bsCode16k, CreateCode16k, NoBearer, AcceptedByEncoder},
    {bsGS1DataBar, CreateRss14, NoBearer, AcceptsDataBar},
    {bsGS1DataBarStacked, CreateRss14Stacked, NoBearer, AcceptsDataBarDigits},
    {bsGS1DataBarStackedOmnidirectional, CreateRss14StackedOmnidirectional, NoBearer, AcceptsDataBarDigits},
    {bsGS1DataBarLimited, CreateRssLimited, NoBearer, AcceptsDataBarDigits},
    {bsGS1DataBarExpanded, CreateRssExpanded, NoBearer, AcceptedByEncoding},
    {bsGS1DataBarExpandedStacked, CreateRssExpandedStacked, NoBearer, AcceptedByEncoding},
    {bsPdf417, CreatePdf417Encoder, NoBearer, AcceptsPdf417},
    {bsAztec, CreateAztecEncoder, NoBearer, AcceptsBytes},
    {bsMaxiCode, CreateMaxiCode, NoBearer, AcceptsBytes},
    {bsGridMatrix, CreateGridMatrixEncoder, NoBearer, AcceptsAnything},
};

static_assert(std::size(EncoderTable) == SymbologyCount, "one entry per symbology");

}  // namespace

const TEncoderEntry* FindEncoder(TBarcodeSymbology symbology)
{
    // Indexed by symbology once, since every encoding looks its entry up.
    static const std::array<const TEncoderEntry*, SymbologyCount> bySymbology = [] {
        std::array<const TEncoderEntry*, SymbologyCount> index{};
        for (const TEncoderEntry& entry : EncoderTable)
            if (entry.Symbology >= 0 && entry.Symbology < SymbologyCount &&
                index[static_cast<std::size_t>(entry.Symbology)] == nullptr)
                index[static_cast<std::size_t>(entry.Symbology)] = &entry;
        return index;
    }();
    if (symbology < 0 || symbology >= SymbologyCount)
        return nullptr;
    return bySymbology[static_cast<std::size_t>(symbology)];
}

}  // namespace barcode
