// The one condition form of the 34 customer and supplier query books: laid
// out for its book code, it gathers the account, months, objects, balance
// range and options, and on 确定 hands its result window (found by tag or
// made anew) the typed query and has it load. While that window is open the
// form stays with it, hidden, so that 查询 shows the last conditions again.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>

#include "outside/ui/ReporterSlot.h"
#include "partner/PartnerForm.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class XmFilterRows;
class QPushButton;
class QRadioButton;

namespace partner {

// A result window of the form: it takes each query the form passes.
class QueryWindow {
 public:
  virtual ~QueryWindow() = default;
  virtual void LoadQuery(const PartnerQuery& q) = 0;
};

class FrmYETJKH : public QDialog {
  Q_OBJECT
 public:
  // The window a query opens: made for the form (and owning it) the first
  // time, then found again. Answers the window, which loads the query.
  using WindowMaker = std::function<QWidget*(FrmYETJKH& form)>;

  // `funcId` is the id the launcher took ("" none), given back when the form
  // goes without a window.
  FrmYETJKH(LedgerEnv& env, int code, const QString& funcId, WindowMaker maker, QWidget* parent = nullptr);
  ~FrmYETJKH() override;

  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }

  // ---- members ----
  const int Cus_Sup;
  const Side CusorSup;
  const QString CusStr;
  // True until the form's result window is made; the window sets it again
  // before it lets the form go.
  bool MeUsedFlag = true;
  const QString& FunctionId() const { return funcId_; }

  // ---- boxes ----
  QComboBox* Combkm = nullptr;
  QComboBox* Combyf1 = nullptr;
  QComboBox* Combyf2 = nullptr;
  QLineEdit* Txtye1 = nullptr;
  QLineEdit* Txtye2 = nullptr;
  QCheckBox* Chkfx1 = nullptr;
  QCheckBox* Chkfx2 = nullptr;
  QLabel* LblItem = nullptr;
  QLineEdit* txtItem = nullptr;
  QLineEdit* TxtItem1 = nullptr;
  QLineEdit* TxtItem2 = nullptr;
  QLineEdit* TxtItem3 = nullptr;
  QRadioButton* OptKH = nullptr;
  QRadioButton* OptCXXM = nullptr;
  QRadioButton* OptJe = nullptr;
  QRadioButton* OptYe = nullptr;
  QComboBox* CombItem1 = nullptr;
  QComboBox* CombXM = nullptr;
  // 科目范围: the button, its frame and the accounts to tick; 项目范围: the
  // button and the filter rows of the project class.
  QPushButton* Comdkm = nullptr;
  QGroupBox* Frame4 = nullptr;
  QListWidget* CtlSelList1 = nullptr;
  QPushButton* ComdXM = nullptr;
  XmFilterRows* XmCombos1 = nullptr;
  QCheckBox* ChkXYED = nullptr;
  QCheckBox* ChkJZPZ = nullptr;
  QPushButton* Comdqr = nullptr;
  QPushButton* Comdqx = nullptr;
  // Why the form cannot query as it stands (no account of the book's kind,
  // no project class for a project book), shown on the form; hidden when
  // nothing is missing.
  QLabel* lblWarning = nullptr;

  // The boxes as they stand.
  FormInput Input() const;
  // The query of the last 确定 that passed.
  const PartnerQuery& Query() const { return query_; }
  // 确定: checks (said), then the window loads the query and the form hides;
  // false when refused or the window could not be made.
  bool Confirm();
  // The result window made for the form, if any.
  QWidget* ResultWindow() const { return window_; }
  // The window lets the form go with it: the function is the window's now.
  void HandOverFunction() { funcId_.clear(); }

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void Layout();
  void DetailChanged();
  void StatisticChanged();
  void ProjectClassChanged();
  void UpdateWarning();
  EngineReporter& Reporter() { return reporter_.Get(); }

  LedgerEnv& env_;
  QString funcId_;
  WindowMaker maker_;
  PartnerQuery query_;
  QPointer<QWidget> window_;
  ReporterSlot reporter_{this};
  bool released_ = false;
  bool noAccounts_ = false;
};

}  // namespace partner
