#include "pdf/PDFActions.h"

#include "pdf/PDFDocument.h"
#include "pdf/PDFException.h"
#include "pdf/ValueEncoding.h"

#include <algorithm>
#include <cmath>

namespace pdf {

void TPDFAction::SetNext(TPDFAction* next)
{
    for (const TPDFAction* step = next; step != nullptr; step = step->FNext)
        if (step == this)
            throw TPDFException(QStringLiteral("Actions would run in a circle"));
    FNext = next;
}

void TPDFAction::WriteAction(const std::function<QByteArray()>& keys)
{
    FOwner->StartObj(FActionID);
    FOwner->WriteLine(keys());
    if (FNext != nullptr)
        FOwner->WriteLine("/Next " + Ref(FNext->ActionID()));
    FOwner->CloseHObj();
    FOwner->CloseObj();
}

void TPDFURLAction::SetURL(const QString& value)
{
    if (value.isEmpty())
        throw TPDFException(QStringLiteral("URL cannot be empty"));
    FURL = value;
}

void TPDFURLAction::Save()
{
    WriteAction([this] { return "/S /URI /URI " + Owner()->LiteralBytes(UriBytes(FURL)); });
}

void TPDFGoToPageAction::SetPageIndex(int value)
{
    if (value < 0)
        throw TPDFException(QStringLiteral("PageIndex cannot be negative"));
    FPageIndex = value;
}

void TPDFGoToPageAction::SetTopOffset(int value)
{
    if (value < 0)
        throw TPDFException(QStringLiteral("Top Offset cannot be negative"));
    FTopOffset = value;
}

void TPDFGoToPageAction::Save()
{
    const TPDFDocument& doc = *Owner();
    const TPDFPage& page = doc.Pages(FPageIndex);
    const QByteArray y = QByteArray::number(
        static_cast<qlonglong>(std::nearbyint(page.HeightPoints() - FTopOffset / (doc.Resolution() / 72.0))));
    const QByteArray target = "/S /GoTo /D [" + Ref(page.PageID());
    WriteAction([&] { return FChange ? target + " /FitH " + y + "]" : target + " /XYZ null " + y + " null ]"; });
}

void TPDFJavaScriptAction::Save()
{
    WriteAction([this] { return "/S /JavaScript /JS " + Owner()->TextString(FJavaScript); });
}

int TPDFActions::Add(std::unique_ptr<TPDFAction> action)
{
    action->FOwner = &FOwner;
    FActions.push_back(std::move(action));
    return Count() - 1;
}

int TPDFActions::IndexOf(const TPDFAction* action) const
{
    const auto found =
        std::find_if(FActions.begin(), FActions.end(), [action](const auto& a) { return a.get() == action; });
    return found == FActions.end() ? -1 : static_cast<int>(found - FActions.begin());
}

}  // namespace pdf
