#include "core/dialogs/DialogReads.h"

#include "core/page/PageBindings.h"
#include "core/registers/Globals.h"
#include "core/registers/NumberText.h"
#include "core/widgets/PageControls.h"

namespace dlg {

page::Judge UnsignedStatusBits(page::StatusRule rule)
{
    return [rule = std::move(rule)](const QString* value) {
        quint32 word = 0;
        if (!value || !numtext::tryStatusWord(*value, word))
            return page::Verdict::ReadOn();
        const auto* hit = page::FirstSetBit(rule, word);
        return hit ? page::Verdict::Shown(hit->second, rule.colour) : page::Verdict::ReadOn();
    };
}

namespace {

page::Format format(const Live& live, const Host& host)
{
    if (!live.decimalsNow)
        return page::Fixed(live.decimals);
    return [&host, decimals = live.decimalsNow](const QString& v) {
        return numtext::fixed(numtext::toDouble(v), decimals(host));
    };
}

} // namespace

page::Read* PlanLive(page::ReadPlan& plan, Host& host, const QString& statusKey, const std::vector<Live>& values)
{
    page::Read* word = statusKey.isEmpty() ? nullptr : &plan.add({statusKey});
    for (const Live& live : values) {
        std::optional<page::Guard> status;
        if (word && !live.statusBits.bits.empty())
            status = page::Guard{&word->published, page::StatusBits(live.statusBits)};
        page::Read* switchRead = nullptr;
        if (live.switched) {
            switchRead = &plan.add({QString::fromLatin1(live.switched->key)});
            switchRead->guard = status;
        }
        page::Read& read = plan.add({QString::fromLatin1(live.key)});
        if (live.keyNow)
            read.keyNow = [&host, choose = live.keyNow](TprModel&) { return choose(host); };
        if (switchRead) {
            const Switch& s = *live.switched;
            read.guard =
                page::Guard{&switchRead->published, page::SwitchedOff(s.off, s.text,
                                                                      s.failShowsNoData ? page::Verdict::Shown(rsNoData)
                                                                                        : page::Verdict::Left())};
        } else {
            read.guard = status;
        }
        auto* edit = qobject_cast<TEdit*>(host.Control(QString::fromLatin1(live.display)));
        if (!edit)
            continue;
        auto binding = std::make_unique<page::DisplayBinding>(edit, format(live, host), false);
        binding->setFocus(live.focus);
        read.bindings.push_back(std::move(binding));
    }
    return word;
}

} // namespace dlg
