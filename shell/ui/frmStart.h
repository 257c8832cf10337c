// The start window 总账系统启用: the first month of the general ledger and
// the basic voucher options, shown once for an account set whose ledger has
// not been started.
#pragma once

#include <QDate>
#include <QDialog>
#include <QMap>
#include <functional>

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

class frmStart : public QDialog {
  Q_OBJECT
 public:
  // accStartDate: first day of the account set's own start period.
  frmStart(LedgerEnv& env, const QDate& accStartDate, QWidget* parent = nullptr);

  // Months the list leaves out before its first entry.
  int BeginPeriod() const { return beginPeriod_; }
  // The chosen start month, 1..12 (list index + BeginPeriod + 1).
  int StartMonth() const;

  QComboBox* Combo1 = nullptr;
  QCheckBox* Check5 = nullptr;  // 预算控制
  QGroupBox* Frame2 = nullptr;
  QRadioButton* Option1 = nullptr;  // 精细预算控制
  QRadioButton* Option2 = nullptr;  // 粗放预算控制
  QGroupBox* Frame7 = nullptr;
  QRadioButton* Option17 = nullptr;  // 手工编号
  QRadioButton* Option18 = nullptr;  // 系统编号
  QGroupBox* Frame4 = nullptr;
  QRadioButton* Option3 = nullptr;  // 固定汇率
  QRadioButton* Option4 = nullptr;  // 浮动汇率
  QGroupBox* Frame5 = nullptr;
  QRadioButton* Option5 = nullptr;  // 客户: 总账系统核算
  QRadioButton* Option6 = nullptr;  // 客户: 应收系统核算
  QGroupBox* Frame6 = nullptr;
  QRadioButton* Option7 = nullptr;  // 供应商: 应付系统核算
  QRadioButton* Option8 = nullptr;  // 供应商: 总账系统核算
  QGroupBox* Frame1 = nullptr;
  QCheckBox* Check10 = nullptr;  // 出纳凭证必须经由出纳签字
  QCheckBox* Check9 = nullptr;   // 凭证审核控制到操作员
  QLabel* Label2 = nullptr;
  QPushButton* Command1 = nullptr;  // 确定
  QPushButton* Command2 = nullptr;  // 帮助

 public slots:
  // 确定: stores the changed options, then hides the window.
  void Command1_Click();

 private:
  void buildLayout();
  void load();

  LedgerEnv& env_;
  QDate accStartDate_;
  int beginPeriod_ = 0;
  QMap<QString, bool> loaded_;  // option name -> value when the window loaded
};
