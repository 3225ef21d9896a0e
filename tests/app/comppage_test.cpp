/*
 * Checks the root node's page as a user meets it: its captions, its read-only list of supported
 * models and its help button, then how that list wraps when the page changes width. The fixture
 * activates a node on a host widget and takes the page and its memo from the node's form. Both
 * tests share these pointers, and the resize test sizes host and page together before counting
 * wrapped lines.
 */
#include "app/CompUnit.h"
#include "support/TestEnv.h"
#include "support/UserInput.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <gtest/gtest.h>

namespace {

class RootPage : public test::Test {
protected:
    void SetUp() override
    {
        test::Test::SetUp();
        root.SetCaption(QStringLiteral("Мой компьютер"));
        // Host and form class are given before SetActive, because Form() is read straight after
        // it.
        root.SetHost(&host);
        root.SetFormClass(MakeCompPage);
        host.resize(760, 520);
        host.show();
        root.SetActive(true);
        page = qobject_cast<TCompForm*>(root.Form());
        // A fatal failure in SetUp keeps the test body from running, so the tests use page and
        // memo without checking them again.
        ASSERT_NE(page, nullptr);
        page->resize(host.size());
        memo = page->findChild<QPlainTextEdit*>(QStringLiteral("mMain"));
        ASSERT_NE(memo, nullptr);
        QCoreApplication::processEvents();
    }

    // Lines on screen of one model's line at the memo's present width.
    int screenLines(int model)
    {
        QCoreApplication::processEvents();
        const QTextBlock block = memo->document()->findBlockByNumber(model);
        // Called for its side effect: a plain text document lays its blocks out lazily, and
        // without this the line count could be stale or zero after a resize.
        memo->document()->documentLayout()->blockBoundingRect(block);
        return block.layout()->lineCount();
    }

    // Declared before root, so it is destroyed after it.
    QWidget host;
    TprNode root;
    TCompForm* page = nullptr;
    QPlainTextEdit* memo = nullptr;
};

} // namespace

TEST_F(RootPage, ShowsHowToBeginAndTheModelList)
{
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbCaption"))->text(), QStringLiteral(" Мой компьютер"));
    EXPECT_EQ(page->HelpContext(), 1);
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbInfo"))->text(),
              QStringLiteral("Выберите порт из списка слева, к которому подключены устройства.\n"
                             "Если порт занят, выбрать его невозможно."));
    EXPECT_EQ(page->findChild<QLabel*>(QStringLiteral("lbSupported"))->text(),
              QStringLiteral("Эта версия Telvane поддерживает:"));

    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->frameShape(), QFrame::NoFrame);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(memo->palette().color(QPalette::Base), memo->palette().color(QPalette::Button));
    EXPECT_EQ(memo->property("HelpContext").toInt(), 1);

    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 51);
    // Latin and Cyrillic letters stand in the model names as the catalogue
    // spells them; a slip between look-alikes must show here.
    const struct {
        int index;
        const char* text;
    } spotChecks[] = {
        {0, "- Quarda-50 - реле времени одноканальное универсальное"},
        {1, "- Quarda-51 - счётчик импульсов"},
        {11, "- Tarkel-70-2\u0420/2\u0420 - регулятор микропроцессорный измерительный"},
        {13, "- Tarkel-70-2\u0410\u0422/2\u0410\u0422 - регулятор микропроцессорный измерительный"},
        {34, "- Ulvan-181-1\u0421 - преобразователь измерительный однофазный с сигнализацией, токовым выходом"},
        {42, "- Brensa-422 - модуль ввода-вывода дискретных сигналов с функцией самовозврата"},
        {45, "- Tarkel-80-2AT/2T/1\u0420 - регулятор микропроцессорный измерительный"},
        {46, "- Tarkel-80-2AT/2\u0420/1\u0420 - регулятор микропроцессорный измерительный"},
        {50, "- Brensa-450- модуль ввода-вывода аналоговых и дискретных сигналов"},
    };
    for (const auto& c : spotChecks)
        EXPECT_EQ(lines[c.index], QString::fromUtf8(c.text)) << c.index;
    // Equality with SupportedModels() would not show a misspelling both sides share; the literals
    // above do.
    EXPECT_EQ(lines, TCompForm::SupportedModels());
    test::snapshot(&host, QStringLiteral("root-page"));

    input::click(page->findChild<QPushButton*>(QStringLiteral("btHelp")));
    EXPECT_EQ(test::help().contexts, QList<int>{1});
}

TEST_F(RootPage, MemoFillsThePageAndRewrapsOnResize)
{
    constexpr int kLongLine = 36; // the longest model line
    EXPECT_EQ(screenLines(kLongLine), 1);
    // Taken while the page is 520 high, to compare after it shrinks to 400.
    const int wideBottom = memo->geometry().bottom();

    host.resize(330, 400);
    page->resize(host.size());
    EXPECT_GT(screenLines(kLongLine), 1);
    EXPECT_LT(memo->geometry().bottom(), wideBottom); // anchored to the page's bottom
    // The memo's right edge in page coordinates: at a page width of 330 it must reach at least
    // 314.
    EXPECT_GE(memo->mapTo(page, QPoint(memo->width(), 0)).x(), page->width() - 16);
    test::snapshot(&host, QStringLiteral("root-page-narrow"));

    // Back at the first size, the line must unwrap again.
    host.resize(760, 520);
    page->resize(host.size());
    EXPECT_EQ(screenLines(kLongLine), 1);
}
