#pragma once

#include "barcode/EncoderSettings.h"

namespace barcode {

// The factory's creators of the Code 128 family: Code 128, GS1-128 and their application
// variants, ISBT 128 and HIBC on Code 128. Each passes the options its symbology uses, then the code.
TEncoderPtr CreateCode128(const TEncoderSettings& settings);
TEncoderPtr CreateUccEan128(const TEncoderSettings& settings);
TEncoderPtr CreateScc14(const TEncoderSettings& settings);
TEncoderPtr CreateSscc18(const TEncoderSettings& settings);
TEncoderPtr CreateIsbt128(const TEncoderSettings& settings);
TEncoderPtr CreateHibcLic128(const TEncoderSettings& settings);
TEncoderPtr CreateHibcPas128(const TEncoderSettings& settings);
TEncoderPtr CreateUspsPicCode128(const TEncoderSettings& settings);
TEncoderPtr CreateUspsPicUccEan128(const TEncoderSettings& settings);
TEncoderPtr CreateSwissPostParcel(const TEncoderSettings& settings);
TEncoderPtr CreateVicsBol(const TEncoderSettings& settings);
TEncoderPtr CreateVicsScacPro(const TEncoderSettings& settings);
TEncoderPtr CreateFedExGround96(const TEncoderSettings& settings);

}  // namespace barcode
