#include "App/ui/FileChooser.h"

#include "App/ui/DialogOwner.h"
#include "App/ui/FileDialogLocale.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QRegularExpression>
#include <QStringList>

namespace app {

namespace {

const QRegularExpression kPatternSeparators(QStringLiteral("[\\s,;]+"));

// The caption without the patterns it shows at its end, when they are the filter's own.
QString CaptionWithoutPatterns(const QString& caption, const QStringList& patterns)
{
    const QRegularExpressionMatch shown = QRegularExpression(QStringLiteral("\\s*\\(([^()]*)\\)\\s*$")).match(caption);
    if (!shown.hasMatch() || shown.captured(1).split(kPatternSeparators, Qt::SkipEmptyParts) != patterns)
        return caption;
    return caption.left(shown.capturedStart());
}

}  // namespace

QStringList NameFilters(const QString& filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QStringList patterns = parts.at(i + 1).split(kPatternSeparators, Qt::SkipEmptyParts);
        // Qt takes the patterns from the last parentheses of a filter, separated by spaces: they
        // end the filter once, in place of the caption's own list of the same patterns.
        filters.append(QStringLiteral("%1 (%2)").arg(CaptionWithoutPatterns(parts.at(i), patterns), patterns.join(u' ')));
    }
    return filters;
}

QString PictureFileFilter()
{
    return QCoreApplication::translate(
        "app",
        "All Pictures (*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.emf;*.wmf)|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff;*.emf;*.wmf");
}

namespace {

std::optional<QString> Run(QWidget* parent, QFileDialog::AcceptMode mode, const QString& filter, const QString& suffix)
{
    QFileDialog dialog(DialogOwner(parent));
    PrepareFileDialog(dialog);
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
