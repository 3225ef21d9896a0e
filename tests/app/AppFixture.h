#pragma once
// The whole program on the in-process bus: the main window with its tree,
// a line to the simulated instruments, and what a user does with them.

#include "core/link/PortEnumerator.h"
#include "core/ui/MainUnit.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace test {
// The texts of a window that do not fit where they are shown: a label
// narrower (or, when it wraps, lower) than its text, or one that lies
// partly outside a window part holding it. Measured with the fonts at hand,
// so the check holds whatever the default font is.
QStringList clippedTexts(QWidget* window);
} // namespace test

class AppTest : public test::Test {
protected:
    sim::Bus bus;
    sim::SimLine line{bus};
    std::unique_ptr<TMainForm> main;

    void TearDown() override;

    void start(const QStringList& ports, const QStringList& arguments = {});
    QTreeWidget* tree() const { return main->Devices(); }
    QTreeWidgetItem* root() const { return tree()->topLevelItem(0); }
    QTreeWidgetItem* port(int i) const { return root()->child(i); }
    QStringList captions(QTreeWidgetItem* item) const;
    // A click on the entry, as the user selects it.
    void select(QTreeWidgetItem* item);
    QWidget* page() const;
    template <class T>
    T* find(const char* name) const
    {
        return main->findChild<T*>(QString::fromLatin1(name));
    }
    // Picks the item by keyboard, as the user would, so the list reports a choice.
    static void choose(QComboBox* box, const QString& text);
    // Turns the mouse wheel over the control by notches (negative: towards
    // the user), delivered to its window as the window system does.
    static void wheelOver(QWidget* w, int notches);
    // The edits shown within the widget whose text is wider than their room
    // and that show it cut without a mark ("name: text as shown").
    static QStringList silentlyCut(QWidget* within);
    // Starts a search on the selected port's page and waits for it to end.
    void search();

    // Instruments that answer the identification read with code on either protocol.
    sim::Instrument& modbusDevice(int address, int code, sim::LineFormat format = {});
    sim::Instrument& kelvoDevice(int address, int code, sim::LineFormat format = {});
};
