/*
 * Maps an instrument's type code to its row in one constant table, and from there to the row's
 * index. Lookups go by the low byte of the code and scan the rows from the top; the index lookup
 * is built on the row lookup and turns a miss into 0. Codes and indexes are separate numberings:
 * the rows stand in ascending order of code, while their indexes run from 1 to 78 in a different
 * order. The table is fixed at compile time, so nothing has to be set up before the first call and
 * the rows handed out stay valid for the whole run.
 */
#include "core/nodes/Catalogue.h"

#include <algorithm>
#include <iterator>

namespace {

// clang-format off
constexpr TypeEntry kTypes[] = {
    { 10,  3, "TprQuarda50", "TQuarda50Form", tiController, csCatalogue},
    { 11,  4, "TprQuarda51", "TQuarda51Form", tiController, csCatalogue},
    { 13,  6, "TprQuarda52", "TQuarda52Form", tiController, csCatalogue},
    { 14, 11, "TprQuarda53", "TQuarda53Form", tiController, csCatalogue},
    { 16,  5, "TprQuarda54", "TQuarda54Form", tiController, csCatalogue},
    { 17, 24, "TprQuarda55", "TQuarda55Form", tiController, csCatalogue},
    { 33, 29, "TprPelgor", "TPelgor1Form", tiSteriliser, csCatalogue},
    { 34, 30, "TprPelgor", "TPelgor2Form", tiSteriliser, csCatalogue},
    { 51, 39, "TprBrensa40X", "TBrensa402Form", tiModule, csCatalogue},
    { 52, 40, "TprBrensa40X", "TBrensa401Form", tiModule, csCatalogue},
    { 53, 41, "TprBrensa40X", "TBrensa400Form", tiModule, csCatalogue},
    { 54, 53, "TprBrensa430", "TBrensa430Form", tiModule, csCatalogue},
    { 55, 54, "TprBrensa431", "TBrensa431Form", tiModule, csCatalogue},
    { 56, 55, "TprBrensa432", "TBrensa432Form", tiModule, csCatalogue},
    { 57, 56, "TprBrensa433", "TBrensa433Form", tiModule, csCatalogue},
    { 58, 57, "TprBrensa434", "TBrensa434Form", tiModule, csCatalogue},
    { 60, 78, "TprBrensa45X", "TBrensa45XForm", tiModule, csCatalogue},
    { 70, 58, "TprBrensa440", "TBrensa440Form", tiModule, csCatalogue},
    { 71, 59, "TprBrensa441", "TBrensa441Form", tiModule, csCatalogue},
    {102, 10, "TprTarkel63C", "TTarkel63CForm", tiController, csCatalogue},
    {103, 14, "TprTarkel60", "TTarkel60Form", tiController, csCatalogue},
    {104, 15, "TprTarkel61", "TTarkel61Form", tiController, csCatalogue},
    {105, 16, "TprTarkel62", "TTarkel62Form", tiController, csCatalogue},
    {106, 31, "TprTarkel64", "TTarkel64Form", tiController, csCatalogue},
    {110, 77, "TprTarkel8X", "TTarkel80_2R_2RForm", tiController, csDevice},
    {111, 76, "TprTarkel8X", "TTarkel80_2AT_2TForm", tiController, csDevice},
    {144,  2, "TprOssimo2", "TOssimo2Form", tiSeriesConverter, csCatalogue},
    {146,  1, "TprOssimo1", "TOssimo1Form", tiSeriesConverter, csCatalogue},
    {148,  8, "TprUlvan111", "TUlvan111Form", tiConverter, csCatalogue},
    {149,  7, "TprUlvan110", "TUlvan110Form", tiConverter, csCatalogue},
    {152, 12, "TprUlvan112", "TUlvan112Form", tiConverter, csCatalogue},
    {153, 13, "TprUlvan120", "TUlvan120Form", tiConverter, csCatalogue},
    {154, 17, "TprUlvan121", "TUlvan121Form", tiConverter, csCatalogue},
    {155, 25, "TprUlvan16X", "TUlvan160Form", tiConverter, csCatalogue},
    {156, 26, "TprUlvan16X", "TUlvan161Form", tiConverter, csCatalogue},
    {157, 27, "TprUlvan16X", "TUlvan162Form", tiConverter, csCatalogue},
    {158, 28, "TprUlvan16X", "TUlvan163Form", tiConverter, csCatalogue},
    {159, 32, "TprUlvan17X", "TUlvan170Form", tiConverter, csCatalogue},
    {160, 33, "TprUlvan17X", "TUlvan171Form", tiConverter, csCatalogue},
    {161, 34, "TprUlvan13X", "TUlvan130Form", tiConverter, csCatalogue},
    {162, 35, "TprUlvan13X", "TUlvan131Form", tiConverter, csCatalogue},
    {163, 36, "TprUlvan13X", "TUlvan132Form", tiConverter, csCatalogue},
    {164, 37, "TprUlvan13X", "TUlvan133Form", tiConverter, csCatalogue},
    {167, 43, "TprUlvan13X", "TUlvan130Form", tiConverter, csCatalogue},
    {168, 44, "TprUlvan13X", "TUlvan131Form", tiConverter, csCatalogue},
    {169, 45, "TprUlvan13X", "TUlvan132Form", tiConverter, csCatalogue},
    {170, 46, "TprUlvan13X", "TUlvan133Form", tiConverter, csCatalogue},
    {171, 38, "TprUlvan114", "TUlvan114Form", tiConverter, csCatalogue},
    {172, 42, "TprUlvan113", "TUlvan113Form", tiConverter, csCatalogue},
    {173, 60, "TprUlvan18X", "TUlvan181Form", tiConverter, csCatalogue},
    {174, 61, "TprUlvan18X", "TUlvan181Form", tiConverter, csCatalogue},
    {175, 62, "TprUlvan19X", "TUlvan191Form", tiConverter, csCatalogue},
    {176, 63, "TprUlvan19X", "TUlvan191Form", tiConverter, csCatalogue},
    {177, 64, "TprUlvan19X", "TUlvan191Form", tiConverter, csCatalogue},
    {178, 65, "TprUlvan19X", "TUlvan191Form", tiConverter, csCatalogue},
    {179, 66, "TprUlvan18X", "TUlvan181Form", tiConverter, csCatalogue},
    {180, 67, "TprUlvan18X", "TUlvan181Form", tiConverter, csCatalogue},
    {181, 72, "TprUlvan20X", "TUlvan200Form", tiConverter, csCatalogue},
    {182, 73, "TprUlvan20X", "TUlvan201Form", tiConverter, csCatalogue},
    {183, 74, "TprUlvan20X", "TUlvan202Form", tiConverter, csCatalogue},
    {184, 75, "TprUlvan20X", "TUlvan203Form", tiConverter, csCatalogue},
    {185, 69, "TprUlvan125", "TUlvan125Form", tiConverter, csDevice},
    {186, 70, "TprUlvan14X", "TUlvan14XForm", tiConverter, csDevice},
    {187, 71, "TprUlvan14X", "TUlvan14XForm", tiConverter, csDevice},
    {199,  9, "TprHavro", "THavroForm", tiModule, csCatalogue},
    {201, 48, "TprBrensa421", "TBrensa421Form", tiModule, csCatalogue},
    {202, 49, "TprBrensa410", "TBrensa410Form", tiModule, csCatalogue},
    {203, 47, "TprBrensa420", "TBrensa420Form", tiModule, csCatalogue},
    {204, 50, "TprBrensa411", "TBrensa411Form", tiModule, csCatalogue},
    {205, 51, "TprBrensa412", "TBrensa412Form", tiModule, csCatalogue},
    {206, 52, "TprBrensa413", "TBrensa413Form", tiModule, csCatalogue},
    {207, 68, "TprBrensa422", "TBrensa422Form", tiModule, csCatalogue},
    {225, 18, "TprTarkel7X", "TTarkel70_2R_2RForm", tiController, csCatalogue},
    {226, 19, "TprTarkel7X", "TTarkel70_2AT_2RForm", tiController, csDevice},
    {227, 20, "TprTarkel7X", "TTarkel70_2AT_2ATForm", tiController, csCatalogue},
    {230, 21, "TprTarkel7X", "TTarkel71_4RForm", tiController, csCatalogue},
    {231, 22, "TprTarkel7X", "TTarkel71_2AT_2RForm", tiController, csCatalogue},
    {232, 23, "TprTarkel7X", "TTarkel71_4ATForm", tiController, csCatalogue},
};
// clang-format on

} // namespace

// The span views the table itself without copying it. A position in it is not a type's index: the
// row at position 0 has code 10 and index 3. To get from an index to its row, search for the index
// field instead of subscripting with it.
std::span<const TypeEntry> TypeTable() { return kTypes; }

// Returns a pointer into the constant table, which the caller neither frees nor changes, or null
// when no row has the code. Callers must test for null before reading the row.
const TypeEntry* FindType(int code)
{
    // Bits above the low byte do not take part: 0x010A is looked up as 10 and finds the first row,
    // and -1 becomes 255, which no row has. A row added with a code above 255 could therefore
    // never be found.
    const int low = code & 0xFF;
    // The first match wins, so a new row must not repeat a code, or the later of the two would be
    // out of reach. The scan does not rely on the rows being sorted.
    const auto it =
        std::find_if(std::begin(kTypes), std::end(kTypes), [low](const TypeEntry& t) { return t.code == low; });
    // The iterator of a plain array is already a pointer to the row, so it is returned as it is;
    // the end position must become null, as there is no row behind it.
    return it == std::end(kTypes) ? nullptr : it;
}

int DeviceTypeToIndex(int code)
{
    const TypeEntry* type = FindType(code);
    // No row has index 0, so 0 stands unambiguously for an unknown type, and new rows must keep it
    // free. Code 161 gives 34 and code 167 gives 43, although both rows name the same form, so the
    // index tells apart types that the form name does not.
    return type ? type->index : 0;
}
