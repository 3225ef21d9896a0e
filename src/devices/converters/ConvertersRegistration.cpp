#include "devices/converters/ConvertersRegistration.h"

#include "core/page/ModelRegistration.h"
#include "devices/converters/ConvertersCalibration.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/Ossimo1Unit.h"
#include "devices/converters/Ossimo2Unit.h"
#include "devices/converters/Ulvan110Unit.h"
#include "devices/converters/Ulvan111Unit.h"
#include "devices/converters/Ulvan112Unit.h"
#include "devices/converters/Ulvan113Unit.h"
#include "devices/converters/Ulvan114Unit.h"
#include "devices/converters/Ulvan120Unit.h"
#include "devices/converters/Ulvan121Unit.h"
#include "devices/converters/Ulvan125Unit.h"
#include "devices/converters/Ulvan13XUnit.h"
#include "devices/converters/prOssimo1.h"
#include "devices/converters/prOssimo2.h"
#include "devices/converters/prUlvan110.h"
#include "devices/converters/prUlvan111.h"
#include "devices/converters/prUlvan112.h"
#include "devices/converters/prUlvan113.h"
#include "devices/converters/prUlvan114.h"
#include "devices/converters/prUlvan120.h"
#include "devices/converters/prUlvan121.h"
#include "devices/converters/prUlvan125.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"

namespace converters {

void registerFamily()
{
    using registration::addModel;
    addModel<TprOssimo1>(MakeOssimo1Page,
                         {{"TOssimo1CalibrateForm", MakeOssimo1Calibration}, {"TOssimo1CheckForm", MakeOssimo1Check}});
    addModel<TprOssimo2>(MakeOssimo2Page,
                         {{"TOssimo2CalibrateForm", MakeOssimo2Calibration}, {"TOssimo2CheckForm", MakeOssimo2Check}});
    addModel<TprUlvan110>(MakeUlvan110Page, {{"TUlvan110CalibrateForm", MakeUlvan110Calibration},
                                             {"TUlvan110CheckForm", MakeUlvan110Check}});
    addModel<TprUlvan111>(MakeUlvan111Page, {{"TUlvan111CalibrateForm", MakeUlvan111Calibration},
                                             {"TUlvan111CheckForm", MakeUlvan111Check}});
    addModel<TprUlvan112>(MakeUlvan112Page, {{"TUlvan112CalibrateForm", MakeUlvan112Calibration},
                                             {"TUlvan112CheckForm", MakeUlvan112Check}});
    addModel<TprUlvan113>(MakeUlvan113Page, {{"TUlvan113CalibrateForm", MakeUlvan113Calibration},
                                             {"TUlvan113CheckForm", MakeUlvan113Check}});
    addModel<TprUlvan114>(MakeUlvan114Page, {{"TUlvan114CalibrateForm", MakeUlvan114Calibration},
                                             {"TUlvan114CheckForm", MakeUlvan114Check}});
    addModel<TprUlvan120>(MakeUlvan120Page, {{"TUlvan120CalibrateForm", MakeUlvan120Calibration},
                                             {"TUlvan120CheckForm", MakeUlvan120Check}});
    addModel<TprUlvan121>(MakeUlvan121Page, {{"TUlvan121CalibrateForm", MakeUlvan121Calibration},
                                             {"TUlvan121CheckForm", MakeUlvan121Check}});
    // The LN variants share their base model's page; the node reads the
    // variant whenever it matters.
    const std::pair<int, PageFactory> rmsPages[] = {
        {161, MakeUlvan130Page}, {162, MakeUlvan131Page}, {163, MakeUlvan132Page}, {164, MakeUlvan133Page},
        {167, MakeUlvan130Page}, {168, MakeUlvan131Page}, {169, MakeUlvan132Page}, {170, MakeUlvan133Page},
    };
    for (const auto& [code, page] : rmsPages) {
        if (code == 161 || code == 162 || code == 167 || code == 168)
            addModel<TprUlvan13X>(page,
                                  {{"TUlvan130CalibrateForm", MakeUlvan130Calibration},
                                   {"TUlvan130_500CalibrateForm", MakeUlvan130500Calibration},
                                   {"TUlvan130_LNCalibrateForm", MakeUlvan130LNCalibration},
                                   {"TUlvan130CheckForm", MakeUlvan130Check}},
                                  code);
        else
            addModel<TprUlvan13X>(page,
                                  {{"TUlvan132CalibrateForm", MakeUlvan132Calibration},
                                   {"TUlvan132_LNCalibrateForm", MakeUlvan132LNCalibration},
                                   {"TUlvan132CheckForm", MakeUlvan132Check}},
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
        addModel<TprUlvan14X>(MakeUlvan14XPage,
                              {{"TUlvan14X_50CalibrateForm", MakeUlvan14X50Calibration},
                               {"TUlvan14X_500CalibrateForm", MakeUlvan14X500Calibration},
                               {"TUlvan14XCheckForm", MakeUlvan14XCheck}},
                              code, modelName);
    // The seven sub-models share the type code: the instrument names its own.
    addModel<TprUlvan125>(
        MakeUlvan125Page,
        {{"TUlvan125CalibrateForm", MakeUlvan125Calibration}, {"TUlvan125CheckForm", MakeUlvan125Check}},
        TprUlvan125::kTypeCode, [](TprModel& model) { return static_cast<TprUlvan125&>(model).GetModelName(); });
}

} // namespace converters
