#include "App/main/EditRules.h"

namespace app {

EditStates ComputeEditStates(const EditFacts& facts)
{
    EditStates states;
    states.Undo = facts.DataPageShown ? facts.TableCanUndo : facts.EditorCanUndo;
    states.Redo = facts.DataPageShown ? facts.TableCanRedo : facts.EditorCanRedo;
    // The clipboard commands act on the label: on the data page they would copy from, or paste
    // into, a label out of sight. The clipboard carries one object, the focused one: objects that
    // are only selected (as after UnGroup) give nothing to copy or cut.
    states.Copy = !facts.DataPageShown && facts.HasFocused;
    states.Cut = states.Copy;
    states.Paste = !facts.DataPageShown && facts.ClipboardHoldsGraph;
    states.Align = facts.SelectedCount > 1;
    states.Group = states.Align;
    states.Ungroup = facts.HasFocused && facts.FocusedCanUngroup;
    states.Arrange = facts.HasFocused && facts.TopLevelCount > 1;
    states.Lock = facts.HasFocused;
    states.Delete = facts.HasFocused;
    states.UnlockAll = facts.SomeTopLevelLocked;
    return states;
}

double NudgeStep(document::TUnitType unit)
{
    constexpr double kPixelsPerInch = 96.0;
    constexpr double kMillimetresPerInch = 25.4;
    return unit == document::Inch ? 1.0 / kPixelsPerInch : kMillimetresPerInch / kPixelsPerInch;
}

}  // namespace app
