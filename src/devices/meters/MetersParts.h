#pragma once
// What the meters' pages declare alike: the kinds of row the Tarkel-64 page
// declares again and again (every list holds the register value as its
// position, every decimal entry takes a single-precision value against its
// bounds and is written as typed).

#include "core/page/DevicePage.h"

namespace meters {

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

} // namespace meters
