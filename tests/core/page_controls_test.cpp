// The edit of the pages and dialogs, on its own: a text wider than the
// field is marked as cut and shown whole in the tooltip.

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
