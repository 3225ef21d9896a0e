#include "core/page/ConfigFileUnit.h"

#include "core/nodes/prModel.h"
#include "core/nodes/prPort.h"
#include "core/page/DevicePage.h"
#include "core/page/LongOperation.h"
#include "core/platform/Platform.h"
#include "core/platform/Progress.h"
#include "core/platform/UserFiles.h"
#include "core/registers/ConfigDocument.h"
#include "core/registers/OutsideText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTimer>
#include <algorithm>

namespace confignotice {
const QString kInterface =
    QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                   "Параметры вкладки \"Интерфейс связи\" необходимо установить самостоятельно.");
const QString kTimeAndTable = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                             "Параметры на вкладках \"Время и дата\" и \"Таблица данных\" необходимо "
                                             "установить самостоятельно.");
const QString kPlain = QStringLiteral("Загрузка файла конфигурации проведена успешно.");
const QString kPrograms = QStringLiteral("Загрузка файла конфигурации проведена успешно.\r\n"
                                         "Параметры вкладки \"Интерфейс связи\", а также списки шагов \"Программа 1\", "
                                         "\"Программа 2\", \"Программа 3\" и \"Программа 4\" необходимо установить "
                                         "самостоятельно.");
} // namespace confignotice

namespace {

const QString kSaveFailed = QStringLiteral("Ошибка при сохранении файла конфигурации.");
const QString kLoadFailed = QStringLiteral("Ошибка при загрузке файла конфигурации.");
const QString kNoLink = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\nНет связи с прибором.");
const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.\r\n"
                                            "Нет связи с прибором, конфигурация не соответствует прибору или "
                                            "повреждена.");
const QString kWriteFailed = QStringLiteral("Ошибка при загрузке файла конфигурации.\r\n"
                                            "Нет связи с прибором или конфигурация повреждена.");
const QString kModbusOnly = QStringLiteral("Конфигурация этой модели передается только по протоколу Modbus: "
                                           "параметр %1 по протоколу Kelvo недоступен.\r\n"
                                           "Переключите порт на протокол Modbus и повторите попытку.");
const QString kUnloadable = QStringLiteral("Файл конфигурации сохранен, но загрузить его не удастся, пока эти "
                                           "параметры прибора не будут содержать %1:");
const QString kNumbers = QStringLiteral("числа");
const QString kSettable = QStringLiteral("значения, которые можно задать на странице прибора");
const QString kFilter = QStringLiteral("Файлы конфигураций (*.xml);;Все файлы (*.*)");
const QString kSaveTitle = QStringLiteral("Сохранить конфигурацию прибора");
const QString kOpenTitle = QStringLiteral("Загрузить конфигурацию прибора");
const QString kSaving = QStringLiteral("Сохранение конфигурации прибора");
const QString kLoading = QStringLiteral("Загрузка конфигурации прибора");

// Keys compare without regard to ASCII case, as the registers' own lookup does.
bool listed(const QStringList& keys, const QString& key)
{
    const QString wanted = RegisterKeyForm(key);
    for (const QString& k : keys)
        if (RegisterKeyForm(k) == wanted)
            return true;
    return false;
}

// A file saved under one locale loads under another: a real value may
// carry either decimal separator, and goes to the register in this one's.
QString localValue(const TprDevReg* reg, QString text)
{
    if (reg && (reg->type() == rtFLOAT || reg->type() == rtDOUBLE)) {
        const QString point = QLocale().decimalPoint();
        text.replace(u'.', point).replace(u',', point);
    }
    return text;
}

// A real register's text for a value that is no number.
bool notANumber(const TprDevReg* reg, const QString& text)
{
    static const QStringList special = {QStringLiteral("NAN"), QStringLiteral("-NAN"), QStringLiteral("INF"),
                                        QStringLiteral("-INF")};
    return reg && (reg->type() == rtFLOAT || reg->type() == rtDOUBLE) && special.contains(text);
}

// The names the page gives its registers (RegisterNames.h): a message
// quotes a register as the user knows it, and never a password's value.
RegisterNames namesOf(const QWidget& page)
{
    const auto* form = qobject_cast<const TprForm*>(&page);
    return form ? form->RegisterNaming() : RegisterNames();
}

// A reason with a password's value hidden: the page's own rule quotes the
// value it refuses, as the file holds it or as the number it reads.
QString hiddenValue(QString reason, const QString& value)
{
    QStringList forms{value.trimmed()};
    bool number = false;
    const qlonglong n = value.trimmed().toLongLong(&number);
    if (number)
        forms << QString::number(n);
    for (const QString& form : forms)
        if (!form.isEmpty())
            reason.replace(QRegularExpression(QStringLiteral("(?<![\\w.,])") + QRegularExpression::escape(form)
                                              + QStringLiteral("(?![\\w.,])")),
                           QStringLiteral("***"));
    return reason;
}

// An entry as a refusal names it: the caption the page gives its register
// (the key in brackets) and its value as the file holds it. Both come from
// the file, so both are named short; a password's value is not shown.
QString named(const ConfigEntry& e, const QString& reason, const RegisterNames& names)
{
    if (!e.name || e.name->isEmpty())
        return e.value ? QStringLiteral("Запись без имени (name) со значением \"%1\"").arg(ShownText(*e.value))
                       : QStringLiteral("Запись без имени (name) и значения (value)");
    const QString caption = names.caption(*e.name);
    const QString key =
        caption.isEmpty() ? ShownText(*e.name) : caption + QStringLiteral(" (") + ShownText(*e.name) + QLatin1Char(')');
    if (!e.value)
        return QStringLiteral("%1: нет значения (value)").arg(key);
    if (names.password(*e.name))
        return QStringLiteral("%1 = \"***\": %2").arg(key, hiddenValue(reason, *e.value));
    return QStringLiteral("%1 = \"%2\": %3").arg(key, ShownText(*e.value), reason);
}

bool writeFile(const QString& path, const QByteArray& bytes, bool ownerOnly, QString& error)
{
    // Put in place only when whole: a failure leaves the old file as it was.
    // A file holding a menu password is its owner's alone: the temporary
    // file is narrowed before a byte goes into it, and the file put in place
    // is that one, so neither it nor a file it replaces is ever readable by
    // others with the password in it.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly)
        && (!ownerOnly || out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        && out.write(bytes) == bytes.size() && out.commit())
        return true;
    error = platform::IoErrorText(path, out.errorString());
    return false;
}

// One exchange of a save or a load is over.
using Step = std::function<void()>;

// The exchanges of a save or a load, shown as they go (N of M). On a
// device page they run as its long operation: its polling stands still,
// nothing else of the page or the window reaches the instrument, and the
// window repaints between the steps (first of all where the file dialog
// stood).
void runExchanges(QWidget& page, const QString& text, int total, const std::function<void(const Step&)>& work)
{
    platform::ProgressGuard progress(&page, text, total);
    auto* device = qobject_cast<TDevicePage*>(&page);
    if (!device) {
        work([&progress] { progress.step(); });
        return;
    }
    page::LongOperation operation;
    operation.pausesTicks = true;
    device->RunLongOperation(operation, [&](page::LongRun& run) {
        run.CheckPoint();
        work([&] {
            progress.step();
            run.CheckPoint();
        });
    });
}

// Runs the exchanges under the hourglass. A failure that raises (a line
// that fails for good, say) is reported once the cursor is back; false then.
template <class Work>
bool guarded(Work work)
{
    QString failure;
    {
        platform::BusyCursorGuard busy;
        try {
            work();
            return true;
        } catch (const std::exception& e) {
            failure = QString::fromUtf8(e.what());
        }
    }
    platform::errorBox(nullptr, failure);
    return false;
}

bool readFile(const QString& path, ConfigDocument& doc, QString& error)
{
    QFile in;
    if (!platform::OpenRegularFile(in, path, error))
        return false;
    const QByteArray bytes = in.read(kMaxConfigFileBytes + 1);
    if (in.error() != QFileDevice::NoError) {
        error = platform::IoErrorText(path, in.errorString());
        return false;
    }
    return ReadConfigDocument(bytes, doc, error);
}

// Where a load stopped at an entry: the entries before it were written,
// the ones after it were not; the entry itself was not, where the
// instrument refused it, and may have been, where it did not answer.
QString StoppedAt(qsizetype before, qsizetype after, bool refused)
{
    QStringList parts;
    if (before > 0)
        parts << QStringLiteral("параметры файла до него записаны");
    parts << (refused ? QStringLiteral("этот параметр не записан") : QStringLiteral("этот параметр мог записаться"));
    if (after > 0)
        parts << QStringLiteral("следующие не записывались");
    QString text = parts.join(QStringLiteral(", "));
    text[0] = text[0].toUpper();
    return text;
}

} // namespace

TConfigFiles::TConfigFiles(QWidget& page, TprModel& model, QString successNotice, QTimer* timer, PageRule pageRule)
    : page_(page), model_(model), notice_(std::move(successNotice)), timer_(timer), pageRule_(std::move(pageRule))
{
}

void TConfigFiles::stopTimer()
{
    if (timer_)
        timer_->stop();
}

void TConfigFiles::startTimer()
{
    if (timer_)
        timer_->start();
}

void TConfigFiles::SaveConfigFile(const QStringList& idNames, const QStringList& paramNames)
{
    if (const std::optional<QString> key = modbusOnly(idNames + paramNames)) {
        platform::errorBox(nullptr, kSaveFailed + QStringLiteral("\r\n") + kModbusOnly.arg(*key));
        return;
    }
    const QString path = platform::AskFileToWrite(&page_, kSaveTitle, QDir::homePath(), kFilter, QStringLiteral("xml"));
    if (path.isEmpty())
        return;
    QString error;
    ConfigDocument doc{model_.Caption(), {}};
    stopTimer();
    bool read = false;
    const bool ran = guarded([&] {
        runExchanges(page_, kSaving, int(idNames.size() + paramNames.size()), [&](const Step& step) {
            read = readEntries(doc, idNames, ConfigEntry::Check, step)
                   && readEntries(doc, paramNames, ConfigEntry::Param, step);
        });
    });
    const bool holdsPassword = std::any_of(doc.entries.cbegin(), doc.entries.cend(), [this](const ConfigEntry& e) {
        return page::IsPasswordKey(page_, e.name.value_or(QString()));
    });
    if (ran && !read)
        platform::errorBox(nullptr, kNoLink);
    else if (ran && !writeFile(path, WriteConfigDocument(doc), holdsPassword, error))
        platform::errorBox(nullptr, kSaveFailed + QStringLiteral("\r\n") + error);
    else if (ran)
        warnUnloadable(doc);
    startTimer();
}

// The file holds what the instrument holds, as it must; the user learns
// here, not at the load, that some of it cannot go back.
void TConfigFiles::warnUnloadable(const ConfigDocument& doc) const
{
    const RegisterNames names = namesOf(page_);
    QStringList lines;
    bool numbersOnly = true;
    for (const ConfigEntry& e : doc.entries) {
        if (!entryRefusal(e))
            continue;
        lines << names.named(*e.name, *e.value);
        numbersOnly = numbersOnly && notANumber(model_.Reg(*e.name), *e.value);
    }
    if (!lines.isEmpty())
        platform::messageBox(nullptr,
                             kUnloadable.arg(numbersOnly ? kNumbers : kSettable) + QStringLiteral("\r\n")
                                 + lines.join(QStringLiteral("\r\n")),
                             platform::MsgIcon::Warning);
}

bool TConfigFiles::readEntries(ConfigDocument& doc, const QStringList& keys, int kind, const Step& step)
{
    for (const QString& key : keys) {
        QString value;
        if (!model_.ReadParam(key, value))
            return false;
        doc.entries.append({ConfigEntry::Kind(kind), key, value});
        step();
    }
    return true;
}

void TConfigFiles::LoadConfigFile()
{
    const QString path = platform::fileDialogs().openFileName(&page_, kOpenTitle, QDir::homePath(), kFilter);
    if (path.isEmpty())
        return;
    ConfigDocument doc;
    QString error;
    if (!readFile(path, doc, error)) {
        platform::errorBox(nullptr, error);
        return;
    }
    stopTimer();
    std::optional<QString> refused;
    std::optional<QString> modbus;
    std::optional<QString> unwritten;
    if (guarded([&] {
            refused = refusal(doc);
            if (refused)
                return;
            QStringList keys;
            for (const ConfigEntry& e : doc.entries)
                keys << *e.name;
            modbus = modbusOnly(keys);
            if (modbus)
                return;
            runExchanges(page_, kLoading, int(doc.entries.size()), [&](const Step& step) {
                refused = checkPass(doc, step);
                if (!refused)
                    unwritten = writePass(doc, step);
            });
        })) {
        if (refused)
            platform::errorBox(nullptr, kCheckFailed + QStringLiteral("\r\n") + *refused + QLatin1Char('.'));
        else if (modbus)
            platform::errorBox(nullptr, kLoadFailed + QStringLiteral("\r\n") + kModbusOnly.arg(*modbus));
        else if (unwritten)
            platform::errorBox(nullptr, kWriteFailed + QStringLiteral("\r\n") + *unwritten + QLatin1Char('.'));
        else
            platform::infoBox(nullptr, notice_);
    }
    startTimer();
}

// A file is outside input: before the instrument is asked anything, every
// entry must name a key of the model's lists and carry a value its register
// can take and its page could have written.
std::optional<QString> TConfigFiles::refusal(const ConfigDocument& doc) const
{
    // The program writes each key once; a file that repeats one could hold
    // the window for as many write pauses as its size allows.
    QSet<QString> seen[2];
    const RegisterNames names = namesOf(page_);
    for (const ConfigEntry& e : doc.entries) {
        if (const std::optional<QString> why = entryRefusal(e))
            return named(e, *why, names);
        QSet<QString>& keys = seen[e.kind == ConfigEntry::Check ? 0 : 1];
        const QString key = RegisterKeyForm(*e.name);
        if (keys.contains(key))
            return named(e, QStringLiteral("этот ключ уже есть в файле"), names);
        keys.insert(key);
    }
    // Every key of the identity is compared: a file that leaves one out
    // would load into another variant of the same type code, where the
    // same codes mean other things (another sensor).
    for (const QString& id : model_.IdNames)
        if (!seen[0].contains(RegisterKeyForm(id)))
            return QStringLiteral("В файле нет записи для проверки прибора (chk) с ключом %1").arg(id);
    if (seen[0].isEmpty())
        return QStringLiteral("В файле нет записи для проверки прибора (chk)");
    return std::nullopt;
}

std::optional<QString> TConfigFiles::entryRefusal(const ConfigEntry& e) const
{
    if (!e.name || !e.value)
        return QString();
    if (e.kind == ConfigEntry::Check) {
        if (!listed(model_.IdNames, *e.name) && !listed(model_.OptionalIdNames, *e.name))
            return QStringLiteral("такого ключа проверки у этой модели нет");
        return std::nullopt;
    }
    if (!listed(model_.ParamNames, *e.name))
        return QStringLiteral("такого параметра в конфигурации этой модели нет");
    const TprDevReg* reg = model_.Reg(*e.name);
    const QString value = localValue(reg, *e.value);
    if (notANumber(reg, *e.value))
        return QStringLiteral("это не число");
    if (!model_.CanWriteParam(*e.name, value))
        return QStringLiteral("регистр прибора не может принять это значение");
    if (pageRule_)
        return pageRule_(*e.name, value);
    return std::nullopt;
}

// The model's own say first (a file of another variant), then every
// identity entry, wherever it stands, before anything is written; the
// first mismatch ends the comparing and is named with what the instrument
// holds.
std::optional<QString> TConfigFiles::checkPass(const ConfigDocument& doc, const Step& step)
{
    const QString variant = model_.ConfigFileRefusal(doc);
    if (!variant.isEmpty())
        return variant;
    const RegisterNames names = namesOf(page_);
    for (const ConfigEntry& e : doc.entries) {
        if (e.kind != ConfigEntry::Check)
            continue;
        QString held;
        if (!model_.ReadParam(*e.name, held))
            return named(e, QStringLiteral("прибор не ответил на чтение этого параметра"), names);
        if (held != *e.value)
            return named(e, QStringLiteral("в приборе \"%1\"").arg(ShownText(held)), names);
        step();
    }
    return std::nullopt;
}

// In document order; what was written before a failure stays written. The
// entry that stopped the load is named with what the instrument said of it:
// a refusal, or no answer, after which it may hold the value all the same;
// and the line says where the load stopped.
std::optional<QString> TConfigFiles::writePass(const ConfigDocument& doc, const Step& step)
{
    qsizetype params = 0;
    for (const ConfigEntry& e : doc.entries)
        params += e.kind == ConfigEntry::Param ? 1 : 0;
    qsizetype written = 0;
    for (const ConfigEntry& e : doc.entries) {
        if (e.kind != ConfigEntry::Param)
            continue;
        if (!model_.WriteParam(*e.name, localValue(model_.Reg(*e.name), *e.value))) {
            const bool refused = model_.LastWrite() == WriteOutcome::Refused;
            return named(e,
                         refused ? QStringLiteral("прибор не принял это значение")
                                 : QStringLiteral("прибор не ответил на запись этого значения"),
                         namesOf(page_))
                   + QStringLiteral(".\r\n") + StoppedAt(written, params - written - 1, refused);
        }
        ++written;
        step();
    }
    return std::nullopt;
}

std::optional<QString> TConfigFiles::modbusOnly(const QStringList& keys) const
{
    const TprPort* port = model_.PortNode();
    if (!port || port->Protocol() != 1)
        return std::nullopt;
    for (const QString& key : keys)
        if (const TprDevReg* reg = model_.Reg(key); reg && !model_.HasKelvoAddress(reg))
            return namesOf(page_).name(key);
    return std::nullopt;
}
