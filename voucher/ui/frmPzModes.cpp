// The entry window's working modes: caption, menus and toolbar per PzState,
// the toolbar's dispatch, opening in each mode, and the generation of
// outside vouchers (one, all, and the check before closing).
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/WindowBusy.h"
#include "voucher/PzFind.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherMessages.h"
#include "voucher/ui/PZBill.h"
#include "voucher/ui/frmInfor.h"
#include "voucher/ui/frmPz.h"

namespace {

using Icon = VoucherMessages::Icon;

// key names the button in keys_ and in TargetOf; caption and tip are the design texts, which
// SetMenuByState puts back before it applies a mode's own.
struct KeyDef {
  const char* key;
  const char* caption;
  const char* tip;
};
// Toolbar1 as designed; "SPCn" are separators.
const KeyDef kKeys[] = {{"Key1", "打印", "打印"},
                        {"Key2", "预览", "预览"},
                        {"Key3", "输出", "数据输出"},
                        {"SPC1", "", ""},
                        {"Key4", "增加", "增加"},
                        {"Key5", "保存", "保存"},
                        {"Key6", "放弃", "放弃"},
                        {"SPC2", "", ""},
                        {"Key7", "查询", "查询凭证"},
                        {"Key8", "余额", "余额"},
                        {"SPC3", "", ""},
                        {"Key9", "插分", "插入分录"},
                        {"Key10", "删分", "删除分录"},
                        {"KeyCF", "流量", "按现金流量项目拆分金额"},
                        {"SPC4", "", ""},
                        {"Key11", "首张", "首张凭证"},
                        {"Key12", "上张", "上张凭证"},
                        {"Key13", "下张", "下张凭证"},
                        {"Key14", "末张", "末张凭证"},
                        {"SPC5", "", ""},
                        {"Key15", "帮助", "帮助"},
                        {"Key16", "退出", "退出"}};

// The command a toolbar key stands for in a mode (menu action name); empty
// for no action.
QString TargetOf(PzMode state, const QString& key) {
  // Looked up ahead of the mode table, so these keys keep their command even in a mode that has no
  // column below.
  static const QHash<QString, QString> everyMode = {
      {QStringLiteral("Key1"), QStringLiteral("menuPrinting")},
      {QStringLiteral("Key2"), QStringLiteral("menuPrintPreview")},
      {QStringLiteral("Key3"), QStringLiteral("menuExport")},
      {QStringLiteral("Key11"), QStringLiteral("menuFirst")},
      {QStringLiteral("Key12"), QStringLiteral("menuPrev")},
      {QStringLiteral("Key13"), QStringLiteral("menuNext")},
      {QStringLiteral("Key14"), QStringLiteral("menuLast")},
      {QStringLiteral("Key15"), QStringLiteral("menuHelpContent")},
      {QStringLiteral("Key16"), QStringLiteral("menuExit")},
      {QStringLiteral("KeyCF"), QStringLiteral("menuCF")}};
  if (everyMode.contains(key)) return everyMode.value(key);
  // Columns: modes 0, 1, 2 and 3, 5, 6, 7, 8.
  struct Row {
    const char* key;
    const char* by[6];
  };
  // An empty name stands for no command, and relinkToolbar then disables the button. The same key
  // can mean opposite things: Key5 is menuSave in PzMode::Fill (column 0) but menuCancel in
  // PzMode::Transfer (column 3).
  static const Row rows[] = {
      {"Key4", {"menuPzzj", "menuSHpz", "", "menuSave", "menuCNQZ", ""}},
      {"Key5", {"menuSave", "menuSHCancel", "", "menuCancel", "menuQZCancel", "menuSave"}},
      {"Key6", {"menuCancel", "menuSHBC", "", "", "", "menuCancel"}},
      {"Key7", {"menuFind", "menuFind", "menuFind", "menuLocate", "menuFind", "menuFind"}},
      {"Key8", {"menuCzxye", "", "menuLCmxz", "", "", ""}},
      {"Key9", {"menuFLInsert", "", "", "menuFLInsert", "", "menuFLInsert"}},
      {"Key10", {"menuFLDel", "", "", "menuFLDel", "", "menuFLDel"}},
  };
  // Index into by. A new column needs a name in each row above as well as a case here.
  int col;
  switch (state) {
    case PzMode::Fill:
      col = 0;
      break;
    case PzMode::Audit:
      col = 1;
      break;
    case PzMode::Query:
    case PzMode::Linked:
      col = 2;
      break;
    case PzMode::Transfer:
      col = 3;
      break;
    case PzMode::CashierSign:
      col = 4;
      break;
    case PzMode::OutsideQuery:
    case PzMode::OutsideFill:
      col = 5;
      break;
    default:
      return {};
  }
  for (const Row& r : rows) {
    if (key != QLatin1String(r.key)) continue;
    // 查找定位 stands for 查询 in mode 8 as in mode 5.
    if (state == PzMode::OutsideFill && key == QLatin1String("Key7")) return QStringLiteral("menuLocate");
    return QLatin1String(r.by[col]);
  }
  return {};
}

}  // namespace

// Texts by number. For a button the caption and its tip lie 1000 apart: 2018 is the caption 取消,
// 1018 its tip 取消审核. A number not listed gives an empty text.
QString frmPz::LanText(int id) {
  static const QHash<int, QString> texts = {
      {1, QStringLiteral("填制外部凭证")}, {4, QStringLiteral("查询凭证")},
      {5, QStringLiteral("联查凭证")},     {7, QStringLiteral("保存转账凭证")},
      {108, QStringLiteral("生成(&E)")},   {1005, QStringLiteral("生成并保存凭证")},
      {2005, QStringLiteral("保存")},      {1006, QStringLiteral("放弃修改")},
      {2006, QStringLiteral("放弃")},      {1018, QStringLiteral("取消审核")},
      {2018, QStringLiteral("取消")},      {1019, QStringLiteral("标错/取消标错")},
      {2019, QStringLiteral("标错")},      {1020, QStringLiteral("联查明细帐")},
      {2020, QStringLiteral("明细")}};
  return texts.value(id);
}

// The buttons are tied to their key and not to a command, since the command changes with the mode.
// This must run before SetMenuByState, which uses the entries of keys_ without a null check.
void frmPz::buildToolbar() {
  QToolBar* bar = addToolBar(QStringLiteral("Toolbar1"));
  bar->setObjectName(QStringLiteral("Toolbar1"));
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  for (const KeyDef& k : kKeys) {
    const QString key = QLatin1String(k.key);
    QAction* a = key.startsWith(QLatin1String("SPC")) ? bar->addSeparator()
                                                      : bar->addAction(QString::fromUtf8(k.caption));
    a->setObjectName(key);
    // Separators are kept too, because SetMenuByState hides SPC2 and SPC3 along with the keys
    // beside them.
    keys_.insert(key, a);
    if (!key.startsWith(QLatin1String("SPC")))
      connect(a, &QAction::triggered, this, [this, key] { ToolbarClick(key); });
  }
}

// Makes each button follow the enabled state of the command it stands for in the current mode. The
// old links go first: a button still tied to the former mode's command would be switched by both.
void frmPz::relinkToolbar() {
  for (const auto& c : keyLinks_) disconnect(c);
  keyLinks_.clear();
  for (const KeyDef& k : kKeys) {
    const QString key = QLatin1String(k.key);
    if (key.startsWith(QLatin1String("SPC"))) continue;
    QAction* button = keys_.value(key);
    QAction* target = actions_.value(TargetOf(task_.PzState, key));
    if (!target) {
      button->setEnabled(false);
      continue;
    }
    // changed is sent only at the next change, so the present state is copied at once.
    button->setEnabled(target->isEnabled());
    // A command not offered yet says so on its button too.
    if (!target->statusTip().isEmpty()) button->setToolTip(target->statusTip());
    keyLinks_ << connect(target, &QAction::changed, button,
                         [button, target] { button->setEnabled(target->isEnabled()); });
  }
}

// The target is looked up at the click, from the current mode, and triggered as if chosen in the
// menu, so button and menu run the same handler. A hidden button or a disabled target does
// nothing.
void frmPz::ToolbarClick(const QString& key) {
  QAction* button = keys_.value(key);
  QAction* target = actions_.value(TargetOf(task_.PzState, key));
  if (!button || !button->isVisible() || !target || !target->isEnabled()) return;
  target->trigger();
}

// Puts menus and buttons back to the design, then hides and renames for the mode, and relinks the
// toolbar last. Without the reset, what an earlier mode hid or renamed would stay so.
// PzMode::SettleBill and PzMode::Print leave the window as it was.
void frmPz::SetMenuByState() {
  const PzMode ps = task_.PzState;
  if (ps == PzMode::SettleBill || ps == PzMode::Print) return;
  // The menu bar keeps an Alt key for every menu it holds, shown or not:
  // 制单, 审核 and 出纳 are all Alt+E, and the presses would go round the
  // three in turn, two of three to a hidden one. A hidden menu's caption
  // loses its key (kept in kBarCaption) until a mode shows it again.
  static constexpr const char* kBarCaption = "barCaption";
  auto hide = [this](std::initializer_list<const char*> names) {
    for (const char* n : names) {
      QAction* a = actions_.value(QLatin1String(n));
      if (!a) continue;
      a->setVisible(false);
      if (menuBar()->actions().contains(a)) {
        // Only the first hiding stores the caption. A second one would find it already shortened,
        // 制单(&E) cut to 制单, and storing that would lose the Alt key for good.
        if (!a->property(kBarCaption).isValid()) a->setProperty(kBarCaption, a->text());
        a->setText(a->text().remove(QRegularExpression(QStringLiteral("\\(&.\\)"))).remove(QLatin1Char('&')));
      }
      // A hidden menu takes the shortcuts of its commands with it.
      if (QMenu* m = a->menu())
        for (QAction* child : m->actions()) child->setVisible(false);
    }
  };
  auto hideKeys = [this](std::initializer_list<const char*> names) {
    for (const char* n : names) keys_.value(QLatin1String(n))->setVisible(false);
  };
  auto setKey = [this](const char* key, const QString& caption, const QString& tip) {
    QAction* a = keys_.value(QLatin1String(key));
    a->setText(caption);
    a->setToolTip(tip);
  };
  // Every mode starts from the design state.
  for (QAction* a : std::as_const(actions_)) a->setVisible(true);
  for (QAction* a : menuBar()->actions())
    if (const QVariant caption = a->property(kBarCaption); caption.isValid()) a->setText(caption.toString());
  for (const KeyDef& k : kKeys) {
    QAction* a = keys_.value(QLatin1String(k.key));
    a->setVisible(true);
    if (!a->isSeparator()) {
      a->setText(QString::fromUtf8(k.caption));
      a->setToolTip(QString::fromUtf8(k.tip));
    }
  }
  // PzMode::Transfer renames this menu to 生成(&E), so the other modes need its own caption back.
  actions_.value(QStringLiteral("menuZD"))->setText(QStringLiteral("制单(&E)"));
  // In the two query modes Key8 stands for menuLCmxz. With another caller both the menu command
  // and the key are hidden.
  const bool ledgerCaller = task_.CurSysName == QLatin1String("GL");
  switch (ps) {
    case PzMode::Fill:
      setWindowTitle(QStringLiteral("填制凭证"));
      hide({"menuSH", "menuCN", "menuSaves", "menuZE4", "menuLocate"});
      break;
    case PzMode::Audit:
      setWindowTitle(QStringLiteral("审核凭证"));
      hide({"menuZD", "menuCN", "menuCzxye", "menuLocate", "menuLCmxz"});
      // Texts and commands are kept in two places: Key4 to Key6 get the captions for menuSHpz,
      // menuSHCancel and menuSHBC, the audit column in TargetOf. Change both together.
      setKey("Key4", QStringLiteral("审核"), QStringLiteral("审核凭证"));
      setKey("Key5", LanText(2018), LanText(1018));
      setKey("Key6", LanText(2019), LanText(1019));
      hideKeys({"Key8", "Key9", "Key10", "SPC3"});
      break;
    case PzMode::Query:
    case PzMode::Linked:
      setWindowTitle(LanText(ps == PzMode::Query ? 4 : 5));
      hide({"menuZD", "menuSH", "menuCN", "menuCzxye", "menuLocate"});
      if (!ledgerCaller) hide({"menuLCmxz"});
      hideKeys({"Key4", "Key5", "Key6", "SPC2", "Key9", "Key10", "SPC3"});
      if (ledgerCaller)
        setKey("Key8", LanText(2020), LanText(1020));
      else
        hideKeys({"Key8"});
      break;
    case PzMode::Transfer:
      setWindowTitle(LanText(7));
      actions_.value(QStringLiteral("menuZD"))->setText(LanText(108));
      hide({"menuSH", "menuCN", "menuPzzj", "menuPzsc", "menuPzcx", "menuPzzl", "menuDYcypz", "menuSCcypz",
            "menuZE2", "menuZE3", "menuFind", "menuCzxye", "menuLCmxz", "menuLCysdj", "menuLocate", "menuV1",
            "menuV5"});
      // Key4 and Key5 do here what Key5 and Key6 do in PzMode::Fill, so Key6 has no command left
      // and is hidden.
      setKey("Key4", LanText(2005), LanText(1005));
      setKey("Key5", LanText(2006), LanText(1006));
      hideKeys({"Key6", "Key7", "Key8", "SPC3"});
      break;
    case PzMode::CashierSign:
      setWindowTitle(QStringLiteral("出纳签字"));
      hide({"menuZD", "menuSH", "menuLocate", "menuCzxye", "menuLCmxz"});
      setKey("Key4", QStringLiteral("签字"), QStringLiteral("出纳签字"));
      setKey("Key5", QStringLiteral("取消"), QStringLiteral("取消签字"));
      hideKeys({"Key6", "Key8", "SPC3", "Key9", "Key10"});
      break;
    case PzMode::OutsideQuery:
      setWindowTitle(LanText(4));
      hide({"menuCN", "menuSH", "menuPzzj", "menuPzsc", "menuPzcx", "menuPzzl", "menuDYcypz", "menuSCcypz",
            "menuZE1", "menuZE2", "menuZE4", "menuSaves", "menuLocate", "menuCzxye", "menuLCmxz"});
      hideKeys({"Key4", "Key8"});
      break;
    // Differs from the outside query in offering menuLocate in place of menuFind, and in keeping
    // menuSaves and menuZE4.
    case PzMode::OutsideFill:
      setWindowTitle(LanText(1));
      hide({"menuCN", "menuSH", "menuPzzj", "menuPzsc", "menuPzcx", "menuPzzl", "menuDYcypz", "menuSCcypz",
            "menuZE1", "menuZE2", "menuFind", "menuCzxye", "menuLCmxz"});
      hideKeys({"Key4", "Key8"});
      break;
    default:
      break;
  }
  // Hidden in whichever mode was set above, so this must come after the reset that shows all
  // actions.
  hide({"menuMCzh", "menuPrintSet", "menuAbout", "menuH1", "menuCF"});
  hideKeys({"KeyCF"});
  actions_.value(QStringLiteral("menuV2"))->setVisible(true);
  bill_->SetLanguage(0);
  // Has to come last: a command's status tip replaces the button tip set above.
  relinkToolbar();
}

// The session decides first; a refusal returns false and leaves menus and toolbar as they are.
bool frmPz::SwitchMode(PzMode mode, const QList<VouchHead>& rows, int index) {
  if (!session_.SwitchMode(mode, rows, index)) return false;
  SetMenuByState();
  return true;
}

void frmPz::SaveByMode() {
  if (outsideMode())
    generateShown();
  else
    session_.SaveByMode();
}

// Saves pending changes, generates the voucher, and only on success takes number and sign into
// v_.head and the cells. busy_ turns a second call away while the first is still running.
void frmPz::generateShown() {
  if (busy_) return;
  busy_ = true;
  // Clears busy_ on every way out. It is declared after the test above, so a call turned away does
  // not clear the flag of the one still running.
  const struct Release {
    bool& b;
    ~Release() { b = false; }
  } release{busy_};
  bool validated = false;
  if (task_.EditState == EditMode::Changed) {
    // The changes go back to the outside table first, fully checked.
    if (!checkSavePz()) return;
    task_.EditState = task_.PzState == PzMode::OutsideFill ? EditMode::OutsideShown : EditMode::Shown;
    validated = true;
  }
  if (task_.EditState == EditMode::None) return;
  PzBatchSave gen(env_, msg_, task_);
  gen.SetSaveHook(saveHook_);
  // A copy, so that a failed generation leaves v_.head unchanged. The period put in for 255 below
  // stays in the copy as well.
  VouchHead h = v_.head;
  if (h.ioutperiod == 255) h.ioutperiod = h.iperiod;
  WindowBusy busy(this);
  const bool ok = gen.GenerateShown(h, validated);
  busy.End();
  if (!ok) return;
  // The mark of a generated voucher: SaveAll finds it and does not look up the number again.
  v_.head.iflag = VoucherMark::Void;
  v_.head.csign = h.csign;
  v_.head.ino_id = h.ino_id;
  v_.head.LoadedNo = h.LoadedNo;
  // The former state is kept and put back, so a filling already under way in a caller is not ended
  // here.
  const bool filling = bill_->Filling();
  bill_->SetFilling(true);
  bill_->SetStamp(4);
  bill_->SetHeadText(2, QStringLiteral("%1").arg(h.ino_id, 4, 10, QLatin1Char('0')));
  bill_->SetFilling(filling);
}

// Changes on screen are saved first, and if checkSavePz refuses, no batch runs. After the run the
// voucher on screen takes over its new number before the result is shown.
void frmPz::SaveAll() {
  if (!outsideMode()) return;
  if (task_.EditState == EditMode::Changed) {
    if (!checkSavePz()) return;
    task_.EditState = task_.PzState == PzMode::OutsideFill ? EditMode::OutsideShown : EditMode::Shown;
  }
  PzBatchSave batch(env_, msg_, task_);
  batch.SetSaveHook(saveHook_);
  batch.SetProgress([this](const QString& date, const QString& csign, int number, int line) {
    statusBar()->showMessage(QStringLiteral("%1 %2 %3 正在生成凭证的第 %4 条分录")
                                 .arg(date, csign)
                                 .arg(number, 4, 10, QLatin1Char('0'))
                                 .arg(line));
  });
  frmInfor infor(this);
  WindowBusy busy(this);
  PzBatchSave::Result r;
  try {
    r = batch.Run();
  } catch (const DbError& e) {
    busy.End();
    msg_.Show(e.Text());
    return;
  }
  statusBar()->clearMessage();
  busy.End();
  if (r.nothing || r.stopped) return;
  // The voucher on screen, when generated now, shows its stamp and number.
  if (task_.EditState != EditMode::None && v_.head.iflag != VoucherMark::Void) {
    // Stays 0 when the look-up fails; the cells then keep what they show.
    int no = 0;
    try {
      no = batch.GeneratedNumber(v_.head);
    } catch (const DbError& e) {
      // Only logged: the batch is already done, and its result is still shown below.
      Log::Failure(glVoucher, e);
    }
    if (no > 0) {
      v_.head.iflag = VoucherMark::Void;
      v_.head.ino_id = v_.head.LoadedNo = no;
      const bool filling = bill_->Filling();
      bill_->SetFilling(true);
      bill_->SetStamp(4);
      bill_->SetHeadText(2, QStringLiteral("%1").arg(no, 4, 10, QLatin1Char('0')));
      bill_->SetFilling(filling);
    }
  }
  infor.SetMessage(PzBatchSave::ResultText(r));
  infor.HideGrid();
  infor.exec();
}

// Returns true when the window may close: no voucher waits, the list cannot be read, or the user
// agrees to leave.
bool frmPz::confirmOutsideClose() {
  QList<PzBatchSave::Waiting> waiting;
  try {
    waiting = PzBatchSave(env_, msg_, task_).WaitingVouchers();
  } catch (const DbError& e) {
    // The window may close: the waiting vouchers stay where they are.
    Log::Failure(glVoucher, e);
    msg_.Show(QStringLiteral("读取待保存的凭证失败：") + e.Text());
    return true;
  }
  if (waiting.isEmpty()) return true;
  frmInfor infor(this);
  // The headings, the widths and the tab-separated fields of AddRow follow the same order; a new
  // column needs all three.
  infor.SetFormat(QStringLiteral("^制单日期|^业务类型|^业务号"), {1000, 2000, 3000});
  infor.SetMessage(QStringLiteral("还有 %1 张凭证没保存").arg(waiting.size()));
  for (const PzBatchSave::Waiting& w : waiting)
    infor.AddRow(w.doutbilldate + QLatin1Char('\t') + w.coutsign + QLatin1Char('\t') + w.coutno_id);
  infor.exec();
  return msg_.Ask(QStringLiteral("还有没保存的凭证,是否退出?"));
}
