// The balance table batch print (发生额及余额表打印): the official table of
// an account range, a grade range and a month range under the stored page
// set-up of the chosen format or on the pre-printed paper of the format.
// The table is loaded once and printed again
// while the conditions stay the same and the load was complete. It holds
// "GL0304" while it is open.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

#include "books/Yeb.h"
#include "books/ui/ZzCondWidgets.h"

class EngineReporter;
class LedgerEnv;
class QComboBox;
class QLabel;

class ZzYePrnDialog : public QDialog {
  Q_OBJECT
 public:
  // Why the chosen format cannot print on the set's paper ("" = it can).
  QString PaperRefusal();
  explicit ZzYePrnDialog(LedgerEnv& env, QWidget* parent = nullptr);
  ~ZzYePrnDialog() override;

  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }
  void SetPdfOutput(const QString& file) { pdf_ = file; }

  // Print (false) or preview (true); answers the print control's code, or
  // -1 when nothing was printed (a message said why).
  int PrintTable(bool preview);
  // How many times the table was loaded (a reprint of the same conditions
  // loads nothing).
  int Loads() const { return loads_; }
  const std::vector<YebRow>& Rows() const { return rows_; }

  ZzRangeControls range;
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QComboBox* cboZyStyle = nullptr;

 private:
  EngineReporter& Reporter();

  LedgerEnv& env_;
  EngineReporter* reporter_ = nullptr;
  EngineReporter* ownReporter_ = nullptr;
  Yeb yeb_;
  std::vector<YebRow> rows_;
  QString loadedKey_;  // the conditions of the complete table in rows_; empty when none
  int loads_ = 0;
  bool running_ = false;
  QString pdf_;
  QLabel* lblHint_ = nullptr;
};
