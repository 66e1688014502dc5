#pragma once

#include <QString>
#include <QStringList>

namespace app {
class TRibbon;
}

namespace maintest {

// The tips that are not where their button or tab is on the ribbon now, one line each: a letter
// beside its target, shown for a target that is hidden, or a visible command button of the page
// with no letter. Empty when every tip stands on its target.
QStringList MisplacedKeyTips(const app::TRibbon& ribbon);
// The letter the ribbon shows now on the button that runs the action; empty when none.
QString KeyTipOfAction(const app::TRibbon& ribbon, const QString& actionName);

}  // namespace maintest
