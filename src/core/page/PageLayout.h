#pragma once
// Where the controls of a settings page's tab stand: rows of a caption and
// a control, controls across the tab, columns under heads, sections side by
// side, headings, hints, button rows, a table that takes the room left, and
// the moves of a control into another control's row. A tab's declaration
// (PageDeclaration.h) places every control through it.

#include "core/page/Units.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace page {

// A cell of columns keeps the caption of its row and the head of its
// column as properties, for whoever names it without a label of its own.
inline constexpr const char* kRowCaption = "RowCaption";
inline constexpr const char* kColumnHead = "ColumnHead";

// The objectName of a control as a declaration gives it: a literal, or a
// name a repeated unit built (Unit::name).
class ControlName {
public:
    ControlName(const char* name) : text_(QString::fromLatin1(name)) {}
    ControlName(const QByteArray& name) : text_(QString::fromLatin1(name)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

struct RowsBlock;

// A cell of a block of rows (TabSheet::rows): its row, counted from 0 in
// the order the rows were made, and its column, counted from 0 under the
// first head; or the whole row, its caption's place included
// (Row::across). A cell comes only from its row (Row::at), so a bare {} is
// always a caption.
struct Cell {
    Cell(std::shared_ptr<RowsBlock> rows, int r, int c, bool whole = false)
        : block(std::move(rows)), row(r), column(c), across(whole)
    {
    }
    std::shared_ptr<RowsBlock> block;
    int row;
    int column;
    bool across;
};

// Where a control of a read goes: under its caption, in a row of its own
// (a plain text is such a caption), into a cell of rows laid out before,
// or into the row of a check box that has its row to itself, which then
// moves to the caption's place.
class Place {
public:
    Place() = default;
    // A caption is a place, and so is a cell.
    Place(const QString& caption) : caption_(caption) {}
    Place(const char* caption) : caption_(QString::fromUtf8(caption)) {}
    Place(Cell cell) : cell_(std::move(cell)) {}
    static Place InRowOf(const char* checkBox);

    const QString& caption() const { return caption_; }
    const QString& rowOwner() const { return rowOwner_; }
    bool inRowOf() const { return !rowOwner_.isEmpty(); }
    const Cell* cell() const { return cell_ ? &*cell_ : nullptr; }

private:
    QString caption_;
    QString rowOwner_;
    std::optional<Cell> cell_;
};

class TabLayout;

// A row of rows (Rows::row), its caption laid out where the row was made:
// the handle places the row's controls, whatever order they are declared
// in, so a row moves with its caption and no cell is named by a number.
class Row {
public:
    Row() = default;
    // The cell under a head, counted from 0 under the first (the row's one
    // cell where the rows have no heads); std::logic_error for a column the
    // rows do not have or a row never made.
    Cell at(int column = 0) const;
    // The whole row, for a check box that stands alone across it with the
    // row's caption as its text, as one declared outside rows stands: a
    // box read before the rows above it still stands below them.
    Cell across() const;

private:
    friend class Rows;
    Row(std::shared_ptr<RowsBlock> block, int row) : block_(std::move(block)), row_(row) {}
    std::shared_ptr<RowsBlock> block_;
    int row_ = -1;
};

// Rows laid out before their controls: a caption each, and a column under
// each head (one column where there are no heads). Each row is made where
// its caption stands, and the controls are then declared in the order the
// instrument is read, each into its row's cell, so the order of the reads
// no longer fixes the layout.
//
//     const Rows rows = tab.rows(QString(), {"Канал 1", "Канал 2"});
//     const Row filter = rows.row("Фильтр:");
//     const Row shift = rows.row("Сдвиг:");
//     for (const Unit& u : repeat(2))
//         tab.read(u.key("FILTER")).choice(u.name("cbFilter"), filter.at(u.index()), filters);
class Rows {
public:
    Rows() = default;
    // A row under the rows made so far, its caption laid out now. The rows
    // of a block stand together: std::logic_error once anything else has
    // been laid out on the tab after them.
    Row row(const QString& caption) const;
    Row row(const char* caption) const { return row(QString::fromUtf8(caption)); }

private:
    friend class Row;
    friend class TabLayout;
    explicit Rows(std::shared_ptr<RowsBlock> block) : block_(std::move(block)) {}
    // The cell of a row made so far; std::logic_error for one the rows do
    // not have.
    Cell at(int row, int column) const;
    int count() const;
    int columns() const;
    std::shared_ptr<RowsBlock> block_;
};

class TabLayout {
public:
    explicit TabLayout(QWidget* sheet);
    QWidget* sheet() const { return sheet_; }

    // A control under its caption: a row of the tab, a cell of the columns,
    // or two lines of a section.
    void addRow(const QString& caption, QWidget* control);
    // A row across the tab (a check box, a lamp with its text).
    void addWide(QWidget* control);
    // A control placed as the place says; throws std::logic_error (the
    // control deleted) when the place names a box the tab does not have or
    // a cell that is taken.
    void add(const Place& place, QWidget* control);
    // Rows under a heading and heads whose rows are made afterwards
    // (Rows::row) and their cells filled later; heads named by headNames,
    // where it gives a name.
    Rows rows(const QString& heading, const QStringList& heads, const QStringList& headNames = {});

    // The buttons declared next go into a row of their own.
    void newButtonRow() { buttons_ = nullptr; }
    // The current button row, started under the controls declared until now.
    QWidget* buttonRow();
    // A button (or a lamp beside one) of the current button row, at its end.
    void addButton(QWidget* button);
    // A note under the tab's controls, wrapped to the tab's width.
    void hint(const QString& text);
    void compact();
    // What is declared next stands in a grid of its own, below the tab's
    // controls so far, so that its columns take widths of their own (a
    // table of narrow columns under rows of wide ones). Before scrolls()
    // only, outside sections (std::logic_error otherwise).
    void newGrid();
    // A tab whose rows nearly fit may keep its scroll bar's room always, so
    // that a bar appearing late takes no width from its columns.
    enum class BarRoom { AsNeeded, Kept };
    void scrolls(BarRoom room = BarRoom::AsNeeded);
    void heading(const QString& text);
    void heading(const QString& text, const QString& besideText);
    // A control that takes the room of the tab below its rows (a table).
    void fill(QWidget* control);
    // The same, for a control already laid out among the tab's parts.
    void stretch(QWidget* control);

    // Puts a control into the row of another control of the tab, in the
    // first free column to its right (a unit, then a second value); false
    // when the tab has no such control.
    bool placeAfter(const QString& rowOwner, QWidget* control);
    // Lays a control into the row of a check box that has its row to
    // itself, which moves to the caption's place; false when there is none.
    bool placeBeside(const QString& rowOwner, QWidget* control);

    // A lamp with its text into a cell of rows, after the lamps already
    // there: several stand side by side in one cell (a strip of outputs
    // under one caption). Throws std::logic_error (the lamp deleted) when
    // another control holds the cell.
    void addToStrip(const Cell& cell, QWidget* lampWithText);

    // The caption laid out with the control; none where it has none.
    QLabel* caption(const QWidget* control) const;

    // The tab's box that shows its masked entries in clear: created with
    // the first of them, it stands under the last one declared (under the
    // rows that entry stands in, where it stands in a cell).
    QCheckBox* revealBox(int maskedEntries, const QWidget* entry);

    // Heads named by headNames, where it gives a name.
    void columns(const QString& heading, const QStringList& heads, const QStringList& headNames = {});
    void endColumns() { columns_ = 0; }
    // A row of the columns under its caption whose first emptyCells cells
    // stay empty: the control declared next without a caption takes the
    // cell after them (a sum under its own head, where a row has no phases).
    // Throws std::logic_error outside columns or past the last column.
    void rowFrom(const QString& caption, int emptyCells);
    bool inColumns() const { return columns_ > 0; }
    // A section may be named, so the page can show or hide it as a whole.
    int section(const QString& heading, const char* name = nullptr);
    void toSection(int number);
    void endSections();
    bool inSection() const { return section_ >= 0; }
    void plainRowsAcrossColumns();
    // The controls declared so far stand closer: cells of columns this
    // narrow and this far apart, rows across the tab over every column, so
    // that many columns fit a narrow window.
    void narrowColumns(int cellWidth, int spacing);
    // The values declared so far keep one width, so their captions keep one
    // line.
    void oneLineRows(int valueWidth);

private:
    friend class Rows;
    // The caption of a new row of a block, under its rows so far.
    void addRowCaption(RowsBlock& b, const QString& caption);
    void addCell(const QString& caption, QWidget* control);
    void addToCell(const Cell& cell, QWidget* control);
    void addStacked(const QString& caption, QWidget* control);
    void addAcross(RowsBlock& b, const Cell& cell, QWidget* control);
    // Makes room for a row of grid at row: what stands there and below
    // moves down one.
    void openRow(QGridLayout* grid, int row);
    QWidget* sheet_;
    QVBoxLayout* column_;
    QGridLayout* grid_;
    QWidget* buttons_ = nullptr;
    int row_ = 0;
    int columns_ = 0;
    int widestColumns_ = 0;
    int cell_ = 0;
    // The heads of the columns and the caption of the row being filled,
    // which name a cell that has no caption of its own.
    QStringList heads_;
    QString rowCaption_;
    bool across_ = false;
    int spanned_ = 1;
    std::vector<QWidget*> plain_;
    // The sections side by side, each a grid and its next row; the tab's
    // own grid and row while a section is filled.
    QWidget* sections_ = nullptr;
    std::vector<std::pair<QGridLayout*, int>> sectionGrids_;
    int section_ = -1;
    QGridLayout* tabGrid_ = nullptr;
    int tabRow_ = 0;
    QCheckBox* reveal_ = nullptr;
};

// Rows of a block made one for each of a list: a row per channel, its
// caption the channel's, each control then placed by its unit's row.
//
//     const std::vector<Row> channels = rowsOf(tab.rows(heading, heads), repeat(4), QStringLiteral("%1:"));
//     tab.read(u.key("FILTER")).choice(u.name("cbFilter"), channels.at(std::size_t(u.index())).at(kFilter), ...);
// A row for each caption, in order.
inline std::vector<Row> rowsOf(const Rows& rows, const QStringList& captions)
{
    std::vector<Row> made;
    made.reserve(std::size_t(captions.size()));
    for (const QString& caption : captions)
        made.push_back(rows.row(caption));
    return made;
}

// A row for each unit, in order, its caption the pattern with the unit's
// number ("Вход %1:").
inline std::vector<Row> rowsOf(const Rows& rows, const std::vector<Unit>& units, const QString& pattern)
{
    std::vector<Row> made;
    made.reserve(units.size());
    for (const Unit& u : units)
        made.push_back(rows.row(u.text(pattern)));
    return made;
}

// The heads of a block of rows given one at a time (TabSheet::rows), each
// returning its column where it is written, so that a control names the
// column it stands in by the head it stands under, not by a number.
//
//     ColumnHeads heads;
//     const int type = heads.add("Тип датчика:");
//     const int filter = heads.add("Код фильтра:");
//     const std::vector<Row> channels = rowsOf(tab.rows(QStringLiteral("Каналы:"), heads.texts()), captions);
//     tab.read(u.key("INPTYPE")).choice(u.name("cbInpType"), channels.at(std::size_t(u.index())).at(type), types);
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
