#include "devices/brensa45x/prBrensa45X.h"

#include "core/registers/ConfigDocument.h"
#include "core/registers/DeviceCodes.h"
#include "core/registers/NumberText.h"
#include "core/registers/TimeText.h"

#include <QTime>
#include <algorithm>
#include <iterator>

using namespace brensa45x;

namespace {

// The variants by the device code the module names itself with, and those
// of them with discrete outputs.
constexpr devicecode::Name kDesignations[] = {
    {TprBrensa45X::kBrensa450, "Brensa-450"},
    {TprBrensa45X::kBrensa451, "Brensa-451"},
    {TprBrensa45X::kBrensa452, "Brensa-452"},
};
constexpr int kDiscreteOutputVariants[] = {TprBrensa45X::kBrensa451, TprBrensa45X::kBrensa452};

// The external-control function codes by list item.
constexpr int kControlCodes[] = {0, 1, 2, 3, 4, 5, 6, 7, 10, 11};

const QString kDeviceCode = QStringLiteral("DEVICECODE");

// The variant a code names, as the user knows it.
QString variantName(qint64 code)
{
    return TprBrensa45X::Designation(code).value_or(QStringLiteral("с кодом исполнения %1").arg(code));
}

} // namespace

TprBrensa45X::TprBrensa45X(QObject* owner)
    : TprModelOf({Registers(), kWritePauseMs, true, map::kIdNames, map::kParamNames}, owner)
{
    OptionalIdNames = {kDeviceCode};
}

bool TprBrensa45X::HasDiscreteOutputs(qint64 code)
{
    return std::find(std::begin(kDiscreteOutputVariants), std::end(kDiscreteOutputVariants), code)
           != std::end(kDiscreteOutputVariants);
}

std::optional<QString> TprBrensa45X::Designation(qint64 code)
{
    for (const devicecode::Name& n : kDesignations)
        if (n.code == code)
            return QString::fromUtf8(n.model);
    return std::nullopt;
}

TprModel::SaveList TprBrensa45X::ConfigToSave()
{
    const std::optional<qint64> code = ReadVariant(kDeviceCode);
    if (!code)
        return {{}, UnknownVariantText(kDeviceCode)};
    return {ParamNames, {}, HasDiscreteOutputs(*code) ? IdNames + QStringList{kDeviceCode} : IdNames};
}

QString TprBrensa45X::ConfigFileRefusal(const ConfigDocument& doc)
{
    qint64 fileCode = kBrensa450;
    for (const ConfigEntry& e : doc.entries)
        if (e.kind == ConfigEntry::Check && e.name && e.name->compare(kDeviceCode, Qt::CaseInsensitive) == 0
            && !numtext::tryInt64(e.value.value_or(QString()), fileCode))
            return QStringLiteral("код исполнения в файле (DEVICECODE) не является числом");
    const std::optional<qint64> code = ReadVariant(kDeviceCode);
    if (!code)
        return UnknownVariantText(kDeviceCode);
    // The discrete-output variants differ from each other only in their
    // outputs' kind: a file is held to its own variant all the same.
    if (*code != fileCode && (HasDiscreteOutputs(*code) || HasDiscreteOutputs(fileCode)))
        return QStringLiteral("Файл сохранен из модуля %1 и не подходит модулю %2")
            .arg(variantName(fileCode), variantName(*code));
    return {};
}

QString TprBrensa45X::DeviceCodeText(const QString& codeText) { return devicecode::Text(codeText, kDesignations); }

int TprBrensa45X::CodeToIndex(int code)
{
    for (int i = 0; i < int(std::size(kControlCodes)); ++i)
        if (kControlCodes[i] == code)
            return i;
    return -1;
}

int TprBrensa45X::IndexToCode(int index)
{
    return index >= 0 && index < int(std::size(kControlCodes)) ? kControlCodes[index] : -1;
}

qint64 TprBrensa45X::HourMinToMinutes(const QString& text) { return timetext::HourMinutes(text); }

int TprBrensa45X::StrToSeconds(const QString& text)
{
    const std::optional<QTime> time = timetext::ParseTimeOfDay(text);
    if (!time)
        return kNoTime;
    // 18:12:15 is itself 65535 seconds: the callers take it for no time.
    return QTime(0, 0).secsTo(*time);
}

QString TprBrensa45X::SecondsToStr(qint64 seconds) { return timetext::HoursText(seconds); }
