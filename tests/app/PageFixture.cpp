/*
 * Opens one instrument's settings page in the main window and lets a test work on both sides of
 * it: set and read the simulated registers, type into the page, and decode the requests the page
 * sent. open() comes first, as it sets the register table, the instrument and the form the other
 * helpers use. Tests name a register by its key, which row() looks up in that table. The frame
 * readers expect Modbus bytes: the function at byte 1, the register at bytes 2 and 3, and written
 * data from byte 7.
 */
#include "app/PageFixture.h"

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prPort.h"
#include "core/registers/ConfigDocument.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"
#include "sim/SimConverters.h"
#include "sim/SimMeters.h"
#include "sim/SimModels.h"
#include "sim/SimQuarda.h"

#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstring>

FrozenPageTimers::FrozenPageTimers() { qApp->installEventFilter(this); }

FrozenPageTimers::~FrozenPageTimers() { qApp->removeEventFilter(this); }

bool FrozenPageTimers::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the event's delivery, so the timer object never sees it. Timers of
    // another name or another kind of parent run on.
    return event->type() == QEvent::Timer && watched->objectName() == QLatin1String("MainTimer")
           && (qobject_cast<TDevicePage*>(watched->parent()) || qobject_cast<TCheckDialog*>(watched->parent()));
}

void PageTest::open(int code, std::span<const RegDef> registers, bool protectedMode)
{
    table = registers;
    device = &bus.add(1, sim::Protocol::Modbus);
    // The first function to return true has filled the instrument; the general models are
    // registered and used only when all three return false.
    if (!sim::populateMeter(*device, code) && !sim::populateQuarda(*device, code)
        && !sim::populateConverter(*device, code)) {
        sim::registerModels();
        sim::populateModel(*device, code);
    }
    start({QStringLiteral("ttyS1")}, {QStringLiteral("nocommcheck")});
    main->ProtectedMode = protectedMode;
    QApplication::setActiveWindow(main.get());
    main->activateWindow();
    select(port(0));
    main->AddDevice(port(0), code, 1);
    select(port(0)->child(0));
    form = qobject_cast<TDevicePage*>(page());
    ASSERT_NE(form, nullptr);
}

void PageTest::overKelvo(const std::function<bool(sim::Instrument&)>& populate)
{
    // The bus is emptied before address 1 is used again, and device is pointed at the new
    // instrument, which from then on is the one the helpers work with.
    bus.clear();
    device = &bus.add(1, sim::Protocol::Kelvo);
    ASSERT_TRUE(populate(*device));
    TprPort* serial = static_cast<TprModel&>(form->Node()).PortNode();
    serial->SetProtocol(spKelvo);
    serial->ApplyProtocol();
}

void PageTest::showTab(int index)
{
    form->pcMain->setCurrentIndex(index);
    tick();
}

const RegDef& PageTest::row(const char* key) const
{
    for (const RegDef& r : table)
        if (QByteArray(r.key) == key)
            return r;
    // A key the table has not ends the test with an exception, as there is no row to return a
    // reference to.
    throw std::invalid_argument(key);
}

void PageTest::set(const char* key, double value)
{
    const RegDef& r = row(key);
    // Function 4 reads input registers, so such a row is set in the input table and any other in
    // the holding table.
    const sim::Table bank = r.modbusFunction == 4 ? sim::Table::Input : sim::Table::Holding;
    // Integer registers lose the fraction: 2.7 is stored as 2.
    if (r.type == rtFLOAT || r.type == rtDOUBLE)
        device->setModbus(bank, r.modbusRegister, r.type, value);
    else
        device->setModbus(bank, r.modbusRegister, r.type, static_cast<qint64>(value));
}

void PageTest::setText(const char* key, const QByteArray& text)
{
    const RegDef& r = row(key);
    device->setModbusText(sim::Table::Holding, r.modbusRegister, text, int(r.stringSize));
}

double PageTest::get(const char* key) const
{
    const RegDef& r = row(key);
    // Unlike set(), this looks only in the holding table. A register without a value gives -1, the
    // same as one that holds -1.
    if (r.type == rtFLOAT || r.type == rtDOUBLE)
        return device->modbusReal(sim::Table::Holding, r.modbusRegister, r.type).value_or(-1);
    return double(device->modbusInt(sim::Table::Holding, r.modbusRegister, r.type).value_or(-1));
}

QStringList PageTest::writesTo(const char* key) const
{
    const RegDef& r = row(key);
    QStringList values;
    for (const QByteArray& f : device->received) {
        // Nine bytes are the seven ahead of the data plus one data word, so word(0) can be read
        // below. Just writes that start at this register count.
        if (f.size() < 9 || quint8(f[1]) != 16 || ((quint8(f[2]) << 8) | quint8(f[3])) != r.modbusRegister)
            continue;
        // One register: big-endian word; two: lowest-order word first.
        const auto word = [&](int i) { return (quint16(quint8(f[7 + 2 * i])) << 8) | quint8(f[8 + 2 * i]); };
        if (r.type == rtFLOAT) {
            // The two words are joined and their bits copied into a float, not converted: 1.5 is
            // 0x3FC00000, sent as the words 0x0000 and 0x3FC0.
            const quint32 bits = quint32(word(0)) | (quint32(word(1)) << 16);
            float v;
            std::memcpy(&v, &bits, 4);
            values << numtext::general(v);
        } else if (r.type == rtASCIIZ) {
            // The text ends at its first zero byte, so the padding behind it is not listed.
            values << QString::fromLatin1(f.mid(7, int(r.stringSize))).section(QChar(0), 0, 0);
        } else if (r.type == rtULONG || r.type == rtLONG) {
            // 100000 arrives as the words 34464 and 1, and 34464 + 1 * 65536 gives it back.
            const quint32 bits = quint32(word(0)) | (quint32(word(1)) << 16);
            values << (r.type == rtLONG ? QString::number(qint32(bits)) : QString::number(bits));
        } else {
            // Listed unsigned whatever the type, so a signed -1 reads 65535.
            values << QString::number(word(0));
        }
    }
    return values;
}

PageTest::ConfigLoad PageTest::loadSavedConfigWith(const char* key, const QString& value)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.xml"));
    // The file dialog is answered with this path for the save, and again below for the load. The
    // directory and the file vanish when the function returns.
    test::files().answers = {path};
    find<QAction>("miSaveConfig")->trigger();
    QFile saved(path);
    ConfigDocument doc;
    QString error;
    if (!saved.open(QIODevice::ReadOnly) || !ReadConfigDocument(saved.readAll(), doc, error)) {
        ADD_FAILURE() << "no configuration saved " << error.toStdString();
        return {};
    }
    saved.close();
    bool found = false;
    for (ConfigEntry& e : doc.entries)
        if (e.name == QString::fromLatin1(key)) {
            e.value = value;
            found = true;
        }
    // A missing key fails the test but does not stop it; the unchanged file is then loaded.
    EXPECT_TRUE(found) << key << " is not saved";
    QFile changed(path);
    if (!changed.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return {};
    }
    changed.write(WriteConfigDocument(doc));
    changed.close();
    // Boxes are cleared and traffic is marked after the save, so the result tells of the load
    // alone.
    test::messages().shown.clear();
    const int mark = int(bus.traffic.size());
    test::files().answers = {path};
    find<QAction>("miLoadConfig")->trigger();
    ConfigLoad load;
    for (const test::RecordedMessage& m : test::messages().shown)
        load.shown << m.text;
    load.requests = requestsSince(mark);
    return load;
}

void PageTest::expectConfigLoads(std::span<const ConfigCase> cases, const QString& loadedNotice)
{
    const QString refused = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                           "Нет связи с прибором, конфигурация не соответствует прибору или "
                                           "повреждена.\r\n");
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " = " << c.value);
        const ConfigLoad load = loadSavedConfigWith(c.key, QString::fromUtf8(c.value));
        if (c.loads) {
            EXPECT_EQ(load.shown, QStringList{loadedNotice});
            EXPECT_GT(load.requests, 0);
            continue;
        }
        // Exactly one box must have come up, or shown[0] below would have nothing to refer to or
        // would leave a second box unnoticed.
        ASSERT_EQ(load.shown.size(), 1);
        const char* shown = c.shown ? c.shown : c.value;
        EXPECT_TRUE(test::namesRefused(load.shown[0], refused, QString::fromLatin1(c.key), QString::fromUtf8(shown)))
            << load.shown[0].toStdString();
        // Where the refusal shows something else in place of the value, the value itself must
        // appear nowhere in the box.
        if (c.shown) {
            EXPECT_FALSE(load.shown[0].contains(QString::fromUtf8(c.value))) << load.shown[0].toStdString();
        }
        EXPECT_EQ(load.requests, 0);
    }
}

QStringList PageTest::writtenKeys() const
{
    QStringList keys;
    for (const QByteArray& f : device->received) {
        if (f.size() < 4 || quint8(f[1]) != 16)
            continue;
        // Only the first register of a write is looked up: a block written across several keys
        // lists the key at its start. Keys that share that register are all listed.
        const int first = (quint8(f[2]) << 8) | quint8(f[3]);
        // Input registers share the numbers but are never written.
        for (const RegDef& r : table)
            if (r.modbusRegister == first && r.modbusFunction != 4)
                keys << QString::fromLatin1(r.key);
    }
    return keys;
}

int PageTest::readsOf(const char* key) const
{
    const RegDef& r = row(key);
    // Counts only reads that start at the register; a block read that starts lower and runs over
    // it is not counted.
    int reads = 0;
    for (const QByteArray& f : device->received)
        if (f.size() >= 4 && quint8(f[1]) == r.modbusFunction
            && ((quint8(f[2]) << 8) | quint8(f[3])) == r.modbusRegister)
            ++reads;
    return reads;
}

void PageTest::loseReadsOf(const char* key, int count)
{
    const RegDef& r = row(key);
    // The callback keeps its own copies of the function, register and count, and mutable lets the
    // count run down from one request to the next.
    device->onRequest = [function = r.modbusFunction, reg = r.modbusRegister, count](sim::Instrument& in,
                                                                                     const QByteArray& f) mutable {
        if (count > 0 && f.size() >= 4 && quint8(f[1]) == function && ((quint8(f[2]) << 8) | quint8(f[3])) == reg) {
            // One reply is lost for each matching read, so reads of other registers in between do
            // not use up the count.
            --count;
            in.faults.loseReplies = 1;
        }
    };
}

QString PageTest::textOf(const char* name) const
{
    auto* e = control<QLineEdit>(name);
    // A missing edit gives a text that shows up in the failed comparison instead of a crash on a
    // null pointer.
    return e ? e->text() : QStringLiteral("<none>");
}

void PageTest::focus(QWidget* w)
{
    w->setFocus();
    QCoreApplication::processEvents();
}

void PageTest::enter(const char* name, const QString& text)
{
    auto* e = control<TEdit>(name);
    focus(e);
    // With the old text selected, the first key typed replaces it.
    e->selectAll();
    // QTest spells keys for ASCII alone; another character comes as the
    // text of a key of no code, as a keyboard layout gives it.
    for (const QChar c : text)
        if (c.unicode() < 0x80)
            QTest::keyClick(e, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, e, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::keyClick(e, Qt::Key_Return);
}

void PageTest::escape(const char* name) { QTest::keyClick(control<TEdit>(name), Qt::Key_Escape); }

QStringList PageTest::requests(int from) const
{
    QStringList out;
    for (int i = from; i < bus.traffic.size(); ++i) {
        const QByteArray& f = bus.traffic[i];
        const int reg = (quint8(f[2]) << 8) | quint8(f[3]);
        const bool write = quint8(f[1]) == 16;
        const RegDef* found = nullptr;
        // Input and holding registers share numbers, so a read must match the row's function as
        // well. A write carries function 16, which is no read function, and is matched by number
        // alone.
        for (const RegDef& r : table)
            if (r.modbusRegister == reg && (write || r.modbusFunction == quint8(f[1])))
                found = &r;
        const QString key = found ? QString::fromLatin1(found->key) : QStringLiteral("#%1").arg(reg);
        // A write to a register the table has not is listed like a read, for example "#70?",
        // because no type says how to decode its data.
        if (!write || !found) {
            out << key + QLatin1Char('?');
            continue;
        }
        const auto word = [&](int w) { return (quint16(quint8(f[7 + 2 * w])) << 8) | quint8(f[8 + 2 * w]); };
        if (found->type == rtFLOAT) {
            const quint32 bits = quint32(word(0)) | (quint32(word(1)) << 16);
            float v;
            std::memcpy(&v, &bits, 4);
            // QString::number keeps six significant digits, so a float of 0.1 reads "0.1" and not
            // the longer digits of its double.
            out << key + QLatin1Char('=') + QString::number(double(v));
        } else if (found->type == rtULONG || found->type == rtLONG) {
            // Lowest-order word first.
            const quint32 bits = quint32(word(0)) | (quint32(word(1)) << 16);
            out << key + QLatin1Char('=')
                       + (found->type == rtLONG ? QString::number(qint32(bits)) : QString::number(bits));
        } else {
            out << key + QLatin1Char('=') + QString::number(word(0));
        }
    }
    return out;
}
