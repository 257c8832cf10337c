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
class QKeyEvent;
class QLabel;
class QTableWidget;
class QToolBar;
class frmPrintHz;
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

  // Commands of the right-click menu (called by name, see bookframe rMenu).
  // 设置 and 打印: the print dialog in its setup or print mode, which
  // chooses the layout.
  Q_INVOKABLE void rSetup();
  Q_INVOKABLE void rPrint();
  // How the print dialog is shown (default: modal over the window).
  std::function<void(frmPrintHz&)> ShowPrintDialog;
  Q_INVOKABLE void rFind();   // the account find dialog until a row is found
  Q_INVOKABLE void rView1() { rEspecial(); }
  Q_INVOKABLE void rHelp();
  // Asks for the account of 定位; empty ends the search (default: the
  // account find dialog with the caption "定位").
  std::function<QString()> AskAccount;

  // Commands of the toolbar and the right-click menu.
  void rPrint(bool amountLayout);
  Q_INVOKABLE void rPreview();
  Q_INVOKABLE void rDataOut();
  Q_INVOKABLE void rSearch();
  bool rFind(const QString& code);  // false: "未找到所输科目，请重新输入！"
  Q_INVOKABLE void rCode();                     // Chinese / English names
  void SetStdColWidths();
  Q_INVOKABLE QWidget* rEspecial();  // the special-detail window, or null with its message
  Q_INVOKABLE QWidget* rDetail1();   // the counter-account window, or null with its message

  QLabel* Label1 = nullptr;
  QLabel* rqNo = nullptr;
  QLabel* fdj = nullptr;
  QTableWidget* kvGrdDis = nullptr;
  QToolBar* Toolbar1 = nullptr;
  const QList<PzhzModule::Row>& Rows() const { return rows_; }
  const PzhzModule::Cond& Cond() const { return cond_; }

 protected:
  // F3 the counter accounts, Ctrl+K the conditions, Ctrl+P printing; K and
  // P alone do nothing. The grid passes these keys on to the window.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  EngineReporter& reporter();
  const PzhzModule::Row* currentRow() const;
  void printWith(int mode, bool amountLayout);
  void openPrintDialog(qint16 setOrPrint);

  LedgerEnv& env_;
  std::unique_ptr<frmPzhzCond> condWindow_;
  EngineReporter* reporter_;
  std::unique_ptr<EngineReporter> ownReporter_;
  PzhzModule::Cond cond_;
  QList<PzhzModule::Row> rows_;
};
