/*
 * Builds the clock and settings tabs of the logger's page and converts between packed register
 * words and the text the user sees. Values read pass through clockText and periodText, which throw
 * EConvertError when the words form no valid date or time; entries pass through writePeriod and
 * writeName, which check before they write. Both clock buttons end in SetRTC, which packs a moment
 * into three registers. PrepareShow empties the slot table and loads the device catalogue afresh.
 */
#include "logger/HavroUnit.h"

#include "core/features/SlotTable.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/platform/ComputerTime.h"
#include "core/platform/Platform.h"
#include "core/platform/UserFiles.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"
#include "logger/RTCSelectUnit.h"
#include "logger/prHavro.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

using namespace page;

namespace {

constexpr int kPageHelp = 143;
constexpr int kNameLength = 8;
constexpr int kLastHour = 23;

// clang-format off
const QStringList kFormats = {
    QStringLiteral("Нет контроля четности, 1 стоп-бит"),    QStringLiteral("Нет контроля четности, 2 стоп-бита"),
    QStringLiteral("Контроль по четности, 1 стоп-бит"),     QStringLiteral("Контроль по четности, 2 стоп-бита"),
    QStringLiteral("Контроль по нечетности, 1 стоп-бит"),   QStringLiteral("Контроль по нечетности, 2 стоп-бита"),
};
// clang-format on

IndexMap FormatMap()
{
    // The position of a text in kFormats is the index used here, so kFormats must keep the order
    // of logger::kFormatCodes. An index outside the code table, such as -1, gives the code -1
    // instead of reading past the array.
    return CodeTable([](int code) { return logger::FormatIndex(code); },
                     [](int index) {
                         return index >= 0 && index < int(std::size(logger::kFormatCodes)) ? logger::kFormatCodes[index]
                                                                                           : -1;
                     });
}

QString clockText(const QStringList& texts)
{
    // The texts arrive in the order of the keys given to tab.read: date, hour, minutes with
    // seconds. QStringList::value() yields an empty string for a missing entry, where indexing
    // would go out of bounds.
    const auto time = logger::UnpackClock(
        {numtext::toInt32(texts.value(0)), numtext::toInt32(texts.value(1)), numtext::toInt32(texts.value(2))});
    if (!time)
        throw EConvertError(QStringLiteral("no such date"));
    return timetext::DateTimeText(*time);
}

QString periodText(const QStringList& texts)
{
    const auto time = logger::UnpackPeriod(numtext::toInt32(texts.value(0)), numtext::toInt32(texts.value(1)));
    if (!time)
        throw EConvertError(QStringLiteral("no such time"));
    return timetext::TimeText(*time);
}

bool writePeriod(TDevicePage& page, const QString& text)
{
    // The whole text is parsed before the first write, so a mistyped period changes neither
    // register. For 1:30:15, EXCHHOUR gets 1 and EXCHMINSEC gets 30 and 15 packed by MinSec.
    const auto time = timetext::ParseTimeOfDay(text);
    if (!time)
        throw EConvertError(QStringLiteral("%1 - неверное время").arg(text));
    page.Write(QStringLiteral("EXCHHOUR"), QString::number(time->hour()));
    page.Write(QStringLiteral("EXCHMINSEC"), QString::number(logger::MinSec(time->minute(), time->second())));
    return true;
}

void checkName(const QString& name)
{
    // The limit of kNameLength equals the 8 bytes HAVRONAME has in the register map. The page's
    // entry and a stored value both come through this check, so they obey the same rule.
    if (!IsValidFileName(name) || name.size() > kNameLength)
        throw EConvertError(QStringLiteral("%1 - неверное имя файла").arg(name));
}

bool writeName(TDevicePage& page, const QString& name)
{
    checkName(name);
    return page.Write(QStringLiteral("HAVRONAME"), name);
}

// The minutes and seconds of a polling period, as the period's entry writes them.
void checkMinSec(const QString& value)
{
    // Read as 64 bits so that the range is tested before the cast to int: 70000 is refused by the
    // 0xFFFF limit and never reaches UnpackPeriod. The hour passed there is a plain 0, which
    // leaves the verdict to the minutes and seconds.
    const qint64 n = numtext::toInt64(value);
    if (n < 0 || n > 0xFFFF || !logger::UnpackPeriod(0, int(n)))
        throw EConvertError(QStringLiteral("%1 - неверные минуты и секунды периода").arg(value));
}

} // namespace

THavroForm::THavroForm(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("HavroForm"));
    SetHelpContext(kPageHelp);
    buildClockTab();
    buildSettingsTab();
    buildSlotTab();
    UseConfigFiles(confignotice::kTimeAndTable, MainTimer);
}

void THavroForm::buildClockTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Время и дата"), 144, "TabSheet2");
    // The key order here is the order in which clockText takes its texts; change both together.
    tab.read({QStringLiteral("RTCDATE"), QStringLiteral("RTCHOUR"), QStringLiteral("RTCMINSEC")}, clockText,
             KeyReads::UntilFirstFailure)
        .display("edRTCDateTime", QStringLiteral("Дата и время часов реального времени:"))
        .focus(Focus::Kept)
        .help(147);
    // The button hands back the page as TDevicePage; the cast holds because this tab belongs to a
    // THavroForm.
    tab.button("bbRTCChange", QStringLiteral("Изменить дату и время часов реального времени..."), QString(),
               [](TDevicePage& p) { static_cast<THavroForm&>(p).bbRTCChangeClick(); })
        .help(148);
    tab.newButtonRow();
    tab.button("bbRTCSync", QStringLiteral("Синхронизировать дату и время с этим компьютером"), QString(),
               [](TDevicePage& p) { static_cast<THavroForm&>(p).bbRTCSyncClick(); })
        .help(150);
}

void THavroForm::buildSettingsTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры накопителя"), 145, "TabSheet4");
    // The rows are made first, in the order they are seen, so the reads below can follow an order
    // of their own.
    const Rows rows = tab.rows();
    const Row name = rows.row(QStringLiteral("Имя накопителя:"));
    const Row period = rows.row(QStringLiteral("Период опроса (ч:мм:сс):"));
    const Row baud = rows.row(QStringLiteral("Скорость обмена:"));
    const Row kelvoFormat = rows.row(QStringLiteral("Формат обмена по Kelvo:"));
    const Row modbusFormat = rows.row(QStringLiteral("Формат обмена по Modbus:"));
    const Row wrMode = rows.row(QStringLiteral("Режим записи в Havro:"));
    const Row flashMode = rows.row(QStringLiteral("Режим записи в FLASH:"));
    // One entry stands for two registers: periodText joins them for display and writePeriod splits
    // them again. The keys must stay in the order periodText expects, hours first.
    tab.read({QStringLiteral("EXCHHOUR"), QStringLiteral("EXCHMINSEC")}, periodText, KeyReads::UntilFirstFailure)
        .text("edExchTime", period.at())
        .focus(Focus::Frozen)
        .writes(write::Action{writePeriod})
        .help(152);
    // The period's entry writes two registers; a configuration file keeps
    // to the fields it writes there.
    AddStoredRule(QStringLiteral("EXCHHOUR"), InRange(IntRange(0, kLastHour)));
    AddStoredRule(QStringLiteral("EXCHMINSEC"), checkMinSec);
    // The texts come from kBaudRates itself, so the list follows any change to that table.
    QStringList rates;
    for (const int rate : logger::kBaudRates)
        rates << QString::number(rate);
    // Every choice shows whole, the formats' long texts included.
    tab.read(QStringLiteral("DEVICEBAUDRATE")).choice("cbBaud", baud.at(), rates).whole().help(153);
    tab.read(QStringLiteral("KELVOFORMAT"))
        .choice("cbKelvoFormat", kelvoFormat.at(), kFormats, FormatMap())
        .whole()
        .help(154);
    tab.read(QStringLiteral("MODBUSFORMAT"))
        .choice("cbModbusFormat", modbusFormat.at(), kFormats, FormatMap())
        .whole()
        .help(155);
    // The name stands first on the tab but is read after the formats.
    tab.read(QStringLiteral("HAVRONAME"))
        .text("edHavroName", name.at())
        .maxLength(kNameLength)
        .trimmed()
        .focus(Focus::Frozen)
        .writes(write::Action{writeName})
        .stores(checkName)
        .help(151);
    tab.read(QStringLiteral("WRMODE"))
        .choice("cbWrMode", wrMode.at(),
                {QStringLiteral("До заполнения с остановкой"), QStringLiteral("До заполнения с перезаписью (FIFO)")})
        .whole()
        .help(156);
    tab.read(QStringLiteral("FLASHMODE"))
        .choice("cbFlashMode", flashMode.at(),
                {QStringLiteral("Все данные"), QStringLiteral("Данные с последнего чтения")})
        .whole()
        .help(157);
}

QString THavroForm::CatalogueFile()
{
    QString beside = AppPath() + QStringLiteral("Havro.xml");
#ifdef TELVANE_SOURCE_DIR
    QString source = QStringLiteral(TELVANE_SOURCE_DIR "/src/logger/Havro.xml");
    // The source tree's copy is taken only if nothing exists beside the program and the copy is a
    // regular file. In all other cases the path beside the program is returned, even when no file
    // is there.
    if (!QFileInfo::exists(beside) && QFileInfo(source).isFile())
        return source;
#endif
    return beside;
}

void THavroForm::loadCatalogue()
{
    // Emptied before the file is read, so a failed load leaves no devices from an earlier one.
    catalogue_ = {};
    QByteArray bytes;
    QString error;
    // The page goes on without a catalogue: slots can still be entered by hand.
    if (!platform::ReadWholeFile(CatalogueFile(), logger::kMaxListFileBytes, bytes, error)) {
        platform::errorBox(nullptr, error);
        return;
    }
    // Parsed into a local list, so that a file that fails halfway leaves nothing of itself in
    // catalogue_.
    logger::THavroDeviceList read;
    if (!logger::ReadDeviceList(bytes, read, error)) {
        platform::errorBox(nullptr, error);
        return;
    }
    catalogue_ = std::move(read);
}

void THavroForm::PrepareShow()
{
    // The slots go before SlotsToList runs, so it works on an empty table.
    slots_.clear();
    SlotsToList();
    loadCatalogue();
}

void THavroForm::SetRTC(const QDateTime& value)
{
    // All three words are packed before the first write, so a date the clock cannot hold leaves
    // the logger untouched. This return is silent; a caller that wants to tell the user must check
    // the date itself, as bbRTCSyncClick does.
    const auto words = logger::PackClock(value);
    if (!words)
        return;
    platform::BusyCursorGuard busy;
    Write(QStringLiteral("RTCDATE"), QString::number(words->date));
    Write(QStringLiteral("RTCHOUR"), QString::number(words->hour));
    Write(QStringLiteral("RTCMINSEC"), QString::number(words->minSec));
}

void THavroForm::bbRTCSyncClick()
{
    // Taken once, so the moment that is checked, shown in the message and sent is the same.
    const QDateTime now = platform::computerTime().now();
    // The logger's clock counts six bits of years from 2000.
    if (!logger::PackClock(now)) {
        platform::errorBox(nullptr, QStringLiteral("Дата компьютера (%1) вне диапазона часов Havro (%2-%3 гг.).\r\n"
                                                   "Часы Havro не изменены.")
                                        .arg(timetext::DateTimeText(now))
                                        .arg(logger::kFirstYear)
                                        .arg(logger::kLastYear));
        return;
    }
    SetRTC(now);
}

void THavroForm::bbRTCChangeClick()
{
    // Shared by both callbacks by reference, so RunDialog must have finished with them before this
    // method returns. Cancel leaves it empty and nothing is written.
    std::optional<QDateTime> chosen;
    RunDialog(
        [this, &chosen] {
            auto* dialog = new TRTCSelectForm(window());
            // The dialog opens on the computer's time, not on the time read from the logger.
            dialog->SetDateTime(platform::computerTime().now());
            // The choice is copied out when the dialog is accepted, so the second callback does
            // not need the dialog itself.
            QObject::connect(dialog, &QDialog::accepted, dialog, [dialog, &chosen] { chosen = dialog->DateTime(); });
            return dialog;
        },
        [this, &chosen] {
            if (chosen)
                SetRTC(*chosen);
        });
}

// Both registerLogger and registerFamily pass this function on as the maker of the logger's page.
QWidget* logger::MakeHavroPage(TprNode& node, QWidget* host) { return registration::ShownPage<THavroForm>(node, host); }
