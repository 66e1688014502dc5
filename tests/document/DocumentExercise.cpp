#include "DocumentExercise.h"

#include "document/Document.h"
#include "platform/text/Error.h"

#include <cstdio>
#include <cstdlib>

namespace sample {

namespace {

[[noreturn]] void Fault(const char* what)
{
    std::fprintf(stderr, "document readers: %s\n", what);
    std::abort();
}

void WriteAndReadAgain(const document::TDocument& document)
{
    const QByteArray binary = document::SaveDocumentBinary(document);
    document::TDocument fromBinary;
    fromBinary.LoadFromBinary(binary);
    if (document::SaveDocumentBinary(fromBinary) != binary)
        Fault("a document read back from its binary form writes other bytes");
    document::TDocument fromText;
    fromText.LoadFromText(document::SaveDocumentText(document));
    if (document::SaveDocumentBinary(fromText) != binary)
        Fault("a document read back from its text form writes other bytes");
}

}  // namespace

void ExerciseDocumentReaders(const QByteArray& data)
{
    document::RegisterDocumentClasses();
    for (const bool binary : {true, false}) {
        document::TDocument document;
        try {
            if (binary)
                document.LoadFromBinary(data);
            else
                document.LoadFromText(data);
        } catch (const platform::Error&) {
            continue;
        }
        WriteAndReadAgain(document);
    }
}

}  // namespace sample
