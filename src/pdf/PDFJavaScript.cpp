#include "pdf/PDFJavaScript.h"

#include "pdf/PDFDocument.h"
#include "pdf/ValueEncoding.h"

#include <algorithm>

namespace pdf {

int TPDFJSFList::Add(const QString& name, const QString& params, const QString& body)
{
    FList.push_back({name, params, body, 0});
    return Count() - 1;
}

void TPDFJSFList::Save(TPDFDocument& doc, int treeID)
{
    // ISO 32000-1, 7.9.6: the keys of a name tree stand in byte order of the (unencrypted) strings.
    std::vector<TPDFJSFunction*> sorted;
    for (TPDFJSFunction& function : FList)
        sorted.push_back(&function);
    std::stable_sort(sorted.begin(), sorted.end(), [](const TPDFJSFunction* a, const TPDFJSFunction* b) {
        return TPDFDocument::TextStringBytes(a->Name) < TPDFDocument::TextStringBytes(b->Name);
    });
    for (TPDFJSFunction* function : sorted)
        function->ID = doc.GetNextID();
    doc.StartObj(treeID);
    doc.WriteText("/Names [", false);
    for (const TPDFJSFunction* function : sorted)
        doc.WriteText(" " + doc.TextString(function->Name) + " " + Ref(function->ID), false);
    doc.WriteLine("]");
    doc.CloseHObj();
    doc.CloseObj();
    for (const TPDFJSFunction* function : sorted) {
        int id = function->ID;
        doc.StartObj(id);
        doc.WriteLine("/S /JavaScript /JS " + doc.TextString(QStringLiteral("function ") + function->Name + u'(' +
                                                              function->Params + u')' + u'{' + function->Body + u'}'));
        doc.CloseHObj();
        doc.CloseObj();
    }
}

}  // namespace pdf
