#include "pdf/PDFPages.h"

#include "pdf/PDFException.h"
#include "pdf/PdfFailure.h"

#include <algorithm>

namespace pdf {

TPDFPage& TPDFPages::Add()
{
    FPages.push_back(std::make_unique<TPDFPage>(FOwner, FIsWaterMarks));
    return *FPages.back();
}

void TPDFPages::Delete(const TPDFPage* page)
{
    const int index = IndexOf(page);
    if (index >= 0)
        FPages.erase(FPages.begin() + index);
}

int TPDFPages::IndexOf(const TPDFPage* page) const
{
    const auto found = std::find_if(FPages.begin(), FPages.end(), [page](const auto& p) { return p.get() == page; });
    return found == FPages.end() ? -1 : static_cast<int>(found - FPages.begin());
}

TPDFPage& TPDFPages::operator[](int index) const
{
    if (index < 0 || index >= Count())
        throw TPDFException(platform::Reason(FIsWaterMarks ? PdfFailure::NoWatermark : PdfFailure::NoPage,
                                             {QString::number(index + 1), QString::number(Count())}));
    return *FPages[static_cast<std::size_t>(index)];
}

}  // namespace pdf
