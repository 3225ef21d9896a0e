#include "devices/regulators/RegulatorsRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/regulators/RegulatorsCalibration.h"
#include "devices/regulators/RegulatorsCheck.h"
#include "devices/regulators/Tarkel70_2AT_2RUnit.h"
#include "devices/regulators/Tarkel80Dialogs.h"
#include "devices/regulators/Tarkel80_2AT_2TUnit.h"
#include "devices/regulators/prTarkel7X.h"
#include "devices/regulators/prTarkel8X.h"

namespace regulators {

void registerFamily()
{
    // One protocol class for every variant; the page tells them apart. The
    // two variants of Tarkel-70-2АТ/2Р share a type code, so the instrument
    // names its own.
    for (const TRegulatorVariant& variant : RegulatorVariants()) {
        registration::CaptionHook caption;
        if (variant.typeCode == TprTarkel7X::kTarkel70_2AT_2R)
            caption = [](TprModel& model) { return static_cast<TprTarkel7X&>(model).GetModelName(); };
        const auto add = [&](std::initializer_list<registration::Dialog> dialogs) {
            registration::addModel<TprTarkel7X>(variant.makePage, dialogs, variant.typeCode, caption);
        };
        switch (variant.typeCode) {
        case TprTarkel7X::kTarkel70_2AT_2R:
            add({{variant.calibrateDialog, MakeCalibration},
                 {variant.nakalCalibrateDialog, MakeNakalCalibration},
                 {variant.checkDialog, MakeCheck}});
            break;
        case TprTarkel7X::kTarkel70_2AT_2AT:
            add({{variant.calibrateDialog, MakeFourCurrentCalibration}, {variant.checkDialog, MakeFourCurrentCheck}});
            break;
        case TprTarkel7X::kTarkel70_2R_2R:
            add({{variant.calibrateDialog, MakeRelayCalibration}, {variant.checkDialog, MakeRelayCheck}});
            break;
        case TprTarkel7X::kTarkel71_4R:
            add({{variant.calibrateDialog, MakeTarkel71RelayCalibration},
                 {variant.checkDialog, MakeTarkel71RelayCheck}});
            break;
        case TprTarkel7X::kTarkel71_2AT_2R:
            add({{variant.calibrateDialog, MakeTarkel71MixedCalibration},
                 {variant.checkDialog, MakeTarkel71MixedCheck}});
            break;
        case TprTarkel7X::kTarkel71_4AT:
            add({{variant.calibrateDialog, MakeTarkel71FourCurrentCalibration},
                 {variant.checkDialog, MakeTarkel71FourCurrentCheck}});
            break;
        default:
            add({});
        }
    }
    // Tarkel-80: the instrument's device code names the node, read once
    // when the search finds it.
    for (const TTarkel80Variant& variant : Tarkel80Variants()) {
        registration::CaptionHook caption = [analog = variant.analog](TprModel& model) {
            auto& regulator = static_cast<TprTarkel8X&>(model);
            return analog ? regulator.GetModelName2AT() : regulator.GetModelName2R();
        };
        if (variant.analog)
            registration::addModel<TprTarkel8X>(variant.makePage,
                                                {{variant.calibrateDialog, MakeTarkel80AnalogCalibration},
                                                 {variant.checkDialog, MakeTarkel80AnalogCheck}},
                                                variant.typeCode, caption);
        else
            registration::addModel<TprTarkel8X>(variant.makePage,
                                                {{variant.calibrateDialog, MakeTarkel80DiscreteCalibration},
                                                 {variant.checkDialog, MakeTarkel80DiscreteCheck}},
                                                variant.typeCode, caption);
    }
}

} // namespace regulators
