#include "devices/iomodules/AnalogCheck.h"

#include "core/dialogs/CheckDialog.h"
#include "core/widgets/PageControls.h"

#include <QVBoxLayout>

namespace {

constexpr int kPriorityHighest = 3;

class GroupingPanel : public check::OwnPanel {
public:
    explicit GroupingPanel(iomodules::GroupedLists grouping) : grouping_(std::move(grouping)) {}

    void layingOut(TCheckDialog& dialog, check::Place& place) override
    {
        if (place.slot != check::Slot::Grid)
            return;
        auto* box = new TCheckBox(grouping_.caption, place.frame);
        box->setObjectName(QString::fromLatin1(grouping_.box));
        place.blocks->addWidget(box);
        // The dialog's own: it writes nothing, it only makes the first list
        // stand for all of them.
        QObject::connect(box, &QCheckBox::clicked, &dialog, [this, &dialog, box] {
            for (std::size_t i = 1; i < grouping_.lists.size(); ++i)
                if (QWidget* list = dialog.Control(QString::fromLatin1(grouping_.lists[i])))
                    list->setEnabled(!box->isChecked());
            TCheckDialog::FocusParent(box);
        });
    }

private:
    iomodules::GroupedLists grouping_;
};

} // namespace

QString iomodules::UnreadSettings(const dlg::Host& host, const QStringList& unread)
{
    QStringList named;
    for (const QString& key : unread)
        named << host.Opener().names.name(key);
    return QStringLiteral("Не удалось прочитать: %1.\r\nЭти настройки модуля не изменены и не будут восстанавливаться.")
        .arg(named.join(QStringLiteral(", ")));
}

check::Own iomodules::Grouping(GroupedLists grouping)
{
    return {[grouping = std::move(grouping)] { return std::make_unique<GroupingPanel>(grouping); }};
}

std::function<check::Steps(int tag, int index)> iomodules::Grouped(const char* box, int lists,
                                                                   std::function<check::Steps(int tag, int index)> each)
{
    return [box, lists, each = std::move(each)](int tag, int index) {
        return check::Steps{check::Act([box, lists, each, tag, index](dlg::Host& host) {
            const auto* grouping = qobject_cast<const QCheckBox*>(host.Control(QString::fromLatin1(box)));
            std::vector<int> tags{tag};
            if (grouping && grouping->isChecked())
                for (int other = 0; other < lists; ++other)
                    if (other != tag)
                        tags.push_back(other);
            for (const int listTag : tags)
                dlg::Run(host, dlg::WithFailure(each(listTag, index), dlg::OnFailure::Ignore));
            return QString();
        })};
    };
}

check::Step iomodules::RetriedWrite(const QString& key, qint64 value)
{
    return check::Act([key, value](dlg::Host& host) {
        dlg::WriteRetried(host, key, QString::number(value));
        return QString();
    });
}

check::Forced iomodules::AnalogCheckSettings(int inputs)
{
    check::Forced f;
    f.keys.push_back(QStringLiteral("MAPENABLE"));
    for (const char* stem : {"FILTER", "PRIOR", "INPTYPE"})
        for (int n = 1; n <= inputs; ++n)
            f.keys.push_back(QString::fromLatin1(stem) + QString::number(n));
    f.valueOf = [](const QString& key) -> std::optional<QString> {
        if (key.startsWith(QLatin1String("PRIOR")))
            return QString::number(kPriorityHighest);
        if (key.startsWith(QLatin1String("INPTYPE")))
            return std::nullopt;
        return QStringLiteral("0");
    };
    f.notice = UnreadSettings;
    return f;
}
