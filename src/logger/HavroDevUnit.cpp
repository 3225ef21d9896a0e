/*
 * Loads one logger slot into dialog controls and reads it back from them. ShowSlot has to run
 * before the dialog is shown: for a catalogue slot it only records list positions, which the first
 * showEvent applies through FormShow in the order device, parameter, post-processing, since each
 * choice resets the ones after it. accept() checks the entry, and FillSlot then copies the name,
 * the address and the active tab's fields into a slot. Stored protocol and register-space numbers
 * start at 1 while list positions start at 0, so the two methods shift them in opposite
 * directions.
 */
#include "logger/HavroDevUnit.h"

#include "core/platform/Platform.h"
#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "core/widgets/WindowPlace.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace logger;

namespace {

constexpr int kMinWidth = 467;
constexpr int kMaxWidth = 750;
constexpr int kHeight = 304;
// A list position, not a stored number: position 2 is the third item, and FillSlot adds 1, so a
// manual entry left untouched is stored with register space 3.
constexpr int kManualOffset = 2; // "3X"

// A list that shows no item stands for a value the editor has no text for
// (a slot read from the logger): the slot keeps its own, since the list's
// -1 would reach the logger as a number it never held.
void take(int& field, const QComboBox* list, int offset = 0)
{
    // With an offset of 1 the item at position 2 is stored as 3; with the default offset the
    // position itself is the stored number.
    if (list->currentIndex() >= 0)
        field = list->currentIndex() + offset;
}

QComboBox* combo(QWidget* parent, const char* name, const QStringList& items)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->addItems(items);
    // The longest text (a post-processing) shows whole.
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    ShowCutTextInTip(box);
    return box;
}

QSpinBox* spin(QWidget* parent, const char* name, int low, int high, int value)
{
    auto* s = new TSpinBox(parent);
    s->setObjectName(QString::fromLatin1(name));
    // The range goes in before the value: a QSpinBox starts out with 0 to 99 and bounds whatever
    // it is given, so a larger starting value set first would be cut.
    s->setRange(low, high);
    s->setValue(value);
    return s;
}

} // namespace

// The catalogue is held by reference, not copied, so it has to outlive the dialog and keep its
// devices in place while the dialog is open.
THavroDevForm::THavroDevForm(const THavroDeviceList& catalogue, const QWidget* centreOn, QWidget* parent)
    : QDialog(parent), catalogue_(catalogue)
{
    setObjectName(QStringLiteral("HavroDevForm"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    edArchName = new TEdit(this);
    edArchName->setObjectName(QStringLiteral("edArchName"));
    edArchName->SetMaxLength(kArchNameLength);
    top->addRow(QStringLiteral("Имя в архиве:"), edArchName);
    seDevAddress = spin(this, "seDevAddress", 1, 247, 1);
    top->addRow(QStringLiteral("Адрес устройства:"), seDevAddress);
    layout->addLayout(top);

    pcDev = new QTabWidget(this);
    pcDev->setObjectName(QStringLiteral("pcDev"));
    pcDev->setDocumentMode(true);
    pcDev->addTab(buildCatalogueTab(), QStringLiteral("Выбрать из списка"));
    pcDev->addTab(buildManualTab(), QStringLiteral("Задать вручную"));
    // Connected only after both tabs are in, because adding the first page to a QTabWidget already
    // changes its current index and would call the handler halfway through construction.
    connect(pcDev, &QTabWidget::currentChanged, this, [this] { pcDevChange(); });
    layout->addWidget(pcDev, 1);

    layout->addWidget(OkCancelButtons(this));

    setMinimumWidth(kMinWidth);
    setMaximumWidth(kMaxWidth);
    // The height is fixed at 304 or at what the layout asks for, whichever is more. The width
    // starts at the layout's wish held within 467 to 750, so a wish of 900 opens at 750.
    setFixedHeight(std::max(kHeight, sizeHint().height()));
    resize(std::clamp(sizeHint().width(), kMinWidth, kMaxWidth), height());
    CentreWindow(this, centreOn);
}

QWidget* THavroDevForm::buildCatalogueTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tsCatalogue"));
    auto* form = new QFormLayout(tab);
    cbDevProtocol = combo(tab, "cbDevProtocol", {QStringLiteral("Modbus"), QStringLiteral("Kelvo")});
    form->addRow(QStringLiteral("Протокол обмена:"), cbDevProtocol);
    cbDevice = combo(tab, "cbDevice", {});
    form->addRow(QStringLiteral("Устройство:"), cbDevice);
    cbParameter = combo(tab, "cbParameter", {});
    form->addRow(QStringLiteral("Параметр:"), cbParameter);
    cbParamAction = combo(tab, "cbParamAction", ActionTexts());
    form->addRow(QStringLiteral("Постобработка:"), cbParamAction);
    // activated comes from the user's pick alone, not from setCurrentIndex. FormShow can therefore
    // fill and position the lists without dropping keepsChoice_; with currentIndexChanged, a slot
    // the catalogue lacks would lose its protection as the dialog opens.
    connect(cbDevice, &QComboBox::activated, this, [this] {
        keepsChoice_ = false;
        cbDeviceChange();
    });
    connect(cbParameter, &QComboBox::activated, this, [this] {
        keepsChoice_ = false;
        cbParameterChange();
    });
    return tab;
}

QWidget* THavroDevForm::buildManualTab()
{
    auto* tab = new QWidget(this);
    tab->setObjectName(QStringLiteral("tsManual"));
    auto* grid = new QGridLayout(tab);
    int row = 0;
    // Puts a caption and its control on the next grid row and moves row on. The label is returned
    // so that a caption can be hidden along with its control.
    const auto add = [&](const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, tab);
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
        return label;
    };
    cbDevProtocolMan = combo(tab, "cbDevProtocolMan",
                             {QStringLiteral("Modbus"), QStringLiteral("Kelvo"), QStringLiteral("Modbus ASCII")});
    add(QStringLiteral("Протокол обмена:"), cbDevProtocolMan);
    // The register space and the channel share a place: one of them shows.
    cbDevOffset = combo(tab, "cbDevOffset",
                        {QStringLiteral("1X"), QStringLiteral("2X"), QStringLiteral("3X"), QStringLiteral("4X")});
    cbDevOffset->setCurrentIndex(kManualOffset);
    lbDevOffset = add(QStringLiteral("Ссылка:"), cbDevOffset);
    // Steps back so that the channel lands in the same cells as the register space: that pair took
    // row 1 and left row at 2, so the channel goes to row 1 as well and the register to row 2.
    --row;
    seDevCha = spin(tab, "seDevCha", 0, 255, 1);
    lbDevCha = add(QStringLiteral("Канал:"), seDevCha);
    lbDevCha->hide();
    seDevCha->hide();
    seDevReg = spin(tab, "seDevReg", 0, 65535, 1);
    add(QStringLiteral("Регистр:"), seDevReg);
    // Offers the first nine data types only. A slot with a later type shows no item here, and
    // FillSlot then leaves its type alone.
    cbDevDataType = combo(tab, "cbDevDataType", TypeTexts().mid(0, 9));
    add(QStringLiteral("Тип данных:"), cbDevDataType);
    cbParamActionMan = combo(tab, "cbParamActionMan", ActionTexts());
    add(QStringLiteral("Постобработка:"), cbParamActionMan);
    grid->setColumnStretch(1, 1);
    // By now row is 5, one past the last control, so this empty row takes up the spare height and
    // the fields stay together at the top.
    grid->setRowStretch(row, 1);
    // currentIndexChanged also fires when ShowSlot sets the protocol, so the right one of the two
    // shared fields shows without a user's pick.
    connect(cbDevProtocolMan, &QComboBox::currentIndexChanged, this, [this] { cbDevProtocolManChange(); });
    return tab;
}

void THavroDevForm::showEvent(QShowEvent* event)
{
    // A dialog can get more than one show event, for example after being hidden. Filling the lists
    // again would throw away what the user has chosen since.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
    QDialog::showEvent(event);
}

// The order matters: cbDeviceChange selects the first parameter, and cbParameterChange sets the
// post-processing from the parameter, so each recorded position goes in after the call that would
// overwrite it. A position past the end of its list becomes -1, no item.
void THavroDevForm::FormShow()
{
    cbDevice->clear();
    for (const THavroDevice& d : catalogue_.Devices)
        cbDevice->addItem(d.DevName);
    cbDevice->setCurrentIndex(DevicePosition < cbDevice->count() ? DevicePosition : -1);
    cbDeviceChange();
    cbParameter->setCurrentIndex(ParameterPosition < cbParameter->count() ? ParameterPosition : -1);
    cbParameterChange();
    cbParamAction->setCurrentIndex(ActionPosition < cbParamAction->count() ? ActionPosition : -1);
    pcDevChange();
}

void THavroDevForm::cbDeviceChange()
{
    cbParameter->clear();
    const int d = cbDevice->currentIndex();
    if (d >= 0 && d < int(catalogue_.Devices.size()))
        for (const THavroParameter& p : catalogue_.Devices[std::size_t(d)].Params)
            cbParameter->addItem(p.ParamName);
    cbParameter->setCurrentIndex(cbParameter->count() > 0 ? 0 : -1);
    // Called by hand because the selection above was made by code, which does not emit activated.
    cbParameterChange();
}

// List positions double as catalogue indexes, since both lists are filled in catalogue order. The
// result points into the catalogue and is null when either list shows no item.
const THavroParameter* THavroDevForm::parameter() const
{
    const int d = cbDevice->currentIndex();
    const int p = cbParameter->currentIndex();
    if (d < 0 || d >= int(catalogue_.Devices.size()))
        return nullptr;
    const auto& params = catalogue_.Devices[std::size_t(d)].Params;
    return p >= 0 && p < int(params.size()) ? &params[std::size_t(p)] : nullptr;
}

// Fits the protocol and the post-processing to the chosen parameter: one tied to a single protocol
// sets it and locks that list, and one open to all leaves the list for the user.
void THavroDevForm::cbParameterChange()
{
    const THavroParameter* p = parameter();
    if (!p) {
        if (keepsChoice_) {
            // The slot's register belongs to its own protocol, which stays.
            cbDevProtocol->setCurrentIndex(keptProtocol_);
            cbDevProtocol->setEnabled(false);
            cbParamAction->setEnabled(true);
        }
        return;
    }
    switch (p->ParamProtocol) {
    case spAll:
        cbDevProtocol->setEnabled(true);
        break;
    case spModbus:
        cbDevProtocol->setCurrentIndex(0);
        cbDevProtocol->setEnabled(false);
        break;
    case spKelvo:
        cbDevProtocol->setCurrentIndex(1);
        cbDevProtocol->setEnabled(false);
        break;
    default:
        break;
    }
    cbParamAction->setCurrentIndex(p->ParamAction < cbParamAction->count() ? p->ParamAction : -1);
    // A parameter that brings its own post-processing keeps it.
    cbParamAction->setEnabled(p->ParamAction == paNothing);
}

void THavroDevForm::cbDevProtocolManChange()
{
    const bool kelvo = cbDevProtocolMan->currentIndex() == 1;
    lbDevOffset->setVisible(!kelvo);
    cbDevOffset->setVisible(!kelvo);
    lbDevCha->setVisible(kelvo);
    seDevCha->setVisible(kelvo);
}

void THavroDevForm::pcDevChange()
{
    if (ManualTab())
        cbDevProtocolManChange();
}

bool THavroDevForm::ManualTab() const { return pcDev->currentIndex() == 1; }

// A manual slot goes straight into its controls, while a catalogue slot leaves the device,
// parameter and action positions for FormShow to apply, so calling this on a dialog already shown
// would not move those lists.
void THavroDevForm::ShowSlot(const THavroSlot& s)
{
    edArchName->setText(s.ArchName);
    seDevAddress->setValue(s.DevAddr);
    shownAddress_ = s.DevAddr;
    if (s.DevID == kManualDevId) {
        cbDevProtocolMan->setCurrentIndex(s.ParamProtocol - 1);
        const bool modbus = IsModbus(s.ParamProtocol);
        if (modbus)
            cbDevOffset->setCurrentIndex(s.ParamMBOffset - 1);
        else
            seDevCha->setValue(s.ParamKelvoCha);
        seDevReg->setValue(modbus ? s.ParamMBAddr : s.ParamKelvoAddr);
        cbDevDataType->setCurrentIndex(s.ParamType < cbDevDataType->count() ? s.ParamType : -1);
        cbParamActionMan->setCurrentIndex(s.ParamAction < cbParamActionMan->count() ? s.ParamAction : -1);
        pcDev->setCurrentIndex(1);
        return;
    }
    // A device or a parameter the catalogue lacks shows no item: the first
    // one would stand for another instrument's register.
    DevicePosition = -1;
    ParameterPosition = -1;
    // The first device with the slot's ID counts. The parameter's position is its distance from
    // the start of the device's own array, so MatchingParameter has to return a pointer into that
    // array.
    for (std::size_t d = 0; d < catalogue_.Devices.size(); ++d) {
        const THavroDevice& device = catalogue_.Devices[d];
        if (device.DevID != s.DevID)
            continue;
        DevicePosition = int(d);
        // The same parameter as the table names, or none.
        if (const THavroParameter* p = MatchingParameter(device, s))
            ParameterPosition = int(p - device.Params.data());
        break;
    }
    keepsChoice_ = ParameterPosition < 0;
    // The catalogue tab lists two protocols, the manual one three. A stored 2 becomes position 1,
    // but a stored 3 has no item here and gives -1, which shows nothing and lets the slot keep its
    // 3.
    keptProtocol_ = s.ParamProtocol >= 1 && s.ParamProtocol <= cbDevProtocol->count() ? s.ParamProtocol - 1 : -1;
    cbDevProtocol->setCurrentIndex(keptProtocol_);
    ActionPosition = s.ParamAction;
    pcDev->setCurrentIndex(0);
}

void THavroDevForm::FillSlot(THavroSlot& s) const
{
    s.ArchName = edArchName->text();
    // An address outside the spin box's bounds stays as the slot had it
    // unless the user set another.
    const int address = seDevAddress->value();
    // A stored address of 250 shows as 247; if the box still reads 247, the slot keeps 250. A new
    // slot has no shown address, so the box's value is always taken.
    if (!shownAddress_ || address != std::clamp(*shownAddress_, seDevAddress->minimum(), seDevAddress->maximum()))
        s.DevAddr = address;
    if (!ManualTab()) {
        // With no parameter shown the slot keeps its device, its register
        // and its name: accept() lets that through only for a slot whose
        // device or parameter the catalogue lacks.
        if (const THavroParameter* p = parameter()) {
            const THavroDevice& device = catalogue_.Devices[std::size_t(cbDevice->currentIndex())];
            s.ParamMBOffset = p->ParamMBOffset;
            s.ParamMBAddr = p->ParamMBAddr;
            s.ParamKelvoCha = p->ParamKelvoCha;
            s.ParamKelvoAddr = p->ParamKelvoAddr;
            s.ParamType = p->ParamType;
            s.DevID = device.DevID;
            s.FullName = device.DevName + QLatin1Char('.') + p->ParamName;
        }
        take(s.ParamProtocol, cbDevProtocol, 1);
        take(s.ParamAction, cbParamAction);
        return;
    }
    take(s.ParamMBOffset, cbDevOffset, 1);
    // One register box serves both kinds of protocol, so its number goes into both address fields;
    // ShowSlot reads back the one that belongs to the slot's protocol.
    s.ParamMBAddr = seDevReg->value();
    s.ParamKelvoCha = seDevCha->value();
    s.ParamKelvoAddr = seDevReg->value();
    take(s.ParamType, cbDevDataType);
    s.DevID = kManualDevId;
    s.FullName = kManualName;
    take(s.ParamProtocol, cbDevProtocolMan, 1);
    take(s.ParamAction, cbParamActionMan);
}

void THavroDevForm::accept()
{
    if (!ManualTab() && !parameter() && !keepsChoice_) {
        platform::errorBox(this, QStringLiteral("Выберите устройство и его параметр из списка\r\n"
                                                "или задайте параметр вручную."));
        return;
    }
    if (HasMarkup(edArchName->text())) {
        platform::errorBox(this, QStringLiteral("Имя в архиве не может содержать символы \"<\" и \">\"."));
        edArchName->setFocus();
        return;
    }
    // Emits accepted, on which the page calls FillSlot. The returns above skip it, so the dialog
    // stays open with the entry as typed.
    QDialog::accept();
}
