#pragma once
// Text from outside the program (a file) as a message names it.

#include <QString>
#include <QStringView>

// At most kShownLength characters, then "…"; a line break, a tab or another
// control or format character as its escape ("\n", "\u202E"). A message
// that quotes a file so stays a line or two, however long or odd the text:
// a value of a megabyte would make a message box many screens high.
QString ShownText(QStringView text);
inline constexpr qsizetype kShownLength = 40;
