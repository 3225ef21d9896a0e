/*
 * Ties the converter models to their settings pages and dialogs at start-up. Each addModel call
 * names a node type, the factory of its page, and pairs that join a dialog's form class name to
 * the function that makes it. The Ossimo pages carry the same names in CalibrateFormClass and
 * CheckFormClass, so both sides must take them from the same constants. Models that answer to
 * several type codes are added once per code, and two groups add a hook that supplies the caption.
 */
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
    // The two keys come from kOssimo1, which the page's constructor also reads. A key typed here
    // as separate text could drift from the page's and leave its button without a dialog.
    addModel<TprOssimo1>(MakeOssimo1Page,
                         {{kOssimo1.calibration, MakeOssimo1Calibration}, {kOssimo1.check, MakeOssimo1Check}});
    addModel<TprOssimo2>(MakeOssimo2Page,
                         {{kOssimo2.calibration, MakeOssimo2Calibration}, {kOssimo2.check, MakeOssimo2Check}});
    addModel<TprUlvan110>(MakeUlvan110Page,
                          {{kUlvan110.calibration, MakeUlvan110Calibration}, {kUlvan110.check, MakeUlvan110Check}});
    addModel<TprUlvan111>(MakeUlvan111Page,
                          {{kUlvan111.calibration, MakeUlvan111Calibration}, {kUlvan111.check, MakeUlvan111Check}});
    addModel<TprUlvan112>(MakeUlvan112Page,
                          {{kUlvan112.calibration, MakeUlvan112Calibration}, {kUlvan112.check, MakeUlvan112Check}});
    addModel<TprUlvan113>(MakeUlvan113Page,
                          {{kUlvan113.calibration, MakeUlvan113Calibration}, {kUlvan113.check, MakeUlvan113Check}});
    addModel<TprUlvan114>(MakeUlvan114Page,
                          {{kUlvan114.calibration, MakeUlvan114Calibration}, {kUlvan114.check, MakeUlvan114Check}});
    addModel<TprUlvan120>(MakeUlvan120Page,
                          {{kUlvan120.calibration, MakeUlvan120Calibration}, {kUlvan120.check, MakeUlvan120Check}});
    addModel<TprUlvan121>(MakeUlvan121Page,
                          {{kUlvan121.calibration, MakeUlvan121Calibration}, {kUlvan121.check, MakeUlvan121Check}});
    // The LN variants share their base model's page; the node reads the
    // variant whenever it matters.
    const std::pair<int, PageFactory> rmsPages[] = {
        {161, RmsPage(kUlvan130Variant)}, {162, RmsPage(kUlvan131Variant)}, {163, RmsPage(kUlvan132Variant)},
        {164, RmsPage(kUlvan133Variant)}, {167, RmsPage(kUlvan130Variant)}, {168, RmsPage(kUlvan131Variant)},
        {169, RmsPage(kUlvan132Variant)}, {170, RmsPage(kUlvan133Variant)},
    };
    // One node class, TprUlvan13X, serves eight type codes, so the code goes to addModel
    // explicitly. Code 167, for example, gets the page of kUlvan130Variant, the same as code 161.
    for (const auto& [code, page] : rmsPages) {
        // The codes split by dialog set, not by page. 161, 162, 167 and 168 carry the 130 and 131
        // variants and get three calibration dialogs and one check; the other four carry 132 and
        // 133 and get two calibrations and one check. A base code and its LN code receive the same
        // set: 164 and 170 both take the second branch. A new code in the table falls into the
        // second branch unless it is added to this condition.
        if (code == 161 || code == 162 || code == 167 || code == 168)
            addModel<TprUlvan13X>(page,
                                  {{kUlvan130.calibration, MakeUlvan130Calibration},
                                   {kUlvan130_500.calibration, MakeUlvan130500Calibration},
                                   {kUlvan130_LN.calibration, MakeUlvan130LNCalibration},
                                   {kUlvan130.check, MakeUlvan130Check}},
                                  code);
        else
            addModel<TprUlvan13X>(page,
                                  {{kUlvan132.calibration, MakeUlvan132Calibration},
                                   {kUlvan132_LN.calibration, MakeUlvan132LNCalibration},
                                   {kUlvan132.check, MakeUlvan132Check}},
                                  code);
    }
    // The group's two codes share the catalogue's text; the tree names the
    // model the instrument reports.
    const registration::CaptionHook modelName = [](TprModel& model) {
        // GetModelName fills the text through its argument here, while the Ulvan-125 one returns
        // it.
        QString text;
        // The cast is unchecked. It holds because this hook is passed only to the TprUlvan14X
        // registrations below; giving it to another node type would be undefined behaviour.
        static_cast<TprUlvan14X&>(model).GetModelName(text);
        return text;
    };
    // Both codes get the same page, the same dialogs and the same hook, so the caption is what
    // tells the models apart in the tree. The 50 and 500 calibrations are registered under
    // separate keys for either code.
    for (const int code : {TprUlvan14X::kTypeCode, TprUlvan14X::kLowVoltageCode})
        addModel<TprUlvan14X>(RmsPage(kUlvan14XVariant),
                              {{kUlvan14X_50.calibration, MakeUlvan14X50Calibration},
                               {kUlvan14X_500.calibration, MakeUlvan14X500Calibration},
                               {kUlvan14X.check, MakeUlvan14XCheck}},
                              code, modelName);
    // The seven sub-models share the type code: the instrument names its own.
    addModel<TprUlvan125>(
        MakeUlvan125Page, {{kUlvan125.calibration, MakeUlvan125Calibration}, {kUlvan125.check, MakeUlvan125Check}},
        TprUlvan125::kTypeCode, [](TprModel& model) { return static_cast<TprUlvan125&>(model).GetModelName(); });
}

} // namespace converters
