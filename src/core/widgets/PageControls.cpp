#include "core/widgets/PageControls.h"

#include "core/platform/Platform.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>

namespace {

// Keeps a list's tooltip to its chosen text while that text is cut. The
// tooltip it set last tells its own from a hint someone else gave the list.
class CutTextTip : public QObject {
public:
    explicit CutTextTip(QComboBox* box) : QObject(box), box_(box)
    {
        box->installEventFilter(this);
        connect(box, &QComboBox::currentTextChanged, this, [this] { update(); });
        update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == box_) {
            const QEvent::Type type = event->type();
            if (type == QEvent::Resize || type == QEvent::FontChange || type == QEvent::StyleChange
                || type == QEvent::Show || type == QEvent::ToolTipChange)
                update();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void update()
    {
        if (updating_)
            return;
        if (box_->toolTip() != set_)
            hint_ = box_->toolTip();
        QString tip = hint_;
        if (ListTextCut(box_))
            tip = hint_.isEmpty() ? box_->currentText() : box_->currentText() + QLatin1Char('\n') + hint_;
        set_ = tip;
        if (box_->toolTip() != tip) {
            updating_ = true;
            box_->setToolTip(tip);
            updating_ = false;
        }
    }

    QComboBox* box_;
    QString hint_;
    QString set_;
    bool updating_ = false;
};

} // namespace

bool ListTextCut(const QComboBox* box)
{
    if (box->currentText().isEmpty())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    option.currentText = box->currentText();
    option.currentIcon = box->itemIcon(box->currentIndex());
    option.iconSize = box->iconSize();
    QRect room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    // The label leaves a pixel free on either side, and an icon its own room.
    int width = room.width() - 2;
    if (!option.currentIcon.isNull())
        width -= option.iconSize.width() + 4;
    return box->fontMetrics().horizontalAdvance(box->currentText()) > width;
}

void ShowCutTextInTip(QComboBox* box)
{
    static const char* const watched = "cutTextInTip";
    if (!box || box->property(watched).toBool())
        return;
    box->setProperty(watched, true);
    new CutTextTip(box);
}

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    ShowCutTextInTip(this);
}

void TComboBox::wheelEvent(QWheelEvent* event)
{
    // Left to the parent, which may scroll.
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

void TComboBox::keyPressEvent(QKeyEvent* event)
{
    // Ctrl+Tab turns the tabs around the list; QComboBox would take its
    // text for a search by typing and keep it.
    const bool tab = event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab;
    if (tab && (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TComboBox::showPopup()
{
    watchPopup();
    QComboBox::showPopup();
}

void TComboBox::watchPopup()
{
    // The list's window is made on demand and replaced with a new view.
    QWidget* popup = view()->window();
    if (popup == popup_ || popup == window())
        return;
    popup->installEventFilter(this);
    popup_ = popup;
}

bool TComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == popup_) {
        if (event->type() == QEvent::Show) {
            droppedDown_ = true;
        } else if (event->type() == QEvent::Hide && droppedDown_) {
            droppedDown_ = false;
            Q_EMIT closedUp();
        }
    }
    return QComboBox::eventFilter(watched, event);
}

TCheckBox::TCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) { setTristate(true); }

bool TCheckBox::hitButton(const QPoint& pos) const { return !readOnly_ && QCheckBox::hitButton(pos); }

namespace {

// The keys that would press the box; the others (Tab, help) go on as usual.
bool pressesBox(const QKeyEvent* event) { return event->key() == Qt::Key_Space || event->key() == Qt::Key_Select; }

} // namespace

void TCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (readOnly_ && pressesBox(event)) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

void TCheckBox::keyReleaseEvent(QKeyEvent* event)
{
    if (readOnly_ && pressesBox(event)) {
        event->accept();
        return;
    }
    QCheckBox::keyReleaseEvent(event);
}

void TCheckBox::nextCheckState()
{
    if (readOnly_)
        return;
    // A click toggles between on and off; from the unknown state it goes
    // off unless the box is told otherwise.
    if (Grayed())
        setCheckState(grayedClickTicks_ ? Qt::Checked : Qt::Unchecked);
    else
        setCheckState(checkState() == Qt::Unchecked ? Qt::Checked : Qt::Unchecked);
}

TEdit::TEdit(QWidget* parent)
    : QLineEdit(parent), colour_(palette().color(QPalette::Text)), windowText_(palette().color(QPalette::Text))
{
    connect(this, &QLineEdit::textEdited, this, [this] { edited(); });
    connect(this, &QLineEdit::textChanged, this, [this] { changed(); });
}

void TEdit::SetTextColour(const QColor& colour)
{
    colour_ = colour;
    showColour();
}

void TEdit::SetRefused(bool refused)
{
    refused_ = refused;
    showColour();
}

void TEdit::showColour()
{
    QPalette p = palette();
    p.setColor(QPalette::Text, Refused() ? QColor(Qt::red) : colour_.isValid() ? colour_ : windowText_);
    setPalette(p);
}

void TEdit::SetMaxLength(int length)
{
    maxLength_ = std::max(length, 0);
    changed();
}

// Whatever the user did (a key, a paste, a drop, an undo): a text beyond
// the limit is marked, and every step that lengthens it beeps. Qt reports
// an edit before the change it makes, so lastLength_ is still the length
// before it.
void TEdit::edited()
{
    const qsizetype length = text().size();
    if (length > maxLength_) {
        const bool longer = !overlong_ || length > lastLength_;
        overlong_ = true;
        showColour();
        if (longer)
            platform::beep();
    }
    lastLength_ = length;
}

void TEdit::changed()
{
    if (rule_ && refused_)
        SetRefused(false);
    lastLength_ = text().size();
    if (overlong_ && lastLength_ <= maxLength_) {
        overlong_ = false;
        showColour();
    }
}

namespace {
// The room an edit leaves on either side of its text.
constexpr int kTextMargin = 2;
} // namespace

QRect TEdit::textRoom() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    return contents.marginsRemoved(textMargins()).adjusted(kTextMargin, 0, -kTextMargin, 0);
}

bool TEdit::Cut() const
{
    return echoMode() == QLineEdit::Normal && fontMetrics().horizontalAdvance(text()) > textRoom().width();
}

int TEdit::WidthFor(const QString& text) const
{
    // The frame and the margins take the same room at any width.
    return fontMetrics().horizontalAdvance(text) + width() - textRoom().width();
}

QString TEdit::ShownText() const
{
    return Cut() ? fontMetrics().elidedText(text(), Qt::ElideRight, textRoom().width()) : text();
}

void TEdit::paintEvent(QPaintEvent* event)
{
    if (hasFocus() || !Cut()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect room = textRoom();
    painter.setClipRect(room);
    const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                       : isActiveWindow() ? QPalette::Active
                                                          : QPalette::Inactive;
    painter.setPen(palette().color(group, QPalette::Text));
    const Qt::Alignment across = QStyle::visualAlignment(layoutDirection(), alignment()) & Qt::AlignHorizontal_Mask;
    painter.drawText(room, int(across | Qt::AlignVCenter), ShownText());
}

bool TEdit::event(QEvent* event)
{
    // A tooltip of its own wins; otherwise a cut text shows whole.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && Cut()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QLineEdit::event(event);
}

void TEdit::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && overlong_) {
        // More than the entry may hold is never written, nor a cut part of it.
        platform::beep();
        return;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onEnter) {
        onEnter();
        return;
    }
    if (key == Qt::Key_Escape && onEscape) {
        onEscape();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (rule_) {
        // The entry's own menu or another window taking the focus leaves
        // the text being typed alone.
        const Qt::FocusReason reason = event->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            Take();
        return;
    }
    // A text beyond the limit stays red: it is still not what can be written.
    if (refused_)
        SetRefused(false);
}

bool TEdit::Take()
{
    if (rule_)
        SetRefused(!rule_(text()));
    return !Refused();
}

namespace {

// A box's text in red while what it shows is refused, else in its own colour.
void PaintRefused(QWidget* box, bool refused, const QColor& own)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, refused ? QColor(Qt::red) : own);
    box->setPalette(p);
}

// Enter on a text the box cannot take beeps and goes no further, so a
// dialog's default button is not pressed either.
bool EnterRefused(QKeyEvent* event, bool acceptable)
{
    const int key = event->key();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) || acceptable)
        return false;
    platform::beep();
    event->accept();
    return true;
}

} // namespace

TSpinBox::TSpinBox(QWidget* parent) : QSpinBox(parent), textColour_(palette().color(QPalette::Text))
{
    setKeyboardTracking(false);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { edited(); });
    lineEdit()->installEventFilter(this);
}

bool TSpinBox::eventFilter(QObject* watched, QEvent* event)
{
    // Whatever puts a value of the range in the box (the program, an arrow
    // on a refused text, which shows the value in effect) takes the red
    // away. Qt puts such a text in place with no signal, but not unseen.
    if (watched == lineEdit() && event->type() == QEvent::Paint && refused_ && hasAcceptableInput())
        setRefused(false);
    return QSpinBox::eventFilter(watched, event);
}

bool TSpinBox::beyondRange(const QString& text) const
{
    QString number = text;
    if (number.startsWith(prefix()))
        number.remove(0, prefix().size());
    if (number.endsWith(suffix()))
        number.chop(suffix().size());
    number = number.trimmed();
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(number).hasMatch())
        return false;
    bool ok = false;
    const qlonglong value = number.toLongLong(&ok);
    const bool negative = number.startsWith(QLatin1Char('-'));
    // Too many digits for any number: beyond every range.
    if (!ok)
        return true;
    return negative ? value < minimum() : value > maximum();
}

QValidator::State TSpinBox::validate(QString& text, int& pos) const
{
    const QValidator::State state = QSpinBox::validate(text, pos);
    if (state != QValidator::Invalid)
        return state;
    // A sign stays too, so that "-5" typed is never taken as 5.
    static const QRegularExpression sign(QStringLiteral("^[+-]$"));
    const QString typed = text.trimmed();
    return beyondRange(text) || sign.match(typed).hasMatch() ? QValidator::Intermediate : state;
}

// Each step that lengthens a refused text beeps, as the edits do.
void TSpinBox::edited()
{
    const QString text = lineEdit()->text();
    const bool beyond = beyondRange(text);
    if (beyond && (!refused_ || text.size() > lastLength_))
        platform::beep();
    lastLength_ = text.size();
    setRefused(beyond);
}

void TSpinBox::setRefused(bool refused)
{
    refused_ = refused;
    PaintRefused(this, refused, textColour_);
}

void TSpinBox::keyPressEvent(QKeyEvent* event)
{
    if (EnterRefused(event, hasAcceptableInput()))
        setRefused(true);
    else
        QSpinBox::keyPressEvent(event);
}

bool TSpinBox::Take()
{
    const bool taken = hasAcceptableInput();
    setRefused(!taken);
    if (taken)
        interpretText();
    return taken;
}

void TSpinBox::focusOutEvent(QFocusEvent* event)
{
    // Qt puts the value in effect in place of a text it cannot take; such a
    // text comes back, red.
    const bool refused = !hasAcceptableInput();
    const QString typed = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QSpinBox::focusOutEvent(event);
    if (refused) {
        if (lineEdit()->text() != typed) {
            lineEdit()->setText(typed);
            lineEdit()->setCursorPosition(cursor);
        }
        setRefused(true);
    }
    lastLength_ = lineEdit()->text().size();
}

TTimeEdit::TTimeEdit(QWidget* parent) : QTimeEdit(parent), textColour_(palette().color(QPalette::Text))
{
    setKeyboardTracking(false);
    lineEdit()->installEventFilter(this);
}

bool TTimeEdit::eventFilter(QObject* watched, QEvent* event)
{
    // A whole time put in the box (by the program, or by an arrow, which
    // steps from the time in effect) takes the red away.
    if (watched == lineEdit() && event->type() == QEvent::Paint && refused_ && whole())
        setRefused(false);
    return QTimeEdit::eventFilter(watched, event);
}

bool TTimeEdit::whole() const { return locale().toTime(lineEdit()->text(), displayFormat()).isValid(); }

void TTimeEdit::setRefused(bool refused)
{
    refused_ = refused;
    PaintRefused(this, refused, textColour_);
}

void TTimeEdit::keyPressEvent(QKeyEvent* event)
{
    if (EnterRefused(event, whole())) {
        setRefused(true);
        return;
    }
    const QString typed = event->text();
    const bool character = typed.size() == 1 && typed.at(0).isPrint()
                           && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Qt's box fits what is typed over a selection of more than one part of
    // the time into those parts as it sees fit ("29:75:00" typed over the
    // whole time leaves 06:07:50): such a key is refused, and the time
    // stays as it was.
    const QString selected = lineEdit()->selectedText();
    if (character && std::any_of(selected.begin(), selected.end(), [](QChar c) { return !c.isDigit(); })) {
        platform::beep();
        event->accept();
        return;
    }
    const QString before = lineEdit()->text();
    QTimeEdit::keyPressEvent(event);
    // A digit the part cannot take ("9" after a "2" in the hours) is dropped
    // by Qt's box without a sign; a separator only moves to the next part.
    if (character && typed.at(0).isDigit() && lineEdit()->text() == before)
        platform::beep();
}

bool TTimeEdit::Take()
{
    const bool taken = whole();
    setRefused(!taken);
    if (taken)
        interpretText();
    return taken;
}

void TTimeEdit::focusInEvent(QFocusEvent* event)
{
    // Qt shows the time in effect again; a refused text stays as typed.
    const QString typed = lineEdit()->text();
    QTimeEdit::focusInEvent(event);
    if (refused_ && lineEdit()->text() != typed) {
        const QSignalBlocker quiet(lineEdit());
        lineEdit()->setText(typed);
    }
}

void TTimeEdit::focusOutEvent(QFocusEvent* event)
{
    // Qt fills a text that is no whole time up to one; the text typed comes
    // back, red.
    const bool refused = !whole();
    const QString typed = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QTimeEdit::focusOutEvent(event);
    if (refused) {
        if (lineEdit()->text() != typed) {
            // Qt's box fills the text up again when told of it.
            const QSignalBlocker quiet(lineEdit());
            lineEdit()->setText(typed);
            lineEdit()->setCursorPosition(cursor);
        }
        setRefused(true);
    }
}
