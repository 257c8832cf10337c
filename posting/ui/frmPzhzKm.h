// The voucher summary by account: one row per account of the chosen grades
// with class subtotals, currency rows and the total under a title naming
// the type, month, range and voucher counts; prints, finds an account,
// switches name languages and opens the special detail and the counter
// accounts of a row.
#pragma once

#include <QList>
#include <QWidget>
#include <functional>
#include <memory>

#include "posting/Pzhz.h"

class EngineReporter;
class LedgerEnv;
class QLabel;
class QTableWidget;
class QToolBar;
class frmPzhzCond;

class frmPzhzKm : public QWidget {
  Q_OBJECT

 public:
  // The window owns its condition window; `cond` holds a successful search.
  frmPzhzKm(LedgerEnv& env, std::unique_ptr<frmPzhzCond> cond, EngineReporter* reporter = nullptr,
            QWidget* parent = nullptr);
  ~frmPzhzKm() override;

  // Computes the summary for the condition window's last search.
  void Recompute();

  // How the window shows the detail views it opens (default: a window of its own).
  std::function<void(QWidget*)> ShowChild;

  // Commands of the toolbar and the right-click menu.
  void rPrint(bool amountLayout);
  void rPreview();
  void rDataOut();
  void rSearch();
  bool rFind(const QString& code);  // false: "未找到所输科目，请重新输入！"
  void rCode();                     // Chinese / English names
  void SetStdColWidths();
  QWidget* rEspecial();  // the special-detail window, or null with its message
  QWidget* rDetail1();   // the counter-account window, or null with its message

  QLabel* Label1 = nullptr;
  QLabel* rqNo = nullptr;
  QLabel* fdj = nullptr;
  QTableWidget* kvGrdDis = nullptr;
  QToolBar* Toolbar1 = nullptr;
  const QList<PzhzModule::Row>& Rows() const { return rows_; }
  const PzhzModule::Cond& Cond() const { return cond_; }

 private:
  EngineReporter& reporter();
  const PzhzModule::Row* currentRow() const;
  void printWith(int mode, bool amountLayout);

  LedgerEnv& env_;
  std::unique_ptr<frmPzhzCond> condWindow_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
  PzhzModule::Cond cond_;
  QList<PzhzModule::Row> rows_;
};
