#pragma once
// The controls of the settings pages, with the few habits the page cycle
// relies on: a list that tells whether it is dropped down and changes only
// on the user's deliberate choice, a check box that shows an unknown state
// but never enters it on a click, and an edit that hands Enter and Esc to
// its page, shows a refused entry in red and drops nothing the user typed.

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QSpinBox>
#include <functional>

// A list whose chosen text is wider than the room its box shows it in
// carries the text whole in its tooltip, kept up to date as the choice
// changes and as the box is resized; a hint the list has of its own still
// shows, under the text. Every list of the pages and dialogs is watched.
void ShowCutTextInTip(QComboBox* box);
// Whether the list's chosen text is wider than its box shows.
bool ListTextCut(const QComboBox* box);

// A list that takes the focus only by a click or Tab, and ignores the wheel
// until it has the focus: a wheel turned over a page to scroll it must not
// pick an item and write it to the instrument. It shows a cut text whole in
// its tooltip.
class TComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);
    // Whether the list is open, as the window system shows it: a list closed
    // by Esc, by a click elsewhere or by the window losing the focus is
    // closed here too.
    bool DroppedDown() const { return droppedDown_; }
    void showPopup() override;

Q_SIGNALS:
    // The list has closed, whichever way and whether or not an item was chosen.
    void closedUp();

protected:
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchPopup();
    QObject* popup_ = nullptr;
    bool droppedDown_ = false;
};

class TCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TCheckBox(const QString& text, QWidget* parent = nullptr);
    // The unknown state: shown after a failed read.
    void SetGrayed() { setCheckState(Qt::PartiallyChecked); }
    bool Grayed() const { return checkState() == Qt::PartiallyChecked; }
    // Where a click on the unknown state goes: off, or on for a switch
    // whose click writes its new state whatever the instrument held.
    void SetGrayedClickTicks(bool on) { grayedClickTicks_ = on; }
    // Shows a value the user cannot change here: neither a click nor the
    // space bar moves its mark or raises a click, yet it keeps its place in
    // the tab order, so that the keyboard reaches what it shows.
    void SetReadOnly(bool on) { readOnly_ = on; }
    bool ReadOnly() const { return readOnly_; }

protected:
    void nextCheckState() override;
    bool hitButton(const QPoint& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool grayedClickTicks_ = false;
    bool readOnly_ = false;
};

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    // Called for Enter and Esc; the keys go no further.
    std::function<void()> onEnter;
    std::function<void()> onEscape;

    void SetRefused(bool refused);
    // Shown in red: refused on Enter or by its rule, or typed beyond the
    // length limit.
    bool Refused() const { return refused_ || overlong_; }
    // The entry's own test of a whole text, where it has one (a dialog's
    // field that must hold a time, say). A text that fails it turns red when
    // the entry is left or taken, and stays red until the text changes.
    void SetRule(std::function<bool(const QString&)> rule) { rule_ = std::move(rule); }
    // Takes the text as a dialog's OK does: its rule has its say first;
    // false while the text shows itself refused.
    bool Take();
    // The text colour of values (navy) or of status texts (purple);
    // clWindowText gives the window's own text colour back.
    void SetTextColour(const QColor& colour);

    // The most characters the user may enter. Typing or pasting beyond it
    // cuts nothing: the entry keeps the whole text, beeps and stays red
    // until the text is brought within the limit again, and Enter on it
    // beeps and writes nothing. Texts the program sets are never cut.
    void SetMaxLength(int length);
    int MaxLength() const { return maxLength_; }
    bool Overlong() const { return overlong_; }
    // Qt's own limit cuts typed and pasted text in silence.
    void setMaxLength(int) = delete;

    // A text wider than the field would lose its leading digits to Qt's
    // scrolling. While the field has no focus it shows the text's start and
    // "…" instead, and its tooltip shows the whole text; with the focus it
    // scrolls as any edit does.
    bool Cut() const;
    QString ShownText() const;
    // The width at which the field shows this text whole.
    int WidthFor(const QString& text) const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QRect textRoom() const;
    void edited();
    void changed();
    void showColour();
    QColor colour_;
    QColor windowText_;
    std::function<bool(const QString&)> rule_;
    bool refused_ = false;
    int maxLength_ = 32767;
    bool overlong_ = false;
    qsizetype lastLength_ = 0;
};

// A whole-number box that keeps what the user typed beyond its range. Qt's
// own box drops such a keystroke in silence, so "300" typed into a box of
// 1..247 would stand as "30" and be taken. Here the text stays, turns red
// and beeps; Enter on a text that is no value of the range beeps and takes
// nothing (a dialog's default button is not pressed either). Leaving the
// box, or its window losing the focus, keeps such a text as typed and red
// where Qt would put the value in effect back in silence: an OK clicked
// next would take that value, which the user never typed. An arrow steps
// from the value in effect. A typed number takes effect on Enter or when
// the box is left, never digit by digit on the way ("7000" on the way to
// "70000").
class TSpinBox : public QSpinBox {
    Q_OBJECT
public:
    explicit TSpinBox(QWidget* parent = nullptr);
    // Shown in red: a number no further typing can bring within the range,
    // or a text refused by Enter, by leaving the box or by Take, until a
    // value of the range is shown again.
    bool Refused() const { return refused_ && !hasAcceptableInput(); }
    // Takes the text shown, as Enter does: a value of the range takes
    // effect; any other text stays, in red, and nothing is taken (false).
    bool Take();

protected:
    QValidator::State validate(QString& text, int& pos) const override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the text is a whole number that more digits only take further
    // from the range.
    bool beyondRange(const QString& text) const;
    void edited();
    void setRefused(bool refused);
    QColor textColour_;
    bool refused_ = false;
    qsizetype lastLength_ = 0;
};

// A time box with the habits of TSpinBox. Qt's own box puts a whole time in
// place of a text that is none (hours cleared to ":03:37" become 00:03:37)
// when it is left, so an OK clicked next would take an hour the user never
// typed. Here such a text stays as typed and red when the box is left; Enter
// on it beeps and takes nothing. A whole time takes effect on Enter or when
// the box is left; an arrow steps from the time in effect. A key the box
// cannot take as typed (a digit a part cannot hold, anything typed over a
// selection of more than one part) beeps and changes nothing.
class TTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit TTimeEdit(QWidget* parent = nullptr);
    // Shown in red: a text refused by Enter, by leaving the box or by Take,
    // until a whole time is shown again.
    bool Refused() const { return refused_ && !whole(); }
    // Takes the text shown, as Enter does: a whole time takes effect; any
    // other text stays, in red, and nothing is taken (false).
    bool Take();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the text shown is a whole time of the box's format. Qt's own
    // check fills a text up when the box has no focus, so it cannot say.
    bool whole() const;
    void setRefused(bool refused);
    QColor textColour_;
    bool refused_ = false;
};

inline const QColor clNavy(0, 0, 0x80);
// No colour of its own: an edit shows the window's text colour.
inline const QColor clWindowText;
inline const QColor clPurple(0x80, 0, 0x80);
