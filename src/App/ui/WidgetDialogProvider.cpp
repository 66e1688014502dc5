#include "App/ui/WidgetDialogProvider.h"

#include "App/ui/DialogOwner.h"
#include "App/ui/FileChooser.h"
#include "App/ui/FileDialogLocale.h"
#include "App/ui/RunProgress.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>

namespace app {

namespace {

QMessageBox::Icon iconOf(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information: return QMessageBox::Information;
    case MessageKind::Warning: return QMessageBox::Warning;
    case MessageKind::Error: return QMessageBox::Critical;
    }
    return QMessageBox::NoIcon;
}

constexpr std::pair<MessageButton, QMessageBox::StandardButton> kButtons[] = {
    {MessageButton::Ok, QMessageBox::Ok},
    {MessageButton::Cancel, QMessageBox::Cancel},
    {MessageButton::Yes, QMessageBox::Yes},
    {MessageButton::No, QMessageBox::No},
};

}  // namespace

WidgetDialogProvider::WidgetDialogProvider(QWidget* parent) : m_parent(parent) {}

int WidgetDialogProvider::ShowModal(QDialog& form)
{
    return ExecOwned(form, m_parent);
}

MessageButton WidgetDialogProvider::ShowMessage(MessageKind kind, const QString& text, MessageButtons buttons)
{
    return ShowTitledMessage(kind, QApplication::applicationDisplayName(), text, buttons);
}

MessageButton WidgetDialogProvider::ShowTitledMessage(MessageKind kind, const QString& title, const QString& text,
                                                      MessageButtons buttons)
{
    QMessageBox box(iconOf(kind), title, text, QMessageBox::NoButton, DialogOwner(m_parent));
    MessageButton first = MessageButton::Ok;
    bool haveFirst = false;
    for (const auto& [ours, standard] : kButtons)
        if (buttons.testFlag(ours)) {
            box.addButton(standard);
            if (!haveFirst)
                first = ours;
            haveFirst = true;
        }
    if (!haveFirst)
        box.addButton(QMessageBox::Ok);
    if (buttons.testFlag(MessageButton::Cancel))
        box.setEscapeButton(QMessageBox::Cancel);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& [ours, standard] : kButtons)
        if (standard == pressed)
            return ours;
    return buttons.testFlag(MessageButton::Cancel) ? MessageButton::Cancel : first;
}

std::optional<QString> WidgetDialogProvider::InputBox(const QString& title, const QString& prompt, const QString& value)
{
    bool ok = false;
    const QString text = QInputDialog::getText(DialogOwner(m_parent), title, prompt, QLineEdit::Normal, value, &ok);
    return ok ? std::optional(text) : std::nullopt;
}

std::optional<QFont> WidgetDialogProvider::ChooseFont(const QFont& font)
{
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, font, DialogOwner(m_parent), QString(), QFontDialog::ScalableFonts);
    return ok ? std::optional(chosen) : std::nullopt;
}

bool WidgetDialogProvider::SetupPrinter(QPrinter& printer)
{
    QPageSetupDialog dialog(&printer, DialogOwner(m_parent));
    return dialog.exec() == QDialog::Accepted;
}

bool WidgetDialogProvider::ChoosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, DialogOwner(m_parent));
    // One page of its own: no page range, no selection, no copies to choose; the paper, yes.
    dialog.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, 1);
    return dialog.exec() == QDialog::Accepted;
}

MessageButton WidgetDialogProvider::AskToGoOn(const QString& text)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok | QMessageBox::Cancel, DialogOwner(m_parent));
    box.setDefaultButton(QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
    return box.exec() == QMessageBox::Ok ? MessageButton::Ok : MessageButton::Cancel;
}

std::optional<QString> WidgetDialogProvider::SaveFileName(const QString& title, const QString& filter,
                                                          const QString& defaultSuffix, const QString& current)
{
    // "Name (*.ext)|*.ext|..." pairs as Qt's ";;"-separated filters.
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    QFileDialog dialog(DialogOwner(m_parent), title, current);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(defaultSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> WidgetDialogProvider::OpenFileName(const QString& title, const QString& filter,
                                                          const QString& current)
{
    QFileDialog dialog(DialogOwner(m_parent), title, current);
    PrepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(NameFilters(filter));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> WidgetDialogProvider::ChooseFolder(const QString& title, const QString& current)
{
    QFileDialog dialog(DialogOwner(m_parent), title, current);
    PrepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::function<bool()> WidgetDialogProvider::WaitWithStop(const QString& text, const QString& stop)
{
    return RunProgress::Waiting(DialogOwner(m_parent), text, stop);
}

}  // namespace app
