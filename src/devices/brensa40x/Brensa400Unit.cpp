/*
 * Builds the settings page of the three models from one table of variants. An entry's factory
 * calls makePage with the entry's index, and makePage constructs the form over that entry and
 * shows it. The form's constructor sets the rules for the whole page first, then adds the tab and
 * fills it with controls, each bound to a register by its key.
 */
#include "devices/brensa40x/Brensa400Unit.h"

#include "core/ui/ConfigFileUnit.h"
#include "core/ui/PageControls.h"
#include "devices/brensa40x/prBrensa40X.h"

#include <QTimer>

using namespace page;

namespace {

// Declared ahead of the table because the two need each other: the factories in kVariants call
// makePage, and makePage reads kVariants.
QWidget* makePage(TprNode& node, QWidget* host, int variant);

// The models in the order of their type codes' page classes.
const TBrensaVariant kVariants[] = {
    {TprBrensa40X::kBrensa400Code, "TBrensa400Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 0); }},
    {TprBrensa40X::kBrensa401Code, "TBrensa401Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 1); }},
    {TprBrensa40X::kBrensa402Code, "TBrensa402Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 2); }},
};

// The index must be the entry's own place in kVariants: the Brensa-401 factory passes 1 and so
// gets the entry named TBrensa401Form. Reordering the table means renumbering the factories.
QWidget* makePage(TprNode& node, QWidget* host, int variant)
{
    auto* page = new TBrensa400Form(node, host, kVariants[variant]);
    page->show();
    return page;
}

} // namespace

std::span<const TBrensaVariant> BrensaVariants() { return kVariants; }

TBrensa400Form::TBrensa400Form(TprNode& node, QWidget* host, const TBrensaVariant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    // Drops the leading T of the class name, so "TBrensa401Form" gives the object name
    // "Brensa401Form".
    setObjectName(QString::fromLatin1(variant.formClass).mid(1));
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    ProtectedOnly = {{QStringLiteral("TabSheet7")}, {QStringLiteral("bbCalibrate")}};
    MultiKeyReads = KeyReads::UntilFirstFailure;
    UseConfigFiles(confignotice::kInterface, MainTimer);
    // The tab has to exist before BuildInterfaceTab runs, which fetches it by its place as Tab(0).
    AddTab(QStringLiteral("Интерфейс связи"), 336, "TabSheet1");
    BuildInterfaceTab();
    // The other tabs of the module join here, in their order on the page.
}

void TBrensa400Form::BuildInterfaceTab()
{
    TabSheet& tab = Tab(0);
    tab.read(QStringLiteral("DATACOMMUNICATIONPROTOCOL"))
        .choice("cbProtocol", QStringLiteral("Протокол обмена:"), {QStringLiteral("Modbus"), QStringLiteral("Kelvo")})
        .help(372);
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).maxLength(3).help(373);
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"),
                {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                 QStringLiteral("115200")},
                Offset(6))
        .help(374);
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"),
                {QStringLiteral("8-N-1"), QStringLiteral("8-E-1"), QStringLiteral("8-N-2"), QStringLiteral("8-O-1")})
        .help(375);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>. "));
}
