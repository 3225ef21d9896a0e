// A set point typed into its cell of the grid and left every way the
// keyboard and the mouse leave it: what was typed reaches its own row's
// register, whichever row the move went to.

#include "app/PageFixture.h"

#include "devices/quarda/prQuarda.h"
#include "kits/rowgrid/RowGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <functional>

// Google Test picks this up by argument type and prints a list that differs as one readable line.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(PageTest, ASetPointLeftForAnotherRowGoesToItsOwnRow)
{
    open(TprQuarda50::kTypeCode, TprQuarda50::Registers());
    showTab(3);
    auto* grid = control<page::TRowGrid>("sgSetPoints");
    ASSERT_NE(grid, nullptr);
    // Makes a way of leaving that sends one key to the open editor; the grid argument is there
    // only so that keys, clicks and tab changes share a signature.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
        return [k, modifiers](QWidget* editor, page::TRowGrid*) { QTest::keyClick(editor, k, modifiers); };
    };
    const auto click = [](bool twice) {
        return [twice](QWidget*, page::TRowGrid* g) {
            const QPoint at = g->visualItemRect(g->item(6, 3)).center();
            if (twice)
                QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
            else
                QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        };
    };
    const std::pair<const char*, std::function<void(QWidget*, page::TRowGrid*)>> ways[] = {
        {"Down", key(Qt::Key_Down)},
        {"Up", key(Qt::Key_Up)},
        {"PgDn", key(Qt::Key_PageDown)},
        {"Ctrl+PgDn", key(Qt::Key_PageDown, Qt::ControlModifier)},
        {"Tab", key(Qt::Key_Tab)},
        {"Enter", key(Qt::Key_Return)},
        {"a click on another row", click(false)},
        {"a double click on another row", click(true)},
        {"another tab", [this](QWidget*, page::TRowGrid*) { form->pcMain->setCurrentIndex(0); }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        // Shown and looked up again on each pass, because a way of leaving may have moved to
        // another tab.
        showTab(3);
        grid = control<page::TRowGrid>("sgSetPoints");
        // Only traffic from here on counts for this pass.
        const int mark = int(bus.traffic.size());
        focus(grid);
        grid->setCurrentCell(4, 3);
        grid->editItem(grid->item(4, 3));
        QWidget* editor = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(editor), nullptr);
        // Selects the old text, so that the typing replaces it.
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, QStringLiteral("12,5"));
        leave(editor, grid);
        QCoreApplication::processEvents();
        QStringList writes;
        // Requests with an equals sign are the writes; plain reads on the bus are ignored.
        for (const QString& r : requests(mark))
            if (r.contains(u'='))
                writes << r;
        // Row 4 belongs to SETPOINT5, and 12,5 goes out as 125. Comparing the whole list also
        // catches a second write or one to the row moved to.
        EXPECT_EQ(writes, QStringList{QStringLiteral("SETPOINT5=125")});
        // Closes an editor that the move may have opened on another row. The register then goes
        // back to 0, so 125 is a change again in the next pass.
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        set("SETPOINT5", 0);
    }
}
