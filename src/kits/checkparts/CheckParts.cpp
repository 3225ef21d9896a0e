// The kit's check panels: the set-up kept and given back, and the order of
// the saved registers' give-back.

#include "kits/checkparts/CheckParts.h"

#include "core/dialogs/CheckDialog.h"
#include "core/nodes/prModel.h"
#include "core/registers/NumberText.h"

namespace check {

namespace {

class SetUpPanel : public OwnPanel {
public:
    explicit SetUpPanel(std::vector<SetUpValue> values) : values_(std::move(values)) {}

    void settingUp(TCheckDialog& dialog) override
    {
        if (!kept_)
            kept_.emplace(dialog.Node(), &dialog.Opener().names);
        kept_->Clear();
        for (const SetUpValue& setUp : values_) {
            const QString key = QString::fromLatin1(setUp.key);
            if (!dialog.Node().Reg(key))
                continue;
            QString held;
            const std::optional<QString> value = dialog.ReadRetried(key, held) ? setUp.value(held) : std::nullopt;
            // What was not read cannot be given back: it stays as it is, and
            // so does all the set-up after it.
            if (!value) {
                dialog.ShowError(QStringLiteral("Ошибка чтения ") + key);
                return;
            }
            kept_->Keep(key, held);
            dialog.Write(key, *value);
        }
    }
    QStringList givingBack(TCheckDialog&, bool) override { return kept_ ? kept_->Restore() : QStringList(); }
    bool givesBack() const override { return !values_.empty(); }
    bool keeps(const QString& key) const override { return kept_ && kept_->Holds(key); }
    void written(const QString& key) override
    {
        if (kept_)
            kept_->NoteWritten(key);
    }

private:
    std::vector<SetUpValue> values_;
    // The set-up's registers that were read, with the texts they held.
    std::optional<TSavedSettings> kept_;
};

class OrderPanel : public OwnPanel {
public:
    explicit OrderPanel(std::vector<GivenBack> order) : order_(std::move(order)) {}

    QStringList givingBack(TCheckDialog& dialog, bool defaultsKept) override
    {
        QStringList left;
        if (defaultsKept)
            return left;
        for (const GivenBack& place : order_) {
            if (place.key) {
                left << dialog.GiveBackOnce(QString::fromLatin1(place.key));
            } else if (place.step) {
                dlg::Run(dialog, {*place.step});
                left << dialog.values().get(dlg::kNotGivenBack);
                dialog.values().set(dlg::kNotGivenBack, QStringList());
            }
        }
        return left;
    }

private:
    std::vector<GivenBack> order_;
};

} // namespace

SetUpValue SetTo(const char* key, const QString& text)
{
    return {key, [text](const QString&) { return std::optional<QString>(text); }};
}

SetUpValue ClearedBits(const char* key, quint32 mask)
{
    return {key, [mask](const QString& held) -> std::optional<QString> {
                qint64 value = 0;
                if (!numtext::tryInt64(held, value))
                    return std::nullopt;
                return QString::number(value & ~qint64(mask));
            }};
}

Own ForcedSetUp(std::vector<SetUpValue> values)
{
    return {[values = std::move(values)] { return std::make_unique<SetUpPanel>(values); }};
}

GivenBack Back(const char* key) { return {key, std::nullopt}; }

GivenBack BackStep(Step step) { return {nullptr, std::move(step)}; }

Own GivenBackOrder(std::vector<GivenBack> order)
{
    return {[order = std::move(order)] { return std::make_unique<OrderPanel>(order); }};
}

} // namespace check
