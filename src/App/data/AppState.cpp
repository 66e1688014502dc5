#include "App/data/AppState.h"

namespace app {

void TAppState::SetDocumentModified(bool modified)
{
    if (modified == m_documentModified)
        return;
    m_documentModified = modified;
    Q_EMIT DocumentModifiedChanged(modified);
}

}  // namespace app
