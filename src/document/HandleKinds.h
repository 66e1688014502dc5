#pragma once

#include "document/GraphDefines.h"

// Groups of handle kinds by the role they play in editing.
namespace document {

// The eight points that resize a graph by a side or a corner.
constexpr bool IsResizeKind(THandleKind kind)
{
    return kind >= pkLeft && kind <= pkRightBottom;
}

// The four rotate corners and the rotate point: they turn the graph about its rotation centre.
constexpr bool IsRotateKind(THandleKind kind)
{
    return kind >= pkRotateLeftTop && kind <= pkRotate;
}

// The four rotate corners alone.
constexpr bool IsRotateCornerKind(THandleKind kind)
{
    return kind >= pkRotateLeftTop && kind <= pkRotateLeftBottom;
}

// The ends that turn and stretch the graph about their centre handle (line ends).
constexpr bool IsTurnAndStretchKind(THandleKind kind)
{
    return kind >= pkLeftRotate && kind <= pkBottomRotate;
}

// Points other graphs' handles dock to.
constexpr bool IsSnapKind(THandleKind kind)
{
    return kind == pkSnapHandle || kind == pkGraphSnapHandle;
}

}  // namespace document
