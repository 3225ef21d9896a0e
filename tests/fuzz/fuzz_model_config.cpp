// Configuration files against every registered model's page: the input
// picks a model (in one of its variants), a protocol and a file, mostly built from the model's own
// keys (with the instrument's values, with any value, with near-miss keys),
// or taken as raw bytes. Whatever the file, a load that the check refuses
// has written nothing to the instrument.

#include "core/registers/ConfigDocument.h"
#include "fuzz/FuzzInput.h"
#include "fuzz/FuzzModels.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const QString kCheckFailed = QStringLiteral("Ошибка при проверке файла конфигурации.");

QString text(fuzz::Input& in)
{
    const int length = in.byte() % 24;
    QByteArray bytes;
    for (int i = 0; i < length && in.restSize() > 0; ++i)
        bytes.append(static_cast<char>(in.byte()));
    return QString::fromUtf8(bytes);
}

// A value as a file might hold it: a small or a large integer, a decimal
// fraction with either separator, or any text.
QString value(fuzz::Input& in)
{
    switch (in.byte() % 4) {
    case 0:
        return QString::number(static_cast<std::int8_t>(in.byte()));
    case 1:
        return QString::number(in.int32());
    case 2: {
        const std::uint8_t form = in.byte();
        QString number = QString::number(in.int32());
        const int decimals = 1 + form % 4;
        while (number.size() <= decimals + (number.startsWith(u'-') ? 1 : 0))
            number.insert(number.startsWith(u'-') ? 1 : 0, u'0');
        return number.insert(number.size() - decimals, (form & 4) ? u',' : u'.');
    }
    default:
        return text(in);
    }
}

QString key(fuzz::Input& in, const QStringList& keys)
{
    return keys.isEmpty() ? text(in) : keys[in.byte() % keys.size()];
}

ConfigDocument document(fuzz::Input& in, TprModel& model, const std::map<QString, QString>& fresh)
{
    constexpr int kMostEntries = 160;
    ConfigDocument doc{model.Caption(), {}};
    while (in.restSize() > 0 && doc.entries.size() < kMostEntries) {
        const std::uint8_t op = in.byte();
        ConfigEntry e;
        e.kind = (op & 1) ? ConfigEntry::Check : ConfigEntry::Param;
        const QStringList& keys = e.kind == ConfigEntry::Check ? model.IdNames : model.ParamNames;
        switch ((op >> 1) % 4) {
        case 0: // a key of the model, any value
            e.name = key(in, keys);
            e.value = value(in);
            break;
        case 1: { // a key of the model with what a fresh instrument holds
            e.name = key(in, keys);
            const auto held = fresh.find(*e.name);
            e.value = held != fresh.end() ? held->second : value(in);
            break;
        }
        case 2: // a key of the model in other letters, or with more
            e.name = (op & 8) ? key(in, keys).toLower() : key(in, keys) + text(in);
            e.value = value(in);
            break;
        default:
            e.name = text(in);
            e.value = value(in);
            break;
        }
        doc.entries.append(e);
    }
    return doc;
}

QString filePath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("config.xml"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::Models::start(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input in(data, size);
    fuzz::Models& models = fuzz::Models::get();
    const std::size_t picked = models.pick(in.byte());
    const std::uint8_t flags = in.byte();
    const sim::Protocol protocol = (flags & 1) ? sim::Protocol::Kelvo : sim::Protocol::Modbus;
    fuzz::OpenModel& open = models.open(picked, protocol);
    if (!open.page)
        return 0;

    const QByteArray bytes = (flags & 2)
                                 ? QByteArray(reinterpret_cast<const char*>(in.rest()), qsizetype(in.restSize()))
                                 : WriteConfigDocument(document(in, *open.model, models.fresh(picked, protocol)));
    QFile file(filePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        __builtin_trap();
    file.close();

    models.offerFile(file.fileName());
    open.model->LoadConfig();
    for (const QString& shown : models.takeShown())
        if (shown.startsWith(kCheckFailed) && fuzz::writesReceived(models.instrument()) > 0)
            __builtin_trap(); // refused, yet something was written
    models.settle();
    return 0;
}
