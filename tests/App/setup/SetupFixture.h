#pragma once

#include "ScriptedDialogs.h"

#include "App/ui/NumberEdit.h"
#include "platform/printing/PrinterPaper.h"

#include "oracles/FakePrinterCatalogue.h"

#include <QComboBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace setuptest {

// Each test has its own application-data folder (where the user's templates live) and two
// printers: "Labels" (the default: Letter, A4, A5) and "Office" (Legal, A4).
class SetupTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_home;
    std::shared_ptr<oracles::FakePrinterCatalogue> m_catalogue;
    ScriptedDialogs m_dialogs;
};

// What the user does to the controls.
void Type(app::NumberEdit* field, const QString& text);
void Leave(QWidget* field);
void Choose(QComboBox* box, const QString& text);

// Leaves a picture of the widget under test-output/label-setup/.
void Screenshot(QWidget* widget, const QString& name);

}  // namespace setuptest
