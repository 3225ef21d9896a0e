// Two ports, each a simulator on its own pseudo-terminal, one line shared
// by both through the real Qt serial port: whatever page is left, selecting
// an instrument runs the line with the settings of its own port.

#include "app/MainUnit.h"
#include "core/link/PortEnumerator.h"
#include "core/link/QtSerialLine.h"
#include "core/nodes/prModel.h"
#include "devices/Families.h"
#include "sim/SimProcess.h"
#include "support/TestEnv.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace e2e {
namespace {

class PortsOverPty : public test::Test {
protected:
    void TearDown() override
    {
        main.reset();
        setPortEnumerator(nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTreeWidgetItem* portItem(const QString& name) const
    {
        QTreeWidgetItem* root = main->Devices()->topLevelItem(0);
        for (int i = 0; i < root->childCount(); ++i)
            if (root->child(i)->text(0) == name)
                return root->child(i);
        return nullptr;
    }

    void select(QTreeWidgetItem* item)
    {
        main->Devices()->setCurrentItem(item);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QString readAddress(QTreeWidgetItem* item)
    {
        auto* model = qobject_cast<TprModel*>(static_cast<TNodeItem*>(item)->Node());
        QString text;
        return model && model->ReadParam(QStringLiteral("DEVICEADDRESS"), text) ? text : QStringLiteral("<no reply>");
    }

    QtSerialLine line;
    std::unique_ptr<TMainForm> main;
};

TEST_F(PortsOverPty, AnInstrumentRunsTheLineWithItsOwnPortsSettings)
{
    const QString program = QStringLiteral(TELVANE_SIM_PATH);
    sim::SimProcess fast(program, {QStringLiteral("--device"), QStringLiteral("4:modbus:149:19200")});
    sim::SimProcess slow(program, {QStringLiteral("--device"), QStringLiteral("3:modbus:149")});
    registerFamilies();
    setPortEnumerator(std::make_unique<FixedPortEnumerator>(QStringList{fast.portPath(), slow.portPath()}));
    main = std::make_unique<TMainForm>(line, QStringList{});
    main->show();
    QCoreApplication::processEvents();
    QTreeWidgetItem* fastPort = portItem(fast.portPath());
    QTreeWidgetItem* slowPort = portItem(slow.portPath());
    ASSERT_TRUE(fastPort && slowPort);

    // The user sets the fast port's page to its instruments' rate.
    select(fastPort);
    auto* baud = main->findChild<QComboBox*>(QStringLiteral("cbBaud"));
    baud->setFocus();
    while (baud->currentText() != QStringLiteral("19200"))
        QTest::keyClick(baud, Qt::Key_Down);
    QTreeWidgetItem* onFast = main->AddDevice(fastPort, 149, 4);
    QTreeWidgetItem* onSlow = main->AddDevice(slowPort, 149, 3);

    select(onSlow); // from the 19200 page
    EXPECT_EQ(line.baudRate(), 9600);
    EXPECT_EQ(readAddress(onSlow), QStringLiteral("3"));
    select(slowPort);
    select(onFast); // from the 9600 page
    EXPECT_EQ(line.baudRate(), 19200);
    EXPECT_EQ(readAddress(onFast), QStringLiteral("4"));
    select(onSlow); // from an instrument of the other port
    EXPECT_EQ(readAddress(onSlow), QStringLiteral("3"));
}

} // namespace
} // namespace e2e
