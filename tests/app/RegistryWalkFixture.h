#pragma once
// What the registry-wide walks share: every model the device factory knows,
// put on the simulated bus with its page shown; what its instrument holds,
// word by word, and which keys cover each word; and how a box names a
// register in the user's words.

#include "app/AppFixture.h"
#include "app/PageFixture.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

class TprDevReg;
class TprModel;

namespace walk {

// What an instrument holds, by table (0 holding, 1 input) and register,
// or on Kelvo (table 2) by channel * 256 + register, once the model has
// asked for every register (a clock moves only when it is read). A Kelvo
// parameter is one value: its bytes as a number, a long text's hash.
using Word = std::pair<int, int>;
using Held = std::map<Word, std::uint64_t>;
inline constexpr int kKelvoTable = 2;

Held HeldBy(TprModel& model, const QList<TprDevReg*>& registers, const sim::Instrument& device);
// What the instrument holds as it stands, nothing asked.
Held Snapshot(const sim::Instrument& device);
// The words whose value differs between two records.
std::set<Word> differ(const Held& a, const Held& b);
// Every type code the device factory knows.
std::vector<int> registeredCodes();
// A registered model and the protocol it is put on the bus over.
struct Walked {
    int code = 0;
    sim::Protocol protocol = sim::Protocol::Modbus;
};
void PrintTo(const Walked& walked, std::ostream* out);
// Every registered model that keep takes (none: every one) over Modbus,
// and those whose map gives Kelvo addresses over Kelvo too.
std::vector<Walked> WalkedModels(const std::function<bool(const TprModel&)>& keep = {});
// A walked model's name in a parameterised test: "33", "33_Kelvo".
std::string WalkedName(const testing::TestParamInfo<Walked>& tested);
// Where each register of the model lies: the keys that cover each word,
// on both protocols.
std::map<Word, QStringList> KeysAt(const QList<TprDevReg*>& registers);
// The first word of a register on the protocol.
Word WordOf(const TprDevReg& reg, sim::Protocol protocol);
// Whether a text names the register in the user's words: by the caption its
// page gives it, or by words that say what became of it, with the key only
// in brackets ("Tab: caption (KEY) = value", "Прибор остался в режиме
// настройки (CALIBRATIONENABLE, CALCOMMAND)").
bool NamedIn(const QStringList& texts, const QString& key);
// The texts without the lines that name a write the instrument did not
// confirm by the value asked ("Прибор не подтвердил запись:" up to the next
// heading): such a line does not say what the register may hold now.
QStringList WithoutAskedValues(const QStringList& texts);
// The lines of the texts that name a register by its bare key ("KEY = value").
QStringList BareKeys(const QStringList& texts);
// The texts that state as fact what only a reply could tell (that a
// register or a state stayed, that a value was refused), for a run in which
// the instrument refused nothing; each on one line, marked where a register
// it names holds what it held before.
QStringList StatedAsFact(const QStringList& texts, const Held& before, const Held& after,
                         const std::map<Word, QStringList>& keysAt);
// The mark of such a text.
inline constexpr char kHoldsFound[] = "while what it names holds what it held: ";
// A word's record for a failure message: "holding 12 (KEY): 3 -> 5".
QString WordText(const Word& word, const std::map<Word, QStringList>& keysAt, const Held& before, const Held& after);
// The settings a check or calibration changes for its work set away from
// what it would force, so that a setting not given back shows.
void SetAside(sim::Instrument& device, const QList<TprDevReg*>& registers);

// The model at address 1 on a bus of the protocol, shown on its page in
// the main window, and what moves in its instrument by itself.
class ModelOnBus : public AppTest {
protected:
    // False, with a failure added, where the model has no simulated
    // instrument or no page over a model.
    bool putOnBus(int code, sim::Protocol protocol = sim::Protocol::Modbus);
    Held held() const;
    // Whether a word changed by the run tells something: it is no live
    // value and no register a calibration only works through (a command).
    bool tells(const Word& word) const;
    // The instrument as first found again, its faults included.
    void pristine();

    // A page's or check's own poll between the walk's steps would make the
    // requests a run counts depend on the machine's speed.
    FrozenPageTimers frozen;
    sim::Instrument* device = nullptr;
    TprModel* model = nullptr;
    QList<TprDevReg*> registers;
    std::map<Word, QStringList> keysAt;
    std::set<Word> live;
    std::map<std::uint16_t, std::uint16_t> pristineHolding;
    std::map<std::uint16_t, std::uint16_t> pristineInput;
    decltype(sim::Instrument::kelvo) pristineKelvo;
    // A command may leave the instrument deaf (its interface switched off).
    sim::Faults pristineFaults;
};

} // namespace walk
