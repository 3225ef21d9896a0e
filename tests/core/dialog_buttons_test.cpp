// The OK of the program's dialogs over an entry that shows itself refused:
// however OK is pressed, it beeps, puts the focus on that entry and keeps
// the dialog open, and the entry keeps what the user typed; a value typed
// and not yet taken is taken by OK.

#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

namespace {

// A dialog with a number box of 1..247 (5), an edit of at most four
// characters, an edit whose rule takes only "ok", and a number box that is
// not shown and holds a refused text.
struct Dialog {
    Dialog()
    {
        auto* layout = new QVBoxLayout(&dialog);
        box = new TSpinBox(&dialog);
        box->setRange(1, 247);
        box->setValue(5);
        name = new TEdit(&dialog);
        name->SetMaxLength(4);
        ruled = new TEdit(&dialog);
        ruled->setText(QStringLiteral("ok"));
        ruled->SetRule([](const QString& text) { return text == QStringLiteral("ok"); });
        hidden = new TSpinBox(&dialog);
        hidden->setRange(0, 10);
        hidden->hide();
        for (QWidget* w : {static_cast<QWidget*>(box), static_cast<QWidget*>(name), static_cast<QWidget*>(ruled)})
            layout->addWidget(w);
        layout->addWidget(OkCancelButtons(&dialog));
        ok = dialog.findChild<QPushButton*>(QStringLiteral("btOk"));
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        hidden->findChild<QLineEdit*>()->setText(QStringLiteral("99"));
    }
    void type(QWidget* entry, const QString& text)
    {
        entry->setFocus();
        QTest::keyClick(entry, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(entry, Qt::Key_Delete);
        QTest::keyClicks(entry, text);
    }
    QDialog dialog;
    TSpinBox* box;
    TEdit* name;
    TEdit* ruled;
    TSpinBox* hidden;
    QPushButton* ok;
};

enum class Press { Mouse, Keyboard, Click };

void press(Dialog& d, Press how)
{
    switch (how) {
    case Press::Mouse:
        QTest::mouseClick(d.ok, Qt::LeftButton);
        break;
    case Press::Keyboard:
        // Tab away from the entry, then the default button's Enter.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        break;
    case Press::Click:
        d.ok->click();
        break;
    }
}

} // namespace

class DialogOk : public test::Test {};

TEST_F(DialogOk, ARefusedEntryKeepsTheDialogOpenWithTheFocusOnIt)
{
    const struct {
        const char* what;
        int entry; // 0: the number box, 1: the short edit, 2: the ruled edit
        const char* typed;
        Press how;
    } cases[] = {
        {"beyond the range, OK clicked", 0, "300", Press::Mouse},
        {"beyond the range, keyboard", 0, "300", Press::Keyboard},
        {"no value of the range, OK clicked", 0, "0", Press::Mouse},
        {"no value of the range, OK pressed in place", 0, "0", Press::Click},
        {"empty, keyboard", 0, "", Press::Keyboard},
        {"beyond the length, OK clicked", 1, "abcde", Press::Mouse},
        {"against the rule, OK clicked", 2, "no", Press::Mouse},
        {"against the rule, keyboard", 2, "no", Press::Keyboard},
        {"against the rule, OK pressed in place", 2, "no", Press::Click},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Dialog d;
        QWidget* entries[] = {d.box, d.name, d.ruled};
        QWidget* entry = entries[c.entry];
        d.type(entry, QString::fromUtf8(c.typed));
        const int beeps = test::beeper().beeps;
        press(d, c.how);
        EXPECT_TRUE(d.dialog.isVisible());
        EXPECT_NE(d.dialog.result(), QDialog::Accepted);
        EXPECT_TRUE(entry->hasFocus());
        EXPECT_GT(test::beeper().beeps, beeps);
        EXPECT_EQ(entry->property("text").toString(), QString::fromUtf8(c.typed)) << "kept as typed";
        if (c.entry == 0) {
            EXPECT_TRUE(d.box->Refused());
            EXPECT_EQ(d.box->value(), 5);
        } else {
            EXPECT_TRUE(static_cast<TEdit*>(entry)->Refused());
        }

        // Corrected, it is taken; the hidden box is not OK's business.
        d.type(entry, QString::fromUtf8(c.entry == 0 ? "200" : c.entry == 1 ? "abcd" : "ok"));
        EXPECT_FALSE(entry->property("text").toString().isEmpty());
        press(d, c.how);
        EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
        if (c.entry == 0) {
            EXPECT_EQ(d.box->value(), 200) << "the typed value is taken";
        }
    }
}

// Cancel, Esc and the window's close box close over a refused entry and
// take nothing.
TEST_F(DialogOk, CancelClosesOverARefusedEntry)
{
    for (const char* way : {"cancel", "esc", "close"}) {
        SCOPED_TRACE(way);
        Dialog d;
        int changes = 0;
        QObject::connect(d.box, &QSpinBox::valueChanged, [&changes] { ++changes; });
        d.type(d.box, QStringLiteral("300"));
        if (QLatin1String(way) == QLatin1String("cancel"))
            QTest::mouseClick(d.dialog.findChild<QPushButton*>(QStringLiteral("btCancel")), Qt::LeftButton);
        else if (QLatin1String(way) == QLatin1String("esc"))
            QTest::keyClick(d.box, Qt::Key_Escape);
        else
            d.dialog.close();
        EXPECT_FALSE(d.dialog.isVisible());
        EXPECT_EQ(d.dialog.result(), QDialog::Rejected);
        EXPECT_EQ(d.box->value(), 5);
        EXPECT_EQ(changes, 0);
    }
}
