#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"
#include "barcode/BarcodeRegistry.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

namespace barcode {
namespace {

// Random and truncated texts through the factory: every symbol either has bars or names the
// reason it has none, and nothing escapes Update.
TEST(LinearPostalFuzz, RandomTextsGiveBarsOrAReason)
{
    const TBarcodeSymbology symbologies[] = {
        bsIndustrial2of5, bsIATA2of5, bsMatrix2of5, bsInterleaved2of5, bsItf14, bsOpc, bsItalianPost25,
        bsDeutschePostLeitcode, bsDeutschePostIdentcode, bsUspsTrayLabel, bsUspsSackLabel, bsPharmacode,
        bsTelepen, bsMsi, bsCode93, bsCode11, bsCodabar, bsPostnet, bsPlanet, bsUspsFim, bsUspsHorizontalBars,
        bsAustraliaPost, bsRoyalMail, bsRoyalTpgPostKix, bsSingaporePost, bsUspsOneCode4CB,
    };
    const QString alphabet = QStringLiteral("0123456789ABCDEFabcxyz -.$/+%:#\u0001\u007f\u00e9\u20ac");
    QRandomGenerator random(20261214);
    for (TBarcodeSymbology symbology : symbologies) {
        TBarcodeFactory factory;
        factory.SetBarcodeSymbology(symbology);
        for (int round = 0; round < 200; ++round) {
            QString text;
            const int length = random.bounded(40);
            for (int i = 0; i < length; ++i)
                text += alphabet.at(random.bounded(static_cast<int>(alphabet.size())));
            factory.SetAddChecksum(random.bounded(2) == 1);
            factory.SetTelepenEncoding(random.bounded(2) == 1 ? teleNumeric : teleAscii);
            factory.SetExtended(random.bounded(2) == 1);
            factory.SetMsiChecksum(static_cast<TMsiChecksum>(random.bounded(3)));
            factory.SetCode(text);
            ASSERT_NO_THROW(factory.Update()) << int(symbology);
            // The encoder itself fails only with its own error, never with a range or
            // conversion error from inside.
            const TEncoderSettings settings{factory, text, 0.5, 0.01, 2};
            try {
                const TEncoderPtr encoder = FindEncoder(symbology)->Create(settings);
                encoder->MakeBarcode();
            } catch (const EBarcodeError&) {
            } catch (const std::exception& error) {
                ADD_FAILURE() << int(symbology) << " " << text.toStdString() << ": " << error.what();
            }
            EXPECT_TRUE(!factory.Bars.BarList.isEmpty() || !factory.LastError.IsEmpty())
                << int(symbology) << " " << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace barcode
