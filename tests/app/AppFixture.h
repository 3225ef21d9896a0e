#pragma once
// The whole program on the in-process bus: the main window with its tree,
// a line to the simulated instruments, and what a user does with them.

#include "app/MainUnit.h"
#include "core/link/PortEnumerator.h"
#include "sim/SimBus.h"
#include "sim/SimLine.h"
#include "support/TestEnv.h"
#include "support/TextFit.h"

#include <QComboBox>
#include <QTest>
#include <QTreeWidget>
#include <memory>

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
    // Starts a search on the selected port's page and waits for it to end.
    void search();

    // Instruments that answer the identification read with code on either protocol.
    sim::Instrument& modbusDevice(int address, int code, sim::LineFormat format = {});
    sim::Instrument& kelvoDevice(int address, int code, sim::LineFormat format = {});
};
