// 项目分类总账(详细); see frmXmFLZZ2.h.
#include "project/ui/frmXmFLZZ2.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "outside/LedgerEnv.h"
#include "project/XmDrill.h"

// Lists the projects under one category, whose code is held in SelFLCode beside the conditions of
// the base class. Load sets the code and its name, then Take stores the conditions and reloads
// through Read. The category has no box to change it here, and the drill to the detail ledger
// passes the same code on.
frmXmFLZZ2::frmXmFLZZ2(LedgerEnv& env, QWidget* parent)
    : frmXmFLZZList(env, mdlXmZ::kXmFLZZ2Caption, mdlXmZ::kXmFLZZ2Widths, QStringLiteral("XmFLZZ2"),
                    XmZz::Layout::ProjectsOfCategory, XmZz::Kind::ProjectsOfCategory, parent) {
  setObjectName(QStringLiteral("frmXmFLZZ2"));
  seekType_ = 3;
  seekColumn_ = 3;
  auto* category = new QWidget(this);
  auto* row = new QHBoxLayout(category);
  row->setContentsMargins(0, 0, 0, 0);
  auto* lblFL = new QLabel(QStringLiteral("分类"), category);
  lblFL->setObjectName(QStringLiteral("lblFL"));
  lblFLName_ = new QLabel(category);
  lblFLName_->setObjectName(QStringLiteral("lblFLName"));
  row->addWidget(lblFL);
  row->addWidget(lblFLName_);
  BuildList({"设置", "打印", "预览", "输出", "|", "定位", "|", "还原", "|", "列示", "明细", "|", "累计", "|",
             "帮助", "退出"},
            category,
            {"setup", "print", "preview", "dataout", "se1", "find", "se5", "restore", "se8", "view2", "list",
             "drillmxz", "se9", "help"});
}

frmXmFLZZ2::~frmXmFLZZ2() = default;

bool frmXmFLZZ2::Load(const mdlXmZ::XmFlZzCond& c, const QString& category) {
  if (bInthread) return false;
  // Must be set before Take, which reloads at once: Read would otherwise fetch the projects of the
  // category shown before.
  SelFLCode = category.trimmed();
  lblFLName_->setText(env_.GetXmFlName(c.itemClass, SelFLCode));
  Take(c);
  return true;
}

std::vector<basGrwl::AuxBalanceRow> frmXmFLZZ2::Read() {
  return mdlXmZ::LoadXmFlProjects(env_, cond_, SelFLCode);
}

// Gives the print the category's name as shown in the label, in the place where other ledgers give
// their department.
QString frmXmFLZZ2::PrintDept() const { return lblFLName_->text(); }

void frmXmFLZZ2::rDrillMXZ() {
  // DrillTo is given the conditions common to the ledgers; the lambda adds the category, which
  // only this window knows.
  DrillTo(XmDrill::Target::XmFLMxz, [this](XmDrill::Conds& d) { d.category = SelFLCode; });
}
