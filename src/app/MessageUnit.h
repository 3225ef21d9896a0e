#pragma once
// The program's message box. It is never taller than the screen it shows
// on: a text too long for it keeps its first and last lines in view and
// scrolls the lines between, and the buttons stay below them. The box
// closes by its buttons, and by Esc and its close box where one of them
// cancels (Cancel, No, Abort, or a single button). To assistive technology
// the box is an alert, as a message box is: named by its caption, its text
// its value and description, and announced as it shows.

#include "core/platform/Platform.h"

#include <QDialog>

class QAbstractButton;
class QAccessibleEvent;
class QDialogButtonBox;
class QLabel;
class QScrollArea;

class TMessageForm : public QDialog {
    Q_OBJECT
public:
    // buttons: platform::MsgButton flags; none gives OK.
    TMessageForm(QWidget* owner, const QString& caption, const QString& text, platform::MsgIcon icon, int buttons);

    // The button the user chose, or the cancelling one when the box was
    // closed otherwise (Cancel when there is none).
    int Answer() const { return answer_; }
    // The whole text, as the box was given it.
    const QString& Text() const { return text_; }

    void reject() override;

    // Where the box's alert goes as it shows: QAccessible, which passes it
    // on only while assistive technology listens. A test puts a recorder in
    // its place; the one replaced is returned.
    using AlertSink = void (*)(QAccessibleEvent* event);
    static AlertSink SetAlertSink(AlertSink sink);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void addButtons(int buttons);
    // Sizes the text for the screen the box shows on.
    void fit(const QStringList& lines);

    QString text_;
    QLabel* head_;
    QLabel* body_;
    QLabel* tail_;
    QScrollArea* scroll_;
    QDialogButtonBox* buttons_;
    QAbstractButton* escape_ = nullptr;
    int answer_ = platform::mbCancel;
};
