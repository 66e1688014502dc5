#include "document/SnapHandles.h"

#include "document/Graph.h"

namespace document {

TCtrlHandle* AddUnnamedHandle(TCtrlHandles& handles, THandleKind kind, double x, double y)
{
    TCtrlHandle* handle = handles.Add();
    handle->SetKind(kind);
    handle->SetX(x);
    handle->SetY(y);
    return handle;
}

void AddSnapHandles(TCtrlHandles& handles)
{
    AddUnnamedHandle(handles, pkSnapHandle, 0, 0.5);
    AddUnnamedHandle(handles, pkSnapHandle, 0.5, 0);
    AddUnnamedHandle(handles, pkSnapHandle, 1, 0.5);
    AddUnnamedHandle(handles, pkSnapHandle, 0.5, 1);
    AddUnnamedHandle(handles, pkGraphSnapHandle, 0.5, 0.5);
}

}  // namespace document
