#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace pdf {

// A document-level JavaScript function, written as "function Name(Params){Body}".
struct TPDFJSFunction {
    QString Name;
    QString Params;
    QString Body;
    // The object number of its JavaScript action, given at EndDoc.
    int ID = 0;
};

class TPDFJSFList {
public:
    // Returns the new function's index.
    int Add(const QString& name, const QString& params, const QString& body);
    int Count() const { return static_cast<int>(FList.size()); }
    TPDFJSFunction& operator[](int index) { return FList.at(static_cast<std::size_t>(index)); }
    void Clear() { FList.clear(); }

    // Writes the name tree as object treeID, sorted by name, and one JavaScript action per function.
    void Save(class TPDFDocument& doc, int treeID);

private:
    std::vector<TPDFJSFunction> FList;
};

}  // namespace pdf
