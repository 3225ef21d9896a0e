#pragma once
// A repeated unit of an instrument: a channel, an input, an output, a
// regulator, a timer, a program, a phase. Its registers and its controls
// are named from a stem and its number, so a unit is declared once and
// repeated:
//
//     const Row shift = rows.row("Сдвиг:");
//     for (const Unit& u : repeat(4))
//         tab.read(u.key("SHIFT")).input(u.name("edShift"), shift.at(u.index()), shifts);
//
// The number goes where the stem has a '#' ("INCOUNT#STATE" → "INCOUNT2STATE",
// "lc#Out" → "lc2Out"), at its end otherwise ("SHIFT" → "SHIFT3").

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace page {

class Unit {
public:
    // first is the number of the first unit of its kind, so index() is the
    // unit's column or place among them.
    constexpr explicit Unit(int number, int first = 1) : number_(number), first_(first) {}

    int number() const { return number_; }
    // 0 for the first unit.
    int index() const { return number_ - first_; }
    bool isFirst() const { return number_ == first_; }

    // A register key of the unit.
    QString key(const char* stem) const;
    // A control's name of the unit.
    QByteArray name(const char* stem) const;
    // A text with the unit's number for its "%1" ("Канал %1").
    QString text(const QString& pattern) const { return pattern.arg(number_); }
    // The caption of a row of units: the text for the first unit, none for
    // the others (their controls stand in the first one's row).
    QString firstOnly(const QString& caption) const { return isFirst() ? caption : QString(); }

private:
    int number_;
    int first_;
};

// count units numbered from first on.
std::vector<Unit> repeat(int count, int first = 1);

// The keys of a stem over units numbered from first on, in order.
QStringList keys(const char* stem, int count, int first = 1);

} // namespace page
