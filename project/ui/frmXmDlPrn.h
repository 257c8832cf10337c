// 打印项目多栏账: prints or previews the project multi-column ledgers of one
// parent account of a project class over a range of months without opening
// the ledger window: for the project chosen or for each project with
// balances under the account, of one department when chosen, all into one
// document.
#pragma once

#include <QString>
#include <memory>

#include "books/ui/KeyedPrnDialog.h"
#include "multicol/ui/DlPrint.h"

class EngineReporter;
class LedgerEnv;
class frmXmDlBoxes;

namespace books {
class DigestTails;
}

class frmXmDlPrn : public books::KeyedPrnDialog {
  Q_OBJECT
 public:
  explicit frmXmDlPrn(LedgerEnv& env, QWidget* parent = nullptr);
  ~frmXmDlPrn() override;

  frmXmDlBoxes* boxes = nullptr;

  // 打印 / 预览: the checks of the boxes ("无对应的项目核算科目，请重新选择！",
  // "项目非法！", "部门非法！"), then the batch; its result.
  basPrnUse::DlBatchResult Run(books::PrintMode mode);
  // Messages go here (tests); the program's message boxes otherwise.
  void SetReporter(EngineReporter* reporter) { reporter_ = reporter; }

 private:
  void Setup();
  void Tell(const QString& text);
  std::shared_ptr<const books::DigestTails> digest_;
  EngineReporter* reporter_ = nullptr;
};

// Opens the window modally, unless the set has no project class
// ("没有定义项目大类，不能打印项目多栏明细账！" told). The menu holds GL120502
// (IM120502) while it runs.
void ShowXmDlPrn(LedgerEnv& env, QWidget* owner, EngineReporter* reporter = nullptr);
