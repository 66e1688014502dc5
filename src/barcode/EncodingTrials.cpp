#include "barcode/EncodingTrials.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

namespace barcode {

platform::Reason EncodingProblem(const TBarcodeFactory& factory, const QString& code)
{
    TBarcodeFactory trial = factory;
    trial.SetCode(code);
    trial.Update();
    if (!trial.Bars.BarList.isEmpty())
        return {};
    return trial.LastError.IsEmpty() ? platform::Reason(BarcodeFailure::NoSymbol) : trial.LastError;
}

platform::Reason TEncodingTrials::Problem(const TBarcodeFactory& factory, const QString& code)
{
    // Bounded, so that a check over a large table of distinct codes does not keep them all.
    constexpr qsizetype MaxKept = 4096;
    if (FRevision != factory.EncodingRevision() || FProblems.size() >= MaxKept) {
        FProblems.clear();
        FRevision = factory.EncodingRevision();
    }
    const auto kept = FProblems.constFind(code);
    if (kept != FProblems.cend())
        return *kept;
    return *FProblems.insert(code, EncodingProblem(factory, code));
}

}  // namespace barcode
