#pragma once

#include "document/Graph.h"

namespace document {

// A table drawn as lines: the four borders, each of which can be left out, and the row and column
// dividers. Each divider is a handle that moves along one axis: "RowHeight_n" (its Y is the
// divider's position) for n = 1 … Rows − 1 and "ColWidth_n" (its X) for n = 1 … Cols − 1.
// Rows and columns are added at the bottom and right, 1 cm each (0.3937 inch in an inch
// document), and removed there.
class TAdvGrid : public TGraph {
    Q_OBJECT
    Q_PROPERTY(int Rows READ Rows WRITE StoreRows)
    Q_PROPERTY(int Cols READ Cols WRITE StoreCols)
    Q_PROPERTY(bool LeftBorder READ LeftBorder WRITE SetLeftBorder)
    Q_PROPERTY(bool TopBorder READ TopBorder WRITE SetTopBorder)
    Q_PROPERTY(bool RightBorder READ RightBorder WRITE SetRightBorder)
    Q_PROPERTY(bool BottomBorder READ BottomBorder WRITE SetBottomBorder)

public:
    // Larger tables are refused as damaged: no label holds them, and their dividers would only
    // cost drawing time.
    static constexpr int MaxCount = 1000;

    Q_INVOKABLE explicit TAdvGrid(platform::TComponent* owner = nullptr);

    int Rows() const { return FRows; }
    int Cols() const { return FCols; }
    // Change the count and the dividers together; values below 1 or beyond MaxCount, and the
    // current count, are ignored.
    void SetRows(int value);
    void SetCols(int value);
    bool LeftBorder() const { return FLeftBorder; }
    void SetLeftBorder(bool value) { FLeftBorder = value; }
    bool TopBorder() const { return FTopBorder; }
    void SetTopBorder(bool value) { FTopBorder = value; }
    bool RightBorder() const { return FRightBorder; }
    void SetRightBorder(bool value) { FRightBorder = value; }
    bool BottomBorder() const { return FBottomBorder; }
    void SetBottomBorder(bool value) { FBottomBorder = value; }

    // Replaces every handle by the corner, edge and divider handles of a table of that many rows
    // and columns (below 1: 2 rows, 3 columns), all borders on.
    void InitializeGrid(int rows, int cols);

    void DrawGraph(platform::gdiplus::TGPGraphics* g) override;
    void DrawGraphToPath(platform::gdiplus::TGPGraphicsPath* path) override;

private:
    // The stored counts, taken as they are (the dividers come with the handles); an impossible
    // count makes the stream damaged.
    void StoreRows(int value);
    void StoreCols(int value);
    // Adds or removes dividers along one axis at the far edge.
    void ChangeCount(bool rows, int value);

    int FRows = 2;
    int FCols = 3;
    bool FLeftBorder = true;
    bool FTopBorder = true;
    bool FRightBorder = true;
    bool FBottomBorder = true;
};

}  // namespace document
