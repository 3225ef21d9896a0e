/*
 * Runs the reads of a pick in order, letting each judge replace the form class or caption chosen
 * so far or end the run with a refusal, then opens the dialog that results. The last read to name
 * a class or a caption wins. A caption has to be set on the dialog object before it shows, so that
 * case goes through the registered factory; without a caption or a factory the page opens the
 * class by name.
 */
#include "core/page/DialogPick.h"

#include "core/nodes/prModel.h"
#include "core/page/DevicePage.h"
#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"

#include <QDialog>

namespace page {

namespace {

Picked judged(const PickRead& read, const QString* value)
{
    try {
        return read.judge(value);
    } catch (const EConvertError&) {
        // This call is outside the try block, so a judge that throws for none as well passes its
        // exception on to the caller of OpenPicked.
        return read.judge(nullptr);
    }
}

} // namespace

void OpenPicked(TDevicePage& page, const DialogPick& pick)
{
    QString formClass = pick.formClass;
    std::optional<QString> caption;
    for (const PickRead& read : pick.reads) {
        TprDevReg* reg = page.Reg(read.key);
        const bool ok = reg && page.Model().ReadReg(reg);
        const Picked picked = judged(read, ok ? &reg->Value : nullptr);
        if (picked.refusal) {
            platform::errorBox(nullptr, *picked.refusal);
            return;
        }
        if (picked.formClass)
            formClass = *picked.formClass;
        if (picked.caption)
            caption = picked.caption;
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
