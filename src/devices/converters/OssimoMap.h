/*
 * Describes the registers of both Ossimo models in one constant array, where a mask in each row
 * says which model has it. Pages and dialogs refer to registers by the key text, so a renamed key
 * must be renamed there too. A register whose meaning differs between the models has two rows with
 * equal numbers and different keys. The assertions after the array stop the build when an edit
 * breaks its layout.
 */
#pragma once
// The register map of the Ossimo-1 and Ossimo-2 converters. They follow the
// converter family's address plan, but some keys sit elsewhere than on the
// Ulvan models (CJCTEMPERATURE, ADCGAIN), so the two keep a map of their
// own; each model's table is cut from it at compile time.

#include "devices/converters/ConverterMap.h"

namespace ossimomap {

using convertermap::row;

// Modbus register | Kelvo register | key | type | models.
inline constexpr ConverterRow kMap[] = {
    row( 1,  1, "DEVICECODE", rtUBYTE, cmOssimo),
    row( 2,  2, "DEVICEADDRESS", rtUBYTE, cmOssimo),
    row( 3,  3, "DEVICEBAUDRATE", rtUBYTE, cmOssimo),
    row( 4,  4, "MODBUSFORMAT", rtUBYTE, cmOssimo),
    row( 5,  5, "DATACOMMUNICATIONPROTOCOL", rtUBYTE, cmOssimo),
    row( 6,  6, "DEVICESTATUS", rtUBYTE, cmOssimo),
    row( 7,  7, "FIRMWARE", rtASCIIZ, cmOssimo, 6),
    row(11,  8, "SERIALNUM", rtASCIIZ, cmOssimo, 14),
    row(19,  9, "SENSORS", rtUBYTE, cmOssimo),
    row(20, 10, "DEVICEFUNCTION", rtUINT, cmOssimo),
    row(21, 11, "SUBRANGE", rtUBYTE, cmOssimo),
    row(22, 12, "SENSORTYPE", rtUBYTE, cmOssimo),
    row(23, 13, "FILTER", rtUBYTE, cmOssimo),
    row(24, 14, "DACCAP", rtUBYTE, cmOssimo),
    row(25, 15, "IOUTBURN", rtFLOAT, cmOssimo),
    row(27, 16, "IOUTLOW", rtFLOAT, cmOssimo),
    row(29, 17, "IOUTHIGH", rtFLOAT, cmOssimo),
    row(31, 18, "IOUTSMART", rtFLOAT, cmOssimo),
    row(33, 19, "IOUTHOST", rtFLOAT, cmOssimo),
    row(35, 20, "SMARTSENSETHRESHOLD", rtFLOAT, cmOssimo),
    row(37, 21, "CJCTEMPERATURE", rtFLOAT, cmOssimo2),
    row(37, 21, "WIRERESISTANCE2W", rtFLOAT, cmOssimo1),
    row(39, 22, "SMARTSENSE", rtFLOAT, cmOssimo),
    row(41, 23, "INPUTMV", rtFLOAT, cmOssimo2),
    row(41, 23, "INPUTOHM", rtFLOAT, cmOssimo1),
    row(43, 24, "INPUTT", rtFLOAT, cmOssimo),
    row(45, 25, "DIAGNOSTICS", rtUINT, cmOssimo),
    row(46, 26, "IOUT", rtFLOAT, cmOssimo),
    row(48, 27, "CLBU", rtFLOAT, cmOssimo),
    row(50, 28, "CALIBRATIONENABLE", rtUBYTE, cmOssimo),
    row(51, 29, "CALIBRATIONCOMMAND", rtUBYTE, cmOssimo),
    row(52, 30, "EBLOCK", rtUBYTE, cmOssimo),
    row(53, 31, "EPAGE", rtUBYTE, cmOssimo),
    row(54, 32, "EDATA1", rtUBYTE, cmOssimo),
    row(55, 33, "EDATA2", rtUBYTE, cmOssimo),
    row(56, 34, "EDATA3", rtUBYTE, cmOssimo),
    row(57, 35, "EDATA4", rtUBYTE, cmOssimo),
    row(58, 36, "ECMD", rtUBYTE, cmOssimo),
    row(59, 37, "ADC0OFFSET", rtINT, cmOssimo2),
    row(59, 37, "R0OFFSET", rtINT, cmOssimo1),
    row(60, 38, "DAC4MASAMPLE", rtUINT, cmOssimo),
    row(61, 39, "DAC20MASAMPLE", rtUINT, cmOssimo),
    row(62, 40, "ADCGAIN", rtFLOAT, cmOssimo2),
    row(64, 41, "CJCTEMPERATURECALIBRATION", rtFLOAT, cmOssimo2),
    row(66, 42, "CJCVOLTAGECALIBRATION", rtFLOAT, cmOssimo2),
    row(72, 45, "IEXC", rtFLOAT, cmOssimo1),
    row(74, 46, "VREF", rtFLOAT, cmOssimo1),
    row(76, 47, "RGAIN", rtFLOAT, cmOssimo1),
};

// A float takes two Modbus registers but one Kelvo number, so the two columns advance differently:
// IOUTBURN is 25 and 15, and IOUTLOW after it is 27 and 16.
static_assert(convertermap::numbered(kMap), "the map strays from the family's numbering or order");
// An empty mask would leave a row out of both tables, and a bit outside cmOssimo would claim a
// model this map does not describe.
static_assert(std::ranges::all_of(kMap, [](const ConverterRow& r) { return r.models != 0 && (r.models & ~cmOssimo) == 0; }),
              "a row belongs to no Ossimo model");
// The check runs per model because the whole map overlaps on purpose: register 37 is
// CJCTEMPERATURE on one model and WIRERESISTANCE2W on the other.
static_assert(convertermap::laidOut(kMap, cmOssimo1) && convertermap::laidOut(kMap, cmOssimo2),
              "two registers of one model overlap");
// The 48 rows are 36 shared ones and six for each model alone, which gives 36 + 6 = 42. Adding or
// removing a row means updating the count of the models it names.
static_assert(convertermap::countOf(kMap, cmOssimo1) == 42 && convertermap::countOf(kMap, cmOssimo2) == 42);

} // namespace ossimomap
