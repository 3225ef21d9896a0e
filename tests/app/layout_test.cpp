#include "app/AppFixture.h"

#include "app/AboutUnit.h"
#include "app/PasswordUnit.h"
#include "app/SearchUnit.h"
#include "core/page/DevicePage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

// Every text fits at the default font and the main window's smallest size.
class Layout : public AppTest {
protected:
    void expectFits(QWidget* window, const QString& name)
    {
        test::snapshot(window, name);
        const QStringList unfit = test::unfitTexts(window);
        EXPECT_TRUE(unfit.isEmpty()) << name.toStdString() << ":\n" << unfit.join(QLatin1Char('\n')).toStdString();
    }

    // The main window at its smallest, with the selected entry's page.
    void expectPageFits(const QString& name)
    {
        main->resize(main->minimumSize());
        QCoreApplication::processEvents();
        EXPECT_EQ(main->size(), QSize(640, 494)) << name.toStdString();
        expectFits(main.get(), name);
    }
};

// The root's and the port's pages; every model's page is checked with the
// registered models.
TEST_F(Layout, TheRootAndPortPagesFitTheSmallestWindow)
{
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    expectPageFits(QStringLiteral("small-root"));
    select(port(0));
    expectPageFits(QStringLiteral("small-port"));
}

TEST_F(Layout, SmallWindowsFitTheirTexts)
{
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    // The largest address and count there are.
    TSearchForm search(main.get());
    search.SetLooking(247);
    search.SetFound(248);
    search.show();
    expectFits(&search, QStringLiteral("search-window"));

    TAboutForm about(main.get());
    about.show();
    QCoreApplication::processEvents();
    expectFits(&about, QStringLiteral("about-box"));

    TPasswordForm password(main.get());
    password.show();
    QCoreApplication::processEvents();
    expectFits(&password, QStringLiteral("password-dialog"));
}
