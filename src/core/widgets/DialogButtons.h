#pragma once
// The button row of the program's small dialogs: "OK", the default button,
// and "Отмена", named btOk and btCancel unless the dialog names them. OK
// takes nothing while an entry of the dialog shows itself refused; then it
// calls the dialog's own accept, so a dialog that checks more before
// closing keeps doing so.

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

struct OkCancelRow {
    QDialogButtonBox* row;
    QPushButton* ok;
    QPushButton* cancel;
};
OkCancelRow OkCancelButtons(QDialog* dialog, const char* okName, const char* cancelName);
inline QDialogButtonBox* OkCancelButtons(QDialog* dialog) { return OkCancelButtons(dialog, "btOk", "btCancel").row; }

// What OK does first, however it is pressed: every entry of the window that
// is shown and enabled takes its text as Enter would (a number or time box
// what was typed, an edit its own rule). An entry that refuses its text
// keeps it as typed, in red; the first of them in tab order gets the focus, with
// a beep, and the answer is false: nothing may be taken, the dialog stays.
bool EntriesTaken(QWidget* window);
