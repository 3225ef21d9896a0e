/*
 * Lets a test drive a module's dialog by widget name and read back what it did. openModule() opens
 * the page and lets one tick pass; the test then sets dialog, which is null until that point and
 * which the lookups, clicks and reads of shown text go through. Traffic is judged by marks: mark()
 * before an action, writes() after it, with asks() spelling the reads expected.
 */
#pragma once
// A Brensa-440 or -441 on the in-process bus with its page open in
// protected mode, and what its dialogs' tests ask of the module and the
// operator: the requests it received, the boxes shown, the pauses taken.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa44x/prBrensa44X.h"
#include "sim/SimBrensa44X.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

template <class Dialog>
class Brensa44XDialogTest : public PageTest {
public:
    Dialog* dialog = nullptr;

    void openModule(int code = TprBrensa440::kTypeCode)
    {
        open(code, code == TprBrensa440::kTypeCode ? TprBrensa440::Registers() : TprBrensa441::Registers());
        tick();
    }
    sim::Brensa44XKnobs& knobs() { return *sim::brensa44XKnobs(*device); }

    template <class T>
    T* in(const char* name) const
    {
        // The template keyword is required because dialog has a dependent type. The name must
        // exist in the dialog: shown(), red() and type() dereference the result.
        return dialog->template findChild<T*>(QString::fromLatin1(name));
    }
    QString shown(const char* name) const { return in<QLineEdit>(name)->text(); }
    bool red(const char* name) const { return in<QLineEdit>(name)->palette().color(QPalette::Text) == QColor(Qt::red); }
    void press(const char* button) { QTest::mouseClick(in<QPushButton>(button), Qt::LeftButton); }
    void type(const char* edit, const QString& text)
    {
        auto* e = in<QLineEdit>(edit);
        e->setFocus();
        // Selected so that the typed text replaces the old one.
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }

    QStringList texts(platform::MsgIcon icon) const
    {
        QStringList out;
        for (const auto& m : test::messages().shown)
            if (m.icon == icon)
                out << m.text;
        return out;
    }
    // Writes are recorded as KEY=value and reads as KEY?, so the sign tells them apart.
    QStringList writes(int from) const { return requests(from).filter(QStringLiteral("=")); }
    int mark() const { return int(bus.traffic.size()); }
};

inline QString asked(const char* key) { return QLatin1String(key) + QLatin1Char('?'); }
inline QStringList asks(std::initializer_list<const char*> keys)
{
    QStringList out;
    for (const char* key : keys)
        out << asked(key);
    return out;
}
