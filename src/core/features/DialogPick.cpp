#include "core/features/DialogPick.h"

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"

#include <QDialog>

namespace page {

namespace {

// The judge's verdict on a good read; none when the register could not be
// read or its text made no sense, after the retries of a parameter read.
std::optional<Picked> judged(TDevicePage& page, const PickRead& read)
{
    TprDevReg* reg = page.Reg(read.key);
    if (!reg)
        return std::nullopt;
    std::optional<Picked> picked;
    page.Model().Retried([&] {
        if (!page.Model().ReadReg(reg))
            return false;
        try {
            picked = read.judge(reg->Value);
        } catch (const EConvertError&) {
            // A garbled text is asked again, as a lost reply is.
        }
        return picked.has_value();
    });
    return picked;
}

} // namespace

QString UnknownVariant(const QString& key) { return UnknownVariantText(key); }

void OpenPicked(TDevicePage& page, const DialogPick& pick)
{
    QString formClass = pick.formClass;
    std::optional<QString> caption;
    for (const PickRead& read : pick.reads) {
        if (read.when && !read.when())
            continue;
        std::optional<Picked> picked = judged(page, read);
        if (!picked) {
            if (read.captionOnly)
                continue;
            platform::errorBox(nullptr, read.unread.isEmpty() ? UnknownVariant(read.key) : read.unread);
            return;
        }
        if (picked->refusal) {
            platform::errorBox(nullptr, *picked->refusal);
            return;
        }
        if (picked->formClass)
            formClass = *picked->formClass;
        if (picked->caption)
            caption = picked->caption;
    }
    const TDevicePage::DialogFactory factory = TDevicePage::Dialog(formClass);
    if (!factory || !caption) {
        page.OpenDialog(formClass);
        return;
    }
    page.RunDialog([&page, &factory, &caption] {
        QDialog* dialog = factory(dialogs::PageContext(page.Model(), page.window()));
        if (dialog)
            dialog->setWindowTitle(*caption);
        return dialog;
    });
}

} // namespace page
