#pragma once
// The settings page of the Brensa-430 mains-voltage module and of its
// variants with fewer inputs or outputs, over the I/O-module frame: the
// link, the indication and the common tabs, the inputs' live states with
// their latches, how the module filters its inputs and makes its
// functional inputs of them, the relay outputs and how each behaves, and a
// service test tab shown in protected mode.

#include "core/page/RegisterNames.h"
#include "devices/iomodules/MainsVariant.h"
#include "kits/iomodule/IoModuleFrame.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

class QAbstractButton;

class TBrensa430Form : public TIoModuleFrame {
    Q_OBJECT
public:
    TBrensa430Form(TprNode& node, QWidget* host, const iomodules::MainsVariant& variant = iomodules::kBrensa430Variant);

    const iomodules::MainsVariant& Variant() const { return variant_; }

protected:
    // A page hidden (another entry of the tree, the window closed) ends the
    // indicator test.
    void hideEvent(QHideEvent* event) override;

private:
    // The indicator test: what the indicators showed is read first and
    // given back when the test ends, by its button or by leaving the test
    // tab or the page; a read that fails starts nothing.
    void StartIndicatorTest();
    void EndIndicatorTest();
    page::TabSheet* TabNamed(const char* name);
    void BuildInOutTab(page::TabSheet& tab);
    void BuildInputRows(page::TabSheet& tab);
    void BuildOutputRows(page::TabSheet& tab);
    void BuildInputParamsTab(page::TabSheet& tab);
    // Outputs first .. first + count - 1, in blocks of four columns.
    void BuildOutputParamsTab(page::TabSheet& tab, int first, int count, bool sharedLists);
    void BuildTestTab(page::TabSheet& tab);
    void BuildTestInputs(page::TabSheet& tab, const std::vector<page::Row>& rows, int lamps);
    void BuildTestCommands(page::TabSheet& tab, const page::Cell& entry, const page::Cell& button);
    // Input k's caption in a head, in a row of functional inputs, in a row of the test tab.
    QStringList InputHeads() const;
    QStringList FunctionRows() const;
    QStringList TestRows() const;

    const iomodules::MainsVariant& variant_;
    QPointer<QAbstractButton> testToggle_;
    int testTab_ = -1;
    // ICON2 and ICON1 as the test found them, while it runs.
    struct Indication {
        QString high;
        QString low;
        RegisterNames names;
    };
    std::optional<Indication> shownBefore_;
    // The test's writes the module confirmed, each register with its text:
    // it showed them, so a refused give-back leaves them shown.
    std::vector<std::pair<QString, QString>> testLanded_;
    // What an ended test could not give back: the module still shows the
    // test, so the next test starts from this, not from what it reads.
    std::optional<Indication> notGivenBack_;
    // The indication as the module shows it; none, with a box, where a
    // read failed.
    std::optional<Indication> ReadIndication();
};

namespace iomodules {
// The page over a mains-voltage module's variant (one of MainsVariant.h's).
PageFactory MainsPage(const MainsVariant& variant);
} // namespace iomodules
