#include "app/AppFixture.h"

#include "core/ui/AboutUnit.h"
#include "core/ui/DevicePage.h"
#include "core/ui/PasswordUnit.h"
#include "core/ui/SearchUnit.h"
#include "devices/converters/ConvertersCheck.h"
#include "devices/converters/prOssimo1.h"
#include "devices/converters/prOssimo2.h"
#include "devices/converters/prUlvan110.h"
#include "devices/converters/prUlvan111.h"
#include "devices/converters/prUlvan112.h"
#include "devices/converters/prUlvan113.h"
#include "devices/converters/prUlvan114.h"
#include "devices/meters/prTarkel64.h"
#include "devices/meters/prTarkel6X.h"
#include "devices/quarda/prQuarda50.h"
#include "devices/quarda/prQuarda51.h"
#include "devices/quarda/prQuarda52.h"
#include "devices/quarda/prQuarda53.h"
#include "devices/quarda/prQuarda54.h"
#include "devices/quarda/prQuarda55.h"
#include "sim/SimConverters.h"
#include "sim/SimMeters.h"
#include "sim/SimQuarda.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidgetItemIterator>

using namespace converters;
using namespace meters;


// Every text fits at the default font and the main window's smallest size.
class Layout : public AppTest {
protected:
    void expectFits(QWidget* window, const QString& name)
    {
        test::snapshot(window, name);
        const QStringList clipped = test::clippedTexts(window);
        EXPECT_TRUE(clipped.isEmpty()) << name.toStdString() << ":\n"
                                       << clipped.join(QLatin1Char('\n')).toStdString();
    }

    // The main window at its smallest, with the selected entry's page.
    void expectPageFits(const QString& name)
    {
        main->resize(main->minimumSize());
        QCoreApplication::processEvents();
        EXPECT_EQ(main->size(), QSize(640, 494)) << name.toStdString();
        expectFits(main.get(), name);
        // Long entries scroll instead of being cut short.
        for (QTreeWidgetItemIterator it(tree()); *it; ++it)
            EXPECT_GE(tree()->visualItemRect(*it).width(),
                      tree()->fontMetrics().horizontalAdvance((*it)->text(0)) + tree()->iconSize().width())
                << (*it)->text(0).toStdString();
    }
};

TEST_F(Layout, EveryPageFitsTheSmallestWindow)
{
    const int codes[] = {TprUlvan110::kTypeCode, TprUlvan111::kTypeCode, TprUlvan112::kTypeCode,
                         TprUlvan113::kTypeCode, TprUlvan114::kTypeCode, TprOssimo1::kTypeCode,
                         TprOssimo2::kTypeCode, TprTarkel60::kTypeCode, TprTarkel61::kTypeCode,
                         TprTarkel62::kTypeCode, TprTarkel63C::kTypeCode,
                         TprQuarda50::kTypeCode, TprQuarda51::kTypeCode, TprTarkel64::kTypeCode,
                         TprQuarda53::kTypeCode, TprQuarda55::kTypeCode, TprQuarda52::kTypeCode,
                         TprQuarda54::kTypeCode};
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    expectPageFits(QStringLiteral("small-root"));
    select(port(0));
    expectPageFits(QStringLiteral("small-port"));
    for (int i = 0; i < int(std::size(codes)); ++i) {
        sim::Instrument& device = bus.add(static_cast<std::uint8_t>(i + 1), sim::Protocol::Modbus);
        if (!sim::populateMeter(device, codes[i]) && !sim::populateQuarda(device, codes[i]))
            sim::populateConverter(device, codes[i]);
        main->AddDevice(port(0), codes[i], i + 1);
    }
    for (int i = 0; i < int(std::size(codes)); ++i) {
        main->ProtectedMode = false;
        select(port(0)->child(i));
        expectPageFits(QStringLiteral("small-%1").arg(codes[i]));
        main->ProtectedMode = true;
        auto* form = qobject_cast<TDevicePage*>(page());
        ASSERT_NE(form, nullptr);
        for (int t = 0; t < form->pcMain->count(); ++t) {
            form->pcMain->setCurrentIndex(t);
            form->MainTimerTimer();
            expectPageFits(QStringLiteral("small-%1-tab%2").arg(codes[i]).arg(t));
        }
    }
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

TEST_F(Layout, CheckDialogsFitTheirTexts)
{
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    // With no line the dialogs only say that they could not read.
    TprOssimo1 ossimo1;
    TprOssimo2 ossimo2;
    TprUlvan112 ulvan112;
    TprUlvan114 ulvan114;
    const std::pair<QDialog*, const char*> dialogs[] = {
        {converters::MakeOssimo1Check(ossimo1), "check-ossimo1"},
        {converters::MakeOssimo2Check(ossimo2), "check-ossimo2"},
        {converters::MakeUlvan112Check(ulvan112), "check-ulvan112"},
        {converters::MakeUlvan114Check(ulvan114), "check-ulvan114"},
    };
    for (const auto& [dialog, name] : dialogs) {
        std::unique_ptr<QDialog> owned(dialog);
        dialog->show();
        QCoreApplication::processEvents();
        expectFits(dialog, QString::fromLatin1(name));
    }
}
