#pragma once
// The Brensa-45X page over a simulated module, as the tests of its tabs
// use it: number texts in the Russian form, a register made silent, and the
// user's hands on the lists and the boxes.

#include "app/PageFixture.h"

#include "core/widgets/PageControls.h"
#include "devices/brensa45x/prBrensa45X.h"

#include <QComboBox>
#include <QTest>
#include <functional>

class Brensa45XPageTest : public PageTest {
protected:
    void SetUp() override
    {
        PageTest::SetUp();
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    }
    void openModule(bool protectedMode = false)
    {
        open(TprBrensa45X::kTypeCode, TprBrensa45X::Registers(), protectedMode);
    }
    // The page made anew for the node, as when the user selects it again.
    void reopen()
    {
        select(port(0));
        select(port(0)->child(0));
        form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
    }
    // The register no longer answers: its reads fail.
    void drop(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QComboBox* list(const char* name) const { return control<QComboBox>(name); }
    QComboBox* list(const QString& name) const { return form->findChild<QComboBox*>(name); }
    TCheckBox* box(const char* name) const { return control<TCheckBox>(name); }
    TCheckBox* box(const QString& name) const { return form->findChild<TCheckBox*>(name); }
    // The requests the action sent.
    QStringList sentBy(const std::function<void()>& action)
    {
        const int mark = requestsSince(0);
        action();
        return requests(mark);
    }
    // The user picks an item of a list, as the keyboard or the mouse would.
    void pick(const char* name, int index)
    {
        QComboBox* b = list(name);
        focus(b);
        b->setCurrentIndex(index);
        Q_EMIT b->activated(index);
    }
    template <class Name>
    void click(const Name& name) const
    {
        TCheckBox* b = box(name);
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
};
