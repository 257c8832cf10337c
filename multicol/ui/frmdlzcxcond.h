// 多栏账查询 conditions: which multi-column ledger, which months, and whether
// unposted vouchers count. Its confirm checks that the ledger still has its
// definition; the opener then shows and fills the ledger.
#pragma once

#include <QDialog>

class LedgerEnv;
class QCheckBox;
class QComboBox;

// What the conditions hand to the display.
struct DlzConditions {
  QString name;      // cName of the ledger
  int startMon = 1;  // 1..12
  int endMon = 1;    // 1..12, not before startMon
  bool includeUnposted = false;
  // "月份：" + the start month's text + "-" + the end month's.
  QString monthCaption;
};

class frmdlzcxcond : public QDialog {
  Q_OBJECT
 public:
  explicit frmdlzcxcond(LedgerEnv& env, QWidget* parent = nullptr);

  // Puts the opener's conditions in place (a re-query's, or the chosen
  // ledger alone with the login month).
  void Preset(const QString& name);
  void Preset(const DlzConditions& c);
  // 确认: a ledger deleted since it was listed says so and keeps the dialog
  // open; otherwise the dialog closes accepted.
  void Confirm();
  DlzConditions Conditions() const;

  QComboBox* CboDlz() const { return cboDlz_; }
  QComboBox* CboMonthStart() const { return cboStart_; }
  QComboBox* CboMonthEnd() const { return cboEnd_; }
  QCheckBox* ChkInclude() const { return chkInclude_; }

 private:
  void setMonth(QComboBox* box, int month);
  int monthOf(const QComboBox* box) const;

  LedgerEnv& env_;
  int firstMonth_ = 1;
  QComboBox* cboDlz_ = nullptr;
  QComboBox* cboStart_ = nullptr;
  QComboBox* cboEnd_ = nullptr;
  QCheckBox* chkInclude_ = nullptr;
};
