// The condition dialogs of the auxiliary general ledgers (department,
// project, individual): the include box, 确定 and 取消, the tree of saved
// conditions with 增加, 保存 and 删除, and the form parts a dialog is built
// from (a box row, the department and project boxes with their reference
// buttons (F2 clicks them), the month range, a group). Each dialog adds its
// rows, the check of its 确定 and the items of its saved conditions.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVBoxLayout>
#include <functional>
#include <memory>

#include "books/KeyedGeneralCheck.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/ReporterSlot.h"
class EntRefDlg;
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace books {

class KeyedGeneralCond : public QDialog {
  Q_OBJECT

 public:
  void SetReporter(EngineReporter* reporter) { reporter_.Set(reporter); }
  EngineReporter& Reporter() { return reporter_.Get(); }

  // 确定: the checks of the window; accepted when they pass.
  bool Confirm();
  // True once a ledger window uses the dialog (取消 then only hides it).
  bool MeUsedFlag = false;

  QCheckBox* chkInclude = nullptr;
  QPushButton* cmdOK = nullptr;
  QPushButton* cmdCancel = nullptr;
  QTreeWidget* TreeView1 = nullptr;
  QPushButton* Command1[3] = {nullptr, nullptr, nullptr};  // 增加, 保存, 删除

  // The saved-condition buttons and a click on a node.
  void AddCond();
  void SaveCond();
  void DeleteCond();
  void OpenCond(QTreeWidgetItem* node);

 protected:
  KeyedGeneralCond(LedgerEnv& env, const QString& caption, const QString& book, QWidget* parent);

  // What a dialog tells the frame, set once in its constructor: the check
  // of 确定 (and of every saved-condition button: `forSave`), the items of a
  // saved condition after the check passed, the boxes showing a saved
  // condition (the whole of it, or item by item) and the box of a check's
  // focus number. A dialog that is itself the base of another overrides the
  // functions below instead.
  struct Form {
    std::function<CondCheck(bool forSave)> check;
    std::function<QList<CondItem>()> items;
    std::function<void(const QList<CondItem>&)> apply;
    std::function<void(const CondItem&)> applyItem;
    std::function<QLineEdit*(int focus)> focus;
  };
  void Describe(Form form) { form_ = std::move(form); }

  virtual CondCheck Check(bool forSave) { return form_.check ? form_.check(forSave) : CondCheck{}; }
  virtual QList<CondItem> Items() { return form_.items ? form_.items() : QList<CondItem>{}; }
  virtual void ApplyItem(const CondItem& item) {
    if (form_.applyItem) form_.applyItem(item);
  }
  virtual void ApplyItems(const QList<CondItem>& items) {
    if (form_.apply) {
      form_.apply(items);
      return;
    }
    for (const CondItem& item : items) ApplyItem(item);
  }
  virtual QLineEdit* FocusBox(int focus) { return form_.focus ? form_.focus(focus) : nullptr; }

  // A box row: `caption` in the first column, a combo box named `name` (at
  // least `minLength` characters wide when given) in the second.
  QComboBox* AddComboRow(QGridLayout* grid, int row, const QString& caption, const QString& name,
                         int minLength = 0);
  // The account row "科目": a combo box named `name` listing the end
  // accounts whose attribute `attr` is set (LedgerEnvWidgets::FillKmCombo).
  QComboBox* AddAccountRow(QGridLayout* grid, int row, const QString& name, int attr, int minLength = 0);
  // A group box `caption` over both columns of `row`, holding a new W.
  template <class W>
  W* AddGroup(QGridLayout* grid, int row, const QString& caption) {
    auto* box = new QGroupBox(caption, this);
    auto* inside = new W(box);
    (new QVBoxLayout(box))->addWidget(inside);
    grid->addWidget(box, row, 0, 1, 2);
    return inside;
  }
  // The project box "项目" with its reference button in `row` of `grid`: the
  // button (and F2 in the box) opens the items of the class `classCode`
  // answers and puts the chosen one's name into the box.
  QLineEdit* AddProjectBox(QGridLayout* grid, int row, std::function<QString()> classCode);
  // A department box with its reference button in `row` of `grid`.
  QLineEdit* AddDeptBox(QGridLayout* grid, int row, const QString& label, const QString& name);
  // A range row in `row` of `grid`: `caption` in the first column, then the
  // boxes `first` and `second` side by side with the text `between` them.
  void AddRangeRow(QGridLayout* grid, int row, const QString& caption, QWidget* first, const QString& between,
                   QWidget* second);
  // The person box "个人" (txtPerson) with its reference button (cmdPerson,
  // into `button` when given) in `row` of `grid`: the button opens the
  // person list `list` sets up (the connection is set), and a pick fills the
  // person and, in `dept`, its department; a cancelled pick changes
  // nothing. With `f2`, F2 in the box clicks the button.
  QLineEdit* AddPersonBox(QGridLayout* grid, int row, QLineEdit* dept,
                          const std::function<void(EntRefDlg&)>& list, bool f2,
                          QToolButton** button = nullptr);
  // The month boxes CboMonth1 and CboMonth2 in rows `row` and `row` + 1: the
  // month texts from the first month a query offers, the end box following
  // the start.
  void AddMonths(QGridLayout* grid, int row, QComboBox*& start, QComboBox*& end);
  // The months `start` and `end` show, as numbers (1 to 12).
  void ReadMonths(const QComboBox* start, const QComboBox* end, int& m1, int& m2);
  // Both month boxes on the login period, as the detail ledgers open (when
  // the period is offered).
  void ShowLoginMonth(QComboBox* start, QComboBox* end);

 public:
  // Selects the account whose code is `code` in `box`; the first when none.
  static void SelectAccount(QComboBox* box, const QString& code);
  // Both month boxes on months `m1` and `m2` (1 to 12).
  void ShowMonths(QComboBox* start, QComboBox* end, int m1, int m2);

 protected:
  // Tells a refusal and puts the focus where it says.
  void Tell(const CondCheck& c);
  // Lays out the boxes above the buttons and the tree.
  void Finish(QGridLayout* boxes);

  LedgerEnv& env_;
  QString book_;

 private:
  bool Saveable();
  Form form_;
  ReporterSlot reporter_{this};
};

// The dialog of a keyed multi-column ledger (department, person, project):
// 确认 for 确定, the month boxes cboMonthStart and cboMonthEnd on the login
// month, the analysis (opt1 余额分析, opt2 金额分析).
class KeyedGeneralMultiCond : public KeyedGeneralCond {
  Q_OBJECT
 public:
  QComboBox* cboMonthStart = nullptr;
  QComboBox* cboMonthEnd = nullptr;
  QRadioButton* opt1 = nullptr;  // 余额分析
  QRadioButton* opt2 = nullptr;  // 金额分析

 protected:
  KeyedGeneralMultiCond(LedgerEnv& env, const QString& caption, const QString& book, QWidget* parent);
  // The month boxes in rows `row` and `row` + 1, on the login month.
  void AddLoginMonths(QGridLayout* grid, int row);
  // The frame 分析方式 in `row`.
  void AddAnalysis(QGridLayout* grid, int row);
  // The boxes show months `m1` to `m2` (0 leaves a box as it is), the
  // analysis and the include box.
  void ShowMulti(int m1, int m2, bool amount, bool include);
};

}  // namespace books
