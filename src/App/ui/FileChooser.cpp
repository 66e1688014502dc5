#include "App/ui/FileChooser.h"

#include "App/ui/DialogOwner.h"

#include <QFileDialog>
#include <QStringList>

namespace app {

QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts.at(i + 1);
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Qt takes the patterns from the last parentheses of a filter, so they are appended even
        // when the caption shows them already.
        filters.append(QStringLiteral("%1 (%2)").arg(parts.at(i), patterns));
    }
    return filters;
}

namespace {

std::optional<QString> Run(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(DialogOwner(parent));
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setNameFilters(NameFilters(filter));
    dialog.setDefaultSuffix(suffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace

std::optional<QString> WidgetFileChooser::OpenFileName(const QString& filter, const QString& defaultSuffix)
{
    return Run(m_parent, QFileDialog::AcceptOpen, filter, defaultSuffix);
}

std::optional<QString> WidgetFileChooser::SaveFileName(const QString& filter, const QString& defaultSuffix)
{
    return Run(m_parent, QFileDialog::AcceptSave, filter, defaultSuffix);
}

}  // namespace app
