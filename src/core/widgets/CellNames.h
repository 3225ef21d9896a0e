#pragma once
// What a screen reader calls a control that stands in a grid under a column
// head, where only the first control of a row has the row's caption for its
// label: the row's caption and the column's head ("Напряжение, В: B"), so
// that the cells of a row are told apart.

#include <QString>

class QWidget;

// A caption as a message or a screen reader quotes it: without its
// accelerator mark and the colon that leads to its control.
QString PlainCaption(QString text);

// The name of a cell: "row: head"; a row captioned by its number alone
// reads after what its column holds ("Входной сигнал 3"); without a head,
// the row's caption alone.
QString CellName(const QString& row, const QString& head);

// Gives the control its cell's name as its accessible name; nothing
// visible changes.
void NameCell(QWidget* control, const QString& row, const QString& head);
