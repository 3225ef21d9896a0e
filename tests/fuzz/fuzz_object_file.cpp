// Arbitrary bytes as a catalogue or slot-list file. The reader must stop
// cleanly on anything, and what it took must survive being written and
// read again, as long as no text holds the markup the format cannot carry.

#include "core/registers/ObjectFile.h"

#include <cstddef>
#include <cstdint>

using namespace objectfile;

namespace {

constexpr const char* kNames[] = {"one", "two"};
constexpr PropertyDef kItemProps[] = {
    {"Name", Kind::Text},
    {"Number", Kind::Integer},
    {"Choice", Kind::Enumeration, kNames},
};
constexpr ClassDef kItem{"Item", kItemProps, "item"};
constexpr PropertyDef kRootProps[] = {
    {"Header", Kind::Text},
    {"Items", Kind::Collection, {}, &kItem},
};
constexpr ClassDef kRoot{"Root", kRootProps};

bool carriable(const Object& o)
{
    for (const Value& v : o.values) {
        if (const auto* text = std::get_if<QString>(&v)) {
            if (text->contains(QLatin1Char('<')) || text->contains(QLatin1Char('>'))
                || text->contains(QChar::ReplacementCharacter) || text->contains(QLatin1Char('?')))
                return false;
        } else if (const auto* items = std::get_if<std::vector<Object>>(&v)) {
            for (const Object& item : *items)
                if (!carriable(item))
                    return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    for (const Items rules : {Items::EndQuietly, Items::ValuesChecked, Items::Strict}) {
        Object root(kRoot);
        QString error;
        if (!Read(bytes, kRoot, root, error, rules) || !carriable(root))
            continue;
        const QByteArray written = Write(kRoot, root);
        Object again(kRoot);
        if (!Read(written, kRoot, again, error, rules) || Write(kRoot, again) != written)
            __builtin_trap();
    }
    return 0;
}
