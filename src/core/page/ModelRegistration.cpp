/*
 * Ties a type code to its model, page and dialogs, holding them to the catalogue entry of that
 * code. The protocol class is tested at once, but a page's name is known only when the page is
 * made, so its factory is wrapped in a check that runs at each creation. Dialogs are registered
 * after the device factory has accepted the model, so a refused one adds no dialogs.
 */
#include "core/page/ModelRegistration.h"

#include <QWidget>
#include <map>
#include <stdexcept>

namespace registration {

namespace {

std::map<int, QStringList>& dialogLists()
{
    static std::map<int, QStringList> lists;
    return lists;
}

// The page a model's factory makes, held to the name the catalogue gives it.
PageFactory heldToCatalogue(PageFactory page, const char* pageClass)
{
    // An empty factory stays empty; wrapped, it would look usable and fail only when called.
    if (!page)
        return page;
    // Drops the leading letter: a catalogue class TForm1 expects the object name Form1.
    const QString expected = QString::fromLatin1(pageClass).mid(1);
    return [page = std::move(page), expected](TprNode& node, QWidget* host) -> QWidget* {
        QWidget* made = page(node, host);
        if (made && made->objectName() != expected) {
            // Copied before the delete, because the message still needs it.
            const QString name = made->objectName();
            delete made;
            throw std::logic_error(QStringLiteral("Страница %1 не совпадает со страницей %2 из каталога моделей.")
                                       .arg(name, expected)
                                       .toStdString());
        }
        return made;
    };
}

} // namespace

bool addModel(int code, const char* protocolClass, std::function<TprModel*()> create, PageFactory page,
              std::initializer_list<Dialog> dialogs, CaptionHook caption)
{
    const TypeEntry* type = FindType(code);
    if (!type || qstrcmp(type->protocolClass, protocolClass) != 0)
        return false;
    page = heldToCatalogue(std::move(page), type->pageClass);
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
    // Looked up with find, since operator[] would add an empty list for an unknown code.
    const auto it = dialogLists().find(code);
    return it == dialogLists().end() ? QStringList() : it->second;
}

} // namespace registration
