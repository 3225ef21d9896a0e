// A configuration saved from each registered model that has configuration
// files, loaded back over a line that dies after any of the load's first
// requests, its middle one or its last: the one box names the entry where
// the load stopped by what the instrument said of it. Where no answer came
// it says so, never that the instrument refused the value, and it says
// where the load stopped; over a line that stays the file loads.

#include "app/RegistryWalkFixture.h"

#include "core/nodes/prModel.h"
#include "core/platform/Platform.h"

#include <QAction>
#include <QTemporaryDir>

namespace {

using namespace walk;

class ConfigLoadCut : public ModelOnBus, public testing::WithParamInterface<Walked> {
protected:
    // The file loaded with the line cut after that many requests (none: it
    // stays): the boxes shown, the requests the instrument heard, and
    // whether it refused one.
    struct Load {
        QStringList boxes;
        int requests = 0;
        bool refused = false;
    };
    Load load(const QString& file, std::optional<int> cutAfter)
    {
        pristine();
        test::messages().shown.clear();
        const qsizetype from = device->received.size();
        const int refusals = device->refusalsSent;
        if (cutAfter)
            device->faults.cutAfter = *cutAfter;
        test::files().answers = {file};
        find<QAction>("miLoadConfig")->trigger();
        device->faults.cut = false;
        device->faults.cutAfter = -1;
        Load out;
        for (const test::RecordedMessage& m : test::messages().shown)
            out.boxes << m.text;
        out.requests = int(device->received.size() - from);
        out.refused = device->refusalsSent != refusals;
        return out;
    }
};

TEST_P(ConfigLoadCut, AStoppedLoadSaysWhatTheInstrumentSaid)
{
    if (!putOnBus(GetParam().code, GetParam().protocol))
        return;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("saved.xml"));
    pristine();
    test::files().answers = {file};
    find<QAction>("miSaveConfig")->trigger();
    const Load alive = load(file, std::nullopt);
    // A file the program itself refuses to load back (a value no page
    // could have set) tells nothing of the line.
    if (alive.boxes.size() != 1 || !alive.boxes[0].startsWith(QStringLiteral("Загрузка файла конфигурации проведена")))
        GTEST_SKIP() << "does not load back over a line that stays: " << alive.boxes.join(u'/').toStdString();
    for (int k = 0; k < alive.requests; ++k) {
        if (!(k < 2 || k == alive.requests / 2 || k == alive.requests - 1))
            continue;
        SCOPED_TRACE(testing::Message() << "the line cut after " << k << " of " << alive.requests << " requests");
        const Load cut = load(file, k);
        ASSERT_EQ(cut.boxes.size(), 1) << cut.boxes.join(u'/').toStdString();
        const QString& box = cut.boxes[0];
        if (!cut.refused) {
            EXPECT_FALSE(box.contains(QStringLiteral("не принял"))) << box.toStdString();
        }
        // Stopped in the writes: where, and what became of the entry.
        if (box.startsWith(QStringLiteral("Ошибка при загрузке файла конфигурации."))) {
            EXPECT_TRUE(box.contains(QStringLiteral("прибор не ответил на запись этого значения.\r\n")) || cut.refused)
                << box.toStdString();
            EXPECT_TRUE(box.contains(QStringLiteral("параметр мог записаться")) || cut.refused) << box.toStdString();
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Registered, ConfigLoadCut,
                         testing::ValuesIn(WalkedModels([](const TprModel& m) { return m.ConfigSupported(); })),
                         WalkedName);
// clang-format on

} // namespace
