#pragma once

#include <QString>

namespace app {

// Reading and writing label files for the file commands: the document of the editor together
// with the data table and its source. Both raise platform::Error on failure; a failed read leaves
// the editor and the table as they were.
class LabelFileAccess {
public:
    virtual ~LabelFileAccess() = default;

    virtual void ReadLabelFile(const QString& fileName) = 0;
    virtual void WriteLabelFile(const QString& fileName) = 0;
};

}  // namespace app
