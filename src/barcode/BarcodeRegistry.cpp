#include "barcode/BarcodeRegistry.h"

// The encoders: one header per symbology family, each include in its own block.
#include "barcode/symbologies/Code39Family.h"

#include "barcode/symbologies/EanUpcFamily.h"

#include "barcode/symbologies/DataMatrix.h"

#include "barcode/symbologies/QrCode.h"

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
    {bsCode128, nullptr, Bearer},
    {bsUccEan128, nullptr, Bearer},
    {bsGS1128, nullptr, Bearer},
    {bsScc14, nullptr, Bearer},
    {bsSscc18, nullptr, Bearer},
    {bsIsbt128, nullptr, Bearer},
    {bsHibcLic39, nullptr, Bearer},
    {bsHibcLic128, nullptr, Bearer},
    {bsHibcPas39, nullptr, Bearer},
    {bsHibcPas128, nullptr, Bearer},
    {bsUspsPicCode128, nullptr, Bearer},
    {bsUspsPicUccEan128, nullptr, Bearer},
    {bsSwissPostParcel, nullptr, Bearer},
    {bsVicsBol, nullptr, Bearer},
    {bsVicsScacPro, nullptr, Bearer},
    {bsFedExGround96, nullptr, Bearer},

    // 2 of 5 family
    {bsIndustrial2of5, nullptr, Bearer},
    {bsInterleaved2of5, nullptr, Bearer},
    {bsMatrix2of5, nullptr, Bearer},
    {bsIATA2of5, nullptr, Bearer},
    {bsItf14, nullptr, Bearer},
    {bsOpc, nullptr, Bearer},
    {bsItalianPost25, nullptr, Bearer},
    {bsDeutschePostLeitcode, nullptr, Bearer},
    {bsDeutschePostIdentcode, nullptr, Bearer},
    {bsUspsTrayLabel, nullptr, Bearer},
    {bsUspsSackLabel, nullptr, Bearer},

    // Pharmacode, Telepen, MSI, Code 93, Code 11, Codabar
    {bsPharmacode, nullptr, NoBearer},
    {bsTelepen, nullptr, NoBearer},
    {bsMsi, nullptr, NoBearer},
    {bsCode93, nullptr, Bearer},
    {bsCode11, nullptr, NoBearer},
    {bsCodabar, nullptr, NoBearer},

    // postal codes
    {bsPostnet, nullptr, NoBearer},
    {bsPlanet, nullptr, NoBearer},
    {bsUspsFim, nullptr, NoBearer},
    {bsUspsHorizontalBars, nullptr, NoBearer},
    {bsAustraliaPost, nullptr, NoBearer},
    {bsRoyalMail, nullptr, NoBearer},
    {bsRoyalTpgPostKix, nullptr, NoBearer},
    {bsSingaporePost, nullptr, NoBearer},
    {bsUspsOneCode4CB, nullptr, NoBearer},

    // QR Code and Data Matrix
    {bsQRCode, CreateQRCodeEncoder, NoBearer},
    {bsDataMatrix, CreateDataMatrixEncoder, NoBearer},
    {bsSemacode, CreateDataMatrixEncoder, NoBearer},

    // stacked and two-dimensional symbologies
    {bsCode16k, nullptr, NoBearer},
    {bsGS1DataBar, nullptr, NoBearer},
    {bsGS1DataBarStacked, nullptr, NoBearer},
    {bsGS1DataBarStackedOmnidirectional, nullptr, NoBearer},
    {bsGS1DataBarLimited, nullptr, NoBearer},
    {bsGS1DataBarExpanded, nullptr, NoBearer},
    {bsGS1DataBarExpandedStacked, nullptr, NoBearer},
    {bsPdf417, CreatePdf417Encoder, NoBearer},
    {bsAztec, CreateAztecEncoder, NoBearer},
    {bsMaxiCode, nullptr, NoBearer},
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
