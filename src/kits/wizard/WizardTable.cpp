/*
 * Builds the parts a wizard table is put together from: page lines, the result pages and two ready
 * steps. The item builders fill an Item by position, so they depend on its field order in the
 * header. The steps only store their arguments; the checks run when the step does, against the
 * host it is given.
 */
#include "kits/wizard/WizardTable.h"

#include "core/nodes/prModel.h"

namespace wizard {

Item Text(const QString& text) { return {ItemKind::TextLine, nullptr, text}; }

Item Headline(const QString& text, Icon icon)
{
    Item item{ItemKind::HeadLine, nullptr, text};
    item.icon = icon;
    return item;
}

Item Label(const char* name, const QString& initial, std::function<QString(const dlg::Host&)> fill)
{
    Item item{ItemKind::TextLine, name, initial};
    item.fill = std::move(fill);
    return item;
}

Item List(const char* name, const char* captionName, const QString& caption, const QStringList& items)
{
    Item item{ItemKind::ListLine, name, caption, items, captionName};
    return item;
}

Item Edit(const char* name, std::function<QString(const dlg::Host&)> fill, const char* unitName, const QString& unit,
          std::function<QString(const dlg::Host&)> unitFill)
{
    // The empty braces take the place of a list's items, so that unitName lands in captionName,
    // the field lists and edits share.
    Item item{ItemKind::EditLine, name, unit, {}, unitName};
    item.fill = std::move(fill);
    item.unitFill = std::move(unitFill);
    return item;
}

std::vector<Item> Welcome()
{
    return {Headline(QStringLiteral("Внимание! Идет подготовка к настройке модуля.")),
            Text(QStringLiteral("Если настройка не нужна, нажмите кнопку 'Отмена'.")),
            Text(QStringLiteral("Для продолжения введите нужные параметры")),
            Text(QStringLiteral("и нажмите кнопку 'Далее'."))};
}

Page SuccessPage(const QStringList& reminder)
{
    Page page{
        "tsYes", QStringLiteral("Успешно"), {Headline(QStringLiteral("Настройка проведена успешно!"), Icon::Success)}};
    for (const QString& line : reminder)
        page.items.push_back(Text(line));
    return page;
}

Page FailurePage()
{
    return {"tsNo",
            QStringLiteral("Авария"),
            {Headline(QStringLiteral("Настройка не проведена!"), Icon::Failure),
             Label("lbErr", QStringLiteral("Ошибка: неизвестная ошибка."))}};
}

Step Known(std::function<QStringList(const dlg::Host&)> keys)
{
    // The keys are asked for as the step runs, so they can follow the operator's choices; the
    // first one absent ends the check, and an empty list passes.
    return Act([keys = std::move(keys)](dlg::Host& host) {
        for (const QString& key : keys(host))
            if (!host.Node().Reg(key))
                return InternalError();
        return QString();
    });
}

Step FlagClearAt(calib::Flag flag, const dlg::Value<int>& value, int shift)
{
    return Act([flag = std::move(flag), value, shift](dlg::Host& host) {
        constexpr int kWordBits = 32;
        calib::Flag at = flag;
        // With shift 4 a value of 3 gives 0x30; with shift 31 only 1 still fits. The limit is
        // worked out in 64 bits because shift 0 makes it 2^32, which an int cannot hold.
        const int v = host.values().get(value);
        // A value beyond the word names no bit: nothing it could refuse.
        at.bit = v > 0 && shift >= 0 && shift < kWordBits && v < (1LL << (kWordBits - shift)) ? quint32(v) << shift : 0;
        return dlg::Run(host, {calib::FlagClear(at)});
    });
}

QString InternalError() { return QStringLiteral("внутренняя ошибка Telvane."); }

QString Cancelled() { return QStringLiteral("отменено пользователем."); }

} // namespace wizard
