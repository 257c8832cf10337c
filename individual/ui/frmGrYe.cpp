// The individual balance tables; see frmGrYe.h.
#include "individual/ui/frmGrYe.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include "bookframe/mdlDrillDownZzMxz.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"

using basGrwl::YebKind;

// Shows one of three individual balance tables, chosen by the kind given at construction, which
// decides the tools, key boxes and menu. Load takes checked conditions, settles the format and
// layout and then calls Reload, which fills the grid from cond_. The drill hands the same cond_ on
// to the detail ledger. The kind is cast to GrYe::YeTable by number, so the two enumerations must
// keep matching values.
frmGrYe::frmGrYe(LedgerEnv& env, YebKind kind, frmGrYeCond* dialog, QWidget* parent)
    : GrYeWindow(static_cast<GrYe::YeTable>(kind), dialog, env, kind, GrYe::BookOf(kind).caption,
                 GrYe::BookOf(kind).funcId, GrYe::BookOf(kind).printKey, parent) {
  QStringList tools{"设置", "打印", "预览", "输出", "|", "查询", "定位", "|"};
  if (kind == YebKind::AccountsOfPerson) tools << "转换";
  tools << "还原"
        << "|"
        << "明细"
        << "|"
        << "累计"
        << "|"
        << "帮助"
        << "退出";
  AddTools(tools);

  auto* keys = new QHBoxLayout;
  if (kind != YebKind::AccountsOfPerson) addAccountBox(keys);
  if (kind != YebKind::PersonsOfAccount)
    addPickers(keys, kind == YebKind::AccountsOfPerson, kind == YebKind::PersonsOfDept);
  keys->addStretch();
  QStringList menu{"setup", "print", "preview", "dataout", "se1", "search", "find", "se5"};
  if (kind == YebKind::AccountsOfPerson) menu << "code";
  menu << "restore"
       << "se8"
       << "drillmxz"
       << "view2"
       << "se9"
       << "help";
  Finish(keys, menu);
  lblHead_->setText(QStringLiteral("个人往来余额表"));
  // The list entries read "code name", so the part before the first space is the code. Without an
  // account list an empty code is passed.
  FillStyles(AccountCombo() ? AccountCombo()->currentText().section(QLatin1Char(' '), 0, 0) : QString());
  CumulativeFromOutput();
  englishNames_ = env_.Language() != 1;
  Relayout(false);
  shownFormat_ = Format();
}

frmGrYe::~frmGrYe() = default;

QStringList frmGrYe::RowCells(const basGrwl::AuxBalanceRow& row, int quanDecimals) const {
  return GrYe::Cells(row, Kind(), quanDecimals);
}

bool frmGrYe::Load(const GrYe::YeCond& c) {
  // Refused while bInthread is set, before any condition or caption has been changed.
  if (bInthread) return false;
  showKeys(c);
  Include = c.include;
  m1 = c.m1;
  m2 = c.m2;
  lblMonth_->setText(QStringLiteral("月份：") + MonthText(m1) + QLatin1Char('-') + MonthText(m2));
  showPickedKeys();
  // The formats of the account (all four for the by-person table).
  reformat(c.account);
  CumulativeFromOutput();
  // The columns are laid out before Reload fills them, after the format and the cumulative setting
  // are known.
  Relayout(false);
  Reload();
  return true;
}

void frmGrYe::Reload() {
  fillWithKeysOff([this] { Fill([this] { return GrYe::Load(env_, cond_); }); });
}

void frmGrYe::rDrillMXZ() {
  // The detail ledger of the whole selection, whatever row is current.
  if (drilling_ || bInthread || !grid_->HasDataRows()) return;
  // Set for the length of the drill, so that a second call arriving meanwhile returns at the test
  // above.
  drilling_ = true;
  WindowBusy busy(this);
  QVariantMap args{{QStringLiteral("m1"), cond_.m1},
                   {QStringLiteral("m2"), cond_.m2},
                   {QStringLiteral("Include"), cond_.include},
                   {QStringLiteral("bookFormat"), Format()}};
  // A key the table does not have is left out of the arguments instead of being passed empty; with
  // no account in the conditions, for instance, there is no "SelKmCode" entry at all.
  if (!cond_.account.isEmpty()) args.insert(QStringLiteral("SelKmCode"), cond_.account);
  if (!cond_.dept.code.isEmpty()) args.insert(QStringLiteral("SelBmCode"), cond_.dept.code);
  if (!cond_.person.code.isEmpty()) args.insert(QStringLiteral("SelGrCode"), cond_.person.code);
  const GrYe::YeBook& b = GrYe::BookOf(Kind());
  mdlDrillDownZzMxz::Drill({b.detail, b.detailWindow, b.detailFunc}, QStringLiteral("rDrillMXZ"), args,
                           Services(), Reporter(), this);
  busy.End();
  drilling_ = false;
}
