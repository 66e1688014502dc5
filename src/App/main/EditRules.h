#pragma once

#include "document/GraphDefines.h"

namespace app {

// What the edit commands' states depend on, gathered after a command changed the selection or the
// document.
struct EditFacts {
    bool DataPageShown = false;
    bool TableCanUndo = false;
    bool TableCanRedo = false;
    bool EditorCanUndo = false;
    bool EditorCanRedo = false;
    int SelectedCount = 0;
    bool HasFocused = false;
    bool FocusedCanUngroup = false;
    int TopLevelCount = 0;
    bool ClipboardHoldsGraph = false;
    bool SomeTopLevelLocked = false;
};

struct EditStates {
    bool Undo = false;
    bool Redo = false;
    bool Copy = false;
    bool Cut = false;
    bool Paste = false;
    bool Align = false;  // the six alignments
    bool Group = false;
    bool Ungroup = false;
    bool Arrange = false;  // the four drawing-order moves
    bool Lock = false;
    bool Delete = false;
    bool UnlockAll = false;

    bool operator==(const EditStates&) const = default;
};

EditStates ComputeEditStates(const EditFacts& facts);

// The scale steps of the zoom commands.
constexpr float kZoomFactor = 1.2F;
inline float ZoomedIn(float scale)
{
    return scale * kZoomFactor;
}
inline float ZoomedOut(float scale)
{
    return scale / kZoomFactor;
}

enum class NudgeDirection { Left, Up, Right, Down };

// One screen pixel at 96 pixels per inch in the document's unit: inches, else millimetres (a
// Centimeter document holds millimetres).
double NudgeStep(document::TUnitType unit);

}  // namespace app
