/*
 * Holds the table of models and builds the page they share. A page is created through a model's
 * row in the table, whose factory passes that row to the form; the form then adds its tabs and
 * fills them one by one with controls bound to register keys. The model's row decides which
 * outputs are analog, which device codes can be offered and which dialogs open. Scale limits are
 * kept per input and handed to the scale fields through a callback, so the fields hold no limits
 * of their own.
 */
#include "devices/brensa/Brensa400Unit.h"

#include "core/features/SelfDiagnosis.h"
#include "core/features/Sensors.h"
#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "devices/brensa/BrensaDialogs.h"
#include "devices/brensa/prBrensa40X.h"
#include "kits/parts/PageParts.h"
#include "kits/status/StatusWords.h"

#include <QTimer>
#include <algorithm>

using namespace brensa;
using namespace page;

namespace {

// Declared ahead of the table because the factories in its rows call it, while its body needs the
// finished table.
QWidget* makePage(TprNode& node, QWidget* host, int variant);

// Short names that keep the output column of the table readable: {A, D, A, D} makes outputs 1 and
// 3 analog, 2 and 4 discrete.
constexpr BrensaOutput A = BrensaOutput::Analog;
constexpr BrensaOutput D = BrensaOutput::Discrete;

// The device codes each model may carry, as the service tab lists them. That list is enabled just
// when there is more than one entry, so the three codes of the last array can be chosen between,
// while the single code of the other two is shown greyed.
const char* const kCodes400[] = {"60h: Brensa-400"};
const char* const kCodes401[] = {"61h: Brensa-401"};
const char* const kCodes402[] = {"62h: Brensa-402", "63h: Brensa-403", "64h: Brensa-404"};

// The models in the order of their type codes' page classes.
// clang-format off
const TBrensaVariant kVariants[] = {
    {TprBrensa40X::kBrensa400Code, "TBrensa400Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 0); }, {A, A, A, A}, kCodes400,
     kBrensa400},
    {TprBrensa40X::kBrensa401Code, "TBrensa401Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 1); }, {A, D, A, D}, kCodes401,
     kBrensa401},
    {TprBrensa40X::kBrensa402Code, "TBrensa402Form",
     [](TprNode& node, QWidget* host) { return makePage(node, host, 2); }, {D, D, D, D}, kCodes402,
     kBrensa402},
};
// clang-format on

QWidget* makePage(TprNode& node, QWidget* host, int variant)
{
    // The index is the row's own position in kVariants, written by hand in each factory. Moving or
    // inserting a row means renumbering the calls, or a type code would open the page with another
    // model's outputs and codes.
    return registration::ShownPage<TBrensa400Form>(node, host, kVariants[variant]);
}

// Limits of both ends of an input's scale, the same for every sensor type.
constexpr double kScaleLow = -999.0;
constexpr double kScaleHigh = 9999.0;
constexpr quint32 kSelfDiagErrors = 0x30003;
constexpr int kSelfDiagDigits = 8;
// The width of the lists of an analog input, beside its neighbour's.
constexpr int kListCharacters = 14;

using sensor::Id;

// clang-format off
constexpr Id kSensors[] = {
    Id::Voltage75, Id::Voltage50, Id::Voltage1000,
    Id::Current5, Id::Current20, Id::Current4To20,
    Id::Resistance100, Id::Resistance250, Id::Resistance500,
    Id::K, Id::L, Id::N, Id::J, Id::S, Id::R, Id::B,
    Id::T, Id::E, Id::A1, Id::A2, Id::A3,
    Id::Copper100M, Id::Copper50M, Id::Platinum100P, Id::Platinum50P,
    Id::Pt100, Id::Pmt2, Id::Pmt4, Id::Rk15, Id::Rs20,
};
// clang-format on

const QStringList& SensorItems()
{
    // Built once, on the first call, and shared by all the lists. An item's position follows
    // kSensors, so K, after nine voltage, current and resistance entries, has index 9; reordering
    // that array changes which sensor an index stands for.
    static const QStringList items = sensor::Names(kSensors, {.ellipsis = "..."});
    return items;
}

const QStringList& FilterItems()
{
    static const QStringList items = {QStringLiteral("Фильтр отключен"),
                                      QStringLiteral("1 с"),
                                      QStringLiteral("2 с"),
                                      QStringLiteral("4 с"),
                                      QStringLiteral("8 с"),
                                      QStringLiteral("16 с")};
    return items;
}

// The functions of an input, from code 1.
const QStringList& InputFunctionItems()
{
    // Used with Offset(1), so list index 0 is code 1 and the humidity function at index 7 is code
    // 8. An item added in the middle would shift the code of every item after it.
    static const QStringList items = {
        QStringLiteral("Прямая трансляция"),
        QStringLiteral("Перекрёстная трансляция"),
        QStringLiteral("Отклонение прямой - парный"),
        QStringLiteral("Отклонение парный - прямой"),
        QStringLiteral("Среднее парный-прямой"),
        QStringLiteral("Отклонение прямой - среднее"),
        QStringLiteral("Отклонение парный - среднее"),
        QStringLiteral("Влажность (психрометрия)"),
        QStringLiteral("Скорость нарастания прямого"),
        QStringLiteral("Скорость нарастания парного"),
        QStringLiteral("Произведение прямой - парный "),
        QStringLiteral("Тахометр дискретного входа"),
        QStringLiteral("Счётчик дискретного входа"),
    };
    return items;
}

} // namespace

// The span refers to a constant array that lives as long as the program, so callers may keep it.
std::span<const TBrensaVariant> brensa::BrensaVariants() { return kVariants; }

bool brensa::TBrensaVariant::HasAnalogOutputs() const
{
    // True for the first two rows of the table; the third has four discrete outputs and gives
    // false.
    return std::any_of(outputs.begin(), outputs.end(), [](BrensaOutput o) { return o == BrensaOutput::Analog; });
}

TBrensa400Form::TBrensa400Form(TprNode& node, QWidget* host, const TBrensaVariant& variant)
    : TDevicePage(node, host), variant_(variant)
{
    // Drops the leading T of the class name: "TBrensa401Form" becomes "Brensa401Form".
    setObjectName(QString::fromLatin1(variant.formClass).mid(1));
    SetHelpContext(335);
    CaptionAfterAddressChange = AddressChangeCaption::Parenthesised;
    // Refers to the service tab by the object name BuildTabs gives it, so the two strings must
    // change together.
    ProtectedOnly = {{QStringLiteral("TabSheet7")}, {QStringLiteral("bbCalibrate")}};
    MultiKeyReads = KeyReads::UntilFirstFailure;
    UseConfigFiles(confignotice::kInterface, MainTimer);
    scaleLimits_.fill(DecimalRange(kScaleLow, kScaleHigh));
    // Has to precede the other builders, which fetch their tabs with Tab() and fill them.
    BuildTabs();
    BuildInterfaceTab();
    BuildAnalogInputsTab();
    BuildCommonTab();
    BuildLiveTab();
    BuildDiscreteInputsTab();
    BuildServiceTab();
    BuildOutputTabs();
}

// Object names do not follow the tab order: TabSheet8 stands sixth and TabSheet5 seventh. Look a
// tab up by its name or its constant, not by the digit.
void TBrensa400Form::BuildTabs()
{
    // The order is the page's; the tabs that have no controls yet stay in place.
    AddTab(QStringLiteral("Интерфейс связи"), 336, "TabSheet1");
    AddTab(QStringLiteral("Входы и выходы"), 337, "TabSheet2");
    AddTab(QStringLiteral("Параметры аналоговых входов"), 338, "TabSheet3");
    AddTab(QStringLiteral("Параметры дискретных входов"), 339, "TabSheet4");
    AddTab(QStringLiteral("Параметры выходов 1-2"), 341, "TabSheet6");
    AddTab(QStringLiteral("Параметры выходов 3-4"), 0, "TabSheet8");
    AddTab(QStringLiteral("Общие"), 340, "TabSheet5");
    AddTab(QStringLiteral("Служебные"), 0, "TabSheet7");
}

void TBrensa400Form::PrepareShow()
{
    // Every input keeps the same limits; nothing narrows them later.
    scaleLimits_.fill(DecimalRange(kScaleLow, kScaleHigh));
}

// Takes the input's number, counted from 1, and maps it to the array's index from 0. A number
// outside 1 to kInputs gets the default limits, so at() is never reached with a bad index.
Range TBrensa400Form::ScaleLimits(int input) const
{
    if (input < 1 || input > kInputs)
        return DecimalRange(kScaleLow, kScaleHigh);
    return scaleLimits_.at(std::size_t(input - 1));
}

// Gives callers the same list the sensor boxes use, so an index means the same sensor in both.
const QStringList& TBrensa400Form::SensorTypes() { return SensorItems(); }

void TBrensa400Form::OpenCalibration() { OpenDialog(QString::fromLatin1(variant_.dialogs.calibration)); }

void TBrensa400Form::OpenCheck() { OpenDialog(QString::fromLatin1(variant_.dialogs.check)); }

void TBrensa400Form::BuildInterfaceTab()
{
    TabSheet& tab = Tab(tabInterface);
    AddProtocolAndLine(tab);
    tab.hint(
        QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу <Enter>. "));
}

void TBrensa400Form::BuildAnalogInputsTab()
{
    TabSheet& tab = Tab(tabAnalogInputs);
    tab.compact();
    // Laid out in pairs side by side, read input by input; a row's caption
    // stands once, before the control of the pair's first input.
    struct InputRows {
        Row sensor, filter, function, low, high, square;
    };
    // One entry for two neighbouring inputs, so kInputs must be even: a last odd input would find
    // no entry and at() would throw.
    std::array<InputRows, kInputs / 2> pairs;
    for (int p = 0; p < kInputs / 2; ++p) {
        // Pair p heads its columns with inputs 2p+1 and 2p+2; for p = 1 these are inputs 3 and 4.
        const Rows rows = tab.rows(QString(), {Unit(2 * p + 1).text(QStringLiteral("Аналоговый вход %1")),
                                               Unit(2 * p + 2).text(QStringLiteral("Аналоговый вход %1"))});
        pairs.at(std::size_t(p)) = {.sensor = rows.row(QStringLiteral("Тип датчика:")),
                                    .filter = rows.row(QStringLiteral("Фильтр:")),
                                    .function = rows.row(QStringLiteral("Функция:")),
                                    .low = rows.row(QStringLiteral("Начало шкалы:")),
                                    .high = rows.row(QStringLiteral("Конец шкалы:")),
                                    .square = rows.row(QStringLiteral("Извлечение корня:"))};
    }
    // Every control carries its input's number.
    for (const Unit& u : repeat(kInputs)) {
        // Finds the place laid out above: input 4 has index 3, hence pair 1, column 1.
        const InputRows& rows = pairs.at(std::size_t(u.index() / 2));
        const int column = u.index() % 2;
        const int n = u.number();
        // Captures the number by value, since the field keeps the callback after this loop has
        // moved on. The limits are looked up when the callback runs, not copied here.
        const auto scale = [this, n] { return std::optional<Range>(ScaleLimits(n)); };
        tab.read(u.key("SENSORTYPE"))
            .choice(u.name("cbSensor"), rows.sensor.at(column), SensorItems())
            .onlyWhenDiffers()
            .visibleItems(16)
            .narrow(kListCharacters)
            .help(292)
            .tag(n);
        tab.read(u.key("FILTER"))
            .choice(u.name("cbFilter"), rows.filter.at(column), FilterItems())
            .narrow(kListCharacters)
            .help(293)
            .tag(n);
        tab.read(u.key("INPUTFUNC"))
            .choice(u.name("cbInpFunc"), rows.function.at(column), InputFunctionItems(), Offset(1))
            .afterGoodRead()
            .narrow(kListCharacters)
            .help(294)
            .tag(n);
        tab.read(u.key("LBT"))
            .input(u.name("edScaleLow"), rows.low.at(column), RangeSource(scale), Fixed(3))
            .help(296)
            .tag(n);
        tab.read(u.key("HBT"))
            .input(u.name("edScaleHigh"), rows.high.at(column), RangeSource(scale), Fixed(3))
            .help(297)
            .tag(n);
        tab.read(u.key("SQRT"))
            .functionBit(u.name("chbSquare"), rows.square.at(column), 0)
            .writes(write::State{1, 0})
            .help(298)
            .tag(n);
    }
}

void TBrensa400Form::BuildCommonTab()
{
    TabSheet& tab = Tab(tabCommon);
    // Rows are created first, in the order they appear on screen, and the reads below are declared
    // in an order of their own: self-diagnosis is the fourth row but the sixth read. Move a row
    // here without touching the reads, and the other way round.
    const Rows rows = tab.rows();
    const Row name = rows.row(QStringLiteral("Имя устройства:"));
    const Row version = rows.row(QStringLiteral("Версия ПО:"));
    const Row code = rows.row(QStringLiteral("Код устройства:"));
    const Row selfDiag = rows.row(QStringLiteral("Статус самодиагностики:"));
    const Row days = rows.row(QStringLiteral("Счетчик наработанного времени, сутки:"));
    const Row startBlock = rows.row(QStringLiteral("Блокировка при включении, c:"));
    const Row netTimeout = rows.row(QStringLiteral("Сетевой таймаут, * 0,1 c:"));
    const Row verify = rows.row(QStringLiteral("Код верификации ПО:"));
    tab.read(QStringLiteral("DEVICENAME")).text("edDeviceName", name.at()).maxLength(30).help(309);
    tab.read(QStringLiteral("FIRMWARE")).display("edVersion", version.at()).help(310);
    tab.read(QStringLiteral("DEVICECODE"))
        .display("edDevCode", code.at(), [](const QString& value) { return TprBrensa40X::DeviceCodeText(value); })
        .help(311);
    tab.read(QStringLiteral("OPERATINGTIME")).display("edDaysOnline", days.at()).help(312);
    tab.read(QStringLiteral("STARTDELAY"))
        .input("edStartBlockTime", startBlock.at(), IntRange(1, 255))
        .maxLength(3)
        .help(317);
    tab.read(QStringLiteral("DEVICEDIAG"))
        .display("edSelfDiag", selfDiag.at(), SelfDiagnosis({kSelfDiagErrors, kSelfDiagErrors, kSelfDiagDigits, true}))
        .help(321);
    // Counted in tenths of a second, as the caption says, so the upper limit of 9999 is 999.9 s.
    tab.read(QStringLiteral("NETTIMEOUT")).input("edNetTimeOut", netTimeout.at(), IntRange(0, 9999)).help(317);
    tab.read(QStringLiteral("VERIFYCRC")).display("edVerifyCRC", verify.at(), HexWord(4)).help(321);
}
