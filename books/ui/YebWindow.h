// The balance table window (发生额及余额表): the rows of the engine in one
// of the four book formats under a two-level header, with print set-up,
// print, preview, data output, query, locate, filter, name switch, default
// widths, the 专项 drill, the cumulative columns, help and exit. It holds
// function "GL0303" while it is open (the launcher takes and gives it back).
#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>
#include <vector>

#include "books/Yeb.h"
#include "books/YebConditions.h"
#include "books/YebLayout.h"
#include "outside/ui/ReporterSlot.h"

class LedgerEnv;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class YebCondDialog;
class YebModel;

class YebWindow : public QWidget {
  Q_OBJECT
 public:
  explicit YebWindow(LedgerEnv& env, QWidget* parent = nullptr);
  ~YebWindow() override;

  // The reporter of messages and progress (a WidgetReporter over the window
  // unless a test hands in its own).
  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  EngineReporter& Reporter() { return reporter_.Get(); }

  // Runs the table for checked conditions (the condition window's 确认).
  Yeb::Result Run(const YebConditions& conditions);

  // ---- commands ----
  void rSetup();
  void PrintThisPage(int mode);  // 0 print, 1 preview, 2 data output
  void rSearch();
  void rFind();
  void rFilt();
  void rCode();
  void rRestore();
  void rView1();
  void SetCumulative(bool on);
  void SetFormat(const QString& format);
  // Locate and filter as the dialogs apply them (answers the row, or -1).
  int FindAccount(const QString& code);
  void FilterAccount(const QString& code);
  void ClearFilter();

  // ---- state, for the dialogs and tests ----
  bool Busy() const { return busy_; }
  bool Incomplete() const { return incomplete_; }
  const std::vector<YebRow>& Rows() const { return rows_; }
  const std::vector<bool>& Hidden() const { return hidden_; }
  const YebLayout::Layout& Layout() const { return layout_; }
  QString Format() const;
  QTableView* Grid() const { return grid_; }
  QString HintText() const;
  QString MonthText() const;
  // Print and preview go into this PDF file when set (tests, batch use).
  void SetPdfOutput(const QString& file) { pdf_ = file; }
  // The condition window, kept hidden while the table is open.
  YebCondDialog* Conditions();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildUi();
  void Relayout(bool useDefaults);
  void ApplyRowVisibility();
  void SaveWidths();
  void CurrentRowChanged();
  void PlaceFrozen();

  LedgerEnv& env_;
  ReporterSlot reporter_{this};
  Yeb yeb_;
  YebConditions conds_;
  std::vector<YebRow> rows_;
  std::vector<bool> hidden_;
  std::vector<QString> tips_;  // the auxiliary accounting of each row, shown as its tool tip
  YebLayout::Layout layout_;
  QString shownFormat_;  // the format the widths on screen belong to
  bool busy_ = false;
  bool incomplete_ = false;
  bool englishNames_ = false;
  bool styleGuard_ = false;
  QString pdf_;

  YebModel* model_ = nullptr;
  QTableView* grid_ = nullptr;
  QTableView* frozen_ = nullptr;  // code and name over the grid's left edge, in view while it scrolls
  QComboBox* cboStyle_ = nullptr;
  QLabel* lblMonStart_ = nullptr;
  QLabel* lblsl_ = nullptr;
  QLabel* lblwb_ = nullptr;
  QLabel* lblHint_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
  QAction* actView1_ = nullptr;
  QAction* actSum_ = nullptr;
  QPointer<YebCondDialog> cond_;
};
