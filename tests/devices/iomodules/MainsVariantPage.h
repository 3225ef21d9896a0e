#pragma once
// What the pages of the Brensa-430's variants are tested with: the fixture
// over the simulated module, lamps by name, the reads of a tab, timed
// commands, the golden configuration files and a look at every tab.

#include "app/PageFixture.h"

#include "core/widgets/Lightchk.h"
#include "core/widgets/PageControls.h"
#include "devices/iomodules/prIoModules.h"
#include "sim/SimIoModules.h"
#include "support/UserInput.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using test::shownTexts;

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(" | ")).toStdString();
}

namespace mainspage {

inline QString goldenPath(const char* name)
{
    return QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules"))
        .filePath(QStringLiteral("golden/%1").arg(QLatin1String(name)));
}

} // namespace mainspage

class MainsVariantPage : public PageTest {
protected:
    // The lamps of a row that are lit, by name; "?" for a grey one.
    QString lit(const char* stem, int count = 8) const
    {
        QStringList on;
        for (int k = 1; k <= count; ++k) {
            const auto state =
                control<TLightCheck>(QStringLiteral("%1%2").arg(QLatin1String(stem)).arg(k).toLatin1().constData())
                    ->State();
            if (state == TLightCheck::cbGrayed)
                on << QStringLiteral("?");
            else if (state == TLightCheck::cbChecked)
                on << QString::fromLatin1(stem) + QString::number(k);
        }
        on.removeDuplicates();
        return on.join(QLatin1Char(' '));
    }
    auto lamp(const char* name) const { return control<TLightCheck>(name)->State(); }
    void erase(const char* key) { device->holding.erase(row(key).modbusRegister); }
    QStringList readsOnTab(int index)
    {
        showTab(index);
        const int mark = requestsSince(0);
        tick();
        return requests(mark);
    }
    // The writes and the time a command button takes.
    qint64 timed(const char* button)
    {
        const qint64 start = test::clock().nowMs();
        control<QAbstractButton>(button)->click();
        return test::clock().nowMs() - start;
    }
    // Saves the configuration and compares it with the golden file.
    void savesGolden(const char* golden, int params)
    {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString to = dir.filePath(QStringLiteral("saved.xml"));
        test::messages().shown.clear();
        test::files().answers = {to};
        find<QAction>("miSaveConfig")->trigger();
        EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join(QStringLiteral(" | ")).toStdString();
        QFile saved(to);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        const QByteArray bytes = saved.readAll();
        QFile expected(mainspage::goldenPath(golden));
        ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
        EXPECT_EQ(bytes, expected.readAll());
        EXPECT_EQ(bytes.count("<chk "), 1);
        EXPECT_EQ(bytes.count("<reg "), params);
        // Loaded back, it writes every parameter.
        test::messages().shown.clear();
        device->received.clear();
        test::files().answers = {to};
        find<QAction>("miLoadConfig")->trigger();
        EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                                           "Параметры вкладки \"Интерфейс связи\" необходимо "
                                                           "установить самостоятельно.")});
        EXPECT_EQ(writtenKeys().size(), params);
    }
    // Another model's file is refused before anything is written.
    void refuses(const char* golden)
    {
        test::messages().shown.clear();
        device->received.clear();
        test::files().answers = {mainspage::goldenPath(golden)};
        find<QAction>("miLoadConfig")->trigger();
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_FALSE(shownTexts().front().startsWith(QStringLiteral("Загрузка файла конфигурации проведена")));
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
    void looksAtEveryTab(const char* model)
    {
        main->resize(main->minimumSize());
        for (int t = 0; t < form->pcMain->count(); ++t) {
            SCOPED_TRACE(t);
            showTab(t);
            EXPECT_EQ(test::unfitTexts(form), QStringList());
            test::snapshot(main.get(), QStringLiteral("%1-tab%2").arg(QLatin1String(model)).arg(t));
        }
    }
};
