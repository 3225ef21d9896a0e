#pragma once
// A grid of a settings page with one row per register: fixed columns of
// texts, and one value column that the page reads only for the rows in view
// and that the user edits in place. While a cell editor is open no row is
// read, so the cell being edited is never overwritten. The grid is a part
// of the page (core/page/PagePart.h): it reads its rows on the ticks of its
// tab, its entries write through the page, and it has its say over the
// registers of its rows in a configuration file.

#include "core/page/PageBindings.h"
#include "core/page/PageDeclaration.h"

#include <QTableWidget>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace page {

struct RowGridSpec {
    QStringList headers;     // the header row, one text per column
    std::vector<int> widths; // of the columns, in pixels
    int rows = 0;            // rows under the header, numbered from 1
    int valueColumn = 0;     // the only column the user edits
    // The register of row r; a key the model does not have leaves the row
    // unread (it keeps what it shows).
    std::function<QString(int row)> key;
    // The texts of the other columns, set once.
    std::function<QString(int row, int column)> fixed;
    // The read value as the cell shows it; throws EConvertError for a value
    // that does not convert, and the cell shows "Ошибка".
    Format format;
    // After a row showed a good read (a marker in another column).
    std::function<void(class TRowGrid& grid, int row)> shown;
    // The typed text as the register's text; throws to refuse the entry
    // (a beep, nothing written).
    std::function<QString(const QString& typed)> entry;
    // The register values an entry writes, for values from outside the page.
    StoredRule stores;
    // Rows read beyond those fully in view: the partly shown one and one more.
    int rowsBeyondView = 2;
};

class TRowGrid : public QTableWidget {
    Q_OBJECT
public:
    TRowGrid(RowGridSpec spec, QWidget* parent);

    const RowGridSpec& spec() const { return spec_; }
    // Rows are numbered from 1, the header row being 0.
    QString cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    void setHeader(int column, const QString& text);
    // The rows a tick reads: from the top row in view to the last one fully
    // in view plus rowsBeyondView, never beyond the last row plus one.
    std::pair<int, int> rowsToRead() const;
    bool Editing() const { return state() == QAbstractItemView::EditingState; }

    // Runs once an edit has ended with its editor closed (Enter, or the
    // focus leaving), not on Esc.
    std::function<void(int row, const QString& text)> onEntry;

protected:
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    RowGridSpec spec_;
    std::optional<std::pair<int, QString>> committed_;
};

// A grid of the tab, stretched over the room below its rows, whose rows in
// view are read on every tick of the tab after the reads declared before.
TRowGrid* AddRowGrid(TabSheet& tab, const ControlName& name, RowGridSpec spec);

} // namespace page
