// The window of a three-column batch print of keyed ledgers (部门三栏明细账打印,
// 项目三栏明细账打印): the book's own boxes (its key, its class) first, then the
// account, the months, the options, the formats and the buttons; a run
// hands each qualifying ledger of the book to the print step, printing the
// whole batch as one document or previewing the first.
#pragma once

#include <QDialog>
#include <QFormLayout>
#include <functional>

#include "bookframe/mdlBmXmPrnGrid.h"
#include "dept/DeptDetailBatch.h"

class LedgerEnv;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TablePrintControl;

namespace dept {

class KeyedBatchDialog : public QDialog {
  Q_OBJECT
 public:
  // 打印 (preview false) or 预览 through `ctl` (a control of its own when
  // null). Answers how the run ended; its end message was shown.
  BatchOutcome RunBatch(bool preview, TablePrintControl* ctl = nullptr);
  // The choice the controls make now.
  BatchChoice Choice() const;
  // The PDF file the last printed batch went to ("" when none).
  const QString& LastPdf() const { return lastPdf_; }

  QComboBox* cboKm = nullptr;  // an empty first entry: every account listed
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QCheckBox* chkAllNone = nullptr;
  QCheckBox* chkHaveQc = nullptr;
  QCheckBox* chkLastPage = nullptr;
  QRadioButton* optStyle1 = nullptr;
  QRadioButton* optStyle2 = nullptr;
  QRadioButton* optStyle3 = nullptr;
  QComboBox* cboStyle = nullptr;
  QLabel* lblMsg = nullptr;
  QPushButton* cmdPrint = nullptr;
  QPushButton* cmdPreview = nullptr;
  QPushButton* cmdStop = nullptr;
  bool bShutDown = false;
  bool bInthread = false;

 protected:
  // How the book prints a ledger: its grid layout and cells, its report
  // key, and the project class the print step names ("" for departments).
  struct Printing {
    QString printKey;    // "BmSLMxz", "XmSLMxz"
    QString gridFuncId;  // "GL110301", "GL120403"
    std::function<mdlBmXm::PrnGridLayout(const mdlBmXm::PrnGridInput&)> layout;
    int columns = 0;
    std::function<QStringList(const books::BookRow& row, bool prePrintedQuantity)> cells;
    // A book whose cells follow the ledger's format on pre-printed paper
    // (the person's: dates in cells of their own but for 数量外币式) gives
    // this in place of `cells`.
    std::function<QStringList(const books::BookRow& row, const QString& style, bool proofFitPrt)> styledCells;
    // The department and person the print step names for a key (a person
    // batch's key holds both); none: the key is the department or project.
    std::function<QStringList(const QString& key)> keyCodes;
    QString monthCaption;  // before the months in the printed header ("月份：")
    QString itemClass;
    // The book's first pre-printed layout (金额式; 外币金额式 and 数量金额式
    // follow): on pre-printed paper a page holds that layout's lines.
    int tdLayout = 0;
  };

  KeyedBatchDialog(LedgerEnv& env, const QString& name, const QString& title, QWidget* parent);
  QFormLayout* Form() { return form_; }
  // The account box (filled by the book), then the rows every batch has;
  // the book calls them in its constructor after its own first rows.
  void AddAccountRow();
  void AddCommonRows();
  LedgerEnv& Env() const { return env_; }

  // Resolves the book's boxes before a run; false refused (said), with
  // the refusal's text in `refusal` for the run's outcome.
  virtual bool CheckBoxes() = 0;
  QString refusal;
  // The book's part of the choice.
  virtual void BookChoice(BatchChoice& choice) const = 0;
  virtual BatchOutcome RunBook(const BatchChoice& choice, const BatchHooks& hooks) = 0;
  // The progress text of a pair after the account: ",部门:" + name ...
  virtual QString KeyText(const QString& key) const = 0;
  // The progress line while a pair runs: "正在处理科目:" + account + KeyText.
  virtual QString ProgressText(const QString& account, const QString& key) const;
  virtual Printing PrintingOf() const = 0;

  void closeEvent(QCloseEvent* e) override;
  void reject() override;

 private:
  // Body lines of a printed page in a book format; tdLayout: the
  // pre-printed paper's layout of the amount format (Printing::tdLayout).
  int LinesOf(const QString& style, int tdLayout) const;
  LedgerEnv& env_;
  QString title_;
  QFormLayout* form_ = nullptr;
  QString lastPdf_;
};

}  // namespace dept
