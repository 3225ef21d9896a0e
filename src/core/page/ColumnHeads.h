#pragma once
// The heads of a block of rows given one at a time (TabSheet::rows), each
// returning its column where it is written, so that a control names the
// column it stands in by the head it stands under, not by a number.
//
//     ColumnHeads heads;
//     const int type = heads.add("Тип датчика:");
//     const int filter = heads.add("Код фильтра:");
//     const std::vector<Row> channels = rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), captions);
//     tab.read(u.key("INPTYPE")).choice(u.name("cbInpType"), channels.at(std::size_t(u.index())).at(type), types);

#include <QString>
#include <QStringList>

namespace page {

class ColumnHeads {
public:
    // A head and the name of its label (TabSheet::rows' headNames); its
    // column, counted from 0 under the first head.
    int add(const QString& text, const QString& name = QString())
    {
        texts_ << text;
        names_ << name;
        return int(texts_.size()) - 1;
    }
    int add(const char* text) { return add(QString::fromUtf8(text)); }
    const QStringList& texts() const { return texts_; }
    const QStringList& names() const { return names_; }

private:
    QStringList texts_;
    QStringList names_;
};

} // namespace page
