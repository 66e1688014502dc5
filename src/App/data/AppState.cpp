#include "App/data/AppState.h"

namespace app {

void TAppState::SetDesignModified(bool modified)
{
    setPart(m_designModified, modified);
}

void TAppState::SetTableModified(bool modified)
{
    setPart(m_tableModified, modified);
}

void TAppState::MarkModified()
{
    setPart(m_otherChanges, true);
}

void TAppState::ForgetOtherChanges()
{
    setPart(m_otherChanges, false);
}

void TAppState::setPart(bool& part, bool value)
{
    const bool before = DocumentModified();
    part = value;
    if (DocumentModified() != before)
        Q_EMIT DocumentModifiedChanged(DocumentModified());
}

}  // namespace app
