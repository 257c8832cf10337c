// What the two category ledger windows share: one account of project
// accounting of a class over a month range, rows of one key (the categories,
// or the projects of a category) in the project grid with the total last,
// the year's columns behind 累计, another account of the window's list
// reloading with the same conditions. Each window adds its key columns, its
// read and its commands.
#pragma once

#include <functional>
#include <vector>

#include "books/YebAux.h"
#include "dept/ui/frmBmZZCommon.h"
#include "project/XmFlZz.h"

class QComboBox;

class frmXmFLZZList : public frmBmZZCommon {
  Q_OBJECT

 public:
  // ---- members the dialog and the drills set ----
  QString XmClassCode, SelKmCode;
  int m1 = 1, m2 = 1;
  bool Include = false;
  int cboKmListIndex = -1;
  bool cboKmFlag = false;
  bool LjFlag = true;  // the year's columns are hidden

  const std::vector<basGrwl::AuxBalanceRow>& Rows() const { return rows_; }
  const mdlXmZ::XmFlZzCond& Cond() const { return cond_; }
  QComboBox* AccountCombo() const { return cboKm_; }
  bool Cumulative() const { return !LjFlag; }
  // Another account of the list: reloads with the conditions shown.
  void SelectAccount(int index);

 public slots:
  void rView2();

 protected:
  frmXmFLZZList(LedgerEnv& env, const QString& caption, const QString& widthsId, const QString& printKey,
                mdlXmZ::KeyCaptions keys, int codeCol, QWidget* parent);

  // Lays the window out: the tools (`tools` as AddTools takes them), the
  // account box with `extra` beside it, the right-click menu's keywords.
  void Build(const QStringList& tools, QWidget* extra, const QStringList& menuKeywords);
  // Takes the conditions and reads again through `Read`.
  void Take(const mdlXmZ::XmFlZzCond& c);
  void Reload();
  virtual std::vector<basGrwl::AuxBalanceRow> Read() = 0;

  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override { return mdlXmZ::XmBmFieldTypes(); }
  QString PrintAccount() const override { return SelKmCode; }

  mdlXmZ::XmFlZzCond cond_;
  mdlXmZ::KeyCaptions keys_;

 private:
  QComboBox* cboKm_ = nullptr;
  int codeCol_ = 1;
  bool debitSide_ = true;
  std::vector<basGrwl::AuxBalanceRow> rows_;
};
