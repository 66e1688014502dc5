#include "App/ui/FileDialogLocale.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace app {

namespace {

// The column in which QFileSystemModel gives a file's date of change.
constexpr int kDateColumn = 3;

QLocale& dialogLocale()
{
    static QLocale locale = QLocale::system();
    return locale;
}

// The file dialog's files with their dates written in a locale of the program's choosing.
class LocaleDates : public QIdentityProxyModel {
public:
    LocaleDates(const QLocale& locale, QObject* parent) : QIdentityProxyModel(parent), m_locale(locale) {}

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files || role != Qt::DisplayRole || index.column() != kDateColumn)
            return QIdentityProxyModel::data(index, role);
        const QDateTime changed = files->lastModified(mapToSource(index));
        return changed.isValid() ? m_locale.toString(changed, QLocale::ShortFormat) : QString();
    }

private:
    QLocale m_locale;
};

}  // namespace

void SetFileDialogLocale(const QLocale& locale)
{
    dialogLocale() = locale;
}

void PrepareFileDialog(QFileDialog& dialog)
{
    dialog.setLocale(dialogLocale());
    dialog.setProxyModel(new LocaleDates(dialogLocale(), &dialog));
}

}  // namespace app
