#pragma once
// The settings page of the Brensa-430 mains-voltage module and of its
// variants with fewer inputs or outputs, over the I/O-module frame: the
// link, the indication and the common tabs, the inputs' live states with
// their latches, how the module filters its inputs and makes its
// functional inputs of them, the relay outputs and how each behaves, and a
// service test tab shown in protected mode.

#include "devices/iomodules/MainsVariant.h"
#include "kits/iomodule/IoModuleFrame.h"

#include <vector>

class TBrensa430Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa430Form(TprNode& node, QWidget* host, const iomodules::MainsVariant& variant = iomodules::kBrensa430Variant);

    const iomodules::MainsVariant& Variant() const { return variant_; }

private:
    page::TabSheet* TabNamed(const char* name);
    void BuildInOutTab(page::TabSheet& tab);
    void BuildInputRows(page::TabSheet& tab);
    void BuildOutputRows(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
    // Outputs first .. first + count - 1, in blocks of four columns.
    void BuildOutputParamsTab(page::TabSheet& tab, int first, int count, bool sharedLists);
    void BuildTestTab(page::TabSheet& tab);
    void BuildTestInputs(page::TabSheet& tab, const std::vector<page::Row>& rows);
    void BuildTestCommands(page::TabSheet& tab, const page::Cell& entry, const page::Cell& button);
    // Input k's caption in a head, in a row of functional inputs, in a row of the test tab.
    QStringList InputHeads() const;
    QStringList FunctionRows() const;
    QStringList TestRows() const;

    const iomodules::MainsVariant& variant_;
};

namespace iomodules {
QWidget* MakeBrensa430Page(TprNode& node, QWidget* host);
QWidget* MakeBrensa431Page(TprNode& node, QWidget* host);
QWidget* MakeBrensa432Page(TprNode& node, QWidget* host);
QWidget* MakeBrensa433Page(TprNode& node, QWidget* host);
QWidget* MakeBrensa434Page(TprNode& node, QWidget* host);
} // namespace iomodules
