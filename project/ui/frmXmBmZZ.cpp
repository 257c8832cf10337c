// 部门项目总账; see frmXmBmZZ.h.
#include "project/ui/frmXmBmZZ.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"
#include "project/ui/frmXmBmZZCon.h"

// Shows the balances of one account by department or by project, chosen in a box beside the
// account. Load takes over the conditions and prepares headings and captions, then Reload reads
// both views into byDept_ and byProject_. SetQueryType can therefore switch views without reading
// again. View() derives the current view from the box, and the layout, the list code and the seek
// type all follow it.
frmXmBmZZ::frmXmBmZZ(LedgerEnv& env, frmXmBmZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, XmZz::Layout::DeptByDept, XmZz::Kind::DeptProjects, mdlXmZ::kXmBmZZCaption,
                    mdlXmZ::kXmBmZZWidths, QStringLiteral("XmBmZZ"), parent) {
  setObjectName(QStringLiteral("frmXmBmZZ"));
  seekColumn_ = 1;
  MakeAccountBox();
  cboQueryType_ = new QComboBox(this);
  cboQueryType_->setObjectName(QStringLiteral("cboQueryType"));
  cboQueryType_->addItems({mdlXmZ::kByDept, mdlXmZ::kByProject});
  connect(cboQueryType_, &QComboBox::activated, this, [this] { SetQueryType(cboQueryType_->currentText()); });
  BuildLedger({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "列示", "明细", "|",
               "累计", "|", "帮助", "退出"},
              KeyRow({{QStringLiteral("科目"), cboKm_}, {QString(), cboQueryType_}}),
              {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
               "list", "drillmxz", "view2", "se9", "help"},
              true);
  cboKmFlag = true;
}

frmXmBmZZ::~frmXmBmZZ() = default;

mdlXmZ::XmBmView frmXmBmZZ::View() const {
  // Any text other than the project entry counts as the department view, so there is always a
  // valid view.
  return cboQueryType_->currentText() == mdlXmZ::kByProject ? mdlXmZ::XmBmView::ByProject
                                                            : mdlXmZ::XmBmView::ByDept;
}

const std::vector<basGrwl::AuxBalanceRow>& frmXmBmZZ::Rows(mdlXmZ::XmBmView view) const {
  return view == mdlXmZ::XmBmView::ByDept ? byDept_ : byProject_;
}

XmZz::Layout frmXmBmZZ::LayoutKind() const {
  return View() == mdlXmZ::XmBmView::ByProject ? XmZz::Layout::DeptByProject : XmZz::Layout::DeptByDept;
}

QString frmXmBmZZ::ListCode(const basGrwl::AuxBalanceRow& r) const {
  // The key that identifies a row changes its place with the view: key 0 by project, key 2 by
  // department.
  return r.keys.value(View() == mdlXmZ::XmBmView::ByProject ? 0 : 2);
}

int frmXmBmZZ::SeekType() const { return View() == mdlXmZ::XmBmView::ByProject ? 3 : 2; }

frmXmZZCommon::CreditSide frmXmBmZZ::Side() const {
  // One account: its side decides the closing rule of every row.
  return [this](const basGrwl::AuxBalanceRow&) { return !debitSide_; };
}

bool frmXmBmZZ::Load(const mdlXmZ::XmBmZzCond& c) {
  // While a fill is running nothing is taken over, so the conditions keep matching the rows being
  // read; the caller learns of it by false.
  if (bInthread) return false;
  cond_ = c;
  XmClassCode = c.itemClass;
  SelKmCode = c.account;
  SelBmCode = c.dept;
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  // The accounts of the class must be listed before ShowAccount can select one of them.
  ListAccounts(22, XmClassCode);
  ShowAccount(SelKmCode);
  lblMonth_->setText(QStringLiteral("月份:") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  lblBm_->setText(SelBmCode.isEmpty() ? QString() : QStringLiteral("部门: ") + env_.FindBm(SelBmCode, 1));
  FormatsOf(SelKmCode);
  LoadList();
  Relayout(false);
  Reload();
  return true;
}

void frmXmBmZZ::Reload() {
  // Both views are emptied first, so a read that fails leaves no rows of the former conditions
  // behind.
  byDept_.clear();
  byProject_.clear();
  WithKeysLocked({cboKm_}, [this] {
    Fill(
        [this] {
          debitSide_ = env_.GetKmAttr(SelKmCode, 7).toBool();
          // Both reads go into locals and are stored only when both have succeeded; if the second
          // one throws, the first is not kept alone.
          auto byDept = mdlXmZ::LoadXmBmZz(env_, cond_, mdlXmZ::XmBmView::ByDept);
          auto byProject = mdlXmZ::LoadXmBmZz(env_, cond_, mdlXmZ::XmBmView::ByProject);
          byDept_ = std::move(byDept);
          byProject_ = std::move(byProject);
          return Rows(View());
        },
        Side());
  });
}

void frmXmBmZZ::SetQueryType(const QString& type) {
  if (bInthread) return;
  // The box is brought in step first, because View() reads it and the layout and rows below depend
  // on View(). Setting the text in code does not emit activated, so this does not call itself
  // again.
  if (cboQueryType_->currentText() != type) cboQueryType_->setCurrentText(type);
  // The two views share their widths; only the key captions change places.
  RelayoutAsShown();
  // The rows are there already: a view shows them again without a read.
  if (!Incomplete()) ShowRows(Rows(View()), Side());
}

void frmXmBmZZ::AccountChosen(int index) {
  // Reload queries with cond_, not SelKmCode, so the new account has to be copied there. The
  // dialog gets the same index, which relies on both boxes listing the accounts in the same order.
  cond_.account = SelKmCode;
  if (dialog_) dialog_->CboKm->setCurrentIndex(index);
}

void frmXmBmZZ::rDrillMXZ() {
  // Adds the department, the project filter and the view on display to the drill, so that the
  // detail ledger can open with the same selection.
  DrillTo(XmDrill::Target::BmXmKmMxz, [this](XmDrill::Conds& d) {
    d.dept = SelBmCode;
    d.projects = cond_.projects;
    d.queryType = cboQueryType_->currentText();
  });
}
