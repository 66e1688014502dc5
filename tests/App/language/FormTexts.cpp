#include "FormTexts.h"

#include "App/language/ControlText.h"

#include <QWidget>

namespace app::testing {

FormTexts TextsOf(const QWidget& form)
{
    FormTexts texts;
    texts.insert(QStringLiteral("Caption"), form.windowTitle());
    for (const QObject* object : FormComponents(form)) {
        if (object->objectName().isEmpty() || object->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (const std::optional<QString> caption = ControlCaption(*object))
            texts.insert(object->objectName(), *caption + QLatin1Char('|') + ControlHint(*object));
    }
    return texts;
}

}  // namespace app::testing
