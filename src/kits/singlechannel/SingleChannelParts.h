#pragma once
// What the pages of the single-channel PID instruments (the Tarkel-64
// meter-controller, the Brensa-440 module) declare alike: the kinds of row
// they declare again and again (every list holds the register value as its
// position, every decimal entry takes a single-precision value against its
// bounds and is written as typed), and the regulator's, timers' and four
// comparators' rows, which only their lists' last items tell apart.

#include "core/page/DevicePage.h"

namespace singlechannel {

// The instrument's scaled values and set points.
inline constexpr double kDecimalLow = -999.9;
inline constexpr double kDecimalHigh = 9999.9;
inline constexpr int kEntryLength = 14;

page::DisplayDecl Display(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                          page::Format format, int help);
page::ChoiceDecl Choice(page::TabSheet& tab, const char* key, const char* name, const QString& label,
                        const QStringList& items, int help);
page::EntryDecl Decimal(page::TabSheet& tab, const char* key, const char* name, const QString& label, int help,
                        double low = kDecimalLow, double high = kDecimalHigh, int decimals = 3);
// Written as typed, or as the converted integer (007 goes as 7).
enum class Sent { AsTyped, AsInteger };
page::EntryDecl Integer(page::TabSheet& tab, const char* key, const char* name, const QString& label, int low, int high,
                        Sent sent, int help);

// The regulator's rows in the instrument's read order, its work modes as
// the model lists them.
void RegulatorRows(page::TabSheet& tab, const QStringList& workModes);
// The start, hold and ready timers' rows, the ready timer's start modes as
// the model lists them.
void TimerRows(page::TabSheet& tab, const QStringList& readyStartModes);
// The four comparators, a heading and eight rows each; each control reads
// and writes its comparator's register and carries its number as its Tag.
void ComparatorRows(page::TabSheet& tab);

} // namespace singlechannel
