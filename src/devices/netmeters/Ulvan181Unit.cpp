/*
 * Builds the page of the single-phase meters and fits it to the variant at hand. The constructor
 * adds the eight tabs from one table, has each filled by its own Build method, which finds its tab
 * by index, and lastly ties tabs and controls to the meter's type code by their object names.
 * Parts that depend on the variant are thus built for every meter and then shown or hidden. The
 * calibration and check buttons pick their dialog when pressed, from the value of KELVOID, by the
 * same CurrentOutput test the page uses.
 */
#include "devices/netmeters/Ulvan181Unit.h"

#include "core/features/DialogPick.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "devices/netmeters/NetMetersDialogs.h"
#include "devices/netmeters/prUlvan18X.h"

using namespace page;

namespace {

constexpr int kPageHelp = 7;

// The order is that of TabIndex, through which the Build methods fetch their tabs. The digit in a
// name is not the index: TabSheet8 stands at index 5, before TabSheet6 and TabSheet7.
constexpr struct {
    const char* name;
    const char* caption;
} kTabs[] = {
    {"TabSheet1", "Интерфейс связи"},
    {"TabSheet2", "Измеренные значения"},
    {"TabSheet3", "Выходы"},
    {"TabSheet4", "Параметры входов"},
    {"TabSheet5", "Параметры токового выхода"},
    {"TabSheet8", "Параметры дискретного выхода"},
    {"TabSheet6", "Общие"},
    {"TabSheet7", "Служебные"},
};

const QString kEntryHint = QStringLiteral("После изменения значений в поле ввода нажмите Enter");

// The dialogs of a meter with a current output, else those of one without;
// a meter that cannot tell gets neither.
DialogPick ByCurrentOutput(const char* withOutput, const char* without)
{
    // The dialog without a current output is the default, and the rule on KELVOID replaces it when
    // the code tells of one. The lambda keeps the bare pointer, so withOutput must outlive the
    // pick.
    return {QString::fromLatin1(without), {{QStringLiteral("KELVOID"), [withOutput](const QString& value) {
                                                if (TprUlvan18X::CurrentOutput(numtext::toInt32(value)))
                                                    return Picked::Dialog(QString::fromLatin1(withOutput));
                                                return Picked::Open();
                                            }}}};
}

// What the outputs tab shows of each output, shown or hidden with its captions.
const QStringList kCurrentOutputPanel = {QStringLiteral("edAOut"), QStringLiteral("lcBorderErr"),
                                         QStringLiteral("lcOutBreaks")};
const QStringList kDiscreteOutputPanel = {QStringLiteral("lcDOut")};

} // namespace

QWidget* MakeUlvan181Page(TprNode& node, QWidget* host) { return registration::ShownPage<TUlvan181Form>(node, host); }

TUlvan181Form::TUlvan181Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Ulvan181Form"));
    SetHelpContext(kPageHelp);
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    ProtectedOnly = {{QStringLiteral("TabSheet7")}, {QStringLiteral("bbCalibrate")}};
    UseConfigFiles(confignotice::kInterface, MainTimer);
    for (const auto& t : kTabs)
        AddTab(QString::fromUtf8(t.caption), 0, t.name);
    // The Build methods need the tabs added above, since they look them up by index.
    BuildInterfaceTab();
    BuildMeasuredTab();
    BuildOutputsTab();
    BuildInputsTab();
    BuildAOutTab();
    BuildDOutTab();
    BuildCommonTab();
    BuildServiceTab();
    HintEntries(kEntryHint);
    // Comes after the tabs are added, as it reads the sheets' object names.
    ShowVariantParts();
}

void TUlvan181Form::ShowVariantParts()
{
    // Asked anew each time the page shows, with the retries of a parameter
    // read; a meter that cannot tell is taken for the variant with neither
    // until a later show reads its code.
    const auto typeCode = [](TprModel& meter) { return qint64(static_cast<TprUlvan18X&>(meter).ReadTypeCode()); };
    const auto out = [](qint64 code) { return TprUlvan18X::CurrentOutput(int(code)); };
    const auto alarm = [](qint64 code) { return TprUlvan18X::Alarm(int(code)); };
    const auto tab = [this](int index) { return Tab(index).sheet()->objectName(); };
    // Either output is enough for this tab; its panels are ruled separately below. With a current
    // output and no alarm, the tab and the current output's parts show, while the discrete
    // output's tab and lamp and the INIT lamp stay hidden.
    ShowPart({tab(tabOutputs)},
             Shown::ByModel(typeCode, [out, alarm](qint64 code) { return out(code) || alarm(code); }));
    ShowPart(QStringList{tab(tabAOut)} + kCurrentOutputPanel, Shown::ByModel(typeCode, out));
    ShowPart(QStringList{tab(tabDOut)} + kDiscreteOutputPanel, Shown::ByModel(typeCode, alarm));
    ShowPart({QStringLiteral("lcInitStatus")}, Shown::ByModel(typeCode, [out](qint64 code) { return !out(code); }));
}

// The cast holds because registerFamily pairs this page with TprUlvan18X alone.
TprUlvan18X& TUlvan181Form::Meter() const { return static_cast<TprUlvan18X&>(Model()); }
void TUlvan181Form::OpenCalibration()
{
    OpenPicked(*this, ByCurrentOutput(netmeters::kUlvan181.calibration, netmeters::kUlvan180.calibration));
}

void TUlvan181Form::OpenCheck()
{
    OpenPicked(*this, ByCurrentOutput(netmeters::kUlvan181.check, netmeters::kUlvan180.check));
}
