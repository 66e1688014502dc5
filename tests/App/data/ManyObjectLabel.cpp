#include "ManyObjectLabel.h"

#include "App/data/DataGrid.h"
#include "App/data/LabelFile.h"
#include "App/data/ZlibStream.h"
#include "document/Document.h"
#include "platform/storage/CfbReader.h"
#include "platform/storage/CfbWriter.h"

namespace datatest {

QByteArray LabelFileOfLines(int lines)
{
    const document::TDocument empty;
    QByteArray text = document::SaveDocumentText(empty);
    // Into the root graph, whose "end" is the last but one.
    text.insert(text.lastIndexOf("end", text.lastIndexOf("end") - 1), QByteArray("object TLine\r\nend\r\n").repeated(lines));
    app::TDataGrid grid;
    grid.Reset();
    const std::shared_ptr<platform::StorageNode> root = platform::ReadCompoundFile(app::WriteLabelFile(empty, {}, -1, grid.Content()));
    root->Find(QStringLiteral("Document.dat"))->data = app::DeflateZlib(text);
    return platform::WriteCompoundFile(*root);
}

}  // namespace datatest
