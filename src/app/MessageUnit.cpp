#include "app/MessageUnit.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <utility>

using namespace platform;

namespace {

constexpr int kFrameAllowance = 48;

// clang-format off
constexpr std::pair<int, QDialogButtonBox::StandardButton> kButtons[] = {
    {mbOk, QDialogButtonBox::Ok},       {mbCancel, QDialogButtonBox::Cancel}, {mbYes, QDialogButtonBox::Yes},
    {mbNo, QDialogButtonBox::No},       {mbAbort, QDialogButtonBox::Abort},   {mbRetry, QDialogButtonBox::Retry},
    {mbIgnore, QDialogButtonBox::Ignore}};
// clang-format on

int OursOf(QDialogButtonBox::StandardButton qt)
{
    for (const auto& [ours, theirs] : kButtons)
        if (theirs == qt)
            return ours;
    return mbCancel;
}

QStyle::StandardPixmap PixmapOf(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information:
        return QStyle::SP_MessageBoxInformation;
    case MsgIcon::Warning:
        return QStyle::SP_MessageBoxWarning;
    case MsgIcon::Error:
        return QStyle::SP_MessageBoxCritical;
    case MsgIcon::Question:
        return QStyle::SP_MessageBoxQuestion;
    default:
        return QStyle::SP_CustomBase;
    }
}

// The screen the box comes up on: its owner's, the active window's, or
// the primary one.
const QScreen* ScreenFor(const QWidget* owner)
{
    const QWidget* anchor = owner ? owner->window() : QApplication::activeWindow();
    if (anchor && anchor->screen())
        return anchor->screen();
    return QGuiApplication::primaryScreen();
}

QLabel* TextLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextInteractionFlags(
        Qt::TextInteractionFlags(parent->style()->styleHint(QStyle::SH_MessageBox_TextInteractionFlags)));
    return label;
}

// What assistive technology is told of a box: an alert, as a message box
// is, named by its caption (by its text where it has none), its text its
// value and its description.
class MessageAccessible : public QAccessibleWidget {
public:
    explicit MessageAccessible(TMessageForm* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text t) const override
    {
        const auto* box = static_cast<const TMessageForm*>(widget());
        switch (t) {
        case QAccessible::Name: {
            const QString name = QAccessibleWidget::text(t);
            return name.isEmpty() ? box->Text() : name;
        }
        case QAccessible::Value:
        case QAccessible::Description:
            return box->Text();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* MessageInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String(TMessageForm::staticMetaObject.className()))
        if (auto* box = qobject_cast<TMessageForm*>(object))
            return new MessageAccessible(box);
    return nullptr;
}

TMessageForm::AlertSink alertSink = &QAccessible::updateAccessibility;

} // namespace

TMessageForm::AlertSink TMessageForm::SetAlertSink(AlertSink sink) { return std::exchange(alertSink, sink); }

TMessageForm::TMessageForm(QWidget* owner, const QString& caption, const QString& text, MsgIcon icon, int buttons)
    : QDialog(owner), text_(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
{
    // Before anything may ask for the box's interface, which QAccessible
    // keeps once made: every box is an alert, whoever made it.
    [[maybe_unused]] static const bool alerts = [] {
        QAccessible::installFactory(MessageInterface);
        return true;
    }();
    setObjectName(QStringLiteral("MessageForm"));
    setWindowTitle(caption);
    setModal(true);

    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("lbIcon"));
    if (const QStyle::StandardPixmap pixmap = PixmapOf(icon); pixmap != QStyle::SP_CustomBase) {
        const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        picture->setPixmap(style()->standardIcon(pixmap, nullptr, this).pixmap(size, size));
    }
    grid->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);

    head_ = TextLabel(this, "lbHead");
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("sbText"));
    scroll_->setWidgetResizable(true);
    scroll_->setFrameShape(QFrame::NoFrame);
    body_ = TextLabel(scroll_, "lbText");
    scroll_->setWidget(body_);
    tail_ = TextLabel(this, "lbTail");
    grid->addWidget(head_, 0, 1);
    grid->addWidget(scroll_, 1, 1);
    grid->addWidget(tail_, 2, 1);

    buttons_ = new QDialogButtonBox(this);
    buttons_->setObjectName(QStringLiteral("bbButtons"));
    grid->addWidget(buttons_, 3, 0, 1, 2);
    addButtons(buttons);
    connect(buttons_, &QDialogButtonBox::clicked, this, [this](QAbstractButton* button) {
        answer_ = OursOf(buttons_->standardButton(button));
        done(answer_);
    });

    // A box that nothing cancels is closed only by its buttons.
    Qt::WindowFlags flags = Qt::Dialog | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
    if (escape_)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    fit(text_.split(QLatin1Char('\n')));
}

void TMessageForm::addButtons(int buttons)
{
    if (buttons == mbNone)
        buttons = mbOk;
    for (const auto& [ours, qt] : kButtons)
        if (buttons & ours)
            buttons_->addButton(qt);
    const QList<QAbstractButton*> all = buttons_->buttons();
    // What cancels: Cancel, a single button, else the one button that
    // rejects (Abort), else the one that says no.
    const auto only = [&](QDialogButtonBox::ButtonRole role) -> QAbstractButton* {
        QAbstractButton* found = nullptr;
        for (QAbstractButton* b : all) {
            if (buttons_->buttonRole(b) != role)
                continue;
            if (found)
                return nullptr;
            found = b;
        }
        return found;
    };
    escape_ = buttons_->button(QDialogButtonBox::Cancel);
    if (!escape_ && all.size() == 1)
        escape_ = all.first();
    if (!escape_)
        escape_ = only(QDialogButtonBox::RejectRole);
    if (!escape_)
        escape_ = only(QDialogButtonBox::NoRole);
    if (escape_)
        answer_ = OursOf(buttons_->standardButton(escape_));
    // Enter takes the first button that goes ahead.
    for (QAbstractButton* b : all) {
        const QDialogButtonBox::ButtonRole role = buttons_->buttonRole(b);
        if (role != QDialogButtonBox::AcceptRole && role != QDialogButtonBox::YesRole)
            continue;
        if (auto* push = qobject_cast<QPushButton*>(b)) {
            push->setDefault(true);
            push->setFocus();
        }
        break;
    }
}

void TMessageForm::fit(const QStringList& lines)
{
    const QRect area = ScreenFor(parentWidget())->availableGeometry();
    // Lines wrap at half the screen's width, or less where they are shorter.
    const QFontMetrics metrics = body_->fontMetrics();
    int widest = 0;
    for (const QString& line : lines)
        widest = std::max(widest, metrics.horizontalAdvance(line));
    const int limit = std::clamp(area.width() / 2, 240, 640);
    const int width = std::min(widest + 2, limit);

    QGridLayout* grid = static_cast<QGridLayout*>(layout());
    const QMargins margins = grid->contentsMargins();
    // The window manager's title bar and borders lie outside the box's own
    // size, and nothing tells their size before the box shows.
    const int frame = std::max(kFrameAllowance, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    const int spacing = std::max(grid->verticalSpacing(), 0);
    const int fixed = margins.top() + margins.bottom() + buttons_->sizeHint().height() + spacing + frame;
    const int room = area.height() - fixed;

    body_->setText(text_);
    const int whole = body_->heightForWidth(width);
    const bool scrolls = whole > room;
    head_->setVisible(scrolls && lines.size() > 2);
    tail_->setVisible(scrolls && lines.size() > 2);
    int height = whole;
    int bar = 0;
    if (scrolls) {
        int left = room;
        if (lines.size() > 2) {
            head_->setText(lines.first());
            tail_->setText(lines.last());
            body_->setText(lines.mid(1, lines.size() - 2).join(QLatin1Char('\n')));
            head_->setFixedWidth(width);
            tail_->setFixedWidth(width);
            left -= head_->heightForWidth(width) + tail_->heightForWidth(width) + 2 * spacing;
        }
        scroll_->setFrameShape(QFrame::StyledPanel);
        bar = scroll_->verticalScrollBar()->sizeHint().width() + 2 * scroll_->frameWidth();
        height = std::max(left, metrics.height() * 3);
    }
    scroll_->setFixedSize(width + bar, height);
    // Tab stops on the text only where the arrow keys have something to move.
    scroll_->setFocusPolicy(scrolls ? Qt::StrongFocus : Qt::NoFocus);
    scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Esc and the close box come here: a box that nothing cancels stays.
void TMessageForm::reject()
{
    if (!escape_)
        return;
    answer_ = OursOf(buttons_->standardButton(escape_));
    QDialog::reject();
}

void TMessageForm::showEvent(QShowEvent* event)
{
    // A screen reader reads the box out as it comes up.
    QAccessibleEvent alert(this, QAccessible::Alert);
    alertSink(&alert);
    QDialog::showEvent(event);
}

void TMessageForm::keyPressEvent(QKeyEvent* event)
{
    // The whole text, for a report of what went wrong.
    if (event == QKeySequence::Copy) {
        QApplication::clipboard()->setText(text_);
        return;
    }
    QDialog::keyPressEvent(event);
}
