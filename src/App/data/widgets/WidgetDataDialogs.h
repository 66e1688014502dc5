#pragma once

#include "App/data/DataDialogs.h"

class QDialog;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace app {

// The sequence dialog: prefix, suffix and the four numbers within their ranges; it keeps the
// values of its last use.
class TSequenceDialog {
public:
    explicit TSequenceDialog(QWidget* parent);
    ~TSequenceDialog();

    QDialog* Dialog() const { return m_dialog; }
    TSequenceSettings Settings() const;
    void SetSettings(const TSequenceSettings& settings);

    QLineEdit* Edt_Prefix;
    QLineEdit* Edt_Suffix;
    QSpinBox* SEdt_From;
    QSpinBox* SEdt_To;
    QSpinBox* SEdt_Repeat;
    QSpinBox* SEdt_Step;

private:
    QDialog* m_dialog;
};

// The sheet or table chooser: a combo box of the names.
class TChooseTableDialog {
public:
    explicit TChooseTableDialog(QWidget* parent);
    ~TChooseTableDialog();

    QDialog* Dialog() const { return m_dialog; }
    void SetNames(const QStringList& names);
    QString Chosen() const;

    QComboBox* CBox_Tables;

private:
    QDialog* m_dialog;
};

// The data table's dialogs as windows of the program, created once and reused.
class WidgetDataDialogs : public TDataDialogs {
public:
    explicit WidgetDataDialogs(QWidget* parent);
    ~WidgetDataDialogs() override;

    std::optional<QString> ChooseSheetOrTable(const QStringList& names) override;
    bool AskKeepColumnHeaders() override;
    std::optional<TSequenceSettings> AskSequence() override;
    std::optional<QString> AskPassword(const QString& connection) override;
    bool AskRunStoredQuery(const QString& connection, const QString& sql) override;
    bool AskReadOutsideFile(const QString& fileName) override;
    ImportStep ImportProgress(const QString& fileName) override;
    DatabaseWait DatabaseProgress() override;
    void ShowError(const QString& message) override;

    TSequenceDialog& SequenceDialog() { return m_sequence; }
    TChooseTableDialog& ChooseTableDialog() { return m_chooser; }

private:
    QWidget* m_parent;
    TSequenceDialog m_sequence;
    TChooseTableDialog m_chooser;
};

}  // namespace app
