#pragma once

#include <QMap>
#include <QString>

class QWidget;

namespace app::testing {

// Every text a window shows that the language texts can change: its title under "Caption", and
// "caption|hint" under the name of each named object that shows a caption.
using FormTexts = QMap<QString, QString>;

FormTexts TextsOf(const QWidget& form);

}  // namespace app::testing
