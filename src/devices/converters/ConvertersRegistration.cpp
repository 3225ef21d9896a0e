#include "devices/converters/ConvertersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/ConvertersDialogs.h"
#include "devices/converters/Ossimo1Unit.h"
#include "devices/converters/Ossimo2Unit.h"
#include "devices/converters/Ulvan110Unit.h"
#include "devices/converters/Ulvan111Unit.h"
#include "devices/converters/Ulvan112Unit.h"
#include "devices/converters/Ulvan114Unit.h"
#include "devices/converters/Ulvan120Unit.h"
#include "devices/converters/Ulvan121Unit.h"
#include "devices/converters/Ulvan125Unit.h"
#include "devices/converters/Ulvan13XUnit.h"
#include "devices/converters/prRangedConverter.h"
#include "devices/converters/prUlvan125.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"

namespace converters {

void registerFamily()
{
    using registration::addModel;
    addModel<TprOssimo1>(MakeOssimo1Page,
                         {{kOssimo1Calibration, MakeOssimo1Calibration}, {kOssimo1Check, MakeOssimo1Check}});
    addModel<TprOssimo2>(MakeOssimo2Page,
                         {{kOssimo2Calibration, MakeOssimo2Calibration}, {kOssimo2Check, MakeOssimo2Check}});
    addModel<TprUlvan110>(MakeUlvan110Page,
                          {{kUlvan110Calibration, MakeUlvan110Calibration}, {kUlvan110Check, MakeUlvan110Check}});
    addModel<TprUlvan111>(MakeUlvan111Page,
                          {{kUlvan111Calibration, MakeUlvan111Calibration}, {kUlvan111Check, MakeUlvan111Check}});
    addModel<TprUlvan112>(MakeUlvan112Page,
                          {{kUlvan112Calibration, MakeUlvan112Calibration}, {kUlvan112Check, MakeUlvan112Check}});
    addModel<TprUlvan113>(MakeUlvan113Page,
                          {{kUlvan113Calibration, MakeUlvan113Calibration}, {kUlvan113Check, MakeUlvan113Check}});
    addModel<TprUlvan114>(MakeUlvan114Page,
                          {{kUlvan114Calibration, MakeUlvan114Calibration}, {kUlvan114Check, MakeUlvan114Check}});
    addModel<TprUlvan120>(MakeUlvan120Page,
                          {{kUlvan120Calibration, MakeUlvan120Calibration}, {kUlvan120Check, MakeUlvan120Check}});
    addModel<TprUlvan121>(MakeUlvan121Page,
                          {{kUlvan121Calibration, MakeUlvan121Calibration}, {kUlvan121Check, MakeUlvan121Check}});
    // The LN variants share their base model's page; the node reads the
    // variant whenever it matters.
    const std::pair<int, PageFactory> rmsPages[] = {
        {161, RmsPage(kUlvan130Variant)}, {162, RmsPage(kUlvan131Variant)}, {163, RmsPage(kUlvan132Variant)},
        {164, RmsPage(kUlvan133Variant)}, {167, RmsPage(kUlvan130Variant)}, {168, RmsPage(kUlvan131Variant)},
        {169, RmsPage(kUlvan132Variant)}, {170, RmsPage(kUlvan133Variant)},
    };
    for (const auto& [code, page] : rmsPages) {
        if (code == 161 || code == 162 || code == 167 || code == 168)
            addModel<TprUlvan13X>(page,
                                  {{kUlvan130Calibration, MakeUlvan130Calibration},
                                   {kUlvan130_500Calibration, MakeUlvan130500Calibration},
                                   {kUlvan130_LNCalibration, MakeUlvan130LNCalibration},
                                   {kUlvan130Check, MakeUlvan130Check}},
                                  code);
        else
            addModel<TprUlvan13X>(page,
                                  {{kUlvan132Calibration, MakeUlvan132Calibration},
                                   {kUlvan132_LNCalibration, MakeUlvan132LNCalibration},
                                   {kUlvan132Check, MakeUlvan132Check}},
                                  code);
    }
    // The group's two codes share the catalogue's text; the tree names the
    // model the instrument reports.
    const registration::CaptionHook modelName = [](TprModel& model) {
        QString text;
        static_cast<TprUlvan14X&>(model).GetModelName(text);
        return text;
    };
    for (const int code : {TprUlvan14X::kTypeCode, TprUlvan14X::kLowVoltageCode})
        addModel<TprUlvan14X>(RmsPage(kUlvan14XVariant),
                              {{kUlvan14X_50Calibration, MakeUlvan14X50Calibration},
                               {kUlvan14X_500Calibration, MakeUlvan14X500Calibration},
                               {kUlvan14XCheck, MakeUlvan14XCheck}},
                              code, modelName);
    // The seven sub-models share the type code: the instrument names its own.
    addModel<TprUlvan125>(
        MakeUlvan125Page, {{kUlvan125Calibration, MakeUlvan125Calibration}, {kUlvan125Check, MakeUlvan125Check}},
        TprUlvan125::kTypeCode, [](TprModel& model) { return static_cast<TprUlvan125&>(model).GetModelName(); });
}

} // namespace converters
