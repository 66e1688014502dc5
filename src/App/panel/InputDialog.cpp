#include "App/panel/InputDialog.h"

#include "App/ui/DialogProvider.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/text/Error.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

namespace {

QString TextFilter()
{
    return QCoreApplication::translate("app", "Text File (*.txt)");
}

}  // namespace

TDlg_Input::TDlg_Input(DialogProvider& dialogs, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs), FMemo(new QPlainTextEdit(this))
{
    setWindowTitle(QCoreApplication::translate("app", "Input"));
    resize(534, 302);
    FMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* buttons = new QHBoxLayout;
    const auto addButton = [&](const QString& caption, auto action) {
        auto* button = new QPushButton(caption, this);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, action);
        return button;
    };
    addButton(QCoreApplication::translate("app", "Load ..."), [this] { Load(); });
    addButton(QCoreApplication::translate("app", "Save To"), [this] { Save(); });
    addButton(QCoreApplication::translate("app", "Clear"), [this] { FMemo->clear(); });
    buttons->addStretch();
    addButton(QStringLiteral("OK"), [this] { accept(); })->setDefault(true);
    addButton(QCoreApplication::translate("app", "Cancel"), [this] { reject(); });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMemo);
    layout->addLayout(buttons);
}

bool TDlg_Input::LoadFromFile(const QString& fileName)
{
    platform::RegularFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    FMemo->setPlainText(QString::fromUtf8(file.readAll()));
    return true;
}

void TDlg_Input::SaveToFile(const QString& fileName) const
{
    platform::WriteFileAtomically(fileName, FMemo->toPlainText().toUtf8());
}

void TDlg_Input::Load()
{
    QFileDialog dialog(this, QString(), QString(), TextFilter());
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (FDialogs.ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().constFirst();
    if (!LoadFromFile(fileName))
        FDialogs.ShowMessage(MessageKind::Error, QCoreApplication::translate("app", "Cannot read \"%1\".").arg(fileName));
}

void TDlg_Input::Save()
{
    QFileDialog dialog(this, QString(), QString(), TextFilter());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    if (FDialogs.ShowModal(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    try {
        SaveToFile(dialog.selectedFiles().constFirst());
    } catch (const platform::Error& error) {
        FDialogs.ShowMessage(MessageKind::Error, error.Message());
    }
}

}  // namespace app
