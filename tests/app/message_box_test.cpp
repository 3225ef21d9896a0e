// The program's own message boxes on the screen: a long text keeps its
// first and last lines and the buttons in view and scrolls the lines
// between, a box closes by its buttons, and by Esc or its close box where
// one of its buttons cancels, and assistive technology hears of it as of
// an alert.

#include "app/MessageUnit.h"
#include "app/WidgetServices.h"
#include "support/TestEnv.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

using namespace platform;

namespace {

// Shows a box as the program does and acts in it once it is up, as the
// user would; a box the action leaves open fails the test.
int answerOf(const QString& text, int buttons, const std::function<void(QDialog*)>& act)
{
    bool acted = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box)
            return;
        acted = true;
        act(box);
        if (box->isVisible()) {
            ADD_FAILURE() << "the box stayed open";
            box->done(0);
        }
    });
    const int answer =
        MakeWidgetMessages()->show(nullptr, QString::fromLatin1(kAppCaption), text, MsgIcon::Error, buttons);
    EXPECT_TRUE(acted) << "no box came up";
    return answer;
}

QAbstractButton* buttonOf(QDialog* box, QDialogButtonBox::StandardButton which)
{
    auto* buttons = box->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(which) : nullptr;
}

// The label that shows exactly this text, visible, or none.
const QLabel* labelShowing(const QDialog* box, const QString& text)
{
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (label->isVisible() && label->text() == text)
            return label;
    return nullptr;
}

QRect onScreen(const QWidget* widget) { return QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()); }

} // namespace

class MessageBox : public test::Test {};

// The box of a restore that failed over a dead line, its list longer than
// the screen is tall.
TEST_F(MessageBox, ALongTextScrollsAndTheBoxFitsTheScreenWithItsButtons)
{
    constexpr int kListed = 90;
    const QString first = QStringLiteral("Прибор не подтвердил восстановление значений параметров:");
    const QString last = QStringLiteral("В приборе могут остаться значения поверки.");
    QStringList lines{first};
    for (int n = 1; n <= kListed; ++n)
        lines << QStringLiteral("Параметры: Фильтр входа %1 (FILTER%1) = 2").arg(n);
    lines << last;
    const int answer = answerOf(lines.join(QStringLiteral("\r\n")), mbOk, [&](QDialog* box) {
        test::snapshot(box, QStringLiteral("message-box-long"));
        const QRect screen = box->screen()->availableGeometry();
        // The headless screen is no larger than the smallest the users have.
        EXPECT_LE(screen.width(), 1280);
        EXPECT_LE(screen.height(), 900);
        EXPECT_TRUE(screen.contains(box->frameGeometry()));
        QAbstractButton* ok = buttonOf(box, QDialogButtonBox::Ok);
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->isVisible());
        EXPECT_TRUE(screen.contains(onScreen(ok)));
        // The summary stays in view; the list scrolls between.
        for (const QString& line : {first, last}) {
            const QLabel* label = labelShowing(box, line);
            ASSERT_NE(label, nullptr) << qPrintable(line);
            EXPECT_TRUE(screen.contains(onScreen(label))) << qPrintable(line);
        }
        auto* scroll = box->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_TRUE(screen.contains(onScreen(scroll)));
        const auto* list = qobject_cast<const QLabel*>(scroll->widget());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->text(), lines.mid(1, kListed).join(QLatin1Char('\n')));
        QTest::keyClick(box, Qt::Key_Escape);
    });
    EXPECT_EQ(answer, mbOk);
}

// A short text stands whole with nothing to scroll; each way of closing
// gives the answer of its button, Esc and the close box that of the
// button that cancels.
TEST_F(MessageBox, ABoxClosesByItsButtonsAndByEscOrItsCloseBoxWhereOneCancels)
{
    enum class Way { Escape, CloseBox, Enter, Click };
    const struct {
        int buttons;
        Way way;
        QDialogButtonBox::StandardButton clicked;
        int answer;
    } cases[] = {
        {mbOk, Way::Escape, {}, mbOk},
        {mbOk, Way::CloseBox, {}, mbOk},
        {mbOk | mbCancel, Way::Escape, {}, mbCancel},
        {mbOk | mbCancel, Way::Click, QDialogButtonBox::Ok, mbOk},
        {mbYes | mbNo, Way::CloseBox, {}, mbNo},
        {mbYes | mbNo, Way::Enter, {}, mbYes},
        {mbYes | mbNo | mbCancel, Way::Escape, {}, mbCancel},
        {mbAbort | mbRetry | mbIgnore, Way::Escape, {}, mbAbort},
        {mbAbort | mbRetry | mbIgnore, Way::Click, QDialogButtonBox::Ignore, mbIgnore},
    };
    const QString text = QStringLiteral("Записать значения по умолчанию?");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.buttons << "/" << int(c.way));
        const int answer = answerOf(text, c.buttons, [&](QDialog* box) {
            EXPECT_NE(labelShowing(box, text), nullptr);
            if (const auto* scroll = box->findChild<QScrollArea*>()) {
                EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
            }
            switch (c.way) {
            case Way::Escape:
                QTest::keyClick(box, Qt::Key_Escape);
                break;
            case Way::CloseBox:
                box->close();
                break;
            case Way::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Way::Click:
                if (QAbstractButton* button = buttonOf(box, c.clicked))
                    QTest::mouseClick(button, Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(answer, c.answer);
    }
}

// The keyboard alone: Tab passes between the buttons, and stops on the
// text only where it scrolls, so that the arrow keys move it; a stop that
// shows nothing would leave Enter pressing a button the user cannot see.
TEST_F(MessageBox, TabStopsOnTheTextOnlyWhereItScrolls)
{
    for (const int listed : {1, 200}) {
        SCOPED_TRACE(listed);
        QStringList lines{QStringLiteral("В прибор будут записаны значения по умолчанию:")};
        for (int n = 1; n <= listed; ++n)
            lines << QStringLiteral("Параметры: Фильтр входа %1 (FILTER%1) = 2").arg(n);
        lines << QStringLiteral("Записать?");
        const int answer = answerOf(lines.join(QStringLiteral("\r\n")), mbYes | mbNo, [&](QDialog* box) {
            QApplication::setActiveWindow(box);
            QAbstractButton* yes = buttonOf(box, QDialogButtonBox::Yes);
            QAbstractButton* no = buttonOf(box, QDialogButtonBox::No);
            ASSERT_TRUE(yes && no);
            EXPECT_EQ(QApplication::focusWidget(), yes);
            auto* scroll = box->findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            QList<QWidget*> stops;
            for (int t = 0; t < 3; ++t) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                stops << QApplication::focusWidget();
            }
            if (listed == 1) {
                EXPECT_EQ(stops, (QList<QWidget*>{no, yes, no}));
            } else {
                EXPECT_EQ(stops, (QList<QWidget*>{no, scroll, yes}));
                scroll->setFocus();
                QTest::keyClick(scroll, Qt::Key_PageDown);
                EXPECT_GT(scroll->verticalScrollBar()->value(), 0);
                no->setFocus();
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        EXPECT_EQ(answer, mbNo);
    }
}

namespace {

// The alerts boxes raised as they showed: the box and what its interface
// said of it then.
struct Alert {
    QObject* box;
    QAccessible::Role role;
    QString name;
};
std::vector<Alert> alerts;

void recordAlert(QAccessibleEvent* event)
{
    if (event->type() != QAccessible::Alert)
        return;
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(event->object());
    alerts.push_back({event->object(), iface ? iface->role() : QAccessible::NoRole,
                      iface ? iface->text(QAccessible::Name) : QString()});
}

} // namespace

// A box is an alert to a screen reader, as a message box is: its role,
// its caption for a name and its text for a value and a description, and
// the alert raised as it comes up, so that the reader reads it out.
TEST_F(MessageBox, ABoxIsAnAlertToAScreenReaderAndRaisesOneAsItShows)
{
    const QString text = QStringLiteral("Нет связи с прибором.\r\nПроверьте подключение.");
    const QString caption = QString::fromLatin1(kAppCaption);
    alerts.clear();
    const TMessageForm::AlertSink program = TMessageForm::SetAlertSink(recordAlert);
    const int answer = answerOf(text, mbOk, [&](QDialog* box) {
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), QAccessible::AlertMessage);
        EXPECT_EQ(iface->text(QAccessible::Name), caption);
        const QString said = QStringLiteral("Нет связи с прибором.\nПроверьте подключение.");
        EXPECT_EQ(iface->text(QAccessible::Value), said);
        EXPECT_EQ(iface->text(QAccessible::Description), said);
        ASSERT_EQ(alerts.size(), 1U);
        EXPECT_EQ(alerts[0].box, box);
        EXPECT_EQ(alerts[0].role, QAccessible::AlertMessage);
        EXPECT_EQ(alerts[0].name, caption);
        QTest::keyClick(box, Qt::Key_Return);
    });
    TMessageForm::SetAlertSink(program);
    EXPECT_EQ(answer, mbOk);
    EXPECT_EQ(alerts.size(), 1U);
}
