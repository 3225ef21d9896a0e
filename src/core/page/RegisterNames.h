#pragma once
// How a register is named to the user where something about it must be
// said (a value a dialog could not give back, a value a configuration file
// cannot carry): by the caption of the control that shows it on its page,
// with the tab it stands on, and its key only in brackets. A page builds
// the names from its declaration; a key no control shows is named by the
// key alone. A password's value is never shown.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class RegisterNames {
public:
    // The first caption given for a key stays: the control declared first
    // is the one the user meets first.
    void add(const QString& key, const QString& caption);
    void addPassword(const QString& key);
    // The item texts of a list that shows the register, by the register
    // value each stands for: a value is said as the user picks it.
    void addItems(const QString& key, const QHash<qint64, QString>& items);
    // A register a check box shows whole: its value is said as the box
    // shows it, "да" ticked and "нет" clear; ticks says which values tick
    // it (none: a value it shows neither way, said as it is).
    using Ticks = std::function<std::optional<bool>(qint64 value)>;
    void addBox(const QString& key, const Ticks& ticks);
    // A box ticked by every value above 0.
    void addBox(const QString& key);

    // Registers one control shows as one value made of theirs (a date and
    // a time kept in three registers), the keys in the order the value
    // takes them: what a request asked of all of them is said as that one
    // value.
    struct Joined {
        QStringList keys;
        QString caption;
        std::function<QString(const QStringList& texts)> combine;
    };
    // The first joining given for a key stays.
    void addJoined(const Joined& joined);
    // The joining of the key; none where no control shows it with others.
    const Joined* joined(const QString& key) const;

    // "Tab: caption"; empty for a key no control shows.
    QString caption(const QString& key) const;
    bool password(const QString& key) const;
    // "Tab: caption (KEY)", or the key alone; a register that has no key
    // (a command) by its caption alone.
    QString name(const QString& key) const;
    // The name and the value: "Tab: caption (KEY) = value", a password's
    // value shown as "***", a list's value as its item's text.
    QString named(const QString& key, const QString& value) const;
    // The value as the user knows it: a list's item text, "да" or "нет" for
    // a check box, "***" for a password, else the value itself.
    QString value(const QString& key, const QString& value) const;

private:
    QHash<QString, QString> captions_;
    QSet<QString> passwords_;
    QHash<QString, QHash<qint64, QString>> items_;
    QHash<QString, Ticks> boxes_;
    std::vector<Joined> joined_;
    QHash<QString, std::size_t> joinedBy_;
};
