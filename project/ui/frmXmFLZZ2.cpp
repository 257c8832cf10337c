// 项目分类总账(详细); see frmXmFLZZ2.h.
#include "project/ui/frmXmFLZZ2.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include "bookframe/ui/frmQuickSeekRow.h"
#include "outside/LedgerEnv.h"
#include "outside/LedgerRecords.h"
#include "outside/ui/ReVivo.h"
#include "project/XmDrill.h"

namespace {
QString ClassTitle(LedgerEnv& env, const QString& itemClass) {
  XmClassInfo info;
  return env.GetXmClass(itemClass, info) ? info.ClassName : QString();
}
}  // namespace

frmXmFLZZ2::frmXmFLZZ2(LedgerEnv& env, QWidget* parent)
    : frmXmFLZZList(env, mdlXmZ::kXmFLZZ2Caption, mdlXmZ::kXmFLZZ2Widths, QStringLiteral("XmFLZZ2"),
                    mdlXmZ::XmFlProjectKeys({}), 3, parent) {
  setObjectName(QStringLiteral("frmXmFLZZ2"));
  auto* category = new QWidget(this);
  auto* row = new QHBoxLayout(category);
  row->setContentsMargins(0, 0, 0, 0);
  auto* lblFL = new QLabel(QStringLiteral("分类"), category);
  lblFL->setObjectName(QStringLiteral("lblFL"));
  lblFLName_ = new QLabel(category);
  lblFLName_->setObjectName(QStringLiteral("lblFLName"));
  row->addWidget(lblFL);
  row->addWidget(lblFLName_);
  Build({"设置", "打印", "预览", "输出", "|", "定位", "|", "还原", "|", "列示", "明细", "|", "累计", "|",
         "帮助", "退出"},
        category,
        {"setup", "print", "preview", "dataout", "se1", "find", "se5", "restore", "se8", "view2", "drillmxz",
         "se9", "help"});
  if (QAction* list = Tool(QStringLiteral("列示"))) {
    list->setEnabled(false);
    list->setToolTip(QStringLiteral("项目结构列示尚未提供,暂时不能使用"));
  }
}

frmXmFLZZ2::~frmXmFLZZ2() = default;

bool frmXmFLZZ2::Load(const mdlXmZ::XmFlZzCond& c, const QString& category) {
  if (bInthread) return false;
  SelFLCode = category.trimmed();
  lblFLName_->setText(env_.GetXmFlName(c.itemClass, SelFLCode));
  keys_ = mdlXmZ::XmFlProjectKeys(ClassTitle(env_, c.itemClass));
  Take(c);
  return true;
}

std::vector<basGrwl::AuxBalanceRow> frmXmFLZZ2::Read() {
  return mdlXmZ::LoadXmFlProjects(env_, cond_, SelFLCode);
}

QString frmXmFLZZ2::PrintDept() const { return lblFLName_->text(); }

void frmXmFLZZ2::rDrillMXZ() {
  if (drilling_ || bInthread) return;
  drilling_ = true;
  XmDrill::Conds d;
  d.itemClass = XmClassCode;
  d.account = AccountCombo()->currentText();
  d.category = SelFLCode;
  d.m1 = m1;
  d.m2 = m2;
  d.include = Include;
  d.format = Format();
  XmDrill::Drill(env_, XmDrill::Target::XmFLMxz, d, Services(), Reporter(), this);
  drilling_ = false;
}

void frmXmFLZZ2::rFind() {
  if (bInthread || !grid_->HasDataRows()) return;
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  seek.iType = 3;
  seek.iLine = 3;
  seek.XmClassID = XmClassCode;
  seek.exec();
}
