#pragma once
// What the discrete I/O modules (Brensa-420 and its sixteen-channel
// kin) share as protocol objects: they answer the search as 200 and tell
// their model in a second code, tell an extended firmware by revision 17
// where the model has one, save a configuration of the list their
// revision has, and are taken to answer at their factory link settings
// (INIT mode) until their page has read otherwise.

#include "core/nodes/prModel.h"

#include <span>

class TprDiscreteModule : public TprModel {
    Q_OBJECT
public:
    // The code every module of the family answers the first read with.
    static constexpr int kFamilyCode = 200;
    static constexpr int kRevision17 = 17;

    struct Lists {
        // What a module of a revision other than 17 saves.
        std::span<const char* const> keys;
        // What a module of revision 17 saves, and what a file may load;
        // none for a model without firmware variants, which saves keys
        // whatever its firmware.
        std::span<const char* const> keys17;
    };
    TprDiscreteModule(std::span<const RegDef> registers, std::span<const char* const> idNames, Lists lists,
                      int extendedCode, QObject* owner);

    // 1 while the module is taken to answer in its INIT mode; the page sets
    // it from the self-diagnostics word, the address entry heeds it.
    quint8 InitMode = 0;

    // One read of REVID: true when it answers the integer 17.
    bool IsRevision17();
    static bool IsRevision17Text(const QString& text);
    // 0 for a module of this model with revision 17, 1 for one of another
    // (or unreadable) revision, -1 when the module is not this model.
    int GetConfigVariant();

    // The list of the module's variant, or why it cannot be saved; a
    // model without variants saves its list without asking.
    SaveList ConfigToSave() override;

    QStringList ConfigKeys;
    QStringList ConfigKeysRev17;

private:
    int extendedCode_;
};
