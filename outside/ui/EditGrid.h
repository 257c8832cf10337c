// The one editable grid of the program: every window whose lines the user
// types into (cashier lists, opening items, transfer definitions) uses it, so
// that keys, cell and line checks, read-only cells and the reference button
// behave the same everywhere. Rows are data rows from 0; the captions are
// the horizontal header. The window decides: it answers the cell check, the
// line check and the drop-down lists through the hooks below. The rows live
// in a compact model (EditGridModel), so a list of hundreds of thousands of
// lines stays small; the table-widget calls the windows make (rowCount,
// setCurrentCell, item for editItem and scrollToItem) are kept here.
#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QTableView>
#include <QTableWidgetSelectionRange>
#include <functional>

class EditGridDelegate;
class EditGridModel;

class EditGrid : public QTableView {
  Q_OBJECT

 public:
  // How a cell of a column is typed in.
  enum class ColKind {
    Text,       // any text up to the column's length
    Number,     // a signed decimal number with at most `decimals` places
    List,       // a drop-down list the window fills (listFill)
    Reference,  // text with a reference button (F2 or the button: cellReference)
    ReadOnly,   // never edited
  };
  // EndEdit's answers.
  enum EndEditResult { kRefused = 1, kDone = 2 };

  explicit EditGrid(QWidget* parent = nullptr);
  ~EditGrid() override;

  // ---- layout ----------------------------------------------------------
  // Sets the column count and the captions.
  void SetHeaders(const QStringList& captions);
  // Maximum length (0: no limit), kind and, for numbers, decimal places.
  void SetColFormat(int col, int maxLength, ColKind kind, int decimals = 2);
  ColKind ColumnKind(int col) const;
  int MaxLength(int col) const;
  // Width in twips (1440 per inch); 0 hides the column.
  void SetColWidthTwips(int col, int twips);
  // Widens list column `col` to what its drop-down needs to show the widest
  // of the texts listFill gives for it (arrow and frame included), so that
  // the list reads whole when it opens; a wider column stays as it is.
  void FitListColumn(int col);
  // Alignment of the column's cells (new and existing).
  void SetColAlignment(int col, Qt::Alignment alignment);
  // Every cell read-only (lists only shown).
  void SetReadOnly(bool readOnly);

  // ---- rows and cells ----------------------------------------------------
  // Appends (at < 0) or inserts a row at `at` with the given cell texts;
  // missing texts are empty. Answers the row.
  int AddItem(const QStringList& cells, int at = -1);
  // Appends an entry row whose first cell is `firstText`, the other cells
  // empty; `colors` gives back colours by column (a lock colour makes that
  // cell read-only from the start, as a computed balance).
  int AddRow(const QString& firstText = {}, const QList<QColor>& colors = {});
  void RemoveRow(int row);
  // Removes every row.
  void Clear();
  // Replaces every row: BeginLoad removes them, and the rows added until
  // EndLoad reach the view at once (the cursor, the selection and hidden
  // rows start afresh). Between the two, only add rows and write cells.
  void BeginLoad();
  void EndLoad();
  QString Text(int row, int col) const;
  // Writes a cell without the cell check (the window's own texts).
  void SetText(int row, int col, const QString& text);
  // The texts of a row, column by column.
  QStringList RowTexts(int row) const;
  // A number kept with the row (a stored row's id; 0 while not stored).
  qint64 RowData(int row) const;
  void SetRowData(int row, qint64 value);
  // Hides (filters) or shows a row.
  void SetRowVisible(int row, bool visible);
  // Moves a row, with its texts, colours and row data, to position `to`
  // (the other rows close up); an index outside the rows does nothing.
  void SetRowPosition(int row, int to);

  // ---- the table-widget calls the windows make -----------------------------
  int rowCount() const;
  int columnCount() const;
  int currentRow() const { return currentIndex().row(); }
  int currentColumn() const { return currentIndex().column(); }
  void setCurrentCell(int row, int col);
  // The selection as row and column ranges (one per selected block).
  QList<QTableWidgetSelectionRange> selectedRanges() const;
  // The index of a cell, for editItem and scrollToItem.
  QModelIndex item(int row, int col) const;
  void editItem(const QModelIndex& index) { QTableView::edit(index); }
  void scrollToItem(const QModelIndex& index, ScrollHint hint = EnsureVisible) { scrollTo(index, hint); }

  // ---- read-only cells by colour ------------------------------------------
  // Cells whose back colour is one of the lock colours are never edited.
  void AddLockColor(const QColor& color);
  // The i-th lock colour (invalid when there is none): the colour a window
  // gives a cell to make it read-only.
  QColor LockedColor(int i = 0) const;
  // Back colour of the current cell and the selection; their text turns
  // dark on a light colour and white on a dark one.
  void SetHighlightColor(const QColor& color);
  void SetCellColor(int row, int col, const QColor& color);
  QColor CellColor(int row, int col) const;
  bool IsCellLocked(int row, int col) const;

  // ---- sorting ---------------------------------------------------------------
  // Sorts the rows ascending as text by the columns from..to (their texts
  // joined in column order); equal keys keep their order. Row data,
  // colours, whether a row is hidden and the cursor go with their rows.
  void SortRows(int fromCol, int toCol);

  // ---- editing -------------------------------------------------------------
  // Ends the pending edit: the open cell passes the cell check, then a row
  // changed since the cursor entered it passes the line check. kRefused
  // when either refuses (the editor, or the cursor in the refused line,
  // stays), kDone otherwise, nothing pending included.
  int EndEdit();
  // Puts a text chosen in a reference window into the cell as if typed:
  // through the cell check; answers whether it was accepted. A read-only
  // cell (its column, its lock colour, a read-only grid) refuses it. The
  // open editor of that cell, if any, is closed first.
  bool AcceptText(int row, int col, const QString& text);
  // Whether a cell editor is open.
  bool IsEditing() const { return openEditor_ != nullptr; }
  // Closes the open editor without the cell check, the cell keeping its
  // stored text: for a reference window that takes the cell over, so that
  // a half-typed text is not refused on the editor's way out.
  void DropEdit();
  // The row changed since the cursor entered it, -1 when none.
  int PendingRow() const { return pendingRow_; }
  // Moves the cursor to the next cell that can be edited (right, then the
  // next row); past the last row asks for a new row (newRowRequest).
  void MoveToNextCell();

  // ---- hooks the window answers --------------------------------------------
  // Cell check: may rewrite `text` into its stored form; false refuses the
  // edit and keeps the editor open. The check shows its own message.
  std::function<bool(int row, int col, QString& text)> cellCheck;
  // Line check, when the cursor leaves a changed line or at EndEdit: false
  // refuses and puts the cursor back in that line at `errorCol` (when it is
  // a column).
  std::function<bool(int row, int& errorCol)> rowCheck;
  // Items of a list column's drop-down.
  std::function<QStringList(int row, int col)> listFill;

 signals:
  // An edit began in a cell (the window marks itself unsaved).
  void editStarted(int row, int col);
  // A cell edit ended accepted; `changed` when its text differs.
  void afterEdit(int row, int col, bool changed);
  // The reference of a cell was asked for (F2 or its button).
  void cellReference(int row, int col);
  // The user asks for a row below the last (Enter or Down on the last row).
  void newRowRequest();
  // Right button released over the grid, at a global position.
  void contextRequested(const QPoint& globalPos);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

 protected slots:
  void commitData(QWidget* editor) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class EditGridDelegate;
  struct ColFormat {
    int maxLength = 0;
    ColKind kind = ColKind::Text;
    int decimals = 2;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  };
  bool isEditable(int row, int col) const;
  bool storeChecked(int row, int col, QString text);
  bool checkPendingRow(int& errorCol);

  EditGridModel* model_ = nullptr;
  EditGridDelegate* delegate_ = nullptr;
  QList<ColFormat> formats_;
  QList<QRgb> lockColors_;
  bool readOnly_ = false;
  int pendingRow_ = -1;
  QWidget* openEditor_ = nullptr;  // the editor on screen, if any
  bool editRefused_ = false;       // the last commit was refused by the cell check
  bool guard_ = false;             // the grid itself moves the cursor back
  bool checking_ = false;          // a check (and its message) is running
};
