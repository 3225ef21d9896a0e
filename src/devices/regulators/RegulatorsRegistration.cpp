/*
 * Registers two tables of variants, one entry per variant, by handing each variant's page factory,
 * dialogs, type code and optional caption hook to registration::addModel. The first loop binds its
 * variants to TprTarkel7X and picks dialog factories by type code. The second binds its variants
 * to TprTarkel8X and picks them by the analog flag, which also decides which model name the
 * caption hook asks for. The dialog keys come from the variant and the factories from here, so a
 * new type code needs a branch here before its dialogs open.
 */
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
        // The hook stays empty for the other type codes. The cast holds because the same pass
        // registers this hook with TprTarkel7X as the protocol class.
        if (variant.typeCode == TprTarkel7X::kTarkel70_2AT_2R)
            caption = [](TprModel& model) { return static_cast<TprTarkel7X&>(model).GetModelName(); };
        // Captures variant and caption by reference, so it must be called within this pass and
        // after caption is set.
        const auto add = [&](std::initializer_list<registration::Dialog> dialogs) {
            registration::addModel<TprTarkel7X>(variant.makePage, dialogs, variant.typeCode, caption);
        };
        // Variants that share a type code take the same case but still register separately, each
        // with its own page and dialog keys.
        switch (variant.typeCode) {
        case TprTarkel7X::kTarkel70_2AT_2R:
            add({{variant.dialogs.calibration, MakeCalibration},
                 {variant.nakalCalibrateDialog, MakeNakalCalibration},
                 {variant.dialogs.check, MakeCheck}});
            break;
        case TprTarkel7X::kTarkel70_2AT_2AT:
            add({{variant.dialogs.calibration, MakeFourCurrentCalibration},
                 {variant.dialogs.check, MakeFourCurrentCheck}});
            break;
        case TprTarkel7X::kTarkel70_2R_2R:
            add({{variant.dialogs.calibration, MakeRelayCalibration}, {variant.dialogs.check, MakeRelayCheck}});
            break;
        case TprTarkel7X::kTarkel71_4R:
            add({{variant.dialogs.calibration, MakeTarkel71RelayCalibration},
                 {variant.dialogs.check, MakeTarkel71RelayCheck}});
            break;
        case TprTarkel7X::kTarkel71_2AT_2R:
            add({{variant.dialogs.calibration, MakeTarkel71MixedCalibration},
                 {variant.dialogs.check, MakeTarkel71MixedCheck}});
            break;
        case TprTarkel7X::kTarkel71_4AT:
            add({{variant.dialogs.calibration, MakeTarkel71FourCurrentCalibration},
                 {variant.dialogs.check, MakeTarkel71FourCurrentCheck}});
            break;
        default:
            // A type code without a case is still registered with its page, just with an empty
            // dialog list.
            add({});
        }
    }
    // Tarkel-80: the instrument's device code names the node, read once
    // when the search finds it.
    for (const TTarkel80Variant& variant : Tarkel80Variants()) {
        // The flag is copied into the hook, so the hook does not refer back to the loop's variant
        // when it is called later.
        registration::CaptionHook caption = [analog = variant.analog](TprModel& model) {
            auto& regulator = static_cast<TprTarkel8X&>(model);
            return analog ? regulator.GetModelName2AT() : regulator.GetModelName2R();
        };
        if (variant.analog)
            registration::addModel<TprTarkel8X>(variant.makePage,
                                                {{variant.dialogs.calibration, MakeTarkel80AnalogCalibration},
                                                 {variant.dialogs.check, MakeTarkel80AnalogCheck}},
                                                variant.typeCode, caption);
        else
            registration::addModel<TprTarkel8X>(variant.makePage,
                                                {{variant.dialogs.calibration, MakeTarkel80DiscreteCalibration},
                                                 {variant.dialogs.check, MakeTarkel80DiscreteCheck}},
                                                variant.typeCode, caption);
    }
}

} // namespace regulators
