#pragma once
// The synthetic instrument's page open on the bus, and a dialog declared by
// a test that the page opens through the dialog registry, as a family's
// page opens its model's dialogs.

#include "app/PageFixture.h"
#include "core/page/DialogRegistry.h"
#include "synthetic/SyntheticRegistration.h"
#include "synthetic/prSynthetic.h"

using test::shownTexts;

template <class D>
class SyntheticDialogTest : public PageTest {
protected:
    inline static const QString kForm = QStringLiteral("TProbeForm");

    D* dialog = nullptr;

    void SetUp() override
    {
        PageTest::SetUp();
        synthetic::registerFamily();
        open(TprSynthetic::kTypeCode, TprSynthetic::Registers());
    }
    void TearDown() override
    {
        TDevicePage::SetDialog(kForm, {});
        PageTest::TearDown();
    }
    // The page opens the table's dialog, the operator works in it and closes it.
    template <class Table>
    void workWith(Table declared, const std::function<void()>& work)
    {
        TDevicePage::SetDialog(kForm, [declared](const dialogs::Context& page) { return new D(page, declared); });
        workInDialog(kForm, dialog, work);
    }

    template <class T>
    T* in(const char* name) const
    {
        return dialog->template findChild<T*>(QString::fromLatin1(name));
    }
    int mark() const { return int(bus.traffic.size()); }
    // The texts of the message boxes shown so far.
};
