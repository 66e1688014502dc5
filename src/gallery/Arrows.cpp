#include "gallery/Arrows.h"

namespace gallery {

namespace {

constexpr OutlinePoint ArrowHeadOutline[] = {{0, 1}, {0.5, 0}, {1, 1}, {0.5, 0.677}};
constexpr OutlineFigure ArrowHeadFigures[] = {ArrowHeadOutline};

constexpr OutlinePoint Arrow2Outline[] = {
    {0.392, 0.21}, {0, 0.435}, {0, 0.282}, {0.497, 0}, {1, 0.286}, {1, 0.435}, {0.608, 0.21}, {0.608, 0.79},
    {1, 0.565}, {1, 0.714}, {0.497, 1}, {0, 0.718}, {0, 0.565}, {0.392, 0.79}
};
constexpr OutlineFigure Arrow2Figures[] = {Arrow2Outline};

constexpr OutlinePoint ThinArrowOutline[] = {
    {0, 0.5}, {0.5, 0}, {1, 0.5}, {0.6, 0.5}, {0.6, 1}, {0.4, 1}, {0.4, 0.5}
};
constexpr OutlineFigure ThinArrowFigures[] = {ThinArrowOutline};

constexpr OutlinePoint BigArrowOutline[] = {{0, 0.4}, {0.5, 0}, {1, 0.4}, {0.8, 0.4}, {0.8, 1}, {0.2, 1}, {0.2, 0.4}};
constexpr OutlineFigure BigArrowFigures[] = {BigArrowOutline};

constexpr OutlinePoint Arrow5Outline[] = {
    {0, 0.5}, {0.42, 0}, {0.666, 0}, {0.334, 0.391}, {1, 0.391}, {1, 0.609}, {0.334, 0.609}, {0.666, 1}, {0.42, 1}
};
constexpr OutlineFigure Arrow5Figures[] = {Arrow5Outline};

constexpr OutlinePoint CarriageReturnOutline[] = {
    {0, 0.571}, {0.293, 0.143}, {0.293, 0.354}, {0.699, 0.354}, {0.763, 0.348}, {0.815, 0.335}, {0.859, 0.317},
    {0.888, 0.286}, {0.912, 0.248}, {0.928, 0.193}, {0.936, 0.13}, {0.94, 0.0497}, {0.94, 0}, {1, 0}, {1, 0.224},
    {1, 0.317}, {0.996, 0.398}, {0.988, 0.466}, {0.98, 0.522}, {0.968, 0.571}, {0.948, 0.615}, {0.924, 0.658},
    {0.896, 0.696}, {0.847, 0.733}, {0.787, 0.764}, {0.711, 0.783}, {0.622, 0.789}, {0.293, 0.789}, {0.293, 1}
};
constexpr OutlineFigure CarriageReturnFigures[] = {CarriageReturnOutline};

}  // namespace

ArrowHead::ArrowHead(platform::TComponent* owner) : TProceduredGraph(owner, ArrowHeadFigures) {}

Arrow2::Arrow2(platform::TComponent* owner) : TProceduredGraph(owner, Arrow2Figures) {}

ThinArrow::ThinArrow(platform::TComponent* owner) : TProceduredGraph(owner, ThinArrowFigures) {}

BigArrow::BigArrow(platform::TComponent* owner) : TProceduredGraph(owner, BigArrowFigures) {}

Arrow5::Arrow5(platform::TComponent* owner) : TProceduredGraph(owner, Arrow5Figures) {}

CarriageReturn::CarriageReturn(platform::TComponent* owner) : TProceduredGraph(owner, CarriageReturnFigures) {}

}  // namespace gallery
