// The analog I/O modules all answer the family's code first: a
// configuration file saved from one is refused by every other before
// anything is written, whichever identity keys each of them checks.

#include "app/PageFixture.h"

#include "devices/iomodules/prIoModules.h"

#include <QAction>
#include <QDir>

namespace {

// Only the opening of the refusal. The dialog can go on to name the identity that failed, so the
// test matches this as a prefix.
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");

// One row serves both ways: code and registers open the page as the target, name gives the file to
// load as a source.
struct Module {
    const char* model;
    const char* name; // its golden file
    int code;
    std::span<const RegDef> (*registers)();
};

const Module kModules[] = {
    {"Brensa410", "Brensa410-rev17.xml", TprBrensa410::kTypeCode, &TprBrensa410::Registers},
    {"Brensa411", "Brensa411.xml", TprBrensa411::kTypeCode, &TprBrensa411::Registers},
    {"Brensa412", "Brensa412.xml", TprBrensa412::kTypeCode, &TprBrensa412::Registers},
    {"Brensa413", "Brensa413.xml", TprBrensa413::kTypeCode, &TprBrensa413::Registers},
};

} // namespace

class IoModulesAnalogFiles : public PageTest, public testing::WithParamInterface<Module> {};

TEST_P(IoModulesAnalogFiles, AnotherModulesFileIsRefusedAndNothingWritten)
{
    const Module& target = GetParam();
    open(target.code, target.registers());
    for (const Module& source : kModules) {
        // A file with the target's own type code is not a foreign one, so it is left out.
        if (source.code == target.code)
            continue;
        SCOPED_TRACE(source.name);
        // Cleared for each source, so the one message and the empty list of writes below belong to
        // this file alone.
        device->received.clear();
        test::messages().shown.clear();
        test::files().answers = {QDir(QStringLiteral(TELVANE_SOURCE_DIR "/tests/devices/iomodules/golden"))
                                     .filePath(QString::fromLatin1(source.name))};
        find<QAction>("miLoadConfig")->trigger();
        // front() below needs a message, so a wrong count ends the test here.
        ASSERT_EQ(test::shownTexts().size(), 1);
        EXPECT_TRUE(test::shownTexts().front().startsWith(kCheckFailed)) << qPrintable(test::shownTexts().front());
        EXPECT_TRUE(writtenKeys().isEmpty());
    }
}

// GoogleTest accepts only letters, digits and underscores in these names, so model is used and not
// the file name with its dot.
INSTANTIATE_TEST_SUITE_P(Targets, IoModulesAnalogFiles, testing::ValuesIn(kModules),
                         [](const testing::TestParamInfo<Module>& param) { return std::string(param.param.model); });
