#include "gallery/BasicShapes.h"

namespace gallery {

namespace {

constexpr OutlinePoint HalfCircleOutline[] = {
    {1, 0}, {1, 1}, {0.867, 0.996}, {0.75, 0.984}, {0.641, 0.972}, {0.547, 0.952}, {0.461, 0.927}, {0.383, 0.899},
    {0.305, 0.867}, {0.234, 0.827}, {0.133, 0.754}, {0.0547, 0.673}, {0.0156, 0.589}, {0, 0.5}, {0.0156, 0.411},
    {0.0547, 0.327}, {0.133, 0.25}, {0.234, 0.173}, {0.305, 0.137}, {0.383, 0.101}, {0.461, 0.0726}, {0.547, 0.0484},
    {0.641, 0.0323}, {0.742, 0.0161}, {0.867, 0.00806}
};
constexpr OutlineFigure HalfCircleFigures[] = {HalfCircleOutline};

constexpr OutlinePoint PentagonOutline[] = {{0, 0.382}, {0.498, 0}, {1, 0.382}, {0.81, 1}, {0.19, 1}};
constexpr OutlineFigure PentagonFigures[] = {PentagonOutline};

constexpr OutlinePoint HexagonOutline[] = {{0, 0.5}, {0.249, 0}, {0.751, 0}, {1, 0.5}, {0.751, 1}, {0.249, 1}};
constexpr OutlineFigure HexagonFigures[] = {HexagonOutline};

constexpr OutlinePoint HeptagonOutline[] = {
    {0, 0.5}, {0.145, 0.145}, {0.498, 0}, {0.855, 0.149}, {1, 0.5}, {0.855, 0.855}, {0.498, 1}, {0.145, 0.855}
};
constexpr OutlineFigure HeptagonFigures[] = {HeptagonOutline};

constexpr OutlinePoint CrossOutline[] = {
    {0.323, 0.325}, {0.323, 0}, {0.677, 0}, {0.677, 0.325}, {1, 0.325}, {1, 0.675}, {0.673, 0.675}, {0.673, 1},
    {0.323, 1}, {0.323, 0.675}, {0, 0.675}, {0, 0.325}
};
constexpr OutlineFigure CrossFigures[] = {CrossOutline};

constexpr OutlinePoint LineStarOutline[] = {
    {0, 0.469}, {0.0637, 0.255}, {0.39, 0.368}, {0.39, 0}, {0.61, 0}, {0.61, 0.368}, {0.936, 0.255}, {1, 0.464},
    {0.669, 0.577}, {0.873, 0.87}, {0.701, 1}, {0.498, 0.703}, {0.299, 1}, {0.127, 0.87}, {0.331, 0.577}
};
constexpr OutlineFigure LineStarFigures[] = {LineStarOutline};

constexpr OutlinePoint ThreeStarOutline[] = {
    {0, 1}, {0.313, 0.54}, {0.502, 0}, {0.687, 0.54}, {1, 1}, {0.498, 0.904}
};
constexpr OutlineFigure ThreeStarFigures[] = {ThreeStarOutline};

constexpr OutlinePoint FourStarOutline[] = {
    {0, 0.5}, {0.317, 0.319}, {0.498, 0}, {0.683, 0.319}, {1, 0.5}, {0.683, 0.681}, {0.498, 1}, {0.317, 0.681}
};
constexpr OutlineFigure FourStarFigures[] = {FourStarOutline};

constexpr OutlinePoint FiveStarOutline[] = {
    {0, 0.378}, {0.338, 0.324}, {0.498, 0}, {0.658, 0.324}, {1, 0.378}, {0.755, 0.64}, {0.814, 1}, {0.498, 0.836},
    {0.186, 1}, {0.241, 0.64}
};
constexpr OutlineFigure FiveStarFigures[] = {FiveStarOutline};

constexpr OutlinePoint EightStarOutline[] = {
    {0.141, 0.141}, {0.349, 0.141}, {0.498, 0}, {0.647, 0.141}, {0.859, 0.141}, {0.859, 0.355}, {1, 0.5},
    {0.859, 0.645}, {0.859, 0.859}, {0.647, 0.859}, {0.498, 1}, {0.349, 0.859}, {0.141, 0.859}, {0.141, 0.649},
    {0, 0.5}, {0.141, 0.351}
};
constexpr OutlineFigure EightStarFigures[] = {EightStarOutline};

constexpr OutlinePoint BigStarOutline[] = {
    {0.498, 0}, {0.57, 0.246}, {0.759, 0.0645}, {0.691, 0.31}, {0.936, 0.246}, {0.759, 0.427}, {1, 0.5},
    {0.759, 0.573}, {0.936, 0.758}, {0.691, 0.69}, {0.759, 0.935}, {0.57, 0.758}, {0.498, 1}, {0.426, 0.758},
    {0.245, 0.935}, {0.309, 0.69}, {0.0643, 0.758}, {0.245, 0.573}, {0, 0.5}, {0.245, 0.427}, {0.0643, 0.246},
    {0.309, 0.31}, {0.245, 0.0645}, {0.426, 0.246}
};
constexpr OutlineFigure BigStarFigures[] = {BigStarOutline};

constexpr OutlinePoint RoundStarOutline[] = {
    {0.522, 1}, {0.478, 1}, {0.474, 0.952}, {0.47, 0.903}, {0.458, 0.859}, {0.442, 0.815}, {0.422, 0.774},
    {0.398, 0.734}, {0.369, 0.698}, {0.337, 0.661}, {0.301, 0.629}, {0.265, 0.601}, {0.225, 0.577}, {0.185, 0.556},
    {0.141, 0.54}, {0.0964, 0.528}, {0.0482, 0.524}, {0, 0.52}, {0, 0.48}, {0.0482, 0.48}, {0.0964, 0.472},
    {0.141, 0.46}, {0.185, 0.444}, {0.225, 0.423}, {0.265, 0.399}, {0.301, 0.371}, {0.337, 0.339}, {0.369, 0.302},
    {0.398, 0.266}, {0.422, 0.226}, {0.442, 0.185}, {0.458, 0.141}, {0.47, 0.0968}, {0.474, 0.0484}, {0.478, 0},
    {0.522, 0}, {0.526, 0.0484}, {0.53, 0.0968}, {0.542, 0.141}, {0.558, 0.185}, {0.578, 0.226}, {0.602, 0.266},
    {0.631, 0.306}, {0.663, 0.339}, {0.699, 0.375}, {0.735, 0.403}, {0.775, 0.427}, {0.815, 0.444}, {0.859, 0.46},
    {0.904, 0.472}, {0.952, 0.48}, {1, 0.48}, {1, 0.52}, {0.952, 0.524}, {0.904, 0.528}, {0.859, 0.54},
    {0.815, 0.556}, {0.775, 0.577}, {0.735, 0.601}, {0.699, 0.629}, {0.663, 0.661}, {0.631, 0.698}, {0.602, 0.734},
    {0.578, 0.774}, {0.558, 0.815}, {0.542, 0.859}, {0.53, 0.903}, {0.526, 0.952}
};
constexpr OutlineFigure RoundStarFigures[] = {RoundStarOutline};

}  // namespace

HalfCircle::HalfCircle(platform::TComponent* owner) : TProceduredGraph(owner, HalfCircleFigures) {}

Pentagon::Pentagon(platform::TComponent* owner) : TProceduredGraph(owner, PentagonFigures) {}

Hexagon::Hexagon(platform::TComponent* owner) : TProceduredGraph(owner, HexagonFigures) {}

Heptagon::Heptagon(platform::TComponent* owner) : TProceduredGraph(owner, HeptagonFigures) {}

Cross::Cross(platform::TComponent* owner) : TProceduredGraph(owner, CrossFigures) {}

LineStar::LineStar(platform::TComponent* owner) : TProceduredGraph(owner, LineStarFigures) {}

ThreeStar::ThreeStar(platform::TComponent* owner) : TProceduredGraph(owner, ThreeStarFigures) {}

FourStar::FourStar(platform::TComponent* owner) : TProceduredGraph(owner, FourStarFigures) {}

FiveStar::FiveStar(platform::TComponent* owner) : TProceduredGraph(owner, FiveStarFigures) {}

EightStar::EightStar(platform::TComponent* owner) : TProceduredGraph(owner, EightStarFigures) {}

BigStar::BigStar(platform::TComponent* owner) : TProceduredGraph(owner, BigStarFigures) {}

RoundStar::RoundStar(platform::TComponent* owner) : TProceduredGraph(owner, RoundStarFigures) {}

}  // namespace gallery
