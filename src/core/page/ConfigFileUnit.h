#pragma once
// Saving an instrument's configuration into a file and loading it back: one
// part for every settings page that offers it. A page opts in by naming its
// success notice and the timer that polls the instrument; the timer stands
// still while a file is saved or loaded, so no tick comes between the
// exchanges, which show how far they have come. A file is loaded only when
// it carries the model's whole identity and every value in it is one the
// page could have written; a save says which values would keep its file
// out. A file holding a menu password is saved readable by its owner only.

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QTimer;
class QWidget;
class TprModel;
struct ConfigDocument;

// The notices a page shows after a successful load, by what the file
// cannot carry.
namespace confignotice {
extern const QString kInterface;    // the interface tab
extern const QString kTimeAndTable; // the clock and the data table
extern const QString kPlain;
extern const QString kPrograms; // the interface tab and the step programs
} // namespace confignotice

struct ConfigEntry;

class TConfigFiles {
public:
    // Why the page could not have written the value into the register; a
    // file writes only what its page could.
    using PageRule = std::function<std::optional<QString>(const QString& key, const QString& value)>;

    TConfigFiles(QWidget& page, TprModel& model, QString successNotice, QTimer* timer, PageRule pageRule = {});

    void SaveConfigFile(const QStringList& idNames, const QStringList& paramNames);
    void LoadConfigFile();

private:
    // Reads every key into an entry of the kind (ConfigEntry::Kind); step
    // follows every read.
    bool readEntries(ConfigDocument& doc, const QStringList& keys, int kind, const std::function<void()>& step);
    // Why the entry cannot be loaded; none when it can.
    std::optional<QString> entryRefusal(const ConfigEntry& e) const;
    // Why the file cannot be loaded, naming the first entry that keeps it
    // from loading; none when every entry can.
    std::optional<QString> refusal(const ConfigDocument& doc) const;
    // After a save: a warning naming the parameters that keep the file
    // from loading, if any do.
    void warnUnloadable(const ConfigDocument& doc) const;
    // Why the instrument refuses the file (another variant's, an identity
    // entry it does not answer to), naming the entry; none when it takes it.
    std::optional<QString> checkPass(const ConfigDocument& doc, const std::function<void()>& step);
    // The entry whose write the instrument refused, named; none when all
    // were written.
    std::optional<QString> writePass(const ConfigDocument& doc, const std::function<void()>& step);
    // On a Kelvo line, the first of the keys whose register has no Kelvo
    // address, named: such a model's file goes over Modbus only.
    std::optional<QString> modbusOnly(const QStringList& keys) const;
    void stopTimer();
    void startTimer();

    QWidget& page_;
    TprModel& model_;
    QString notice_;
    QPointer<QTimer> timer_;
    PageRule pageRule_;
};
