// What the project general ledgers laid out as balance tables share (项目科目
// 总账, 项目总账, 项目总账(详细), 部门项目总账, 项目分类总账 and the projects of a
// category): the grid of a layout kind with the class's list
// fields behind 列示 and the year's columns behind 累计, widths saved per
// format without the list columns, the fill from the builder with the list
// values and their totals, and the row finder 定位. It stands on the
// department general ledgers' frame (toolbar, print, output, the fill
// bracket).
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QSet>
#include <functional>
#include <vector>

#include "books/ui/KeyedGeneralFrame.h"
#include "outside/LedgerEnv.h"
#include "project/XmDrill.h"
#include "project/XmZzLayout.h"
#include "project/XmZzRows.h"

class frmXmZZCommon : public books::KeyedGeneralFrame {
  Q_OBJECT

 public:
  // ---- members the dialogs and the drills set ----
  QString XmClassCode;
  bool Include = false;
  int m1 = 1, m2 = 1;
  // true while the next 列示 shows the list columns (they are hidden).
  bool ListFlag = true;

  const std::vector<basGrwl::AuxBalanceRow>& Rows() const { return rows_; }
  bool ListShown() const { return !ListFlag; }
  const XmZz::GridLayout& Layout() const { return layout_; }
  int ListCount() const { return layout_.listCount; }

 public slots:
  void rList();
  void rFind();

 protected:
  frmXmZZCommon(LedgerEnv& env, XmZz::Layout layout, XmZz::Kind kind, const QString& caption,
                const QString& widthKey, const QString& printKey, QWidget* parent);

  // Reads the class's list fields again (the layouts that show them).
  void LoadList();
  // The year's columns as the operator's output settings show them for the
  // format shown (累计 and LjFlag follow).
  void CumulativeFromOutput();
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  QList<qint16> Widths() const override;
  using CreditSide = std::function<bool(const basGrwl::AuxBalanceRow&)>;
  // Fills the grid from the builder's rows of `q`; a failure is told and
  // leaves the ledger incomplete with no total row. `creditSide` tells the
  // closing rule of a row.
  void Fill(const XmZz::Query& q, const CreditSide& creditSide);
  // The same from the rows `read` gives (it throws DbError on a failure).
  void Fill(const std::function<std::vector<basGrwl::AuxBalanceRow>()>& read, const CreditSide& creditSide);
  // Shows `rows` (another view of the rows read last) with the list values in
  // hand, reading nothing.
  void ShowRows(std::vector<basGrwl::AuxBalanceRow> rows, const CreditSide& creditSide);
  // The layout kind of the grid; a window of two views answers by its view.
  virtual XmZz::Layout LayoutKind() const { return layoutKind_; }
  // The project whose list values a line shows (its first key unless the
  // window's keys come in another order).
  virtual QString ListCode(const basGrwl::AuxBalanceRow& r) const { return r.keys.value(0); }
  // 定位's search kind (a window of two views answers by its view).
  virtual int SeekType() const { return seekType_; }
  // Lays the grid out again for the layout kind shown, with the widths the
  // operator left on the grid.
  void RelayoutAsShown();
  QString MonthText(int month) const;
  // Lays the window out (the frame's Build) under the title 项目总账 (with
  // the empty month caption when `monthCaption`), the formats of no account
  // in the format box and the grid laid out for the first.
  void BuildLedger(const QStringList& tools, QHBoxLayout* keys, const QStringList& menuKeywords,
                   bool monthCaption);
  // A new fill starts with the list columns hidden.
  void HideList();
  // 明细 to `target` from the ledger shown: its class, account box, months,
  // include flag and format, with what `more` adds.
  void DrillTo(XmDrill::Target target, const std::function<void(XmDrill::Conds&)>& more = {});
  // A drill's months and include box as `dialog` shows them now (none: the
  // ledger's own).
  template <class Con>
  void FromDialog(XmDrill::Conds& d, const Con* dialog) const {
    if (!dialog) return;
    d.m1 = env_.MonthOfText(dialog->CboMonth1->currentText());
    d.m2 = env_.MonthOfText(dialog->CboMonth2->currentText());
    d.include = dialog->chkInclude->isChecked();
  }
  // The query of the window's class, months and include flag.
  XmZz::Query MemberQuery(XmZz::Kind kind) const;
  // After new conditions: the month caption, the year's columns as the
  // output settings show them, the grid laid out for the format shown.
  void LayOutForLoad();
  // 定位's search kind and the column of the codes.
  int seekType_ = 3;
  int seekColumn_ = 3;

 private:
  void LayOut(const QList<qint16>* saved);
  // Hands `put` the cells of each row of rows_ (the list values of each
  // line, a subtotal's and the total's sums of the lines above them); false
  // once `put` says stop.
  bool EachRow(const CreditSide& creditSide, const std::function<bool(const QStringList&, int)>& put);
  XmZz::Layout layoutKind_;
  XmZz::Kind kind_;
  XmZz::GridLayout layout_;
  std::vector<XmZz::ListField> list_;
  XmZz::ListValues values_;
  std::vector<basGrwl::AuxBalanceRow> rows_;
};
