// Arbitrary bytes as a Brensa-45X set-point program file, loaded as the
// user loads one: the file picked in the dialog of the first program's
// "Загрузить из файла..." on the page of a module, then read, tested
// against what the module can hold and shown in the program's view. Each
// input starts from the same one-step program. A file that is refused
// says why in one box and leaves the program and its view as they were; a
// file that is taken shows its steps, row by row, each one the module can
// hold, and they survive being written and read again unchanged.

#include "devices/brensa45x/Brensa45XClasses.h"
#include "devices/brensa45x/Brensa45XDevUnit.h"
#include "devices/brensa45x/Brensa45XUnit.h"
#include "devices/brensa45x/prBrensa45X.h"
#include "fuzz/FuzzModels.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace brensa45x;

namespace {

constexpr int kProgram = 1;

struct Tab {
    TBrensa45XForm* page = nullptr;
    QPushButton* load = nullptr;
    QTableWidget* view = nullptr;
};

Tab gTab;
// The last input's file was taken: the program is no longer the one each
// input starts from.
bool gTaken = true;

QString filePath(const char* name)
{
    static QTemporaryDir dir;
    return dir.filePath(QString::fromLatin1(name));
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
}

// The file each input's program starts from: one step that no file gives
// back by chance.
TclSlots before()
{
    TclSlot step;
    step.TimerValue = 4321;
    step.SPValue = -1234;
    step.DO[2] = osOn;
    return {step};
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

QList<QStringList> rowsShown()
{
    QList<QStringList> rows;
    for (int r = 0; r < gTab.view->rowCount(); ++r) {
        QStringList texts;
        for (int c = 0; c < gTab.view->columnCount(); ++c)
            texts << (gTab.view->item(r, c) ? gTab.view->item(r, c)->text() : QString());
        rows << texts;
    }
    return rows;
}

// What the view shows of a step, as the user reads it.
QStringList rowOf(int i, const TclSlot& step)
{
    QStringList texts{QString::number(i + 1), TprBrensa45X::SecondsToStr(step.TimerValue),
                      SetPointText(step.SPValue, gTab.page->ProgramDecimals(kProgram))};
    for (const TOutState o : step.DO)
        texts << OutStateToStr(o);
    return texts;
}

// The user picks the file and loads it; the texts of the boxes it showed.
QStringList load(const QString& path)
{
    fuzz::Models& models = fuzz::Models::get();
    models.offerFile(path);
    gTab.load->click();
    models.settle();
    return models.takeShown();
}

bool holdable(const TclSlots& steps)
{
    if (steps.size() > std::size_t(kMaxModuleSteps))
        return false;
    for (const TclSlot& s : steps)
        if (s.TimerValue < 0 || s.TimerValue > 65535 || s.SPValue < -32768 || s.SPValue > 32767)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Models::start(argc, argv, {TprBrensa45X::kTypeCode});
    fuzz::Models& models = fuzz::Models::get();
    for (std::size_t i = 0; i < models.cases().size() && !gTab.page; ++i)
        if (models.cases()[i].code == TprBrensa45X::kTypeCode)
            gTab.page = qobject_cast<TBrensa45XForm*>(models.open(i, sim::Protocol::Modbus).page);
    if (!gTab.page)
        __builtin_trap();
    const QString suffix = QString::number(kProgram);
    gTab.load = gTab.page->findChild<QPushButton*>(QStringLiteral("bbLoadSlotsFromFile") + suffix);
    gTab.view = gTab.page->findChild<QTableWidget*>(QStringLiteral("lvSlots") + suffix);
    if (!gTab.load || !gTab.view)
        __builtin_trap();
    writeFile(filePath("before.xml"),
              WriteSlotList({QString::fromLatin1(kProgramHeader), before(), QStringLiteral("before")}));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A file refused leaves the program as it was: only a taken one is
    // replaced, which halves the loads of most inputs.
    if (gTaken && (!load(filePath("before.xml")).isEmpty() || !sameSteps(gTab.page->Programs[kProgram - 1], before())))
        __builtin_trap();
    gTaken = false;
    const QList<QStringList> rowsBefore = rowsShown();

    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString path = filePath("program.xml");
    writeFile(path, bytes);
    const QStringList shown = load(path);
    const TclSlots& steps = gTab.page->Programs[kProgram - 1];

    gTaken = shown.isEmpty();
    if (!shown.isEmpty()) {
        if (shown.size() != 1 || shown.front().isEmpty() || !sameSteps(steps, before()) || rowsShown() != rowsBefore)
            __builtin_trap(); // refused, yet in more than one box or a blank one, or with the program changed
        return 0;
    }
    if (!holdable(steps))
        __builtin_trap(); // taken, with a step the module cannot hold
    const QList<QStringList> rows = rowsShown();
    if (rows.size() != qsizetype(steps.size()))
        __builtin_trap();
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (rows[qsizetype(i)] != rowOf(int(i), steps[i]))
            __builtin_trap(); // the view shows another step than the program holds
    const QByteArray written = WriteSlotList({QString::fromLatin1(kProgramHeader), steps, QString()});
    TclSlotList again;
    QString error;
    if (!ReadSlotList(written, again, error) || !sameSteps(again.Slots, steps))
        __builtin_trap();
    return 0;
}
