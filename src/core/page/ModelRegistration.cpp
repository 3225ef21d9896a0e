#include "core/page/ModelRegistration.h"

#include <map>

namespace registration {

namespace {

std::map<int, QStringList>& dialogLists()
{
    static std::map<int, QStringList> lists;
    return lists;
}

} // namespace

bool addModel(int code, std::function<TprModel*()> create, PageFactory page, std::initializer_list<Dialog> dialogs,
              CaptionHook caption)
{
    if (!deviceFactory().registerModel(code, {std::move(create), std::move(page), std::move(caption)}))
        return false;
    QStringList& names = dialogLists()[code];
    for (const Dialog& d : dialogs) {
        const QString name = QString::fromLatin1(d.formClass);
        dialogs::Register(name, d.make);
        if (!names.contains(name))
            names << name;
    }
    return true;
}

QStringList dialogsOf(int code)
{
    const auto it = dialogLists().find(code);
    return it == dialogLists().end() ? QStringList() : it->second;
}

} // namespace registration
