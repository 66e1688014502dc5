#include "gallery/FlowChartSymbols.h"

namespace gallery {

namespace {

constexpr OutlinePoint ChartDocumentOutline[] = {
    {0, 0}, {1, 0}, {1, 0.767}, {0.907, 0.733}, {0.831, 0.716}, {0.767, 0.707}, {0.727, 0.724}, {0.68, 0.759},
    {0.634, 0.793}, {0.576, 0.836}, {0.506, 0.879}, {0.43, 0.931}, {0.366, 0.974}, {0.308, 0.991}, {0.256, 1},
    {0.209, 0.991}, {0.151, 0.974}, {0.0814, 0.931}, {0, 0.871}
};
constexpr OutlineFigure ChartDocumentFigures[] = {ChartDocumentOutline};

constexpr OutlinePoint ChartDataOutline[] = {{0, 1}, {0.164, 0}, {1, 0}, {0.836, 1}};
constexpr OutlineFigure ChartDataFigures[] = {ChartDataOutline};

constexpr OutlinePoint ChartDirectDataOutline[] = {
    {0.0765, 0}, {0.918, 0}, {0.935, 0.0404}, {0.953, 0.0909}, {0.965, 0.152}, {0.976, 0.222}, {0.994, 0.374},
    {1, 0.495}, {0.994, 0.636}, {0.976, 0.778}, {0.965, 0.848}, {0.953, 0.909}, {0.935, 0.96}, {0.918, 1},
    {0.0765, 1}, {0.0471, 0.889}, {0.0235, 0.758}, {0.00588, 0.626}, {0, 0.495}, {0.00588, 0.374}, {0.0235, 0.242},
    {0.0471, 0.121}
};
constexpr OutlineFigure ChartDirectDataFigures[] = {ChartDirectDataOutline};

constexpr OutlinePoint ChartSequentialDataOutline[] = {
    {0.497, 0}, {0.6, 0.00694}, {0.69, 0.0347}, {0.779, 0.0833}, {0.855, 0.146}, {0.917, 0.222}, {0.966, 0.313},
    {0.993, 0.403}, {1, 0.5}, {0.993, 0.597}, {0.972, 0.701}, {0.952, 0.75}, {0.938, 0.785}, {0.91, 0.819},
    {0.883, 0.84}, {1, 0.84}, {1, 1}, {0.497, 1}, {0.4, 0.993}, {0.303, 0.965}, {0.221, 0.917}, {0.145, 0.854},
    {0.0828, 0.778}, {0.0345, 0.694}, {0.0069, 0.597}, {0, 0.5}, {0.0069, 0.403}, {0.0345, 0.306}, {0.0828, 0.222},
    {0.145, 0.146}, {0.221, 0.0833}, {0.31, 0.0347}, {0.4, 0.00694}
};
constexpr OutlineFigure ChartSequentialDataFigures[] = {ChartSequentialDataOutline};

constexpr OutlinePoint ChartManualInputOutline[] = {{1, 0}, {1, 1}, {0, 1}, {0, 0.311}};
constexpr OutlineFigure ChartManualInputFigures[] = {ChartManualInputOutline};

constexpr OutlinePoint ChartManualOperationOutline[] = {{0, 0}, {1, 0}, {0.757, 1}, {0.243, 1}};
constexpr OutlineFigure ChartManualOperationFigures[] = {ChartManualOperationOutline};

constexpr OutlinePoint ChartOffPageRefOutline[] = {{0, 0}, {1, 0}, {1, 0.606}, {0.5, 1}, {0, 0.606}};
constexpr OutlineFigure ChartOffPageRefFigures[] = {ChartOffPageRefOutline};

constexpr OutlinePoint ChartDisplayOutline[] = {
    {0.259, 0}, {0.911, 0}, {0.949, 0.104}, {0.975, 0.226}, {0.994, 0.368}, {1, 0.528}, {0.994, 0.642},
    {0.975, 0.774}, {0.943, 0.896}, {0.911, 1}, {0.259, 1}, {0.222, 0.991}, {0.177, 0.953}, {0.139, 0.896},
    {0.0949, 0.811}, {0.0506, 0.726}, {0.0253, 0.642}, {0.00633, 0.566}, {0, 0.5}, {0.00633, 0.434}, {0.0253, 0.358},
    {0.0506, 0.274}, {0.0949, 0.179}, {0.139, 0.104}, {0.184, 0.0472}, {0.222, 0.00943}
};
constexpr OutlineFigure ChartDisplayFigures[] = {ChartDisplayOutline};

constexpr OutlinePoint ChartStoredDataOutline[] = {
    {0.174, 0}, {1, 0}, {0.957, 0.0926}, {0.901, 0.222}, {0.876, 0.296}, {0.857, 0.361}, {0.845, 0.435},
    {0.839, 0.5}, {0.845, 0.565}, {0.857, 0.63}, {0.876, 0.704}, {0.901, 0.769}, {0.957, 0.907}, {1, 1}, {0.174, 1},
    {0.143, 0.972}, {0.118, 0.926}, {0.087, 0.87}, {0.0621, 0.796}, {0.0311, 0.722}, {0.0124, 0.648},
    {0.00621, 0.574}, {0, 0.5}, {0.00621, 0.426}, {0.0186, 0.352}, {0.0373, 0.278}, {0.0621, 0.204}, {0.0932, 0.13},
    {0.124, 0.0741}, {0.149, 0.0278}
};
constexpr OutlineFigure ChartStoredDataFigures[] = {ChartStoredDataOutline};

constexpr OutlinePoint ChartPaperTapeOutline[] = {
    {0, 0.043}, {0.121, 0.129}, {0.225, 0.183}, {0.277, 0.194}, {0.341, 0.183}, {0.416, 0.161}, {0.491, 0.118},
    {0.584, 0.0753}, {0.665, 0.0323}, {0.728, 0.0108}, {0.78, 0}, {0.879, 0.0108}, {1, 0.0538}, {1, 0.86},
    {0.936, 0.828}, {0.873, 0.806}, {0.821, 0.806}, {0.775, 0.806}, {0.723, 0.817}, {0.665, 0.849}, {0.59, 0.882},
    {0.503, 0.925}, {0.416, 0.968}, {0.335, 1}, {0.266, 1}, {0.202, 0.989}, {0.0925, 0.925}, {0, 0.839}
};
constexpr OutlineFigure ChartPaperTapeFigures[] = {ChartPaperTapeOutline};

constexpr OutlinePoint ChartPreparationOutline[] = {
    {0.167, 1}, {0, 0.5}, {0.167, 0}, {0.833, 0}, {1, 0.5}, {0.833, 1}
};
constexpr OutlineFigure ChartPreparationFigures[] = {ChartPreparationOutline};

constexpr OutlinePoint ChartCardOutline[] = {{0.0909, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0.178}};
constexpr OutlineFigure ChartCardFigures[] = {ChartCardOutline};

constexpr OutlinePoint ChartTerminatorOutline[] = {
    {0.176, 0}, {0.818, 0}, {0.882, 0.0303}, {0.941, 0.106}, {0.968, 0.182}, {0.984, 0.273}, {0.995, 0.379},
    {1, 0.5}, {0.995, 0.621}, {0.984, 0.727}, {0.963, 0.818}, {0.941, 0.894}, {0.877, 0.97}, {0.818, 1}, {0.176, 1},
    {0.112, 0.97}, {0.0535, 0.894}, {0.0267, 0.818}, {0.0107, 0.742}, {0, 0.621}, {0, 0.5}, {0, 0.364},
    {0.0107, 0.258}, {0.0267, 0.182}, {0.0535, 0.106}, {0.112, 0.0303}
};
constexpr OutlineFigure ChartTerminatorFigures[] = {ChartTerminatorOutline};

}  // namespace

ChartDocument::ChartDocument(platform::TComponent* owner) : TProceduredGraph(owner, ChartDocumentFigures) {}

ChartData::ChartData(platform::TComponent* owner) : TProceduredGraph(owner, ChartDataFigures) {}

ChartDirectData::ChartDirectData(platform::TComponent* owner) : TProceduredGraph(owner, ChartDirectDataFigures) {}

ChartSequentialData::ChartSequentialData(platform::TComponent* owner)
    : TProceduredGraph(owner, ChartSequentialDataFigures)
{
}

ChartManualInput::ChartManualInput(platform::TComponent* owner) : TProceduredGraph(owner, ChartManualInputFigures) {}

ChartManualOperation::ChartManualOperation(platform::TComponent* owner)
    : TProceduredGraph(owner, ChartManualOperationFigures)
{
}

ChartOffPageRef::ChartOffPageRef(platform::TComponent* owner) : TProceduredGraph(owner, ChartOffPageRefFigures) {}

ChartDisplay::ChartDisplay(platform::TComponent* owner) : TProceduredGraph(owner, ChartDisplayFigures) {}

ChartStoredData::ChartStoredData(platform::TComponent* owner) : TProceduredGraph(owner, ChartStoredDataFigures) {}

ChartPaperTape::ChartPaperTape(platform::TComponent* owner) : TProceduredGraph(owner, ChartPaperTapeFigures) {}

ChartPreparation::ChartPreparation(platform::TComponent* owner) : TProceduredGraph(owner, ChartPreparationFigures) {}

ChartCard::ChartCard(platform::TComponent* owner) : TProceduredGraph(owner, ChartCardFigures) {}

ChartTerminator::ChartTerminator(platform::TComponent* owner) : TProceduredGraph(owner, ChartTerminatorFigures) {}

}  // namespace gallery
