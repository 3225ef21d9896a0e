// A Brensa-45X set-point program file: written byte for byte, read back,
// read leniently where the files in circulation differ (prolog, line
// breaks, blanks, order, the outputs' letter case) and refused whole,
// naming the step and its property, where a step cannot be read or the
// module cannot take it.

#include "devices/brensa45x/Brensa45XClasses.h"

#include "support/TestEnv.h"

#include <QFile>
#include <QTemporaryDir>

using namespace brensa45x;

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

TclSlotList twoSteps()
{
    TclSlot first;
    first.TimerValue = 60;
    first.SPValue = -150;
    first.DO[0] = osOn;
    first.DO[7] = osOn;
    TclSlot second;
    second.TimerValue = 3600;
    return {QString::fromLatin1(kProgramHeader), {first, second}, QStringLiteral("Last updated: 15.12.2026 10:00:00")};
}

QByteArray stepLines(int timer, int sp, const char* outputs)
{
    QByteArray out = "\t\t<TclSlot>\r\n\t\t\t<TimerValue>" + QByteArray::number(timer)
                     + "</TimerValue>\r\n\t\t\t<SPValue>" + QByteArray::number(sp) + "</SPValue>\r\n";
    for (int k = 0; k < kStepOutputs; ++k)
        out += "\t\t\t<DO" + QByteArray::number(k + 1) + ">" + (outputs[k] == '1' ? "osOn" : "osOff") + "</DO"
               + QByteArray::number(k + 1) + ">\r\n";
    return out + "\t\t</TclSlot>\r\n";
}

bool sameSteps(const TclSlots& a, const TclSlots& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].TimerValue != b[i].TimerValue || a[i].SPValue != b[i].SPValue || a[i].DO != b[i].DO)
            return false;
    return true;
}

} // namespace

TEST(Brensa45XProgramFile, TwoStepsAreWrittenByteForByteAndReadBack)
{
    const TclSlotList list = twoSteps();
    const QByteArray expected =
        "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<TclSlotList>\r\n"
        "\t<Header>Cyclogram Datalist</Header>\r\n\t<Slots>\r\n"
        + stepLines(60, -150, "10000001") + stepLines(3600, 0, "00000000")
        + "\t</Slots>\r\n\t<Footer>Last updated: 15.12.2026 10:00:00</Footer>\r\n</TclSlotList>";
    const QByteArray written = WriteSlotList(list);
    EXPECT_EQ(written, expected);
    EXPECT_EQ(written.count("\r\n"), 30);
    TclSlotList read;
    QString error;
    ASSERT_TRUE(ReadSlotList(written, read, error)) << error.toStdString();
    EXPECT_TRUE(sameSteps(read.Slots, list.Slots));
    EXPECT_EQ(read.Header, list.Header);

    const TclSlotList empty{QString::fromLatin1(kProgramHeader), {}, QString()};
    const QByteArray none = WriteSlotList(empty);
    EXPECT_TRUE(none.contains("\t<Slots>\r\n\t</Slots>\r\n")) << none.constData();
    TclSlotList back = twoSteps();
    ASSERT_TRUE(ReadSlotList(none, back, error)) << error.toStdString();
    EXPECT_TRUE(back.Slots.empty());
    EXPECT_EQ(OutStateToStr(osOff), QStringLiteral("выкл"));
    EXPECT_EQ(OutStateToStr(osOn), QStringLiteral("ВКЛ"));
}

// Files other tools wrote: no prolog, LF alone, blanks for TABs, the root's
// children in another order, an output in capitals, another header.
TEST(Brensa45XProgramFile, ItsLayoutIsFreeWhereOtherToolsDiffer)
{
    const QByteArray written = WriteSlotList(twoSteps());
    QByteArray reordered = written;
    const qsizetype header = reordered.indexOf("\t<Header>");
    const QByteArray headerLine = reordered.mid(header, reordered.indexOf("\r\n", header) + 2 - header);
    reordered.remove(header, headerLine.size());
    reordered.replace("</TclSlotList>",
                      QByteArray(headerLine).replace("Cyclogram Datalist", "Another list") + "</TclSlotList>");
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no prolog", written.mid(written.indexOf("<TclSlotList>"))},
        {"LF alone", QByteArray(written).replace("\r\n", "\n")},
        {"blanks", QByteArray(written).replace('\t', "  ")},
        {"reordered, another header", reordered},
        {"capitals", QByteArray(written).replace("<DO8>osOn<", "<DO8>OSON<")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TclSlotList read;
        QString error;
        ASSERT_TRUE(ReadSlotList(c.bytes, read, error)) << error.toStdString();
        EXPECT_TRUE(sameSteps(read.Slots, twoSteps().Slots));
    }
}

// A file the reader refuses leaves the program as it was; a bad step is
// named with its number and property rather than dropped with those after it.
TEST(Brensa45XProgramFile, AFileItCannotReadWholeIsRefused)
{
    const QByteArray written = WriteSlotList(twoSteps());
    const struct {
        const char* name;
        QByteArray bytes;
        const char* error;
    } cases[] = {
        {"no root", "<?xml version=\"1.0\"?><Other/>", "Открывающий тег не найден: <TclSlotList>"},
        {"no end", QByteArray(written).replace("</TclSlotList>", ""), "Закрывающий тег не найден: </TclSlotList>"},
        {"header", QByteArray(written).replace("Header>", "header>"), "Неизвестное свойство: header"},
        {"fraction", QByteArray(written).replace("<SPValue>0<", "<SPValue>0,5<"),
         "Шаг 2: неверное значение свойства SPValue"},
        {"a number for an output", QByteArray(written).replace("<DO3>osOff<", "<DO3>1<"),
         "Шаг 1: неверное значение свойства DO3"},
        {"a property in lower case",
         QByteArray(written)
             .replace("TimerValue>60<", "timervalue>60<")
             .replace("</TimerValue>\r\n\t\t\t<SPValue>-150", "</timervalue>\r\n\t\t\t<SPValue>-150"),
         "Шаг 1: неизвестное свойство: timervalue"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TclSlotList read = twoSteps();
        read.Slots.pop_back();
        QString error;
        EXPECT_FALSE(ReadSlotList(c.bytes, read, error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(read.Slots.size(), 1u);
    }
}

// A file the reader takes whole may still hold what the module cannot:
// such a file is refused on loading, naming the step, the property and the
// value, and the steps stay as they were.
TEST(Brensa45XProgramFile, AFileTheModuleCannotTakeIsRefusedOnLoading)
{
    TclSlot longest;
    longest.TimerValue = 65535;
    longest.SPValue = -32768;
    TclSlot negative;
    negative.TimerValue = -1;
    TclSlot high;
    high.SPValue = 32768;
    const struct {
        const char* name;
        TclSlots steps;
        const char* error; // none: loaded
    } cases[] = {
        {"the longest step, the lowest set point", {longest}, nullptr},
        {"a negative duration", {longest, negative}, "Шаг 2: длительность (TimerValue) -1 с вне диапазона 0..65535."},
        {"a set point too high",
         {high},
         "Шаг 1: конечная уставка (SPValue) 32768 вне диапазона -32768..32767 единиц прибора."},
        {"256 steps", TclSlots(256), "В программе 256 шагов, прибор принимает не более 255."},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("p.xml"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(WriteSlotList({QString::fromLatin1(kProgramHeader), c.steps, QString()}));
        file.close();
        TclSlots steps = twoSteps().Slots;
        QString error;
        EXPECT_EQ(LoadProgramFile(path, steps, error), c.error == nullptr) << error.toStdString();
        if (c.error == nullptr) {
            EXPECT_TRUE(sameSteps(steps, c.steps));
            continue;
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error) + QStringLiteral("\r\nПрограмма из файла не загружена."));
        EXPECT_TRUE(sameSteps(steps, twoSteps().Slots));
    }
}
