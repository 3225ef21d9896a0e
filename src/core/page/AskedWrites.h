#pragma once
// What a request of the operator's (a press, a question's yes, a dialog's
// OK) asked of the instrument and the instrument did not confirm, told in
// one error box in the page's words: each register whose write was not
// confirmed with the value asked, then each register the instrument may
// now hold at a value it neither held before nor was asked to hold (a
// tool's set-up not given back, an enable value a command opened). A write
// the operator asked for never fails without a word.

#include "core/page/RegisterNames.h"

#include <QString>
#include <QStringList>

class TAskedWrites;
struct AskedWrite;

namespace page {

struct Unconfirmed {
    // The registers the instrument may hold instead, one line each as the
    // page names them with the value they may hold, and the line above
    // them ("В приборе могут остаться значения поверки:").
    QStringList mayHold = {};
    QString mayHoldHead = {};
};

// The box's text; empty when every write of the request was confirmed.
QString UnconfirmedText(const TAskedWrites& asked, const RegisterNames& names, const Unconfirmed& also = {});
// Shows that box, unless every write was confirmed or the request has told
// its failure itself (an error box shown while it ran). Whether it showed.
// A command the request sent to silence the instrument, after every write
// before it was confirmed, is told in an information box, as what the
// command does, not as a failure.
bool TellUnconfirmed(const TAskedWrites& asked, const RegisterNames& names, const Unconfirmed& also = {});
// The information box of a command that silences the instrument: taken
// and done where its echo confirmed it; else sent and unanswered, which is
// what it does and what a line cut before it looks like alike, with the
// enable values it was unlocked with. "как и предупреждалось" only where
// the operator was warned (TAskedWrites::Warned).
QString SilencedText(const TAskedWrites& asked, const RegisterNames& names, const AskedWrite& silenced);
// The names with each register the request wrote that no control shows
// (a command, a reset, SETDEFAULTS) named by the control that wrote it:
// its place (the tab, or the dialog's caption) and what the operator knows
// the control by; an enable value, and only that, as "Режим настройки".
RegisterNames NamedBy(RegisterNames names, const TAskedWrites& asked, const QString& place, const QString& control);
// The enable values that open the instrument for its commands (a
// calibration or tuning mode other than 0) the request wrote, one line
// each, where some write of the request was not confirmed: the command
// they opened for may never have come, and they stay open.
QStringList OpenedModes(const TAskedWrites& asked, const RegisterNames& names);

} // namespace page
