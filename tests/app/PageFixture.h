#pragma once
// A converter on the in-process bus and its settings page open in the
// main window, with protected mode on. The pages' polling timers keep
// their state but never fire: a test drives every tick itself, so what it
// counts never depends on how many ticks a wait happens to hold.

#include "app/AppFixture.h"
#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"

#include <QApplication>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Swallows the timer events of every page's and check dialog's polling
// timer while it lives.
class FrozenPageTimers : public QObject {
public:
    FrozenPageTimers();
    ~FrozenPageTimers() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class PageTest : public AppTest {
protected:
    FrozenPageTimers frozen;

    sim::Instrument* device = nullptr;
    TDevicePage* form = nullptr;
    std::span<const RegDef> table;

    // Puts a converter of code on the bus at address 1 and opens its page.
    void open(int code, std::span<const RegDef> registers, bool protectedMode = true);
    // The instrument at address 1 replaced by one that speaks Kelvo, filled
    // by populate, and the page's port switched to Kelvo.
    void overKelvo(const std::function<bool(sim::Instrument&)>& populate);
    void tick() { form->MainTimerTimer(); }
    void showTab(int index);

    // The instrument's register by key, as the model's table places it.
    void set(const char* key, double value);
    void setText(const char* key, const QByteArray& text);
    double get(const char* key) const;
    const RegDef& row(const char* key) const;

    // The writes the instrument received to a register, as decimal texts.
    QStringList writesTo(const char* key) const;
    // The registers the instrument received writes to, in order.
    QStringList writtenKeys() const;
    // How often the instrument was asked to read the register.
    int readsOf(const char* key) const;
    // The replies to the next count reads of the register are lost on the
    // line (Modbus); what the instrument's onRequest did before is dropped.
    void loseReadsOf(const char* key, int count);
    // Requests on the wire since the mark.
    int requestsSince(int mark) const { return int(bus.traffic.size()) - mark; }
    // The requests from index from on: "KEY=value" for a write (a float as
    // the shortest text of its value), "KEY?" for a read.
    QStringList requests(int from) const;

    template <class T>
    T* control(const char* name) const
    {
        return form->findChild<T*>(QString::fromLatin1(name));
    }
    QString textOf(const char* name) const;
    // The instrument's configuration saved through the main menu, then
    // loaded back with the value of one entry changed; the boxes the load
    // showed, and how many requests it sent.
    struct ConfigLoad {
        QStringList shown;
        int requests = 0;
    };
    ConfigLoad loadSavedConfigWith(const char* key, const QString& value);
    struct ConfigCase {
        const char* key;
        const char* value;
        bool loads;
        // The value as the refusal shows it, where that is not the value
        // itself: a password's is never shown.
        const char* shown = nullptr;
    };
    // Each case loaded so: a value the page could not have written is
    // refused before anything is sent, by the check error naming the entry;
    // any other loads with the notice.
    void expectConfigLoads(std::span<const ConfigCase> cases, const QString& loadedNotice);

    // The user types into an edit and confirms or cancels.
    void enter(const char* name, const QString& text);
    void escape(const char* name);
    void focus(QWidget* w);

    // The operator opens a dialog with the page's button, works in it and
    // closes it; dialog points at it meanwhile. A button that opens no
    // dialog of that class fails the test, so the work cannot pass unseen.
    template <class D>
    void workIn(const char* button, D*& dialog, const std::function<void()>& work)
    {
        auto* b = control<QPushButton>(button);
        ASSERT_NE(b, nullptr) << button;
        workWhile([b] { b->click(); }, button, dialog, work);
    }
    // The same for a dialog the page opens by its form class.
    template <class D>
    void workInDialog(const QString& formClass, D*& dialog, const std::function<void()>& work)
    {
        workWhile([this, formClass] { form->OpenDialog(formClass); }, formClass.toStdString(), dialog, work);
    }

private:
    template <class D>
    void workWhile(const std::function<void()>& opening, const std::string& what, D*& dialog,
                   const std::function<void()>& work)
    {
        bool worked = false;
        test::modal().script = [&dialog, &worked, work](QDialog* d) {
            dialog = qobject_cast<D*>(d);
            if (dialog) {
                d->show();
                QApplication::setActiveWindow(d);
                work();
                worked = true;
                d->close();
            }
            dialog = nullptr;
            return 0;
        };
        opening();
        test::modal().script = {};
        EXPECT_TRUE(worked) << what << " opened no dialog of the expected class";
    }
};
