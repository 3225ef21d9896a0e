/*
 * Runs the real main window over a simulated bus and drives it with mouse, key and wheel events. A
 * test calls start() before the helpers that touch the window, since start() creates it;
 * modbusDevice and kelvoDevice need just the bus.
 */
#include "app/AppFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/Families.h"

#include <QPushButton>
#include <QWheelEvent>
#include <QWindow>

void AppTest::TearDown()
{
    // The window goes first, while the port enumerator that start() set is still in place.
    main.reset();
    setPortEnumerator(nullptr);
    // processEvents does not run deleteLater deletions outside an event loop, so they are sent by
    // hand.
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
    // An entry scrolled out of view has no visible rectangle to click, so the tree scrolls before
    // the position is taken.
    tree()->scrollToItem(item);
    // On the part of the entry that shows; a long one runs past the tree's edge.
    const QRect shown = tree()->visualItemRect(item) & tree()->viewport()->rect();
    QTest::mouseClick(tree()->viewport(), Qt::LeftButton, {}, shown.center());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* AppTest::page() const
{
    // inherits() goes by class name and also accepts classes derived from TprForm.
    for (QWidget* w : main->PagePanel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->inherits("TprForm"))
            return w;
    return nullptr;
}

void AppTest::choose(QComboBox* box, const QString& text)
{
    // The text must be in the list: the loops end only when the current index reaches its
    // position.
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
    // Qt counts 120 units to a wheel notch, so -2 notches give a vertical delta of -240.
    QWheelEvent event(w->mapTo(window, centre), w->mapToGlobal(centre), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(window->windowHandle(), &event);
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
    // Set whatever format the caller passed.
    format.anyStopBits = true;
    sim::Instrument& i = bus.add(static_cast<std::uint8_t>(address), sim::Protocol::Kelvo, format);
    i.setKelvo(0, 0, rtUBYTE, code);
    return i;
}
