#pragma once
// The settings page of the single-input meters Tarkel60 to Tarkel63C: one
// page declared over the page engine, with the model's outputs, discrete
// inputs, comparator and regulator where it has them. Every tick first reads
// the instrument's decimal point, which the scaled values of every tab use.

#include "core/page/DevicePage.h"
#include "core/page/DialogRegistry.h"

#include <memory>

namespace meters {

// What a meter model adds to the page of the plain measuring indicator.
struct MeterPageModel {
    const char* formName;       // the page's object name
    dialogs::Forms dialogs;     // the form classes of its dialogs
    int help;                   // the form's help context; its tabs follow it
    bool currentOutput = false; // IOUTFUNC and IOUT, the output parameters
    bool comparator = false;    // discrete inputs and output, the comparator tab
    bool bounds = false;        // comparator bounds and the regulator on the comparator tab
    QStringList params;         // items of the main and operative parameter lists
};

} // namespace meters

class TMeterForm : public TDevicePage {
    Q_OBJECT
public:
    TMeterForm(TprNode& node, QWidget* host, const meters::MeterPageModel& model);
    ~TMeterForm() override;

    // The instrument's decimal point as read at the start of this tick
    // (1 "0000" to 4 "0,000"); 0 after a failed read or a text that did not
    // convert, and before the first tick.
    int DecimalPoint = 0;

    void bbPesecClick();

private:
    void BuildInterfaceTab();
    void BuildInputsTab(const meters::MeterPageModel& model);
    void BuildInputParamsTab(const meters::MeterPageModel& model);
    void BuildComparatorTab(const meters::MeterPageModel& model);
    void BuildOutputParamsTab(const meters::MeterPageModel& model);
    void BuildGeneralTab(const meters::MeterPageModel& model);
    void AddOutputCurrent(page::TabSheet& tab);
    void AddRegulator(page::TabSheet& tab);
    void AddScaled(page::TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high,
                   int help);
    void AddChoice(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                   const QStringList& items, int offset, int help);
    std::function<int()> Point() const;

    int nextTabHelp_ = 0;
    page::TabSheet& NextTab(const QString& caption);
};

namespace meters {

// The page factories of the four models.
QWidget* MakeTarkel60Page(TprNode& node, QWidget* host);
QWidget* MakeTarkel61Page(TprNode& node, QWidget* host);
QWidget* MakeTarkel62Page(TprNode& node, QWidget* host);
QWidget* MakeTarkel63CPage(TprNode& node, QWidget* host);

} // namespace meters
