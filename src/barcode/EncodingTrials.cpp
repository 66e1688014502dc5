#include "barcode/EncodingTrials.h"

#include "barcode/BarcodeError.h"
#include "barcode/BarcodeFactory.h"

namespace barcode {

platform::Reason EncodingProblem(const TBarcodeFactory& factory, const QString& code,
                                 const std::optional<QString>& addOn)
{
    TBarcodeFactory trial = factory;
    trial.SetCode(code);
    if (addOn)
        trial.SetEanUpcSupplementCode(*addOn);
    trial.Update();
    if (!trial.Bars.BarList.isEmpty())
        return {};
    return trial.LastError.IsEmpty() ? platform::Reason(BarcodeFailure::NoSymbol) : trial.LastError;
}

platform::Reason TEncodingTrials::Problem(const TBarcodeFactory& factory, const QString& code,
                                          const std::optional<QString>& addOn)
{
    // Bounded, so that a check over a large table of distinct codes does not keep them all.
    constexpr qsizetype MaxKept = 4096;
    if (FRevision != factory.EncodingRevision() || FProblems.size() >= MaxKept) {
        FProblems.clear();
        FRevision = factory.EncodingRevision();
    }
    const std::pair<QString, QString> key(code, addOn.value_or(factory.EanUpcSupplementCode()));
    const auto kept = FProblems.constFind(key);
    if (kept != FProblems.cend())
        return *kept;
    return *FProblems.insert(key, EncodingProblem(factory, code, addOn));
}

}  // namespace barcode
