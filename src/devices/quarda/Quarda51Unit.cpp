#include "devices/quarda/Quarda51Unit.h"

#include "core/ui/ConfigFileUnit.h"
#include "core/ui/PageControls.h"

#include <cstring>

using namespace page;
using namespace counter;

namespace {

const QStringList kCounters = {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"),
                               QStringLiteral("Счетчик групп")};

} // namespace

TQuarda51Form::TQuarda51Form(TprNode& node, QWidget* host)
    : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda51Form"));
    SetHelpContext(7);
    pcMain->setProperty("HelpContext", 7);
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    // Comparator 2 counts groups, which know no decimal point.
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"));
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, 3);

    TabSheet& port = AddTab(QStringLiteral("Интерфейс связи"), 20, "TabSheet2");
    AddInterface(port, 0);
    port.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                             "<Enter>."));
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda51Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 21, "TabSheet4");
    tab.columns(QStringLiteral("Счетчики:"), {QStringLiteral("Текущий:"), QStringLiteral("Общий:"),
                                              QStringLiteral("Групп:")});
    tab.read(QStringLiteral("COUNTMAIN"))
        .display("edMainCount", QStringLiteral("Текущее значение:"), ScaledBy(Count))
        .help(37);
    tab.read(QStringLiteral("COUNTTOTAL")).display("edTotalCount", QString(), ScaledBy(Count)).help(34);
    tab.read(QStringLiteral("COUNTGROUP")).display("edGroupCount", QString()).help(35);
    const std::pair<const char*, int> resets[] = {{"1", 57}, {"2", 55}, {"3", 56}};
    for (const auto& [n, help] : resets)
        tab.read(QStringLiteral("INRESET%1STATE").arg(QLatin1String(n)))
            .indicator(QByteArray("lcInReset").append(n).append("State").constData(),
                       *n == '1' ? QStringLiteral("Состояние входа сброса:") : QString(), InputActive())
            .help(help);
    const std::pair<const char*, int> boxes[] = {{"1", 30}, {"2", 28}, {"3", 29}};
    for (const auto& [n, help] : boxes) {
        tab.read(QStringLiteral("INRESET%1").arg(QLatin1String(n)))
            .switchBox(QByteArray("chbInReset").append(n).constData(),
                       *n == '1' ? QStringLiteral("Виртуальный вход сброса:") : QString(), 1, 0)
            .help(help);
        findChild<QWidget*>(QStringLiteral("chbInReset%1").arg(QLatin1String(n)))->setProperty("Tag", *n - '0');
    }
    tab.read(QStringLiteral("INDISABLESTATE"))
        .indicator("lcInDisableState", QStringLiteral("Состояние входа Блокировка:"), InputActive())
        .help(52);
    tab.read(QStringLiteral("INDISABLE"))
        .switchBox("chbInDisable", QStringLiteral("Виртуальный вход Блокировка:"), 1, 0)
        .help(27);
    tab.read(QStringLiteral("INCOUNTSTATE"))
        .indicator("lcInCountState", QStringLiteral("Состояние входа Счет:"), InputActive())
        .help(53);
    tab.read(QStringLiteral("OUT1STATE"))
        .indicator("lcOut1State", QStringLiteral("Состояние выхода 1:"), OutputOn())
        .help(59);
    tab.read(QStringLiteral("OUT2STATE"))
        .indicator("lcOut2State", QStringLiteral("Состояние выхода 2:"), OutputOn())
        .help(60);
    tab.endColumns();
    tab.readOrder({QStringLiteral("INCOUNTSTATE"), QStringLiteral("INDISABLESTATE"), QStringLiteral("INRESET1STATE"),
                   QStringLiteral("INRESET2STATE"), QStringLiteral("INRESET3STATE"), QStringLiteral("OUT1STATE"),
                   QStringLiteral("OUT2STATE"), QStringLiteral("INDISABLE"), QStringLiteral("INRESET1"),
                   QStringLiteral("INRESET2"), QStringLiteral("INRESET3")});
}

void TQuarda51Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    const Scale* tenths = Scales::Tenths();
    AddChoice(tab, "ACTIVEFRONT", "cbActiveFront", QStringLiteral("Активный фронт импульса:"),
              {QStringLiteral("Передний"), QStringLiteral("Задний")}, 1, 25);
    AddChoice(tab, "MINPULSE", "cbMinPulse", QStringLiteral("Минимальная длительность импульса:"),
              {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
               QStringLiteral("1 мс"), QStringLiteral("2 мс"), QStringLiteral("5 мс"), QStringLiteral("10 мс"),
               QStringLiteral("20 мс"), QStringLiteral("50 мс"), QStringLiteral("100 мс")},
              0, 42);
    const Entry scaling[] = {
        {"PREDIV", "edPreDiv", "Предделитель:", nullptr, 1, 9999, 50},
        {"SCALEMULT", "edScaleMult", "Масштабирующий множитель:", Count, 1, 9999, 41},
    };
    AddEntries(tab, scaling);
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"),
              {QStringLiteral("0000"), QStringLiteral("000,0"), QStringLiteral("00,00"), QStringLiteral("0,000")}, 0,
              49);
    AddChoice(tab, "COUNTDIRECTION", "cbCountDirection", QStringLiteral("Направление счета:"),
              {QStringLiteral("Инкрементный (увеличение)"), QStringLiteral("Декрементный (уменьшение)")}, 1, 44);
    const Entry bounds[] = {
        {"COUNTLOW", "edCountLow", "Нижняя граница счета:", Count, -999, 9999, 45},
        {"COUNTHIGH", "edCountHigh", "Верхняя граница счета:", Count, 0, 9999, 26},
    };
    AddEntries(tab, bounds);
    AddChoice(tab, "COUNTHILOWMODE", "cbCountHighLowMode", QStringLiteral("На границе счета:"),
              {QStringLiteral("Останов до внешнего сброса"), QStringLiteral("Останов на время удержания"),
               QStringLiteral("Останов на число импульсов")},
              1, 43);
    const Entry holds[] = {
        {"COUNTLOCKTIME", "edCountLockTime", "Удержание на границах счета, с:", tenths, 0, 999, 70},
        {"COUNTLOCKPULSES", "edCountLockPulses", "Удержание на границах счета, ед. счета:", Count, 0, 9999, 69},
    };
    AddEntries(tab, holds);
    AddChoice(tab, "RESETMODE", "cbResetMode", QStringLiteral("Режим сброса с прибора:"),
              {QStringLiteral("Запрещен"), QStringLiteral("Разрешен внешним сигналом"),
               QStringLiteral("Разрешен с передней панели"), QStringLiteral("Разрешен")},
              0, 51);
    tab.readOrder({QStringLiteral("ACTIVEFRONT"), QStringLiteral("MINPULSE"), QStringLiteral("COUNTDIRECTION"),
                   QStringLiteral("COUNTHILOWMODE"), QStringLiteral("RESETMODE"), QStringLiteral("PREDIV"),
                   QStringLiteral("DECIMALPOINT")});
}

void TQuarda51Form::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 23, "TabSheet3");
    tab.columns(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    const Scale* tenths = Scales::Tenths();
    const Entry setPoints[] = {
        {"SETPOINT1", "edSetPoint1", "Уставка компаратора:", Count, 0, 9999, 72},
        {"SETPOINT2", "edSetPoint2", "", Comparator2, 0, 9999, 73},
    };
    AddEntries(tab, setPoints);
    QStringList functions;
    for (int f = 1; f <= 7; ++f)
        functions << QString::number(f);
    AddChoice(tab, "COMP1FUNC", "cbFunc1", QStringLiteral("Функция компаратора:"), functions, 1, 75);
    AddChoice(tab, "COMP2FUNC", "cbFunc2", QString(), functions, 1, 76);
    const Entry holds[] = {
        {"OUT1LOCKTIME", "edOut1LockTime", "Удержание выхода, с:", tenths, 0, 999, 66},
        {"OUT2LOCKTIME", "edOut2LockTime", "", tenths, 0, 999, 68},
        {"OUT1LOCKPULSES", "edOut1LockPulses", "Удержание выхода, ед. счета:", Count, 0, 9999, 65},
        {"OUT2LOCKPULSES", "edOut2LockPulses", "", Comparator2, 0, 9999, 67},
    };
    AddEntries(tab, holds);
    tab.endColumns();
    // The paired controls carry their comparator's number.
    for (const char* name : {"edSetPoint1", "cbFunc1", "edOut1LockTime", "edOut1LockPulses", "edSetPoint2", "cbFunc2",
                             "edOut2LockTime", "edOut2LockPulses"})
        findChild<QWidget*>(QString::fromLatin1(name))->setProperty("Tag", name[std::strcspn(name, "12")] - '0');
    AddChoice(tab, "COMP2SOURCE", "cbComp2Source", QStringLiteral("Источник сигнала компаратора 2:"), kCounters, 1,
              40);
}

void TQuarda51Form::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 24, "TabSheet5");
    AddChoice(tab, "COUNTIND", "cbCountInd", QStringLiteral("Индикация:"), kCounters, 1, 38);
    AddPasswords(tab);
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик моточасов, сутки:"))
        .help(62);
}

QWidget* MakeQuarda51Page(TprNode& node, QWidget* host)
{
    auto* page = new TQuarda51Form(node, host);
    page->show();
    return page;
}
