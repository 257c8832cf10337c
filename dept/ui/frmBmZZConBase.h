// What the condition windows of the department general ledgers share: the
// include box, 确定 and 取消, the department boxes with their reference
// buttons (F2 clicks them), and the tree of saved conditions with 增加, 保存
// and 删除. Each window adds its boxes, the check of its 确定 and the items
// of its saved conditions.
#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <memory>

#include "dept/DeptGeneral.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerRecords.h"
class LedgerEnv;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmBmZZConBase : public QDialog {
  Q_OBJECT

 public:
  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }
  EngineReporter& Reporter();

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
  frmBmZZConBase(LedgerEnv& env, const QString& caption, const QString& book, QWidget* parent);

  // The check of 确定 (and of every saved-condition button: `forSave`).
  virtual DeptGeneral::CondCheck Check(bool forSave) = 0;
  // The items of a saved condition, after Check passed.
  virtual QList<CondItem> Items() = 0;
  // The boxes show a saved condition: item by item, or the whole of it.
  virtual void ApplyItem(const CondItem&) {}
  virtual void ApplyItems(const QList<CondItem>& items) {
    for (const CondItem& item : items) ApplyItem(item);
  }
  // The box of a check's focus number.
  virtual QLineEdit* FocusBox(int focus) = 0;

  // A department box with its reference button in `row` of `grid`.
  QLineEdit* AddDeptBox(QGridLayout* grid, int row, const QString& label, const QString& name);
  // The month boxes CboMonth1 and CboMonth2 in rows `row` and `row` + 1: the
  // month texts from the first month a query offers, the end box following
  // the start.
  void AddMonths(QGridLayout* grid, int row, QComboBox*& start, QComboBox*& end);
  // Both month boxes on the login period, as the detail ledgers open (when
  // the period is offered).
  void ShowLoginMonth(QComboBox* start, QComboBox* end);
  // Selects the account whose code is `code` in `box`; the first when none.
  static void SelectAccount(QComboBox* box, const QString& code);
  // Tells a refusal and puts the focus where it says.
  void Tell(const DeptGeneral::CondCheck& c);
  // Lays out the boxes above the buttons and the tree.
  void Finish(QGridLayout* boxes);

  LedgerEnv& env_;
  QString book_;

 private:
  bool Saveable();
  EngineReporter* reporter_ = nullptr;
  std::unique_ptr<EngineReporter> ownReporter_;
};
