#pragma once
// The slot editor: one slot of the logger's table, chosen from the
// catalogue (an instrument and one of its parameters) or entered by hand.

#include "logger/HavroClasses.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QLabel;
class TEdit;
class QSpinBox;
class QTabWidget;

class THavroDevForm : public QDialog {
    Q_OBJECT
public:
    // Centred on the window of the page that opens it.
    THavroDevForm(const logger::THavroDeviceList& catalogue, const QWidget* centreOn, QWidget* parent = nullptr);

    // What the catalogue tab selects when the editor shows.
    int DevicePosition = 0;
    int ParameterPosition = 0;
    int ActionPosition = 0;

    void FormShow();
    void cbDeviceChange();
    void cbParameterChange();
    void cbDevProtocolManChange();
    void pcDevChange();

    // Sets the editor to the slot (its catalogue device or its manual fields).
    void ShowSlot(const logger::THavroSlot& slot);
    // The slot as the editor holds it, from the tab that is active.
    void FillSlot(logger::THavroSlot& slot) const;
    bool ManualTab() const;

    // Refuses a half-chosen catalogue slot and a name with markup, which
    // the slot-list files could not carry; OK has already refused an entry
    // shown refused (a number beyond its range, a name beyond its length).
    void accept() override;

    TEdit* edArchName;
    QSpinBox* seDevAddress;
    QTabWidget* pcDev;
    QComboBox* cbDevProtocol;
    QComboBox* cbDevice;
    QComboBox* cbParameter;
    QComboBox* cbParamAction;
    QComboBox* cbDevProtocolMan;
    QLabel* lbDevOffset;
    QComboBox* cbDevOffset;
    QLabel* lbDevCha;
    QSpinBox* seDevCha;
    QSpinBox* seDevReg;
    QComboBox* cbDevDataType;
    QComboBox* cbParamActionMan;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildCatalogueTab();
    QWidget* buildManualTab();
    const logger::THavroParameter* parameter() const;

    const logger::THavroDeviceList& catalogue_;
    bool shown_ = false;
    // The slot shown names a device or a parameter the catalogue lacks: its
    // own stay in it until the user picks a device or a parameter.
    bool keepsChoice_ = false;
    int keptProtocol_ = -1;
    // The address of the slot shown, as it was before the spin box bounded it.
    std::optional<int> shownAddress_;
};
