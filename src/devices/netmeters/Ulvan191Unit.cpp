#include "devices/netmeters/Ulvan191Unit.h"

#include "core/features/DialogPick.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/netmeters/NetMetersDialogs.h"
#include "devices/netmeters/prUlvan19X.h"

using namespace page;

namespace {

constexpr int kPageHelp = 7;

constexpr const char* kTabs[][2] = {
    {"TabSheet1", "Интерфейс связи"},
    {"TabSheet2", "Измеренные значения 1"},
    {"TabSheet3", "Измеренные значения 2"},
    {"TabSheet4", "Выходы"},
    {"TabSheet5", "Параметры входов"},
    {"TabSheet6", "Параметры токового выхода 1"},
    {"TabSheet7", "Параметры токового выхода 2"},
    {"TabSheet8", "Параметры дискретного выхода 1"},
    {"TabSheet9", "Параметры дискретного выхода 2"},
    {"TabSheet10", "Общие"},
    {"TabSheet11", "Служебные"},
};

const QString kEntryHint = QStringLiteral("После изменения значений в поле ввода нажмите Enter");

// The dialogs of a meter with two current outputs, else those of one with
// one; a meter that cannot tell gets neither.
DialogPick ByTwoOutputs(const char* two, const char* one)
{
    return {QString::fromLatin1(one), {{QStringLiteral("KELVOID"), [two](const QString& value) {
                                            if (TprUlvan19X::TwoOutputs(numtext::toInt32(value)))
                                                return Picked::Dialog(QString::fromLatin1(two));
                                            return Picked::Open();
                                        }}}};
}

// What the outputs tab shows of each output, shown or hidden with its captions.
const QStringList kDiscreteOutputs = {QStringLiteral("lcDOut1"), QStringLiteral("lcDOut2")};
const QStringList kSecondCurrentOutput = {QStringLiteral("edAOut2"), QStringLiteral("lcBorderErr2"),
                                          QStringLiteral("lcOutBreaks2")};

} // namespace

QWidget* MakeUlvan191Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan191Form>(node, host); }

TUlvan191Form::TUlvan191Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Ulvan191Form"));
    SetHelpContext(kPageHelp);
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    ProtectedOnly = {{QStringLiteral("TabSheet11")}, {QStringLiteral("bbCalibrate")}};
    UseConfigFiles(confignotice::kInterface, MainTimer);
    for (const auto& t : kTabs)
        AddTab(QString::fromUtf8(t[1]), 0, t[0]);
    BuildInterfaceTab();
    BuildMeasured1Tab();
    BuildMeasured2Tab();
    BuildOutputsTab();
    BuildInputsTab();
    for (const Unit& output : repeat(2))
        BuildAOutTab(output);
    for (const Unit& output : repeat(2))
        BuildDOutTab(output);
    BuildCommonTab();
    BuildServiceTab();
    HintEntries(kEntryHint);
    ShowVariantParts();
}

TprUlvan19X& TUlvan191Form::Meter() const { return static_cast<TprUlvan19X&>(Model()); }

void TUlvan191Form::ShowVariantParts()
{
    // Asked anew each time the page shows, with the retries of a parameter
    // read; a meter that cannot tell is taken for one output and no alarm
    // signalling until a later show reads its code.
    const auto typeCode = [](TprModel& meter) { return qint64(static_cast<TprUlvan19X&>(meter).ReadTypeCode()); };
    const auto tab = [this](int index) { return Tab(index).sheet()->objectName(); };
    ShowPart(QStringList{tab(tabDOut1), tab(tabDOut2)} + kDiscreteOutputs,
             Shown::ByModel(typeCode, [](qint64 code) { return TprUlvan19X::Alarm(int(code)); }));
    ShowPart(QStringList{tab(tabAOut2)} + kSecondCurrentOutput,
             Shown::ByModel(typeCode, [](qint64 code) { return TprUlvan19X::TwoOutputs(int(code)); }));
}

void TUlvan191Form::OpenCalibration()
{
    OpenPicked(*this, ByTwoOutputs(netmeters::kUlvan191.calibration, netmeters::kUlvan190.calibration));
}

void TUlvan191Form::OpenCheck()
{
    OpenPicked(*this, ByTwoOutputs(netmeters::kUlvan191.check, netmeters::kUlvan190.check));
}
