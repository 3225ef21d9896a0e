// Arbitrary bytes as a configuration file. Whatever the reader takes must
// survive being written and read again unchanged, so a file the program
// saves from a loaded one says what the loaded one said.

#include "core/registers/ConfigDocument.h"

#include <cstddef>
#include <cstdint>

namespace {

bool sameEntries(const ConfigDocument& a, const ConfigDocument& b)
{
    if (a.device != b.device || a.entries.size() != b.entries.size())
        return false;
    for (qsizetype i = 0; i < a.entries.size(); ++i) {
        const ConfigEntry& x = a.entries[i];
        const ConfigEntry& y = b.entries[i];
        if (x.kind != y.kind || x.name.value_or(QString()) != y.name.value_or(QString())
            || x.value.value_or(QString()) != y.value.value_or(QString()))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    ConfigDocument doc;
    QString error;
    if (!ReadConfigDocument(bytes, doc, error)) {
        if (error.isEmpty() || !doc.entries.isEmpty())
            __builtin_trap();
        return 0;
    }
    const QByteArray written = WriteConfigDocument(doc);
    if (written.size() > kMaxConfigFileBytes)
        return 0;
    ConfigDocument again;
    if (!ReadConfigDocument(written, again, error) || !sameEntries(doc, again))
        __builtin_trap();
    return 0;
}
