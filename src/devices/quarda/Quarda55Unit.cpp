#include "devices/quarda/Quarda55Unit.h"

#include "core/page/ConfigFileUnit.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/DecimalText.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

using namespace page;
using namespace quarda;

namespace {

constexpr int kMaxDigits = 7;
constexpr int kLowestCount = -9999999;
constexpr int kHighestCount = 99999999;
constexpr int kLongestHold = 10000; // tenths of a second
// Comparator 2 counts whole groups while it watches this counter.
constexpr qint64 kGroupSource = 3;

const QStringList kCounters = {QStringLiteral("Текущий счетчик"), QStringLiteral("Общий счетчик"),
                               QStringLiteral("Счетчик групп")};

// A 64-bit real count, always with seven decimals.
Format Real7()
{
    return [](const QString& v) { return numtext::fixed(numtext::toDouble(v), kMaxDigits); };
}

} // namespace

bool ScaleMultWithin(const QString& typed)
{
    // 1e-07 and 99999999, both included.
    return decimal::within(typed, {false, "1", -7}, {false, "99999999", 0});
}

namespace {

void CheckScaleMult(const QString& text)
{
    if (!ScaleMultWithin(text))
        throw EConvertError(QStringLiteral("%1 вне диапазона 1e-07..99999999").arg(text));
}

} // namespace

TQuarda55Form::TQuarda55Form(TprNode& node, QWidget* host) : TDevicePage(node, host)
{
    setObjectName(QStringLiteral("Quarda55Form"));
    SetHelpContext(7);
    CaptionAfterAddressChange = page::AddressChangeCaption::AsShown;
    Count = scales_.Decimals(*this, QStringLiteral("DECIMALPOINT"), kMaxDigits);
    Comparator2 = scales_.Following(*this, QStringLiteral("COMP2SOURCE"), Count, kGroupSource);

    BuildPortTab();
    BuildInOutTab();
    BuildCountTab();
    BuildComparatorTab();
    BuildCommonTab();
    UseConfigFiles(confignotice::kInterface, MainTimer);
}

void TQuarda55Form::BuildPortTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Интерфейс связи"), 20, "TabSheet2");
    tab.read(QStringLiteral("DEVICEADDRESS")).address("edAddress", QStringLiteral("Сетевой адрес:")).help(13);
    // No 1200 here: the list starts at 2400.
    AddChoice(tab, "DEVICEBAUDRATE", "cbBaud", QStringLiteral("Скорость обмена:"), BaudRates().mid(1), 0, 14);
    AddChoice(tab, "MODBUSFORMAT", "cbParity", QStringLiteral("Формат передачи:"),
              {QStringLiteral("8N2"), QStringLiteral("8N1"), QStringLiteral("8E1"), QStringLiteral("8O1")}, 0, 15);
    tab.hint(QStringLiteral("После изменения значения в поле ввода (такого, как Сетевой адрес) нажмите клавишу "
                            "<Enter>."));
}

void TQuarda55Form::BuildInOutTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Входы и выходы"), 21, "TabSheet4");
    tab.columns(QStringLiteral("Счетчики:"),
                {QStringLiteral("Текущий:"), QStringLiteral("Общий:"), QStringLiteral("Групп:")});
    tab.read(QStringLiteral("COUNTMAIN")).display("edMainCount", QStringLiteral("Текущее значение:"), Real7()).help(37);
    tab.read(QStringLiteral("COUNTTOTAL")).display("edTotalCount", QString(), Real7()).help(34);
    tab.read(QStringLiteral("COUNTGROUP")).display("edGroupCount", QString()).help(35);
    AddThreeResets(tab);
    tab.endColumns();
    AddDisableInput(tab);
    tab.read(QStringLiteral("INCOUNTSTATE"))
        .indicator("lcInCountState", QStringLiteral("Состояние входа Счет:"), InputActive())
        .help(53);
    AddOutputLamps(tab);
    tab.readOrder({QStringLiteral("INCOUNTSTATE"), QStringLiteral("INDISABLESTATE"), QStringLiteral("INRESET1STATE"),
                   QStringLiteral("INRESET2STATE"), QStringLiteral("INRESET3STATE"), QStringLiteral("OUT1STATE"),
                   QStringLiteral("OUT2STATE"), QStringLiteral("INDISABLE"), QStringLiteral("INRESET1"),
                   QStringLiteral("INRESET2"), QStringLiteral("INRESET3")});
}

void TQuarda55Form::BuildCountTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Параметры счета"), 22, "TabSheet1");
    tab.compact();
    tab.scrolls();
    const QStringList levels = {QStringLiteral("Низкий"), QStringLiteral("Высокий")};
    const QStringList resetWays = {QStringLiteral("Передний фронт"), QStringLiteral("Уровень")};
    AddChoice(tab, "ACTIVECOUNTFRONT", "cbActiveFront", QStringLiteral("Активный фронт импульса:"),
              {QStringLiteral("Передний"), QStringLiteral("Задний")}, 0, 25);
    AddChoice(tab, "MINPULSE", "cbMinPulse", QStringLiteral("Минимальная длительность импульса:"),
              {QStringLiteral("0,05 мс"), QStringLiteral("0,1 мс"), QStringLiteral("0,2 мс"), QStringLiteral("0,5 мс"),
               QStringLiteral("1 мс"), QStringLiteral("2 мс"), QStringLiteral("5 мс"), QStringLiteral("10 мс"),
               QStringLiteral("20 мс"), QStringLiteral("50 мс"), QStringLiteral("100 мс")},
              0, 42)
        .visibleItems(12);
    tab.read(QStringLiteral("SCALEMULT"))
        .input("edScaleMult", QStringLiteral("Масштабирующий множитель:"), RangeSource{}, Real7())
        .focus(Focus::Frozen)
        .writes(write::Action{[](TDevicePage& p, const QString& typed) {
            CheckScaleMult(typed);
            // The register converts the typed text itself, so nothing is lost on the way.
            return p.Write(QStringLiteral("SCALEMULT"), typed);
        }})
        .stores(CheckScaleMult)
        .help(41);
    QStringList points;
    for (int d = 0; d <= kMaxDigits; ++d)
        points << (d == 0 ? QString(8, QLatin1Char('0'))
                          : QString(8 - d, QLatin1Char('0')) + QLatin1Char(',') + QString(d, QLatin1Char('0')));
    AddChoice(tab, "DECIMALPOINT", "cbDecimalPoint", QStringLiteral("Положение десятичной точки:"), points, 0, 49);
    const Entry bounds[] = {
        {"COUNTBEGIN", "edCountBegin", "Начальная граница счета:", Count, kLowestCount, kHighestCount, 45},
        {"COUNTEND", "edCountEnd", "Конечная граница счета:", Count, kLowestCount, kHighestCount, 26},
    };
    AddEntries(tab, bounds);
    const auto orders = [](const char* comparator) {
        const QString c = QString::fromLatin1(comparator);
        return QStringList{
            QStringLiteral("Счет до границы счета, сброс внешний"),
            QStringLiteral("Счет до границы счета, сброс сразу "),
            // Comparator 1's list has a trailing blank here, comparator 2's none.
            QStringLiteral("Счет до границы счета, сброс выходом комп. %1 или внешний").arg(c)
                + (c == QLatin1String("1") ? QStringLiteral(" ") : QString()),
            QStringLiteral("Счет до уставки комп. %1, сброс внешний").arg(c),
            QStringLiteral("Счет до уставки комп. %1, сброс сразу").arg(c),
            QStringLiteral("Счет до уставки комп. %1, сброс выходом комп. %1 или внешний").arg(c),
        };
    };
    AddChoice(tab, "COUNTMAINMODE", "cbCountMainMode", QStringLiteral("Порядок работы текущего счетчика:"), orders("1"),
              0, 43);
    AddChoice(tab, "COUNTTOTALMODE", "cbCountTotalMode", QStringLiteral("Режим работы общего счетчика:"),
              {QStringLiteral("Счет входа текущего счетчика до Блокировки"),
               QStringLiteral("Счет выхода текущего счетчика до Блокировки и Сброса")},
              0, 43);
    AddChoice(tab, "COUNTTOTAL2MODE", "cbCountTotalMode2", QStringLiteral("Порядок работы общего счетчика:"),
              orders("2"), 0, 43);
    AddChoice(tab, "COUNTGROUPMODE", "cbCountGroupMode", QStringLiteral("Порядок работы счетчика групп:"), orders("2"),
              0, 43);
    AddChoice(tab, "ACTIVEDISABLELEVEL", "cbActiveDisableLevel", QStringLiteral("Активный уровень сигнала Блокировка:"),
              levels, 0, 44);
    for (const char* n : {"1", "2", "3"})
        AddChoice(tab, QByteArray("ACTIVERESET").append(n).append("LEVEL").constData(),
                  QByteArray("cbActiveReset").append(n).append("Level").constData(),
                  QStringLiteral("Активный уровень по входу Сброс %1:").arg(QLatin1String(n)), levels, 0, 44);
    for (const char* n : {"1", "2", "3"})
        AddChoice(tab, QByteArray("RESET").append(n).append("MODE").constData(),
                  QByteArray("cbReset").append(n).append("Mode").constData(),
                  QStringLiteral("Способ сброса по входу Сброс %1:").arg(QLatin1String(n)), resetWays, 0, 44);
    AddChoice(tab, "RESETMODE", "cbResetMode", QStringLiteral("Режим работы сбросов:"),
              {QStringLiteral("Запрещен"), QStringLiteral("Разрешен внешним сигналом"),
               QStringLiteral("Разрешен с передней панели"), QStringLiteral("Разрешен")},
              0, 51);
    tab.readOrder({QStringLiteral("ACTIVECOUNTFRONT"), QStringLiteral("MINPULSE"), QStringLiteral("COUNTMAINMODE"),
                   QStringLiteral("COUNTTOTALMODE"), QStringLiteral("COUNTTOTAL2MODE"),
                   QStringLiteral("COUNTGROUPMODE"), QStringLiteral("RESETMODE"), QStringLiteral("RESET1MODE"),
                   QStringLiteral("RESET2MODE"), QStringLiteral("RESET3MODE"), QStringLiteral("DECIMALPOINT"),
                   QStringLiteral("SCALEMULT"), QStringLiteral("COUNTBEGIN"), QStringLiteral("COUNTEND"),
                   QStringLiteral("ACTIVEDISABLELEVEL"), QStringLiteral("ACTIVERESET1LEVEL"),
                   QStringLiteral("ACTIVERESET2LEVEL"), QStringLiteral("ACTIVERESET3LEVEL")});
}

void TQuarda55Form::BuildComparatorTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Компараторы"), 23, "TabSheet3");
    tab.columns(QStringLiteral("Компараторы:"), {QStringLiteral("Компаратор 1:"), QStringLiteral("Компаратор 2:")});
    // The paired controls carry their comparator's number.
    const Entry entries[] = {
        {"SETPOINT1", "edSetPoint1", "Уставка компаратора:", Count, kLowestCount, kHighestCount, 72, 1},
        {"SETPOINT2", "edSetPoint2", "", Comparator2, kLowestCount, kHighestCount, 73, 2},
        {"COMP1LOCKTIME", "edComp1LockTime", "Время удержания, с:", Scales::Tenths(), 0, kLongestHold, 66, 1},
        {"COMP2LOCKTIME", "edComp2LockTime", "", Scales::Tenths(), 0, kLongestHold, 68, 2},
    };
    AddEntries(tab, entries);
    const QStringList inversion = {QStringLiteral("Отключена"), QStringLiteral("Используется")};
    AddChoice(tab, "COMP1INV", "cbComp1Inv", QStringLiteral("Инверсия выхода компаратора:"), inversion, 0, 75).tag(1);
    AddChoice(tab, "COMP2INV", "cbComp2Inv", QString(), inversion, 0, 76).tag(2);
    tab.endColumns();
    AddChoice(tab, "COMP2SOURCE", "cbComp2Source", QStringLiteral("Источник сигнала компаратора 2:"), kCounters, 1, 40);
    tab.readOrder({QStringLiteral("SETPOINT1"), QStringLiteral("SETPOINT2"), QStringLiteral("COMP1INV"),
                   QStringLiteral("COMP2INV"), QStringLiteral("COMP1LOCKTIME"), QStringLiteral("COMP2LOCKTIME"),
                   QStringLiteral("COMP2SOURCE")});
}

void TQuarda55Form::BuildCommonTab()
{
    TabSheet& tab = AddTab(QStringLiteral("Общие"), 24, "TabSheet5");
    tab.compact();
    // Whether the instrument asks for its menu password, not the password itself.
    const QStringList access = {QStringLiteral("Без пароля"), QStringLiteral("Защищен паролем")};
    AddChoice(tab, "PASSCONFIG", "cbPermissionsConfig", QStringLiteral("Доступ к меню Конфигурирование:"), access, 0,
              253);
    AddChoice(tab, "PASSCONTROL", "cbPermissionsControl", QStringLiteral("Доступ к оперативным параметрам:"), access, 0,
              254);
    AddChoice(tab, "COUNTIND", "cbCountInd", QStringLiteral("Параметр индикации:"), kCounters, 0, 255);
    AddChoice(tab, "MAINPARAM", "cbMainParam", QStringLiteral("Отображаемый параметр:"),
              {QStringLiteral("Название счетчика"), QStringLiteral("Время удержания компаратора 1"),
               QStringLiteral("Время удержания компаратора 2")},
              0, 255);
    const QStringList operative = {
        QStringLiteral("Начальная граница счета"),       QStringLiteral("Конечная граница счета"),
        QStringLiteral("Уставка компаратора 1"),         QStringLiteral("Уставка компаратора 2"),
        QStringLiteral("Время удержания компаратора 1"), QStringLiteral("Время удержания компаратора 2"),
        QStringLiteral("Положение десятичной точки"),    QStringLiteral("Масштабирующий множитель"),
        QStringLiteral("Время наработки, сутки"),        QStringLiteral("[параметр отстутствует]"),
    };
    for (int n = 1; n <= 5; ++n) {
        const QByteArray name = "cbOperParam" + QByteArray::number(n);
        AddChoice(tab, ("OPERPARAM" + QByteArray::number(n)).constData(), name.constData(),
                  QStringLiteral("Оперативный параметр %1:").arg(n), operative, 0, 256)
            .visibleItems(10);
    }
    tab.read(QStringLiteral("DAYSONLINE"))
        .display("edDaysOnline", QStringLiteral("Счетчик наработанного времени, сутки:"))
        .help(257);
    tab.readOrder({QStringLiteral("COUNTIND"), QStringLiteral("PASSCONFIG"), QStringLiteral("PASSCONTROL")});
}

QWidget* quarda::MakeQuarda55Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TQuarda55Form>(node, host);
}
