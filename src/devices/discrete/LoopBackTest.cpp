#include "devices/discrete/LoopBackTest.h"

#include "core/nodes/prIoModule.h"
#include "core/page/DevicePage.h"
#include "core/page/LongOperation.h"
#include "core/page/Units.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/registers/prDevReg.h"

#include <QStringList>
#include <utility>
#include <vector>

namespace discrete {

namespace {

constexpr Preset kSetup420[] = {
    {"NETWDT", "0"},  {"DIGOUTPUT", "0"}, {"FILTER1", "0"},    {"FILTER2", "0"},
    {"FILTER3", "0"}, {"FILTER4", "0"},   {"INPUTLOGIC", "0"},
};
// Every channel an output before anything else, so that each drives its input.
// clang-format off
constexpr Preset kSetup421[] = {
    {"NETWDT", "0"},  {"DIRECTION", "65535"}, {"DIGOUTPUT", "0"}, {"FILTER1", "0"},    {"FILTER2", "0"},
    {"FILTER3", "0"}, {"FILTER4", "0"},       {"INPUTLOGIC", "0"},
};
// clang-format on
constexpr const char* kDefaults420[] = {"COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"};
constexpr const char* kDefaults421[] = {"DIRECTION", "COUNTENABLE", "COUNTFRONT", "COUNTDIRECTION"};

const LoopBackRow k420{4, kSetup420, "1", false, kDefaults420};
const LoopBackRow k421{16, kSetup421, "1", false, kDefaults421};
// No firmware variants: every output back to its plain function, no revision asked.
const LoopBackRow k422{16, kSetup421, "0", true, kDefaults421};

const QString kWriteErrors = QStringLiteral("Ошибки записи!");

struct Flags {
    bool setup = false;
    bool indication = false;
    bool exchange = false;
    bool mismatch = false;
    bool any() const { return setup || indication || exchange || mismatch; }
};

// A text that is no integer counts as no channel on.
qint64 Bits(const QString& text)
{
    qint64 v = 0;
    return numtext::tryInt64(text, v) ? v : 0;
}

// The set-up writes, in order: the row's presets, then the output functions
// where the module has them.
std::vector<std::pair<QString, QString>> SetupWrites(const LoopBackRow& row, bool functions)
{
    std::vector<std::pair<QString, QString>> writes;
    for (const Preset& p : row.setup)
        writes.emplace_back(QString::fromLatin1(p.key), QString::fromLatin1(p.value));
    if (functions)
        for (const page::Unit& u : page::repeat(row.channels))
            writes.emplace_back(u.key("OUTDIGFUNC"), QString::fromLatin1(row.outputFunction));
    return writes;
}

void Setup(page::LongRun& run, const LoopBackRow& row, bool functions, Flags& flags)
{
    const auto writes = SetupWrites(row, functions);
    int done = 0;
    for (const auto& [key, value] : writes) {
        if (!flags.setup && !run.Page().Write(key, value))
            flags.setup = true;
        run.Progress(++done, int(writes.size()));
    }
}

// What the test changes and gives back: every set-up register, the outputs
// and the indication. In the order they come back, once the outputs have
// gone to 0: the channels' functions and the inputs' filters and logic
// first, then the directions, the outputs as they were once each channel
// is what it was, and the watchdog last, once the module is as it was.
QStringList KeptKeys(const LoopBackRow& row, bool functions)
{
    const QString watchdog = QStringLiteral("NETWDT");
    const QString outputs = QStringLiteral("DIGOUTPUT");
    QStringList keys;
    const auto writes = SetupWrites(row, functions);
    for (auto it = writes.rbegin(); it != writes.rend(); ++it)
        if (it->first != outputs && it->first != watchdog)
            keys << it->first;
    keys << outputs;
    // The indication code's high byte first, as the page writes it.
    keys << QStringLiteral("ICON2") << QStringLiteral("ICON1") << watchdog;
    return keys;
}

// Two indication bytes, the high one only after the low one went.
bool Indicate(TDevicePage& page, const char* low, const char* high)
{
    return page.Write(QStringLiteral("ICON1"), QString::fromLatin1(low))
           && page.Write(QStringLiteral("ICON2"), QString::fromLatin1(high));
}

// One output pattern: written, settled, read back and compared with the
// inputs; true when a stop was asked meanwhile.
bool Compare(page::LongRun& run, TprIoModule& module, const LoopBackRow& row, int testTab, qint64 pattern, Flags& flags)
{
    TDevicePage& page = run.Page();
    TprDevReg* output = module.Reg(QStringLiteral("DIGOUTPUT"));
    TprDevReg* input = module.Reg(QStringLiteral("DIGINPUT"));
    if (!flags.exchange && !page.Write(QStringLiteral("DIGOUTPUT"), QString::number(pattern)))
        flags.exchange = true;
    run.Pause(kPatternPauseMs);
    page.RefreshTab(testTab);
    if (!flags.exchange && !(module.ReadReg(output) && module.ReadReg(input)))
        flags.exchange = true;
    // A read that failed leaves its register without a text: the exchange
    // error says so already, and no channel is blamed for a lost reply.
    if (output->Value.isEmpty() || input->Value.isEmpty())
        return run.CheckPoint();
    if (output->Value != input->Value) {
        flags.mismatch = true;
        const qint64 differ = Bits(output->Value) ^ Bits(input->Value);
        for (int n = 1; n <= row.channels; ++n)
            if ((differ >> (n - 1)) & 1)
                run.Light(n);
    }
    return run.CheckPoint();
}

// The stages up to the closing line; false when stopped on the way.
bool Stages(page::LongRun& run, TprIoModule& module, const LoopBackRow& row, int testTab, bool functions, Flags& flags)
{
    TDevicePage& page = run.Page();
    const auto stopped = [&run] {
        if (!run.CheckPoint())
            return false;
        run.Line(QStringLiteral("Тест остановлен пользователем!"));
        return true;
    };
    run.Line(QStringLiteral("Тест запущен."));
    run.Line(QStringLiteral("Установка режимов... "));
    Setup(run, row, functions, flags);
    run.Append(flags.setup ? kWriteErrors : QStringLiteral("Завершено успешно."));
    page.RefreshTab(testTab);
    if (stopped())
        return false;

    run.Line(QStringLiteral("Тест индикации... "));
    // The test indication, held long enough to look at every indicator.
    flags.indication = !Indicate(page, "2", "0");
    run.Pause(kIndicationPauseMs);
    run.Append(flags.indication ? kWriteErrors : QStringLiteral("Завершено."));
    page.RefreshTab(testTab);
    if (stopped())
        return false;

    run.Line(QStringLiteral("Тест входов-выходов... "));
    // Inputs and outputs on the indicators while the patterns run.
    if (!flags.indication && !Indicate(page, "8", "4"))
        flags.indication = true;
    for (int step = 0; step <= row.channels; ++step) {
        const qint64 pattern = step == 0 ? 0 : qint64(1) << (step - 1);
        run.Progress(step + 1, row.channels + 1);
        if (Compare(run, module, row, testTab, pattern, flags)) {
            run.Line(QStringLiteral("Тест остановлен пользователем!"));
            return false;
        }
    }
    run.Pause(kPatternPauseMs);
    QString result;
    if (flags.exchange)
        result += kWriteErrors + QLatin1Char(' ');
    if (flags.mismatch)
        result += QStringLiteral("Ошибка входов-выходов!");
    run.Append(result.isEmpty() ? QStringLiteral("Завершено успешно.") : result);
    return true;
}

} // namespace

const LoopBackRow& Brensa420LoopBack() { return k420; }
const LoopBackRow& Brensa421LoopBack() { return k421; }
const LoopBackRow& Brensa422LoopBack() { return k422; }

void RunLoopBackTest(TDevicePage& page, TprIoModule& module, const LoopBackRow& row, int testTab)
{
    page::LongOperation operation;
    operation.pausesTicks = true;
    operation.start = QStringLiteral("bbTest");
    operation.stop = QStringLiteral("bbStop");
    operation.log = QStringLiteral("mTest");
    operation.lamps = QStringLiteral("lcErr");
    operation.lampCount = row.channels;
    // Whatever happened, no output is left driven by the test: they go off
    // first and come back as they were with the settings.
    operation.restore = [](TDevicePage& p) { p.Write(QStringLiteral("DIGOUTPUT"), QStringLiteral("0")); };
    // Asked once: the answer decides both the writes and what comes back.
    // A revision that does not answer is no older firmware: nothing runs.
    bool functions = row.functionsAlways;
    if (!row.functionsAlways)
        operation.decides = [&](TDevicePage&) {
            const std::optional<bool> revision17 = module.ReadRevision17();
            functions = revision17.value_or(false);
            return revision17 ? QString() : UnknownVariantText(QStringLiteral("REVID"));
        };
    operation.keeps = [&](TDevicePage&) { return KeptKeys(row, functions); };
    operation.notStarted = QStringLiteral("Тест не запущен, в модуле ничего не изменено.");
    operation.remains = {QStringLiteral("В модуле остались значения, установленные тестом."),
                         QStringLiteral("В модуле могут остаться значения, установленные тестом.")};
    page.RunLongOperation(operation, [&](page::LongRun& run) {
        Flags flags;
        if (!Stages(run, module, row, testTab, functions, flags))
            return;
        run.Line(QStringLiteral("Тест закончен. "));
        if (flags.any())
            run.Append(QStringLiteral("Были обнаружены ошибки!"));
    });
}

void WriteLoopBackDefaults(TDevicePage& page, const LoopBackRow& row)
{
    const platform::BusyCursorGuard busy;
    for (const char* key : row.defaults)
        page.Write(QString::fromLatin1(key), QStringLiteral("0"));
}

} // namespace discrete
