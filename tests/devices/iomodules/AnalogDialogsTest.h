#pragma once
// An analog input module's page over its simulated module in protected
// mode, with the calibration wizard and the check dialog it opens: the long
// pauses taken, the module's calibration knobs, what went out on the wire,
// and the operator's hands on the dialogs' lists and buttons.

#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/widgets/PageControls.h"
#include "kits/wizard/WizardDialog.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <span>

class AnalogDialogsTest : public PageTest {
protected:
    TWizardDialog* wizard = nullptr;
    TCheckDialog* check = nullptr;
    // The pauses of a second or more the program took, in order.
    QList<qint64> waits;

    void openModule(int code, std::span<const RegDef> registers)
    {
        open(code, registers, true);
        test::clock().onSleep = [this](qint64 ms) {
            if (ms >= 1000)
                waits << ms;
        };
    }
    sim::IoModuleKnobs& knobs() { return *sim::ioModuleKnobs(*device); }
    int mark() const { return int(bus.traffic.size()); }
    QStringList writesSince(int from) const
    {
        QStringList writes;
        for (const QString& r : requests(from))
            if (r.contains(QLatin1Char('=')))
                writes << r;
        return writes;
    }
    void calibrate(const std::function<void()>& work) { workIn("bbCalibrate", wizard, work); }
    void verify(const std::function<void()>& work) { workIn("bbCheck", check, work); }

    template <class T>
    T* in(QWidget* dialog, const char* name) const
    {
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }
    QString page() const { return wizard->findChild<QStackedWidget*>("pcWizard")->currentWidget()->objectName(); }
    QString label(const char* name) const { return in<QLabel>(wizard, name)->text(); }
    QString edit(const char* name) const { return in<TEdit>(wizard, name)->text(); }
    // The operator picks an item with the keyboard, as from a closed list.
    void choose(QWidget* dialog, const char* list, int index)
    {
        auto* box = in<QComboBox>(dialog, list);
        box->setFocus();
        input::key(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            input::key(box, Qt::Key_Down);
        ASSERT_EQ(box->currentIndex(), index) << list;
    }
    // The operator picks an item from the list dropped down.
    void pick(QWidget* dialog, const char* list, int index)
    {
        auto* box = in<QComboBox>(dialog, list);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    }
    void forward() { in<QPushButton>(wizard, "btForward")->click(); }
};
