/*
 * Holds what the discrete modules share: the model's set-up from a register table and key lists,
 * the revision check and the saving of a configuration. Saving picks between two key lists by what
 * the module answers, so the identity codes are read first and the revision after them.
 */
#include "devices/discrete/prDiscreteModule.h"

#include "core/platform/Platform.h"
#include "core/registers/NumberText.h"
#include "devices/discrete/DiscreteMap.h"

namespace {

QStringList keyList(std::span<const char* const> keys)
{
    QStringList list;
    for (const char* k : keys)
        list << QString::fromLatin1(k);
    return list;
}

const QString kSaveFailed = QStringLiteral("Ошибка при сохранении файла конфигурации.\r\n");

} // namespace

// The base gets the revision-17 list where there is one, since it starts with the plain list and
// so covers both; each list is also kept apart for saving.
TprDiscreteModule::TprDiscreteModule(std::span<const RegDef> registers, std::span<const char* const> idNames,
                                     Lists lists, int extendedCode, QObject* owner)
    : TprModel(
        {registers, discrete::kDiscreteWritePauseMs, true, idNames, lists.keys17.empty() ? lists.keys : lists.keys17},
        owner),
      ConfigKeys(keyList(lists.keys)), ConfigKeysRev17(keyList(lists.keys17)), extendedCode_(extendedCode)
{
}

// Text that is no integer counts as not revision 17.
bool TprDiscreteModule::IsRevision17Text(const QString& text)
{
    qint32 revision = 0;
    return numtext::tryInt32(text, revision) && revision == kRevision17;
}

bool TprDiscreteModule::IsRevision17()
{
    TprDevReg* revision = Reg(QStringLiteral("REVID"));
    return revision && ReadReg(revision) && IsRevision17Text(revision->Value);
}

// Gives 0 for the revision-17 list, 1 for the plain one and -1 when an identity code cannot be
// read or differs from this model's.
int TprDiscreteModule::GetConfigVariant()
{
    QString family;
    QString model;
    if (!ReadParam(QStringLiteral("KELVOID"), family) || !ReadParam(QStringLiteral("KELVOID2"), model))
        return -1;
    if (family != QString::number(kFamilyCode) || model != QString::number(extendedCode_))
        return -1;
    return IsRevision17() ? 0 : 1;
}

void TprDiscreteModule::SaveConfig()
{
    auto* page = dynamic_cast<ConfigPage*>(Form());
    if (!page) {
        platform::errorBox(nullptr, kSaveFailed + QStringLiteral("Внутренняя ошибка."));
        return;
    }
    // With a single list there is no variant to choose, so the module is not asked.
    if (ConfigKeysRev17.isEmpty()) {
        page->SaveConfigFile(IdNames, ConfigKeys);
        return;
    }
    // Asked before any dialog: a module that is not this model saves nothing.
    switch (GetConfigVariant()) {
    case 0:
        page->SaveConfigFile(IdNames, ConfigKeysRev17);
        return;
    case 1:
        page->SaveConfigFile(IdNames, ConfigKeys);
        return;
    default:
        platform::errorBox(nullptr, kSaveFailed
                                        + QStringLiteral("Сохранение конфигурации не поддерживается в данной "
                                                         "модификации прибора."));
    }
}
