#include "devices/iomodules/Brensa410Unit.h"

#include "core/features/DialogPick.h"
#include "core/page/ModelRegistration.h"
#include "core/registers/NumberText.h"
#include "devices/iomodules/IoModulesDialogs.h"

using namespace page;

namespace {

constexpr FrameTabDef kTabs[] = {
    {"TabSheet2", "Интерфейс связи", 0, FrameTab::Interface}, {"TabSheet1", "Входы", 0, FrameTab::Model},
    {"TabSheet3", "Индикация", 0, FrameTab::Indication},      {"TabSheet4", "Параметры входов", 0, FrameTab::Model},
    {"TabSheet5", "Масштабирование", 0, FrameTab::Model},     {"TabSheet6", "Общие", 0, FrameTab::Common},
    {"TabSheet7", "Доп.: входы", 0, FrameTab::Model},         {"TabSheet8", "Служебные", 0, FrameTab::Model},
};
enum { kInputsTab = 1, kInputParamsTab = 3, kScalingTab = 4, kCommonTab = 5, kExtraTab = 6, kServiceTab = 7 };
constexpr qint64 kRevision17 = 17;

// Indicators 1 to 4 are the odd bits of group 1, 5 to 8 the even bits of group 2.
constexpr IndicatorColumn kIndicators[] = {
    {"1:", 1, 1}, {"2:", 1, 3}, {"3:", 1, 5}, {"4:", 1, 7}, {"5:", 2, 0}, {"6:", 2, 2}, {"7:", 2, 4}, {"8:", 2, 6},
};

constexpr int kHelp = 7;
constexpr int kLampHelp = 369;
constexpr int kChannels = 8;
// Bit 8 of SLFDGNS tells cold-junction compensation, no error.
constexpr quint32 kErrorBits = 0x7EFF;

const IoModuleSpec kSpec = {
    .series = ModuleSeries::Analog,
    .help = kHelp,
    .tabs = kTabs,
    .modes = kAnalogInputModes,
    .indicators = kIndicators,
    .channels = kChannels,
    .diagnosis = {kErrorBits, kErrorBits},
    .lampHelp = kLampHelp,
    .slashCaption = true,
    .yieldsBeforeVersion = true,
};

} // namespace

const IoModuleSpec& TBrensa410Form::Spec410() { return kSpec; }

TBrensa410Form::TBrensa410Form(TprNode& node, QWidget* host) : TIoModuleFrame(node, host, kSpec)
{
    setObjectName(QStringLiteral("Brensa410Form"));
    BuildInputsTab(Tab(kInputsTab));
    BuildInputParamsTab(Tab(kInputParamsTab));
    BuildScalingTab(Tab(kScalingTab));
    BuildCommonExtras(Tab(kCommonTab));
    BuildExtraInputsTab(Tab(kExtraTab));
    BuildServiceTab(Tab(kServiceTab));
    // The revision is asked as the page shows, with the retries of a
    // parameter read, and kept. A module that does not tell it shows
    // neither revision's own parts: neither the extra tab and rows nor the
    // older firmware's LRC box.
    const auto revision17 = [this](bool is) {
        return Shown::AtShow(QStringLiteral("REVID"), [this, is](const QString* value) {
            qint64 revision = 0;
            revision17_ =
                value && numtext::tryInt64(*value, revision) ? std::optional(revision == kRevision17) : std::nullopt;
            return revision17_ == is;
        });
    };
    ShowPart({QStringLiteral("TabSheet7")}, revision17(true));
    QStringList extras{QStringLiteral("lbSqrt"), QStringLiteral("edDaysOnline"), QStringLiteral("edVerifyCRC")};
    for (int n = 1; n <= kChannels; ++n)
        extras << QStringLiteral("chbSqrt%1").arg(n);
    EnablePart(extras, revision17(true));
    EnablePart({QStringLiteral("chbLRC")}, revision17(false));
    ProtectedOnly = {{QStringLiteral("TabSheet8")}, {QStringLiteral("bbCalibrate")}};
}

bool TBrensa410Form::Revision17() const { return revision17_.value_or(false); }

void TBrensa410Form::OpenCalibration()
{
    const QString current = QString::fromLatin1(iomodules::kBrensa410.calibration);
    const QString older = QString::fromLatin1(iomodules::kBrensa410Old.calibration);
    if (revision17_) {
        OpenDialog(*revision17_ ? current : older);
        return;
    }
    // The wizard of the older firmware holds each point 1 s where revision
    // 17 needs 2 s: a module that does not say which it is gets neither.
    OpenPicked(*this,
               DialogPick{older, {{QStringLiteral("REVID"), [current, older](const QString& value) {
                                       return Picked::Dialog(numtext::toInt64(value) == kRevision17 ? current : older);
                                   }}}});
}

void TBrensa410Form::EnableHiddenTab(bool flag)
{
    TIoModuleFrame::EnableHiddenTab(flag);
    // The service tab is a revision-17 module's only.
    if (!Revision17())
        pcMain->setTabVisible(kServiceTab, false);
}

QWidget* iomodules::MakeBrensa410Page(TprNode& node, QWidget* host)
{
    return registration::ShownPage<TBrensa410Form>(node, host);
}
