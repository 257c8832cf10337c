// The general ledger window (总账): the three-column book by month of one
// account at a time, paged through the accounts its condition window chose;
// book format, print, preview, data output, default widths, query again and
// the drill to the detail ledger of a month. It works under "GL0301", which
// the launcher takes and gives back.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "books/BookRow.h"
#include "books/BookSink.h"
#include "books/ZzConditions.h"
#include "books/ZzLayout.h"
#include "outside/ui/ReporterSlot.h"

class LedgerEnv;
class QComboBox;
class QLabel;
class QTableView;
class ZzCondDialog;
class ZzGridModel;

class ZzWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ZzWindow(LedgerEnv& env, QWidget* parent = nullptr);
  ~ZzWindow() override;

  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  EngineReporter& Reporter() { return reporter_.Get(); }
  // The task gate of the drills (id, mode -1 take / 0 release); the
  // program's gate unless a test hands in its own.
  void SetGate(std::function<bool(const QString&, int)> gate) { gate_ = std::move(gate); }

  // The condition window's 确认: the accounts to page through and the
  // unposted choice; the first account is loaded.
  void SetAccounts(const QList<ZzAccount>& accounts, bool includeUnposted);
  // Loads the ledger of the account at `index` of the list.
  books::BookResult SelectAccount(int index);

  // ---- commands ----
  void SetFormat(const QString& format);
  void PrintProcess(int action);  // 0 print, 1 preview, 2 data output
  void DrillMxz();
  void rRestore();
  void rSetup();
  void mnuLookUpQuery_Click();

  // ---- state, for tests ----
  QString SeparateCode() const;
  QString Title() const;
  QString Format() const;
  const std::vector<books::BookRow>& Rows() const { return rows_; }
  const ZzLayout::Layout& Layout() const { return layout_; }
  QTableView* Grid() const { return grid_; }
  QComboBox* AccountCombo() const { return cboKm_; }
  QComboBox* StyleCombo() const { return cboStyle_; }
  bool Incomplete() const { return incomplete_; }
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  ZzCondDialog* Conditions();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void BuildUi();
  void Relayout(bool useDefaults);
  void FillModel();
  void SaveWidths();

  LedgerEnv& env_;
  ReporterSlot reporter_{this};
  std::function<bool(const QString&, int)> gate_;
  QList<ZzAccount> accounts_;
  bool include_ = false;
  std::vector<books::BookRow> rows_;
  ZzLayout::Layout layout_;
  bool savedWidths_ = false;  // the layout's widths are the operator's saved ones
  QString txtStyle_;  // the format the widths on screen belong to
  bool styleGuard_ = true;
  bool incomplete_ = false;
  QString pdf_;

  ZzGridModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QComboBox* cboKm_ = nullptr;
  QComboBox* cboStyle_ = nullptr;
  QLabel* label4_ = nullptr;
  QLabel* lblSldw_ = nullptr;
  QLabel* lblWbname_ = nullptr;
  QLabel* lblHint_ = nullptr;
  QPointer<ZzCondDialog> cond_;
};
