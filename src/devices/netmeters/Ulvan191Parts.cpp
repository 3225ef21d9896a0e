/*
 * Builds register keys and control names by appending a phase letter or an output number to a
 * stem, and turns the table of source wordings into the items of a list. The byte-array functions
 * do the joining, and the key functions convert their result to QString, so a key and a name made
 * from the same stem end alike. Nothing is kept between calls; each result is built anew.
 */
#include "devices/netmeters/Ulvan191Parts.h"

namespace netmeters::three {

namespace {

// Indexed by phase, 0 to 2. Index 3 would still be inside the array but yields the terminating
// zero, not a letter.
constexpr char kPhases[] = "ABC";

// clang-format off
constexpr const char* kSources[][2] = {
    {"Действующее значение напряжения Ua", "Действующее напряжение Ua"},
    {"Действующее значение напряжения Ub", "Действующее напряжение Ub"},
    {"Действующее значение напряжения Uc", "Действующее напряжение Uc"},
    {"Действующее значение тока Ia", "Действующий ток Ia"},
    {"Действующее значение тока Ib", "Действующий ток Ib"},
    {"Действующее значение тока Ic", "Действующий ток Ic"},
    {"Действующее значение напряжения Uab", "Действующее напряжение Uab"},
    {"Действующее значение напряжения Ubc", "Действующее напряжение Ubc"},
    {"Действующее значение напряжения Uca", "Действующее напряжение Uca"},
    {"Полная мощность Sa", "Полная мощность Sa"},
    {"Полная мощность Sb", "Полная мощность Sb"},
    {"Полная мощность Sc", "Полная мощность Sc"},
    {"Активная мощность Pa", "Активная мощность Pa"},
    {"Активная мощность Pb", "Активная мощность Pb"},
    {"Активная мощность Pc", "Активная мощность Pc"},
    {"Реактивная мощность Qa", "Реактивная мощность Qa"},
    {"Реактивная мощность Qb", "Реактивная мощность Qb"},
    {"Реактивная мощность Qc", "Реактивная мощность Qc"},
    {"Коэффициент мощности a", "Коэффициент мощности a"},
    {"Коэффициент мощности b", "Коэффициент мощности b"},
    {"Коэффициент мощности c", "Коэффициент мощности c"},
    {"Угол коэффициента мощности a", "Угол коэффициента мощности a"},
    {"Угол коэффициента мощности b", "Угол коэффициента мощности b"},
    {"Угол коэффициента мощности c", "Угол коэффициента мощности c"},
    {"Среднее действующих значений  Ua, Ub, Uc", "Среднее действующих значений Ua, Ub, Uc"},
    {"Среднее действующих значений  Uab, Ubc, Uca", "Среднее действующих значений Uab, Ubc, Uca"},
    {"Среднее действующих значений  Ia, Ib, Ic", "Среднее действующих значений Ia, Ib, Ic"},
    {"Среднее значений полной мощности Sa, Sb, Sc", "Среднее значение полных мощностей Sa, Sb, Sc"},
    {"Среднее значений активной мощности Pa, Pb, Pc", "Среднее значение активных мощностей Pa, Pb, Pc"},
    {"Среднее значений рективной мощности Qa, Qb, Qc", "Среднее значение рективных мощностей Qa, Qb, Qc"},
    {"Среднее значений коэффициента мощности a, b, c", "Среднее значение коэффициента мощности a, b, c"},
    {"Суммарное значение полной мощности Sa, Sb, Sc", "Суммарное значение полной мощности S"},
    {"Суммарное значение активной мощности Pa, Pb, Pc", "Суммарное значение активной мощности P"},
    {"Суммарное значение рективной мощности Qa, Qb, Qc", "Суммарное значение рективной мощности Q"},
    {"Частота сигнала Ua", "Частота сигнала Ua"},
};
// clang-format on

static_assert(std::size(kSources) == 35, "an output has 35 sources");

} // namespace

// The conversion is Latin-1, so stems must stay within that set; a Cyrillic letter in a UTF-8
// source would come out garbled.
QString PhaseKey(const char* stem, int phase) { return QString::fromLatin1(PhaseName(stem, phase)); }

// The phase is not checked: it must be 0 to 2.
QByteArray PhaseName(const char* stem, int phase) { return QByteArray(stem) + kPhases[phase]; }

// Keys come in phase order, so a key's position is its phase: "URANGE" gives URANGEA, URANGEB,
// URANGEC.
QStringList PhaseKeys(const char* stem)
{
    QStringList keys;
    for (int p = 0; p < kPhaseCount; ++p)
        keys << PhaseKey(stem, p);
    return keys;
}

QString OutputKey(const char* stem, int output) { return QString::fromLatin1(OutputName(stem, output)); }

// The number is appended in decimal exactly as passed, with no offset: 1 ends the name in "1", 0
// in "0". A caller counting from zero must add one to reach names numbered from 1.
QByteArray OutputName(const char* stem, int output) { return QByteArray(stem) + QByteArray::number(output); }

// An item's position is the value of the source, so the table must not be sorted or have entries
// inserted in the middle. The static_assert guards the count of 35, not the order.
QStringList SourceItems(bool discrete)
{
    QStringList items;
    // Column 1 holds the discrete outputs' wording, column 0 the current outputs'. Both describe
    // the same source in each row, so value 34 is the frequency of Ua in either list.
    for (const auto& s : kSources)
        items << QString::fromUtf8(s[discrete ? 1 : 0]);
    return items;
}

} // namespace netmeters::three
