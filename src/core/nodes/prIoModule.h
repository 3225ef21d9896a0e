#pragma once
// What the Brensa I/O modules share as protocol objects: those that answer
// the search as 200 tell their model in a second code; a module may tell an
// extended firmware by revision 17 and save the list that revision has; and
// a module is taken to answer at its factory link settings (INIT mode)
// until its page has read otherwise.

#include "core/nodes/prModel.h"

#include <optional>
#include <span>

// Every module waits this long after a write, whether it succeeded or not.
inline constexpr int kModuleWritePauseMs = 200;

class TprIoModule : public TprModel {
    Q_OBJECT
public:
    // The code every module of the analog and discrete families answers the
    // first read with.
    static constexpr int kFamilyCode = 200;
    static constexpr int kRevision17 = 17;

    struct Lists {
        // What a module of a revision other than 17 saves.
        std::span<const char* const> keys;
        // What a module of revision 17 saves; none for a model without
        // firmware variants, which saves keys whatever its firmware.
        std::span<const char* const> keys17;
    };
    // A file may load what either list names.
    TprIoModule(std::span<const RegDef> registers, std::span<const char* const> idNames, Lists lists, int extendedCode,
                QObject* owner);

    // 1 while the module is taken to answer in its INIT mode; the page sets
    // it from the self-diagnostics word, the address entry heeds it.
    quint8 InitMode = 0;

    // REVID read with the retries of a parameter read: whether the module
    // is of revision 17; none when it still did not answer, since a lost
    // reply must not pass for another firmware.
    std::optional<bool> ReadRevision17();
    static bool IsRevision17Text(const QString& text);
    // GetConfigVariant of a module of this model whose revision could not be read.
    static constexpr int kRevisionUnread = -2;
    // 0 for a module of this model with revision 17, 1 for one of another
    // revision, kRevisionUnread when its revision cannot be read, -1 when
    // the module is not this model.
    int GetConfigVariant();

    // The list of the module's revision, or why it cannot be saved (a
    // revision that does not answer included); a model without variants
    // saves its list without asking.
    SaveList ConfigToSave() override;

    QStringList ConfigKeys;
    QStringList ConfigKeysRev17;

private:
    int extendedCode_;
};
