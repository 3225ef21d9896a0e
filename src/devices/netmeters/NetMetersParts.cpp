#include "devices/netmeters/NetMetersParts.h"

#include "core/features/SelfDiagnosis.h"
#include "core/features/TimeOfDay.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "core/widgets/Lightchk.h"
#include "kits/parts/PageParts.h"

using namespace page;

namespace netmeters {

namespace {

constexpr quint32 kErrorBits = 0xFFFF;
constexpr int kTakeOverPauseMs = 250;
constexpr int kTakeOverCommand = 29;

} // namespace

QString SysReqText(const QString& value)
{
    return QStringLiteral("%1").arg(numtext::toInt64(value), 4, 16, QLatin1Char('0')).toUpper();
}

const QStringList& AOutFunctionItems()
{
    static const QStringList items = {QStringLiteral("1 - Управление по сети, задание тока в мА"),
                                      QStringLiteral("2 - Управление по сети, задание в % диапазона"),
                                      QStringLiteral("3 - Прямая трансляция"),
                                      QStringLiteral("4 - Обратная трансляция")};
    return items;
}

QStringList HostValueCaption(std::optional<qint64> function)
{
    if (function == 1)
        return {QStringLiteral("Значение выхода по сети, мА:")};
    if (function == 2)
        return {QStringLiteral("Значение выхода по сети, %:")};
    return {QStringLiteral("Значение выхода по сети:")};
}

const QStringList& DOutFunctionItems()
{
    static const QStringList items = {QStringLiteral("1 - Управление по сети без автовозврата"),
                                      QStringLiteral("2 - Управление по сети с автовозвратом в состояние ВЫКЛ"),
                                      QStringLiteral("3 - Управление по сети с автовозвратом в состояние ВКЛ"),
                                      QStringLiteral("4 - Непрерывный ШИМ"),
                                      QStringLiteral("5 - Однократный ШИМ"),
                                      QStringLiteral("6 - Аварийная сигнализация"),
                                      QStringLiteral("10 - Компаратор: Прямая - независимые пороги"),
                                      QStringLiteral("11 - Компаратор: Обратная - независимые пороги"),
                                      QStringLiteral("12 - Компаратор: В интервал - независимые границы"),
                                      QStringLiteral("13 - Компаратор: Вне интервала - независимые границы")};
    return items;
}

std::optional<Step> DelayStep(qint64 function)
{
    if (function == 2 || function == 3 || function == 6)
        return Step{0.01f, 2, DecimalRange(0, 10000)};
    if (function >= 10 && function <= 13)
        return Step{0.1f, 1, DecimalRange(0, 100000)};
    return std::nullopt;
}

QStringList DelayCaption(std::optional<qint64> function)
{
    if (function == 2 || function == 3 || function == 6)
        return {QStringLiteral("Задержка автовозврата, с")};
    if (function && *function >= 10 && *function <= 13)
        return {QStringLiteral("Задержка срабатывания, с")};
    return {QStringLiteral("Задержка")};
}

const QStringList& ActiveEnergyUnits()
{
    static const QStringList units = {QStringLiteral("Дж"), QStringLiteral("кДж"), QStringLiteral("МДж"),
                                      QStringLiteral("кВт*ч")};
    return units;
}

const QStringList& ReactiveEnergyUnits()
{
    static const QStringList units = {QStringLiteral("вар*с"), QStringLiteral("квар*с"), QStringLiteral("Мвар*с"),
                                      QStringLiteral("квар*ч")};
    return units;
}

CaptionsBinding::Texts EnergyCaption(const QString& plain, const QString& stem, const QStringList& units)
{
    return [plain, stem, units](std::optional<qint64> code) {
        if (code && *code >= 0 && *code < units.size())
            return QStringList{stem + units[int(*code)] + u':'};
        return QStringList{plain};
    };
}

ReadBuilder Situations(TabSheet& tab, const char* mask, const QString& heading, std::span<const Situation> boxes)
{
    // Bare boxes to the right of their texts, which wrap in a narrow window.
    tab.columns(heading, {QString()});
    ReadBuilder read = tab.read(QString::fromLatin1(mask));
    for (const Situation& s : boxes) {
        read.functionBit(s.name, QString::fromUtf8(s.text), s.bit).tag(s.bit);
    }
    tab.endColumns();
    return read;
}

FollowUp TakeOver(std::uint32_t enable)
{
    return [enable](TDevicePage& page) {
        page.Write(QStringLiteral("CALIBRATIONENABLE"), QString::number(enable));
        platform::sleepMs(kTakeOverPauseMs);
        page.Write(QStringLiteral("CALIBRATIONCOMMAND"), QString::number(kTakeOverCommand));
    };
}

void Colour(const IndicatorDecl& lamp, const QColor& colour)
{
    static_cast<TLightCheck*>(lamp.control())->SetOnColor(colour);
}

void InterfaceRows(TabSheet& tab)
{
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).maxLength(3);
    tab.read(QStringLiteral("DEVICEBAUDRATE"))
        .choice("cbBaud", QStringLiteral("Скорость обмена:"),
                {QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400"), QStringLiteral("57600"),
                 QStringLiteral("115200")},
                Offset(6));
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbParity", QStringLiteral("Четность (Modbus):"),
                {QStringLiteral("8-N-1"), QStringLiteral("Четность (8-E-1)"), QStringLiteral("Нет (8-N-2)"),
                 QStringLiteral("Нечетность (8-O-1)")});
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>. "));
}

void CommonRows(TabSheet& tab, std::span<const Situation> indication, int cellWidth, int cellSpacing,
                const std::function<void(ReadBuilder&)>& diagnosis)
{
    tab.compact();
    tab.scrolls();
    // The meter is asked its clock, name and version before the days it has
    // been on, and its software code last of all.
    // The time of day starts in a row of its own, and moves into the days' row.
    const Rows top = tab.rows();
    const Row days = top.row("Время во включенном состоянии:");
    const Row clockRow = top.row(QString());
    const Row name = top.row("Имя прибора:");
    const Row version = top.row("Версия ПО:");
    const Row hours = top.row("Наработка, сутки:");
    const QStringList clock = {QStringLiteral("SECS"), QStringLiteral("MINS"), QStringLiteral("HOURS")};
    QWidget* time = tab.read(clock, TimeOfDayText, KeyReads::UntilFirstFailure)
                        .input("edTime", clockRow.at(), RangeSource{})
                        .writes(WritesTimeOfDay(clock))
                        .control();
    tab.read(QStringLiteral("SERIALNUM")).text("edName", name.at()).maxLength(22);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", version.at());
    tab.read(QStringLiteral("OPERATINGTIME")).display("edOperationTime", hours.at()).focus(Focus::Kept);
    // The days, then the time of day, in one row.
    tab.read(QStringLiteral("DAYS"))
        .input("edDays", days.at(), IntRange(0, 65535))
        .maxLength(5)
        .unit(QStringLiteral("суток,"));
    tab.layout().placeAfter(QStringLiteral("edDays"), time);
    tab.read(QStringLiteral("NETTIMEOUT"))
        .stepped("edWD", QStringLiteral("Таймаут сетевого сторожевого таймера, с:"),
                 Step{0.1f, 1, DecimalRange(0, 6553.5)})
        // Room for the largest time-out with its tenths.
        .maxLength(6);
    const StatusReset statuses[] = {
        {"NETWDTSTATUS", "lcWDStatus", "bbWDStatusReset", "Статус сетевого сторожевого таймера:"},
        {"RESTARTSTATUS", "lcRestartStatus", "bbRestartStatusReset", "Статус рестарта:"},
    };
    AddStatusResets(tab, statuses, kLampHelp);
    ReadBuilder diag = tab.read(QStringLiteral("DEVICEDIAG"));
    if (diagnosis)
        diagnosis(diag);
    diag.display("edSelfDiag", QStringLiteral("Статус самодиагностики:"), SelfDiagnosis({kErrorBits, kErrorBits}));
    const Rows bottom = tab.rows();
    const Row sysReq = bottom.row("Код верификации ПО:");
    const Row startDelay = bottom.row("Задержка при включении, с:");
    tab.read(QStringLiteral("STARTDELAY")).input("edStartDelay", startDelay.at(), IntRange(1, 255)).maxLength(5);
    Situations(tab, "INDALARMMASK", QStringLiteral("Не включать индикацию аварий в следующих ситуациях:"), indication);
    tab.read(QStringLiteral("SYSREQ")).display("edSysReq", sysReq.at(), SysReqText).focus(Focus::Kept);
    tab.narrowColumns(cellWidth, cellSpacing);
}

} // namespace netmeters
