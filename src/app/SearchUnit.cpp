/*
 * Asks every address in turn for its type code and reports those that answer to Target. The first
 * showEvent schedules SearchAllDevices, which calls identify for each address and updates the
 * gauge and counters. Port, Target and the address limit must therefore be set before the dialog
 * is shown. The search runs in the GUI thread and handles pending events between addresses, which
 * is how Stop takes effect. Whether it finishes, is stopped or throws, the dialog then closes
 * through a queued reject.
 */
#include "app/SearchUnit.h"

#include "core/nodes/Catalogue.h"
#include "core/nodes/prPort.h"
#include "core/platform/InputTimes.h"
#include "core/platform/Platform.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Identification requests: the type code register, and the extended code
// register that an instrument answering 200 holds.
TModbusFrame modbusIdentification(bool second)
{
    TModbusFrame f;
    // A Modbus read of one input register (function 4): register 0 first, or 256 (high byte 1) for
    // the second request. The leading 0 is the place of the address, which is passed to
    // BuildModbusRequest separately.
    const std::uint8_t bytes[] = {0, 4, static_cast<std::uint8_t>(second ? 1 : 0), 0, 0, 1};
    std::copy(std::begin(bytes), std::end(bytes), f.Frame);
    // Six bytes and a two-byte CRC make 8. The reply is 7: address, function, byte count, two data
    // bytes and CRC.
    f.Length = 8;
    f.Expected = 7;
    return f;
}

TKelvoFrame kelvoIdentification(bool second)
{
    TKelvoFrame f;
    f.Frame[1] = second ? 1 : 0;
    f.Length = 5;
    f.Expected = 7;
    return f;
}

bool isExtendedModel(int code) { return code >= 201 && code <= 207; }

} // namespace

TSearchForm::TSearchForm(QWidget* centreOn)
    : QDialog(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("SearchForm"));
    setWindowTitle(QStringLiteral("Идет поиск..."));
    setModal(true);

    MainGauge = new QProgressBar(this);
    MainGauge->setObjectName(QStringLiteral("MainGauge"));
    MainGauge->setTextVisible(false);
    auto* lbLookingCaption = new QLabel(QStringLiteral("Просматривается адрес:"), this);
    lbLooking = new QLabel(this);
    lbLooking->setObjectName(QStringLiteral("lbLooking"));
    lbLooking->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* lbFoundedCaption = new QLabel(QStringLiteral("Найдено устройств:"), this);
    lbFounded = new QLabel(this);
    lbFounded->setObjectName(QStringLiteral("lbFounded"));
    lbFounded->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    btStop = new QPushButton(QStringLiteral("Остановить поиск"), this);
    btStop->setObjectName(QStringLiteral("btStop"));
    btStop->setDefault(true);
    connect(btStop, &QPushButton::clicked, this, [this] { btStopClick(); });

    auto* grid = new QGridLayout(this);
    grid->addWidget(MainGauge, 0, 0, 1, 2);
    grid->addWidget(lbLookingCaption, 1, 0);
    grid->addWidget(lbLooking, 1, 1);
    grid->addWidget(lbFoundedCaption, 2, 0);
    grid->addWidget(lbFounded, 2, 1);
    grid->addWidget(btStop, 3, 0, 1, 2, Qt::AlignCenter);
    // Room for the largest address and count beside their captions.
    for (QLabel* number : {lbLooking, lbFounded})
        number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("888")));
    // 192 x 129 is the least size; the layout's own hint wins where it is larger.
    resize(std::max(192, sizeHint().width()), std::max(129, sizeHint().height()));

    SetLooking(0);
    SetFound(0);
    SetMaxAddress(247);

    if (centreOn)
        move(centreOn->geometry().center() - rect().center());
}

void TSearchForm::SetLooking(int address)
{
    looking_ = address;
    lbLooking->setText(QString::number(address));
    MainGauge->setValue(address);
}

void TSearchForm::SetFound(int n)
{
    found_ = n;
    lbFounded->setText(QString::number(n));
}

void TSearchForm::SetMaxAddress(int m)
{
    maxAddress_ = m;
    // QProgressBar ignores a value beyond its maximum, so the limit has to be in place before the
    // addresses advance.
    MainGauge->setMaximum(m);
}

// Only hides the dialog; the loop in SearchAllDevices sees that it is no longer visible and leaves
// before the next exchange.
void TSearchForm::btStopClick() { hide(); }

void TSearchForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can receive more than one show event, and a second one must not start another
    // search.
    if (started_)
        return;
    started_ = true;
    // The zero timer lets the show event finish first, so the search begins from the event loop
    // and not inside the showing.
    QTimer::singleShot(0, this, [this] {
        try {
            SearchAllDevices();
        } catch (const std::exception& e) {
            platform::errorBox(this, QString::fromUtf8(e.what()));
        }
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    });
}

// True when the address gave an acceptable reply; code is written only then, so the caller's value
// survives a failure.
bool TSearchForm::identify(int address, bool second, int& code)
{
    const auto a = static_cast<std::uint8_t>(address);
    if (Port->Protocol() == spKelvo) {
        TKelvoFrame request, reply;
        BuildKelvoRequest(kelvoIdentification(second), a, request);
        Port->KelvoTransact(request, reply);
        if (!AcceptKelvoRead(request, reply, true))
            return false;
        code = reply.Frame[5];
        return true;
    }
    TModbusFrame request, reply;
    BuildModbusRequest(modbusIdentification(second), a, request);
    Port->ModbusTransact(request, reply, TprPort::LateReply::Ignore);
    const bool accepted = AcceptModbusRead(request, reply, true);
    // The port is told of the outcome either way, so this must come before the early return.
    Port->NoteReply(accepted);
    if (!accepted)
        return false;
    // The low byte of the register: bytes 3 and 4 of the reply hold its value, high byte first.
    code = reply.Frame[4];
    return true;
}

void TSearchForm::SearchAllDevices()
{
    if (!Port || !Target)
        return;
    // A click on Stop made during an exchange is taken at the next address.
    const platform::Yielding yielding;
    for (int address = 0; address <= maxAddress_; ++address) {
        // Pending events are handled before the test below, so a waiting click on Stop prevents
        // the next exchange instead of following it.
        QCoreApplication::processEvents();
        // Stopped by the user, or the port was lost and the program is closing.
        if (!isVisible() || !Port->ComPort() || !Port->ComPort()->isOpen())
            break;
        SetLooking(address);
        int code = 0;
        if (identify(address, false, code)) {
            IncFound();
            // This code says that the real model is in the second register. A second answer of 203
            // adds 203; one of 210, or none, adds the device with type 0.
            if (code == kExtendedCode) {
                platform::sleepMs(kExtendedCodePauseMs);
                int extended = 0;
                const bool ok = identify(address, true, extended) && isExtendedModel(extended);
                Target->AddDevice(ok ? extended : 0, address);
            } else if (DeviceTypeToIndex(code) != 0 && !isExtendedModel(code)) {
                Target->AddDevice(code, address);
            } else {
                Target->AddDevice(0, address);
            }
        }
        platform::sleepMs(kSearchPauseMs);
    }
}
