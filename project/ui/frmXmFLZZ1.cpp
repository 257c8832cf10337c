// 项目分类总账; see frmXmFLZZ1.h.
#include "project/ui/frmXmFLZZ1.h"

#include <QAction>

#include "bookframe/LedgerWindows.h"
#include "outside/ui/ReVivo.h"
#include "project/ui/frmXmFLZZCon.h"

// Lists the categories of one project class with their sums and opens the projects of a chosen
// category in a second window. Load hands the conditions to Take of the base class, which stores
// them and reloads; the reload comes back to Read for the rows. rDetail1 turns the current grid
// row into a category code and passes it on with the window's present keys.
frmXmFLZZ1::frmXmFLZZ1(LedgerEnv& env, frmXmFLZZCon* dialog, QWidget* parent)
    : OwnConditions(dialog, env, mdlXmZ::kXmFLZZCaption, mdlXmZ::kXmFLZZWidths, QStringLiteral("XmFLZZ1"),
                    XmZz::Layout::Categories, XmZz::Kind::Categories, parent) {
  setObjectName(QStringLiteral("frmXmFLZZ1"));
  seekType_ = 4;
  seekColumn_ = 1;
  BuildList({"设置", "打印", "预览", "输出", "|", "查询", "定位", "|", "还原", "|", "详细", "|", "累计", "|",
             "帮助", "退出"},
            nullptr,
            {"setup", "print", "preview", "dataout", "se1", "search", "find", "se5", "restore", "se8",
             "detail1", "view2", "se9", "help"});
  if (QAction* detail = Tool(QStringLiteral("详细")))
    connect(detail, &QAction::triggered, this, [this] {
      if (!bInthread) rDetail1();
    });
}

frmXmFLZZ1::~frmXmFLZZ1() = default;

bool frmXmFLZZ1::Load(const mdlXmZ::XmFlZzCond& c) {
  if (bInthread) return false;
  FL_S = c.levelFrom;
  FL_E = c.levelTo;
  Take(c);
  return true;
}

std::vector<basGrwl::AuxBalanceRow> frmXmFLZZ1::Read() { return mdlXmZ::LoadXmFlZz(env_, cond_); }

void frmXmFLZZ1::rDetail1() {
  // A second click during a running drill or a fill is dropped, since Rows() may not match the
  // grid then.
  if (drilling_ || bInthread) return;
  // Grid rows count the fixed rows, Rows() does not. With 2 fixed rows, grid row 5 is entry 3.
  const int row = grid_->currentRow() - grid_->FixedRows();
  const QString category = mdlXmZ::CategoryOfRow(Rows(), row);
  // No category comes back for a row that stands for none; the user is then asked to pick one and
  // nothing opens.
  if (category.isEmpty()) {
    Reporter().Info(DeptGeneral::kCaption, mdlXmZ::kPickCategory);
    return;
  }
  // The keys come from the window's members, so an account picked in the window's own box since
  // Load goes along.
  RunDrill([&] {
    // The detail window is this ledger's own: no second function id.
    const QVariantMap args{{QStringLiteral("XmClassCode"), XmClassCode},
                           {QStringLiteral("SelKmCode"), SelKmCode},
                           {QStringLiteral("SelFLCode"), category},
                           {QStringLiteral("m1"), m1},
                           {QStringLiteral("m2"), m2},
                           {QStringLiteral("Include"), Include},
                           {QStringLiteral("bookFormat"), Format()},
                           {QStringLiteral("funcId"), QString()}};
    LedgerWindows::Open(mdlXmZ::kXmFLZZCaption, args, Reporter(), this);
  });
}
