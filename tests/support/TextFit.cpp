#include "support/TextFit.h"

#include "core/widgets/PageControls.h"

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace test {

namespace {

// Whether the widget, or a window part holding it, lies partly outside the
// part that holds it. Rows of a scrolling area lie above or below it until
// scrolled to; they still fit its width.
bool liesOutside(QWidget* widget, QWidget* within)
{
    bool scrolled = false;
    for (QWidget* w = widget; w != within && w->parentWidget(); w = w->parentWidget()) {
        if (w->parentWidget()->parentWidget() && qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            scrolled = true;
        const QRect inParent = QRect(widget->mapTo(w->parentWidget(), QPoint(0, 0)), widget->size());
        const QRect room = w->parentWidget()->rect();
        if (scrolled ? inParent.left() < room.left() || inParent.right() > room.right() : !room.contains(inParent))
            return true;
    }
    return false;
}

QString unfit(QWidget* widget, const QString& text, const QSize& needs)
{
    return QStringLiteral("%1 \"%2\" %3x%4 needs %5x%6")
        .arg(widget->objectName(), text.left(40))
        .arg(widget->width())
        .arg(widget->height())
        .arg(needs.width())
        .arg(needs.height());
}

template <class T>
QList<T*> shownWithin(QWidget* within)
{
    QList<T*> found = within->findChildren<T*>();
    if (auto* self = qobject_cast<T*>(within))
        found.prepend(self);
    found.removeIf([within](T* w) { return !w->isVisibleTo(within) && w != within; });
    return found;
}

void labels(QWidget* within, QStringList& out)
{
    for (QLabel* label : shownWithin<QLabel>(within)) {
        if (label->text().isEmpty())
            continue;
        const QSize hint = label->sizeHint();
        const bool tooSmall = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                : hint.width() > label->width() || hint.height() > label->height();
        if (tooSmall || liesOutside(label, within))
            out << unfit(label, label->text(),
                         label->wordWrap() ? QSize(label->width(), label->heightForWidth(label->width())) : hint);
    }
}

// A push button's caption and the style's margins (a style's least width
// for a button does not count); a check box's or radio button's caption
// beside its indicator, as the style sizes it.
void buttons(QWidget* within, QStringList& out)
{
    for (QAbstractButton* button : shownWithin<QAbstractButton>(within)) {
        if (button->text().isEmpty())
            continue;
        QSize needs;
        if (qobject_cast<QPushButton*>(button)) {
            const QStyle* style = button->style();
            const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
            const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
            needs = QSize(text.width() + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + frame,
                          text.height() + frame);
        } else if (qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button)) {
            needs = button->sizeHint();
        } else {
            continue;
        }
        if (needs.width() > button->width() || needs.height() > button->height() || liesOutside(button, within))
            out << unfit(button, button->text(), needs);
    }
}

// An edit shows a text longer than its room cut with a mark (its own
// edits) or scrolled to its end without one (a plain edit): the second
// hides what the user cannot see.
void edits(QWidget* within, QStringList& out)
{
    for (QLineEdit* edit : shownWithin<QLineEdit>(within)) {
        if (edit->hasFocus() || edit->echoMode() != QLineEdit::Normal)
            continue;
        // The room as the style gives it, less the edit's margin around its text.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
        const auto* own = qobject_cast<TEdit*>(edit);
        const QString shown = own ? own->ShownText() : edit->text();
        const bool fits = edit->fontMetrics().horizontalAdvance(edit->text()) <= room;
        const bool marked = shown.endsWith(QChar(0x2026)) && edit->text().startsWith(shown.chopped(1))
                            && edit->fontMetrics().horizontalAdvance(shown) <= room;
        if (fits ? shown != edit->text() : !marked)
            out << QStringLiteral("%1: %2 as %3").arg(edit->objectName(), edit->text(), shown);
    }
}

// A list whose chosen text is cut shows it whole in its tooltip.
void lists(QWidget* within, QStringList& out)
{
    for (QComboBox* list : shownWithin<QComboBox>(within))
        if (ListTextCut(list) && !list->toolTip().startsWith(list->currentText()))
            out << QStringLiteral("%1: \"%2\" cut without a tooltip").arg(list->objectName(), list->currentText());
}

// A tree's long entries scroll instead of being cut short.
void trees(QWidget* within, QStringList& out)
{
    for (QTreeWidget* tree : shownWithin<QTreeWidget>(within))
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QRect shown = tree->visualItemRect(*it);
            const int needs = tree->fontMetrics().horizontalAdvance((*it)->text(0)) + tree->iconSize().width();
            if (!shown.isEmpty() && shown.width() < needs)
                out << unfit(tree, (*it)->text(0), QSize(needs, shown.height()));
        }
}

} // namespace

QStringList unfitTexts(QWidget* within)
{
    QStringList out;
    labels(within, out);
    buttons(within, out);
    edits(within, out);
    lists(within, out);
    trees(within, out);
    return out;
}

} // namespace test
