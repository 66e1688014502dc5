#pragma once

#include <QFlags>

// What the editor hands the graphs of one mouse or key event, as plain values: the button that
// changed, the keys and buttons held (a double click is a flag of the press that completes it),
// and the cursor the graphs ask for.
namespace document {

enum TMouseButton { mbLeft, mbRight, mbMiddle };

enum TShiftStateFlag {
    ssShift = 1 << 0,
    ssAlt = 1 << 1,
    ssCtrl = 1 << 2,
    ssLeft = 1 << 3,
    ssRight = 1 << 4,
    ssMiddle = 1 << 5,
    ssDouble = 1 << 6,
};
Q_DECLARE_FLAGS(TShiftState, TShiftStateFlag)

// The cursor numbers a graph requests (gnSetCursor); the editor maps them to its pointer shapes.
enum TCursor {
    crDefault = 0,
    crCross = -3,
    crHandPoint = -21,
    crSizeAll = -22,
};

}  // namespace document

Q_DECLARE_OPERATORS_FOR_FLAGS(document::TShiftState)
