#include "app/AppFixture.h"

#include "core/ui/PageControls.h"
#include "devices/Families.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QWheelEvent>
#include <QWindow>

namespace test {

namespace {

// Whether the widget, or a window part holding it, lies partly outside the
// part that holds it. Rows of a scrolling area lie above or below it until
// scrolled to; they still fit its width.
bool liesOutside(QWidget* widget, QWidget* window)
{
    bool scrolled = false;
    for (QWidget* w = widget; w != window; w = w->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea*>(w->parentWidget()->parentWidget()))
            scrolled = true;
        const QRect inParent = QRect(widget->mapTo(w->parentWidget(), QPoint(0, 0)), widget->size());
        const QRect room = w->parentWidget()->rect();
        if (scrolled ? inParent.left() < room.left() || inParent.right() > room.right() : !room.contains(inParent))
            return true;
    }
    return false;
}

QString clippedText(QWidget* widget, const QString& text, const QSize& hint)
{
    return QStringLiteral("%1 \"%2\" %3x%4 needs %5x%6")
        .arg(widget->objectName(), text.left(40))
        .arg(widget->width())
        .arg(widget->height())
        .arg(hint.width())
        .arg(hint.height());
}

} // namespace

// A label narrower (or, when it wraps, lower) than its text, a button
// narrower than its caption, or either lying partly outside a window part
// holding it. Measured with the fonts at hand, so the check holds whatever
// the default font is.
QStringList clippedTexts(QWidget* window)
{
    QStringList clipped;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty())
            continue;
        const QSize hint = label->sizeHint();
        const bool tooSmall = label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                                : hint.width() > label->width() || hint.height() > label->height();
        if (tooSmall || liesOutside(label, window))
            clipped << clippedText(label, label->text(), hint);
    }
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        // The caption and the style's margins; a style's least width for
        // a button does not count.
        const QStyle* style = button->style();
        const QSize text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text());
        const int frame = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        const QSize hint(text.width() + style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + frame,
                         text.height() + frame);
        if (hint.width() > button->width() || hint.height() > button->height() || liesOutside(button, window))
            clipped << clippedText(button, button->text(), hint);
    }
    return clipped;
}

} // namespace test

void AppTest::TearDown()
{
    main.reset();
    setPortEnumerator(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void AppTest::start(const QStringList& ports, const QStringList& arguments)
{
    registerFamilies();
    setPortEnumerator(std::make_unique<FixedPortEnumerator>(ports));
    main = std::make_unique<TMainForm>(line, arguments);
    main->show();
    QCoreApplication::processEvents();
}

QStringList AppTest::captions(QTreeWidgetItem* item) const
{
    QStringList list;
    for (int i = 0; i < item->childCount(); ++i)
        list << item->child(i)->text(0);
    return list;
}

void AppTest::select(QTreeWidgetItem* item)
{
    tree()->scrollToItem(item);
    // On the part of the entry that shows; a long one runs past the tree's edge.
    const QRect shown = tree()->visualItemRect(item) & tree()->viewport()->rect();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, shown.center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* AppTest::page() const
{
    for (QWidget* w : main->PagePanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->inherits("TprForm"))
            return w;
    return nullptr;
}

void AppTest::choose(QComboBox* box, const QString& text)
{
    const int target = box->findText(text);
    box->setFocus();
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

void AppTest::wheelOver(QWidget* w, int notches)
{
    QWidget* window = w->window();
    const QPoint centre = w->rect().center();
    QWheelEvent event(w->mapTo(window, centre), w->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &event);
}

QStringList AppTest::silentlyCut(QWidget* within)
{
    QStringList cut;
    for (QLineEdit* edit : within->findChildren<QLineEdit*>()) {
        if (!edit->isVisible() || edit->hasFocus() || edit->echoMode() != QLineEdit::Normal)
            continue;
        // The room as the style gives it, less the edit's margin around its text.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit) : 0;
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
        // A plain edit shows a long text scrolled to its end, unmarked.
        const auto* own = qobject_cast<TEdit*>(edit);
        const QString shown = own ? own->ShownText() : edit->text();
        const bool fits = edit->fontMetrics().horizontalAdvance(edit->text()) <= room;
        const bool marked = shown.endsWith(QChar(0x2026)) && edit->text().startsWith(shown.chopped(1))
            && edit->fontMetrics().horizontalAdvance(shown) <= room;
        if (fits ? shown != edit->text() : !marked)
            cut << QStringLiteral("%1: %2 as %3").arg(edit->objectName(), edit->text(), shown);
    }
    return cut;
}

void AppTest::search()
{
    auto* button = page()->findChild<QPushButton*>(QStringLiteral("bbSearch"));
    QTest::mouseClick(button, Qt::LeftButton);
}

sim::Instrument& AppTest::modbusDevice(int address, int code, sim::LineFormat format)
{
    sim::Instrument& i = bus.add(static_cast<std::uint8_t>(address), sim::Protocol::Modbus, format);
    i.setModbus(sim::Table::Input, 0, rtUINT, code);
    return i;
}

sim::Instrument& AppTest::kelvoDevice(int address, int code, sim::LineFormat format)
{
    format.anyStopBits = true;
    sim::Instrument& i = bus.add(static_cast<std::uint8_t>(address), sim::Protocol::Kelvo, format);
    i.setKelvo(0, 0, rtUBYTE, code);
    return i;
}
