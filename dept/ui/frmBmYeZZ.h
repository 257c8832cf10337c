// The two department general ledgers laid out as balance tables (by account:
// the departments of one account; by department: the accounts of one
// department): opening, the months' and the year's movements and the
// closing of each key with the total row last, the year's columns behind
// 累计, the row finder 定位.
#pragma once

#include <vector>

#include "books/YebAux.h"
#include "books/ui/KeyedGeneralFrame.h"

class frmBmYeZZ : public books::KeyedGeneralFrame {
  Q_OBJECT

 public:
  // ---- members the menu, the dialog and the drills set ----
  bool Include = false;
  int m1 = 1, m2 = 1;

  const std::vector<basGrwl::AuxBalanceRow>& Rows() const { return rows_; }
  basGrwl::YebKind Kind() const { return kind_; }
  // The tables keyed by account: whether the English names are shown.
  bool EnglishNames() const { return englishNames_; }

 public slots:
  void rFind();
  // 转换 of the tables keyed by account: the other language's names.
  void rCode();

 protected:
  frmBmYeZZ(LedgerEnv& env, basGrwl::YebKind kind, const QString& caption, const QString& funcId,
            const QString& printKey, QWidget* parent);

  // The year's columns as the operator's output settings show them for the
  // format shown (累计 and LjFlag follow).
  void CumulativeFromOutput();
  void Relayout(bool defaults) override;
  bool ColumnAllowed(int col) const override;
  QList<int> ExportTypes() const override;
  // Fills the grid from a load; a failure is told and leaves the ledger
  // incomplete with no total row.
  void Fill(const std::function<std::vector<basGrwl::AuxBalanceRow>()>& load);
  // The grid cells of a row (the total row's texts are the book's own).
  virtual QStringList RowCells(const basGrwl::AuxBalanceRow& row, int quanDecimals) const;
  QString MonthText(int month) const;
  // F8 is 转换 in the tables keyed by account.
  void keyPressEvent(QKeyEvent* event) override;

  bool englishNames_ = false;  // kind 5: the English account names are shown

 private:
  basGrwl::YebKind kind_;
  std::vector<basGrwl::AuxBalanceRow> rows_;
};
