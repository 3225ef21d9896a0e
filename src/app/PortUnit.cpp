/*
 * Shows the settings of one port, passes the user's changes to it and starts the device search.
 * The port holds the settings: FormShow loads the controls from it, and the change handlers write
 * single values back. cbProtocolChange and chbInitClick also decide which controls are enabled,
 * and each can call the other. Updating is set while FormShow loads, so that these two adjust the
 * controls without resetting the port's values. ApplySettings is called after loading, before a
 * search and, under a condition, when the page hides.
 */
#include "app/PortUnit.h"

#include "app/MainUnit.h"
#include "app/SearchUnit.h"
#include "core/nodes/prPort.h"
#include "core/page/AppHelp.h"
#include "core/platform/Platform.h"
#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "core/widgets/WrapLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

namespace {

const char* const kBauds[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};
// These texts are values as well as captions: FormShow looks up the port's parity among them, and
// cbParityChange hands the chosen one back whole. The first entry is the one that a protocol
// change and INIT mode select by index 0.
const char* const kFormats[] = {"8-N-2 (Нет)", "8-O-1 (Нечетность)", "8-E-1 (Четность)", "8-N-1"};

template <class W>
W* named(W* w, const char* name, int helpContext = 0)
{
    w->setObjectName(QString::fromLatin1(name));
    // Context 0 stands for no help topic, and the property is then not set at all.
    if (helpContext)
        w->setProperty("HelpContext", helpContext);
    return w;
}

QComboBox* dropDown(QWidget* parent, const char* name, int helpContext, std::initializer_list<const char*> items)
{
    auto* box = named(new TComboBox(parent), name, helpContext);
    for (const char* item : items)
        box->addItem(QString::fromUtf8(item));
    return box;
}

} // namespace

TPortForm::TPortForm(TprNode& node, QWidget* host) : TprForm(node, host)
{
    setObjectName(QStringLiteral("PortForm"));
    SetHelpContext(6);
    buildControls();
}

TPortForm::~TPortForm() = default;

// The cast is unchecked, so this page must be created only for a node that is a TprPort.
TprPort& TPortForm::Port() const { return static_cast<TprPort&>(Node()); }

void TPortForm::buildControls()
{
    auto* pMain = named(new QWidget(Client()), "pMain");
    auto* pPort = named(new QFrame(pMain), "pPort");
    pPort->setFrameStyle(QFrame::Panel | QFrame::Sunken);

    lbProtocol = named(new QLabel(QStringLiteral("Протокол обмена:"), pPort), "lbProtocol");
    // The order of the entries matters: FormShow uses the port's protocol number as the index, and
    // cbProtocolChange compares the index with spModbus.
    cbProtocol = dropDown(pPort, "cbProtocol", 137, {"Modbus", "Kelvo"});
    lbBaud = named(new QLabel(QStringLiteral("Скорость обмена:"), pPort), "lbBaud");
    cbBaud = named(new TComboBox(pPort), "cbBaud", 138);
    for (const char* b : kBauds)
        cbBaud->addItem(QString::fromLatin1(b));
    cbBaud->setCurrentText(QStringLiteral("9600"));
    lbParity = named(new QLabel(QStringLiteral("Четность (Modbus):"), pPort), "lbParity");
    cbParity = named(new TComboBox(pPort), "cbParity", 139);
    for (const char* f : kFormats)
        cbParity->addItem(QString::fromUtf8(f));
    lbTimeout = named(new QLabel(QStringLiteral("Таймаут (0 - Авто):"), pPort), "lbTimeout");
    seTimeout = named(new TSpinBox(pPort), "seTimeout", 141);
    seTimeout->setRange(0, 65000);
    chbInit = named(new QCheckBox(QStringLiteral("Режим INIT"), pPort), "chbInit", 140);

    auto* grid = new QGridLayout(pPort);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(12);
    const std::pair<QLabel*, QWidget*> rows[] = {
        {lbProtocol, cbProtocol}, {lbBaud, cbBaud}, {lbParity, cbParity}, {lbTimeout, seTimeout}};
    int row = 0;
    for (const auto& [label, control] : rows) {
        // The label names its control to a screen reader.
        label->setBuddy(control);
        grid->addWidget(label, row, 0);
        grid->addWidget(control, row++, 1);
        control->setMinimumWidth(150);
    }
    // The loop leaves row at 4, the first free row, so the check box lands under the controls.
    grid->addWidget(chbInit, row, 1);

    bbSearch = named(new QPushButton(QStringLiteral("Поиск устройств"), pMain), "bbSearch", 142);
    bbSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    bbSearch->setMinimumWidth(160);

    auto* column = new QVBoxLayout(pMain);
    for (const char* line : {"Установите параметры обмена с устройствами, аналогичные параметрам устройств.",
                             "Сетевые адреса устройств не должны совпадать.",
                             "Произведите поиск устройств. Выберите устройство в списке для настройки."}) {
        // A narrow page wraps the instructions instead of cutting them.
        column->addWidget(new TWrapLabel(QString::fromUtf8(line), pMain));
    }
    column->addSpacing(8);
    column->addWidget(pPort, 0, Qt::AlignHCenter);
    column->addSpacing(8);
    column->addWidget(bbSearch, 0, Qt::AlignHCenter);

    // The panel stays centred in the page whatever its size.
    auto* centre = new QGridLayout(Client());
    // The panel sits in the middle cell of a 3 x 3 grid whose outer rows and columns take all the
    // spare space.
    centre->addWidget(pMain, 1, 1);
    centre->setRowStretch(0, 1);
    centre->setRowStretch(2, 1);
    centre->setColumnStretch(0, 1);
    centre->setColumnStretch(2, 1);

    // activated comes from the user's choice and not from setCurrentIndex, so code that changes a
    // combo box must call its handler itself, as chbInitClick does with cbBaudChange.
    connect(cbProtocol, &QComboBox::activated, this, [this] { cbProtocolChange(); });
    connect(cbBaud, &QComboBox::activated, this, [this] { cbBaudChange(); });
    connect(cbParity, &QComboBox::activated, this, [this] { cbParityChange(); });
    // Unlike activated, valueChanged also follows setValue when the value differs. seTimeoutChange
    // therefore runs during loading too, where it gives the port back the value just read from it.
    connect(seTimeout, &QSpinBox::valueChanged, this, [this] { seTimeoutChange(); });
    connect(chbInit, &QCheckBox::clicked, this, [this] { chbInitClick(); });
    connect(bbSearch, &QPushButton::clicked, this, [this] {
        // An exception must not escape from a slot into Qt's event loop, so a failed search ends
        // in a message here.
        try {
            bbSearchClick();
        } catch (const std::exception& e) {
            platform::errorBox(nullptr, QString::fromUtf8(e.what()));
        }
    });
}

// A text that is not in the list gives index -1, which leaves the box with nothing selected
// instead of a wrong entry.
void TPortForm::selectText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

void TPortForm::FormShow()
{
    TprForm::FormShow();
    // What's-this requests go out owned by this page while it exists.
    appHelp_ = std::make_unique<AppHelpHook>([this](HelpCommand command, int context) {
        if (command != HelpCommand::ContextPopup)
            return false;
        platform::help().showContext(this, context);
        return true;
    });
    TprPort& port = Port();
    // From here the handlers must not treat loaded values as the user's: without the flag,
    // cbProtocolChange would reset the parity and the time-out of the port being shown.
    Updating = true;
    selectText(cbBaud, port.Baud());
    selectText(cbParity, port.Parity());
    // A protocol number of 2 or more has no entry and shows as no selection; cbProtocolChange then
    // disables the parity as it does for Kelvo.
    cbProtocol->setCurrentIndex(port.Protocol() < 2 ? port.Protocol() : -1);
    seTimeout->setValue(port.Timeout());
    cbProtocolChange();
    // setChecked does not emit clicked, so the handler is called by hand. When the box already
    // agrees with the port, cbProtocolChange above has dealt with a ticked INIT.
    if (chbInit->isChecked() != port.Init()) {
        chbInit->setChecked(port.Init());
        chbInitClick();
    }
    Updating = false;
    port.ApplySettings();
}

void TPortForm::hideEvent(QHideEvent* event)
{
    TprForm::hideEvent(event);
    FormHide();
}

// By the time the page hides, the shared line may already be opened for
// another port with that port's settings; they must stay.
void TPortForm::FormHide()
{
    TprPort& port = Port();
    // The line is left alone when there is no open-port object or when it carries another port's
    // name.
    if (port.ComPort() && port.ComPort()->portName() == port.PortName())
        port.ApplySettings();
}

void TPortForm::cbProtocolChange()
{
    bbSearch->setEnabled(true);
    const bool modbus = cbProtocol->currentIndex() == spModbus;
    // A change of protocol by the user returns the parity to the first entry and the time-out to
    // 0, which means automatic.
    if (!Updating) {
        Port().SetProtocol(modbus ? spModbus : spKelvo);
        cbParity->setCurrentIndex(0);
        cbParityChange();
        seTimeout->setValue(0); // its change handler runs with it
    }
    // The parity is enabled or disabled before chbInitClick runs, because that method tests
    // isEnabled to see whether the parity still has to be forced and locked.
    cbParity->setEnabled(modbus);
    lbParity->setEnabled(modbus);
    if (chbInit->isChecked())
        chbInitClick();
}

void TPortForm::chbInitClick()
{
    if (chbInit->isChecked()) {
        // INIT mode fixes the speed at 9600 and, for Modbus, the parity at the first entry. While
        // loading, the controls are only locked and the port's values stay.
        if (!Updating) {
            selectText(cbBaud, QStringLiteral("9600"));
            cbBaudChange();
        }
        cbBaud->setEnabled(false);
        lbBaud->setEnabled(false);
        if (cbParity->isEnabled()) {
            if (!Updating) {
                cbParity->setCurrentIndex(0);
                cbParityChange();
            }
            cbParity->setEnabled(false);
            lbParity->setEnabled(false);
        }
        bbSearch->setText(QStringLiteral("Поиск устройства"));
    } else {
        cbBaud->setEnabled(true);
        lbBaud->setEnabled(true);
        // This decides afresh whether the parity is available. The two methods cannot call each
        // other endlessly: cbProtocolChange comes back here only while the box is ticked. When the
        // user clears the box, the call also resets the parity and the time-out.
        cbProtocolChange();
        bbSearch->setText(QStringLiteral("Поиск устройств"));
    }
    if (!Updating)
        Port().SetInit(chbInit->isChecked());
}

void TPortForm::cbBaudChange() { Port().SetBaud(cbBaud->currentText()); }
void TPortForm::cbParityChange() { Port().SetParity(cbParity->currentText()); }
void TPortForm::seTimeoutChange() { Port().SetTimeout(seTimeout->value()); }

void TPortForm::bbSearchClick()
{
    // A time-out shown refused is not the one the search would use.
    if (!EntriesTaken(this))
        return;
    TprPort& port = Port();
    port.ApplySettings();
    platform::BusyCursorGuard busy;
    TMainForm* main = MainForm();
    if (main)
        main->ClearDevices(main->SelectedItem());
    // Port and Target must be set before the dialog is shown, since its first show starts the
    // search. Without a main window Target stays null and the search ends at once.
    auto search = std::make_unique<TSearchForm>(main);
    search->Port = &port;
    search->Target = main;
    search->SetFound(0);
    // The search runs from address 0 up to and including this limit: 0 and 1 in INIT mode,
    // otherwise 0 to 247.
    search->SetMaxAddress(port.Init() ? 1 : 247);
    platform::modalRunner().runModal(search.get());
}

QWidget* MakePortPage(TprNode& node, QWidget* host)
{
    auto* page = new TPortForm(node, host);
    page->show();
    return page;
}
