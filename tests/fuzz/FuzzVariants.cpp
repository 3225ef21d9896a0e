// The variants one type code serves, each as the simulated instrument
// reports it: the device code, firmware revision or modification the
// program reads to tell them apart, with what the simulator's model of the
// variant holds besides (a Brensa-451's relays, say).

#include "devices/brensa/prBrensa40X.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "devices/converters/prUlvan125.h"
#include "devices/converters/prUlvan13X.h"
#include "devices/converters/prUlvan14X.h"
#include "devices/discrete/prDiscrete.h"
#include "devices/iomodules/prIoModules.h"
#include "devices/quarda/prQuarda.h"
#include "devices/regulators/prTarkel7X.h"
#include "devices/regulators/prTarkel8X.h"
#include "devices/ulvan20x/prUlvan20X.h"
#include "fuzz/FuzzModels.h"
#include "sim/SimBrensa45X.h"
#include "sim/SimIoModules.h"
#include "sim/SimModels.h"
#include "sim/SimRegulators.h"
#include "sim/SimTarkel80.h"
#include "sim/SimUlvan20X.h"

#include <span>

namespace fuzz {

namespace {

using sim::Instrument;

// The simulator's model of the code, the key's register then set to the
// value where the protocol gives it an address.
void byKey(std::vector<Case>& cases, int code, std::span<const RegDef> rows, const char* key,
           const std::vector<int>& values)
{
    for (const int value : values)
        cases.push_back({code, key, value, [=](Instrument& in) {
                             if (!sim::populateModel(in, code))
                                 return false;
                             sim::setByKey(in, rows, key, value);
                             return true;
                         }});
}

// A type code and the device codes of its variants.
struct DeviceCodes {
    int code;
    std::vector<int> values;
};

} // namespace

std::vector<Case> variants()
{
    std::vector<Case> cases;
    // The programmable modules Brensa-450, -451 and -452, with the relays of the last two.
    for (const int code : {TprBrensa45X::kBrensa450, TprBrensa45X::kBrensa451, TprBrensa45X::kBrensa452})
        cases.push_back({TprBrensa45X::kTypeCode, "DEVICECODE", code,
                         [code](Instrument& in) { return sim::populateBrensa45X(in, code); }});
    // The I/O modules of firmware revision 17, with its extra settings, and of an older one.
    constexpr int kOlderRevision = 16;
    for (const int revision : {kOlderRevision, TprIoModule::kRevision17})
        cases.push_back({TprBrensa410::kTypeCode, "REVID", revision, [revision](Instrument& in) {
                             return sim::populateIoModule(in, TprBrensa410::kTypeCode, revision);
                         }});
    byKey(cases, TprBrensa420::kTypeCode, TprBrensa420::Registers(), "REVID",
          {kOlderRevision, TprIoModule::kRevision17});
    byKey(cases, TprBrensa421::kTypeCode, TprBrensa421::Registers(), "REVID",
          {kOlderRevision, TprIoModule::kRevision17});
    // Ulvan-202 and -203 with their discrete output (1) and without (0).
    for (const int code : {TprUlvan20X::kUlvan202, TprUlvan20X::kUlvan203})
        for (const int modification : {1, 0})
            cases.push_back({code, "DEVICECODE", modification, [code, modification](Instrument& in) {
                                 return sim::populateUlvan20X(in, code, modification);
                             }});
    // The regulators' output variants by device code, the heater variant among them.
    const DeviceCodes regulators[] = {
        {TprTarkel7X::kTarkel70_2R_2R, {0x20, 0x21, 0x22, 0x23}},
        {TprTarkel7X::kTarkel70_2AT_2R, {0x24, TprTarkel7X::kNakalCode}},
        {TprTarkel7X::kTarkel71_4R, {0x40, 0x41, 0x42, 0x43}},
    };
    for (const DeviceCodes& variant : regulators)
        for (const int deviceCode : variant.values)
            cases.push_back({variant.code, "DEVICECODE", deviceCode, [code = variant.code, deviceCode](Instrument& in) {
                                 return sim::populateRegulator(in, code, deviceCode);
                             }});
    const DeviceCodes tarkel80[] = {
        {TprTarkel8X::kTarkel80_2R_2R, {100, 97}},
        {TprTarkel8X::kTarkel80_2AT_2T, {96, 102}},
    };
    for (const DeviceCodes& variant : tarkel80)
        for (const int deviceCode : variant.values)
            cases.push_back({variant.code, "DEVICECODE", deviceCode, [code = variant.code, deviceCode](Instrument& in) {
                                 return sim::populateTarkel80(in, code, deviceCode);
                             }});
    // The Brensa-402's type code also serves the Brensa-403 and -404.
    byKey(cases, TprBrensa40X::kBrensa402Code, TprBrensa40X::Registers(), "DEVICECODE", {98, 99, 100});
    // The converters' sub-models: Ulvan-125's seven, the 500 V Ulvan-130 and
    // -131, the Ulvan-14X group with alarm and without.
    std::vector<int> subModels;
    for (int code = converters::kUlvan125Generic; code <= converters::kUlvan125Last; ++code)
        subModels.push_back(code);
    byKey(cases, TprUlvan125::kTypeCode, TprUlvan125::Registers(), "DEVICECODE", subModels);
    for (const int code : TprUlvan13X::kHighVoltageCodes)
        byKey(cases, code, TprUlvan13X::Registers(), "DEVICECODE",
              {15, TprUlvan13X::k500Codes[0], TprUlvan13X::k500Codes[1]});
    for (const int code : {TprUlvan14X::kTypeCode, TprUlvan14X::kLowVoltageCode})
        byKey(cases, code, TprUlvan14X::Registers(), "DEVICECODE", {1, 0});
    // Quarda-53 with a relay and a current output (1), or two relays.
    byKey(cases, TprQuarda53::kTypeCode, TprQuarda53::Registers(), "MODIFICATION", {1, 0});
    return cases;
}

} // namespace fuzz
