// The general ledger batch print (三栏式总账打印): the three-column book of
// every account of a range, one print job after another, under the stored
// page set-up of the chosen format or on the pre-printed paper of the
// format. It holds "GL0302" while it is open.
#pragma once

#include <QDialog>
#include <QStringList>

#include "books/ui/ZzCondWidgets.h"

class EngineReporter;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

class ZzSlPrnDialog : public QDialog {
  Q_OBJECT
 public:
  // Why the chosen format cannot print on the set's paper ("" = it can).
  QString PaperRefusal(bool preview);
  explicit ZzSlPrnDialog(LedgerEnv& env, QWidget* parent = nullptr);
  ~ZzSlPrnDialog() override;

  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }
  // Each account prints into "<base>-<code>.pdf" when set (tests, filing).
  void SetPdfBase(const QString& base) { pdfBase_ = base; }
  // The batch prints into this one PDF file without asking.
  void SetPdfOutput(const QString& file) { pdfFile_ = file; }

  // The run: print (false) or preview the first account (true). Answers the
  // accounts printed, in order.
  QStringList PrintBatch(bool preview);

  ZzRangeControls range;
  QCheckBox* chkHaveYe = nullptr;
  QCheckBox* chkNoYe = nullptr;
  QComboBox* cboZyStyle = nullptr;
  QRadioButton* option1 = nullptr;  // only accounts whose own format is the chosen one
  QRadioButton* option2 = nullptr;  // every account in the chosen format

 private:
  EngineReporter& Reporter();

  LedgerEnv& env_;
  EngineReporter* reporter_ = nullptr;
  EngineReporter* ownReporter_ = nullptr;
  QString pdfBase_;
  QString pdfFile_;
  bool stop_ = false;
  bool running_ = false;
  QLabel* lblHint_ = nullptr;
  QPushButton* cmdStop_ = nullptr;
};
