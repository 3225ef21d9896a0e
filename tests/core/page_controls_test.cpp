// The edit and the list of the pages and dialogs, on their own: a text
// wider than the field is shown whole in the tooltip (the edit also marks
// it as cut).

#include "core/widgets/PageControls.h"
#include "support/TestEnv.h"

#include <QApplication>
#include <QHelpEvent>
#include <QToolTip>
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
