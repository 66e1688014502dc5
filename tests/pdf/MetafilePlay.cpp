#include "MetafilePlay.h"

#include "pdf/EMWParser.h"
#include "pdf/PDFDocument.h"
#include "platform/emf/EmfError.h"
#include "platform/emf/EmfReader.h"

#include <QBuffer>

namespace emfpdffuzz {

void playMetafile(const QByteArray& bytes)
{
    platform::emf::EmfDocument metafile;
    try {
        metafile = platform::emf::ReadEmf(bytes, platform::emf::DamagedRecords::Skip);
    } catch (const platform::emf::EEmfError&) {
        return;
    }
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    pdf::TPDFDocument document;
    document.SetOutputStream(&output);
    document.SetCompression(pdf::TCompressionType::ctFlate);
    document.BeginDoc();
    (void)document.CurrentPage()->PlayMetaFile(metafile);
    document.EndDoc();
}

}  // namespace emfpdffuzz
