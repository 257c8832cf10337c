// The grid pieces of the statistics windows (部门收支分析, 项目统计表): a
// column layout under a two-row header (one-column text groups, then 合计
// and one group per chosen key), the rows' model with its colour bands, the
// header control drawn over its grid, and both as the print control reads
// them.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "printctl/IPrintGrid.h"
#include "printctl/IPrintHeader.h"

class QTableView;

namespace bmszfx {

enum class ColKind { Text = 10, Quantity = 7, Money = 5 };

struct Column {
  QString caption;  // lower row
  int twips = 0;    // as laid out (before the style hides a column)
  Qt::Alignment align = Qt::AlignLeft;
  ColKind kind = ColKind::Text;
  bool quantity = false, foreign = false;
};
struct Group {
  int first = 0, last = 0;
  QString text;  // "" for a one-column text group
};
struct Layout {
  QList<Column> cols;
  QList<Group> groups;
};
// A column that is a group of its own (its caption spans both rows).
void AddTextColumn(Layout& l, const Column& c);
// 数量, 外币 and 金额 (1500 twips each) under the group caption `group`.
void AddFigureGroup(Layout& l, const QString& group);
// Twips rounded to whole screen pixels (15 twips a pixel).
int Pixels(int twips);
// Whether a style (0 金额式, 1 外币金额式, 2 数量金额式, 3 数量外币式) shows a column.
bool StyleShows(int style, const Column& c);

// Rows as texts; the background alternates light green and white by groups
// of four rows, or by single rows while a kind is filtered.
class Model : public QAbstractTableModel {
 public:
  explicit Model(QObject* parent = nullptr) : QAbstractTableModel(parent) {}
  void SetLayout(const Layout* layout);
  void SetRows(std::vector<QStringList> rows, bool filtered);
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QString Text(int row, int col) const;
  QColor Back(int row) const;

 private:
  const Layout* layout_ = nullptr;
  std::vector<QStringList> rows_;
  bool filtered_ = false;
};

// The two-row header over a grid: the lower captions, and the group captions
// across their columns (the one-column text groups span both rows). It follows
// the grid's column widths and horizontal scrolling.
class Header : public QWidget, public IPrintHeader {
 public:
  Header(QTableView* grid, QWidget* parent = nullptr);
  // Takes the layout and fits the grid's columns to its captions.
  void SetLayout(const Layout* layout);
  // Widens the grid's shown columns so that no caption is cut: each
  // column's own, and a group's across the columns it shows (the last one
  // takes what is missing). After the style shows or hides columns.
  void FitCaptions();
  // The grid's first `n` columns stay in place (the grid freezes them too).
  void SetFrozen(int n) {
    frozen_ = n;
    update();
  }

  int ColCount() const override;
  int GroupCount() const override;
  void GroupRange(int g, int& first, int& last) const override;
  QString ColText(int col) const override;
  QString GroupText(int g) const override;
  QFont Font() const override { return font(); }
  int HeightPixels() const override { return height(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QTableView* grid_;
  const Layout* layout_ = nullptr;
  int frozen_ = 0;
};

// A tab's rows as the print control reads them: the shown columns' widths
// (0 for those the style hides), two fixed columns.
class PrintGrid : public IPrintGrid {
 public:
  PrintGrid(const Model& model, const Layout& layout, const QTableView& view, QFont font)
      : model_(model), layout_(layout), view_(view), font_(std::move(font)) {}
  int Rows() const override { return model_.rowCount(); }
  int Cols() const override { return model_.columnCount(); }
  int ColWidth(int col) const override;
  int RowHeight(int) const override { return 300; }
  QString TextMatrix(int row, int col) const override { return model_.Text(row, col); }
  int ColAlignment(int col) const override;
  int FixedCols() const override { return 2; }
  int FixedRows() const override { return 0; }
  QFont Font() const override { return font_; }

 private:
  const Model& model_;
  const Layout& layout_;
  const QTableView& view_;
  QFont font_;
};

}  // namespace bmszfx
