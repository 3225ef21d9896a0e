/*
 * Picks the parameter list a module's configuration file carries by asking the instrument itself.
 * The two identity codes are read first and the revision only once both match, so a foreign module
 * is turned away before its REVID is asked for.
 */
#include "core/nodes/prIoModule.h"

#include "core/registers/NumberText.h"

// ParamNames becomes the union of both lists without duplicates: keys {A, B} with keys17 {B, C}
// give B, C, A.
TprIoModule::TprIoModule(std::span<const RegDef> registers, std::span<const char* const> idNames, Lists lists,
                         int extendedCode, QObject* owner)
    : TprModel({registers, kModuleWritePauseMs, true, idNames, lists.keys17.empty() ? lists.keys : lists.keys17},
               owner),
      ConfigKeys(KeyList(lists.keys)), ConfigKeysRev17(KeyList(lists.keys17)), extendedCode_(extendedCode)
{
    // The revision-17 list first; what only the other list saves follows.
    for (const QString& key : ConfigKeys)
        if (!ParamNames.contains(key))
            ParamNames << key;
}

bool TprIoModule::IsRevision17Text(const QString& text)
{
    qint32 revision = 0;
    return numtext::tryInt32(text, revision) && revision == kRevision17;
}

std::optional<bool> TprIoModule::ReadRevision17()
{
    // Also empty, with nothing sent, when the model's table has no REVID row.
    const std::optional<qint64> revision = ReadVariant(QStringLiteral("REVID"));
    if (!revision)
        return std::nullopt;
    return *revision == kRevision17;
}

int TprIoModule::GetConfigVariant()
{
    QString family;
    QString model;
    // A failed read of either code ends as -1 too, the same as a mismatch.
    if (!ReadParam(QStringLiteral("KELVOID"), family) || !ReadParam(QStringLiteral("KELVOID2"), model))
        return -1;
    if (family != QString::number(kFamilyCode) || model != QString::number(extendedCode_))
        return -1;
    const std::optional<bool> revision17 = ReadRevision17();
    if (!revision17)
        return kRevisionUnread;
    return *revision17 ? 0 : 1;
}

TprModel::SaveList TprIoModule::ConfigToSave()
{
    if (ConfigKeysRev17.isEmpty())
        return {ConfigKeys, {}};
    // Can take nine reads on a poor line: three registers, up to three attempts each.
    switch (GetConfigVariant()) {
    case 0:
        return {ConfigKeysRev17, {}};
    case 1:
        return {ConfigKeys, {}};
    case kRevisionUnread:
        return {{}, UnknownVariantText(QStringLiteral("REVID"))};
    default:
        return {{}, QStringLiteral("Сохранение конфигурации не поддерживается в данной модификации прибора.")};
    }
}
