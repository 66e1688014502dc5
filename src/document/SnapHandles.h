#pragma once

#include "document/CtrlHandle.h"

namespace document {

// A new unnamed handle (it keeps its default name) of that kind at the point of the 1 × 1 frame.
TCtrlHandle* AddUnnamedHandle(TCtrlHandles& handles, THandleKind kind, double x, double y);

// The snap points of a boxed shape: the four edge midpoints, then the whole graph at its centre.
void AddSnapHandles(TCtrlHandles& handles);

}  // namespace document
