#include "devices/freqpower/Ulvan160Unit.h"

#include "devices/freqpower/prUlvan16X.h"

using namespace freqpower;
using namespace page;

namespace {

// clang-format off
constexpr FrequencyPageVariant kUlvan160{"Ulvan160Form", true, true, false,
                                         "TUlvan160CalibrateForm", "TUlvan160CheckForm"};
constexpr FrequencyPageVariant kUlvan161{"Ulvan161Form", false, true, false,
                                         "TUlvan160CalibrateForm", "TUlvan160CheckForm"};
constexpr FrequencyPageVariant kUlvan162{"Ulvan162Form", true, false, true,
                                         "TUlvan162CalibrateForm", "TUlvan162CheckForm"};
constexpr FrequencyPageVariant kUlvan163{"Ulvan163Form", false, false, true,
                                         "TUlvan162CalibrateForm", "TUlvan162CheckForm"};
// clang-format on

// The status tab shows the error bits it tests.
constexpr quint16 kShownBits = kSelfDiagMask;

} // namespace

TUlvan160Form::TUlvan160Form(TprNode& node, QWidget* host) : TUlvan160Form(node, host, kUlvan160) {}

TUlvan160Form::TUlvan160Form(TprNode& node, QWidget* host, const FrequencyPageVariant& variant)
    : TFreqPowerForm(node, host)
{
    setObjectName(QString::fromLatin1(variant.objectName));
    CalibrateFormClass = QString::fromLatin1(variant.calibrateForm);
    CheckFormClass = QString::fromLatin1(variant.checkForm);
    BuildInterfaceTab();
    BuildStatusTab(kShownBits);
    BuildServiceTab();
}

void TUlvan160Form::PrepareShow()
{
    if (auto* model = qobject_cast<TprUlvan16X*>(&Model()))
        model->InitUnitTexts();
}

void TUlvan160Form::BuildServiceTab() { AddDacCodes(Tab(4), true, true); }

TUlvan161Form::TUlvan161Form(TprNode& node, QWidget* host) : TUlvan160Form(node, host, kUlvan161) {}

TUlvan162Form::TUlvan162Form(TprNode& node, QWidget* host) : TUlvan160Form(node, host, kUlvan162) {}

TUlvan163Form::TUlvan163Form(TprNode& node, QWidget* host) : TUlvan160Form(node, host, kUlvan163) {}

namespace {

template <class Form>
QWidget* shown(TprNode& node, QWidget* host)
{
    auto* page = new Form(node, host);
    page->show();
    return page;
}

} // namespace

namespace freqpower {

QWidget* MakeUlvan160Page(TprNode& node, QWidget* host) { return shown<TUlvan160Form>(node, host); }
QWidget* MakeUlvan161Page(TprNode& node, QWidget* host) { return shown<TUlvan161Form>(node, host); }
QWidget* MakeUlvan162Page(TprNode& node, QWidget* host) { return shown<TUlvan162Form>(node, host); }
QWidget* MakeUlvan163Page(TprNode& node, QWidget* host) { return shown<TUlvan163Form>(node, host); }

} // namespace freqpower
