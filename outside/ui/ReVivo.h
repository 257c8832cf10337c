// The one report grid of the program: every ledger window shows its rows in
// it. The heading rows are grid rows 0 .. FixedRows() - 1 (joined heading
// cells carry the same text in each of their cells), data rows follow in the
// order appended. The window keeps the last word on what is shown: the grid
// asks it, through the signals below, for a column's permission, a cell's
// shown text and a cell's back colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QTableWidget>

class ReVivoDelegate;

class ReVivo : public QTableWidget {
  Q_OBJECT

 public:
  // Column alignment kinds.
  enum Alignment { kAlignText = 0, kAlignNumber = 1, kAlignDirection = 2 };

  explicit ReVivo(QWidget* parent = nullptr);
  ~ReVivo() override;

  // ---- shape -----------------------------------------------------------
  // Rows count the heading rows; setting Rows to FixedRows drops every data
  // row.
  int Rows() const { return rowCount(); }
  void SetRows(int rows);
  int Cols() const { return columnCount(); }
  void SetCols(int cols);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int rows);
  // Frozen columns at the left: they keep the heading look in data rows.
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);
  // Cuts the grid back to its two heading rows and then freezes
  // `frozenCols` columns: FixedCols 0, Rows 2, FixedRows 2, FixedCols n.
  void ClearToHeadings(int frozenCols);
  // Whether the grid has data rows below the headings.
  bool HasDataRows() const { return rowCount() > fixedRows_; }

  // ---- cells -----------------------------------------------------------
  // Empty for a cell outside the grid.
  QString TextMatrix(int row, int col) const;
  // A cell outside the grid is ignored.
  void SetTextMatrix(int row, int col, const QString& text);
  // Appends one row from a text whose cells are separated by Tab; missing
  // trailing cells stay empty, cells beyond Cols() are dropped. Answers the
  // new row.
  int AddItem(const QString& tabText);
  QColor CellBackColor(int row, int col) const;
  void SetCellBackColor(int row, int col, const QColor& color);

  // ---- columns and rows ------------------------------------------------
  // Width in twips (1440 per inch); 0 hides the column.
  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  // Widens the shown columns `cols` on screen to what their texts need in
  // the first `rows` rows (all rows when -1; the heading rows in the
  // heading font; a cell joined across columns left out), so that none is
  // cut. The widths asked for stay as they were for saving and printing.
  void FitColumnTexts(const QList<int>& cols, int rows = -1);
  // The same for a column whose texts all have the shape of `sample` (a
  // date "9999.99.99"), without reading its rows.
  void FitColumnSample(int col, const QString& sample);
  // 0 text (left), 1 number (right), 2 direction (centred); for the data
  // rows, new and existing. Headings stay centred.
  int ColAlignment(int col) const;
  void SetColAlignment(int col, int kind);
  // Height in twips; 0 hides the row.
  int RowHeight(int row) const;
  void SetRowHeight(int row, int twips);
  // Default height of new rows, twips.
  void SetDefaultRowHeight(int twips);

  // ---- joined heading cells -------------------------------------------
  // join true joins the rectangle into one cell; false splits a joined
  // rectangle that starts at (row1, col1); splitting cells that are not
  // joined does nothing. A rectangle outside the grid is ignored.
  void SetJoinCells(int row1, int col1, int row2, int col2, bool join);
  void MergeRange(int row1, int col1, int row2, int col2, bool merge) {
    SetJoinCells(row1, col1, row2, col2, merge);
  }
  // The rows and columns a joined cell at (row, col) covers (1, 1 when it
  // is not joined).
  int JoinedRows(int row, int col) const { return rowSpan(row, col); }
  int JoinedCols(int row, int col) const { return columnSpan(row, col); }

  // ---- cursor, painting, fonts -----------------------------------------
  int Row() const { return currentRow(); }
  void SetRow(int row);
  int Col() const { return currentColumn(); }
  void SetCol(int col);
  int TopRow() const;
  void SetTopRow(int row);
  // false stops painting while rows are added; true paints again.
  bool Redraw() const { return redraw_; }
  void SetRedraw(bool on);
  QFont HeadFont() const { return headFont_; }
  void SetHeadFont(const QFont& font);
  QFont BodyFont() const { return font(); }
  void SetBodyFont(const QFont& font);

  // ---- the window's answers -------------------------------------------
  // The text a cell shows, after the window's cell-text query.
  QString ShownText(int row, int col) const;
  // The back colour a cell is painted with, after the window's colour query.
  QColor ShownColor(int row, int col) const;
  // Whether the window lets the column be shown and its width be changed
  // (the column query; true when nobody answers).
  bool ColumnAllowed(int col) const;
  // Raises fillRequested: the window fills the grid.
  void RequestFill();

 signals:
  // The right button was released over a cell (-1, -1 outside the cells).
  void rightClicked(int row, int col, const QPoint& globalPos);
  // A cell was double-clicked (or activated by Enter).
  void cellActivated(int row, int col);
  // Whether a column may be shown and resized: set *allowed to false to
  // refuse. Connect directly (the answer is read at once).
  void columnQuery(int col, bool* allowed) const;
  // The text a cell shows: the handler may replace *text.
  void cellTextQuery(int row, int col, QString* text) const;
  // The back colour of a cell whose text is `text`: the handler may set
  // *color.
  void cellColorQuery(int row, int col, const QString& text, QColor* color) const;
  // The grid wants its rows (background fill).
  void fillRequested();

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class ReVivoDelegate;
  QTableWidgetItem* cell(int row, int col);
  void styleRow(int row);
  Qt::Alignment dataAlignment(int col) const;
  int toPixels(int twips) const;
  int toTwips(int pixels) const;

  ReVivoDelegate* delegate_ = nullptr;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  bool redraw_ = true;
  bool restoringWidth_ = false;
  int defaultRowHeight_ = 0;  // twips, 0: the style's
  QFont headFont_;
  QList<int> alignments_;
  QList<int> twips_;  // widths as set, so that a hidden column keeps its width 0
};
