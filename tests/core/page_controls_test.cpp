// The edit, the list and the number box of the pages and dialogs, on their
// own: a text wider than the field is shown whole in the tooltip (the edit
// also marks it as cut); a number typed beyond its box's range is kept as
// typed and never taken.

#include "core/widgets/DialogButtons.h"
#include "core/widgets/PageControls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QDialog>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <gtest/gtest.h>

class EditField : public test::Test {};

TEST_F(EditField, ATextWiderThanTheFieldShowsItsStartMarkedAndWholeInTheTooltip)
{
    QWidget window;
    TEdit edit(&window);
    edit.setReadOnly(true);
    edit.setFixedWidth(80);
    window.show();
    const auto tip = [&edit] {
        QToolTip::hideText();
        const QPoint at = edit.rect().center();
        QHelpEvent help(QEvent::ToolTip, at, edit.mapToGlobal(at));
        QApplication::sendEvent(&edit, &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };

    edit.setText(QStringLiteral("12345"));
    EXPECT_FALSE(edit.Cut());
    EXPECT_EQ(edit.ShownText(), edit.text());
    EXPECT_EQ(tip(), QString());

    for (const Qt::Alignment alignment : {Qt::AlignLeft, Qt::AlignRight}) {
        edit.setAlignment(alignment);
        edit.setText(QStringLiteral("4294967295,0000000"));
        EXPECT_TRUE(edit.Cut());
        const QString shown = edit.ShownText();
        ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
        EXPECT_TRUE(edit.text().startsWith(shown.chopped(1))) << shown.toStdString();
        EXPECT_GE(shown.size(), 4) << shown.toStdString();
        EXPECT_EQ(tip(), edit.text());
    }

    // A tooltip of the field's own stays.
    edit.setToolTip(QStringLiteral("Счетчик"));
    EXPECT_EQ(tip(), QStringLiteral("Счетчик"));
}

class ListField : public test::Test {};

// A list shows its chosen text whole in its tooltip exactly while the box
// cuts it: the tooltip follows the choice and the box's width, and a hint
// of the list's own stays, under the text. A plain list of a dialog given
// the same rule behaves alike.
TEST_F(ListField, ACutTextShowsWholeInTheTooltip)
{
    QWidget window;
    TComboBox list(&window);
    QComboBox plain(&window);
    ShowCutTextInTip(&plain);
    const QString longText = QStringLiteral("2 - Управление по сети с автовозвратом в состояние ВЫКЛ");
    const QString shortText = QStringLiteral("Дж");
    window.show();
    for (QComboBox* box : {static_cast<QComboBox*>(&list), &plain}) {
        box->addItems({shortText, longText});
        box->setFixedWidth(120);
        EXPECT_EQ(box->toolTip(), QString());
        box->setCurrentIndex(1);
        EXPECT_TRUE(ListTextCut(box));
        EXPECT_EQ(box->toolTip(), longText);
        box->setCurrentIndex(0);
        EXPECT_EQ(box->toolTip(), QString());
        box->setCurrentIndex(1);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(longText) + 80);
        EXPECT_FALSE(ListTextCut(box));
        EXPECT_EQ(box->toolTip(), QString());
        box->setFixedWidth(120);
        EXPECT_EQ(box->toolTip(), longText);
    }
    list.setToolTip(QStringLiteral("Устанавливается на вкладке Параметры входов"));
    EXPECT_EQ(list.toolTip(), longText + QStringLiteral("\nУстанавливается на вкладке Параметры входов"));
    list.setCurrentIndex(0);
    EXPECT_EQ(list.toolTip(), QStringLiteral("Устанавливается на вкладке Параметры входов"));
}

class NumberBox : public test::Test {};

// Each text typed into a box of 1..247 in a dialog whose OK is the default
// button, then Enter: a text no digit can bring within the range turns red
// as typed; Enter takes only a value of the range, and anything else beeps,
// keeps the text and the dialog open; leaving the box, or its window losing
// the focus, keeps the text as typed and red, the value in effect unchanged.
TEST_F(NumberBox, OnlyAValueOfTheRangeIsTakenAndNothingTypedIsDropped)
{
    const struct {
        const char* typed;
        bool red;  // as typed
        int taken; // 0: refused
    } cases[] = {{"300", true, 0},    {"99999999999999999999", true, 0},
                 {"-5", true, 0},     {"0", false, 0},
                 {"", false, 0},      {"-", false, 0},
                 {"247", false, 247}, {"+12", false, 12}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QDialog dialog;
        TSpinBox box(&dialog);
        box.setRange(1, 247);
        box.setValue(5);
        QPushButton ok(QStringLiteral("OK"), &dialog);
        ok.setDefault(true);
        QObject::connect(&ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        int changes = 0;
        QObject::connect(&box, &QSpinBox::valueChanged, [&changes] { ++changes; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Delete);
        const int beeps = test::beeper().beeps;
        QTest::keyClicks(&box, QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box.Refused(), c.red);
        EXPECT_EQ(test::beeper().beeps > beeps, c.red);
        EXPECT_EQ(changes, 0) << "taken before Enter";
        QTest::keyClick(&box, Qt::Key_Return);
        if (c.taken) {
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(box.value(), c.taken);
            continue;
        }
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(box.Refused());
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
        EXPECT_EQ(box.value(), 5);
        ok.setFocus();
        EXPECT_TRUE(box.Refused());
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
        EXPECT_TRUE(box.Refused());
        EXPECT_EQ(box.value(), 5);
        EXPECT_EQ(changes, 0);
        // What the program sets takes the red away, the value in effect
        // set again included.
        box.setValue(5);
        EXPECT_FALSE(box.Refused());
        box.grab();
        EXPECT_NE(box.palette().color(QPalette::Text), QColor(Qt::red));
    }
}

// An arrow pressed on a refused text shows the value in effect, no longer
// red; the next one steps from it.
TEST_F(NumberBox, AnArrowStepsFromTheValueInEffect)
{
    QWidget window;
    TSpinBox box(&window);
    box.setRange(0, 65000);
    box.setValue(500);
    window.show();
    QApplication::setActiveWindow(&window);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(&box, QStringLiteral("70000"));
    ASSERT_TRUE(box.Refused());
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.text(), QStringLiteral("500"));
    EXPECT_FALSE(box.Refused());
    QTest::keyClick(&box, Qt::Key_Up);
    EXPECT_EQ(box.value(), 501);
}

class TimeBox : public test::Test {
protected:
    // A time box of the clock dialog's format beside the dialog's OK, which
    // takes only entries that take their text (OkCancelButtons).
    void SetUp() override
    {
        test::Test::SetUp();
        box = new TTimeEdit(&dialog);
        box->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        box->setTime(QTime(10, 3, 37));
        const OkCancelRow buttons = OkCancelButtons(&dialog, "btOk", "btCancel");
        ok = buttons.ok;
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(buttons.row);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        box->setFocus();
    }
    QString shown() const { return box->findChild<QLineEdit*>()->text(); }
    // The colour the text is drawn in: the box's own line's.
    bool red() const
    {
        auto* line = box->findChild<QLineEdit*>();
        line->grab();
        return line->palette().color(QPalette::Text) == QColor(Qt::red);
    }

    QDialog dialog;
    TTimeEdit* box = nullptr;
    QPushButton* ok = nullptr;
};

// A half-typed time OK refuses shows red, as a number box's refused text
// does, until a whole time is shown again.
TEST_F(TimeBox, ATimeOKRefusesShowsRed)
{
    box->setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClick(box, Qt::Key_Delete);
    ASSERT_EQ(shown(), QStringLiteral(":03:37"));
    const int beeps = test::beeper().beeps;
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_GT(test::beeper().beeps, beeps);
    EXPECT_EQ(shown(), QStringLiteral(":03:37"));
    EXPECT_TRUE(box->Refused());
    EXPECT_TRUE(red());
    box->setTime(QTime(7, 3, 37));
    EXPECT_FALSE(red());
}

// A key the box cannot take as typed beeps and leaves the time shown as it
// was; the text typed never silently becomes another time.
TEST_F(TimeBox, WhatCannotBeTakenAsTypedBeepsAndChangesNothing)
{
    const struct {
        const char* what;
        QDateTimeEdit::Section selected; // NoSection: the whole text
        const char* typed;
        const char* shown;
        bool beeps;
    } cases[] = {
        {"over the whole time", QDateTimeEdit::NoSection, "29:75:00", "10:03:37", true},
        {"an hour no digit can make", QDateTimeEdit::HourSection, "29", "2:03:37", true},
        {"an hour typed over its part", QDateTimeEdit::HourSection, "07", "07:03:37", false},
        {"minutes typed over their part", QDateTimeEdit::MinuteSection, "45", "10:45:37", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        box->setTime(QTime(10, 3, 37));
        box->setFocus();
        if (c.selected == QDateTimeEdit::NoSection)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else
            box->setSelectedSection(c.selected);
        const int beeps = test::beeper().beeps;
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(shown(), QString::fromLatin1(c.shown));
        EXPECT_EQ(test::beeper().beeps > beeps, c.beeps);
    }
}
