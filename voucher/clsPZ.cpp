// Start-up of a voucher task: mode choice and refusals, the task lock, the
// work tables, the mode's window, and the clean-up whatever happened.
#include "voucher/clsPZ.h"

#include <QHash>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/DbRecordset.h"
#include "voucher/OutsideVouchers.h"
#include "voucher/PzFind.h"
#include "voucher/VoucherEnv.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherStore.h"
#include "voucher/VoucherWorkTables.h"

namespace {
QHash<PzMode, clsPZ::WindowRunner>& Windows() {
  static QHash<PzMode, clsPZ::WindowRunner> w;
  return w;
}
SilentMessages& Silent() {
  static SilentMessages s;
  return s;
}
using Icon = VoucherMessages::Icon;
}  // namespace

clsPZ::clsPZ(QObject* parent) : QObject(parent) {}
clsPZ::~clsPZ() { task_.EditState = EditMode::None; }

VoucherMessages& clsPZ::Messages() { return msg_ ? *msg_ : Silent(); }

void clsPZ::RegisterWindow(PzMode pzState, WindowRunner runner) { Windows().insert(pzState, std::move(runner)); }
void clsPZ::UnregisterWindow(PzMode pzState) { Windows().remove(pzState); }

std::optional<PzMode> clsPZ::ChoosePzState(const QString& sysName, int style, QString* refusal) {
  static const PzMode ledger[] = {PzMode::Fill,       PzMode::Audit,    PzMode::Query,       PzMode::Linked,
                                  PzMode::SettleBill, PzMode::Transfer, PzMode::CashierSign, PzMode::Print};
  static const char* names[] = {"", "审核", "", "", "读入结算单", "转账", "出纳签字", "打印"};
  if (style < 0 || style > 7) return std::nullopt;
  if (sysName == QLatin1String("GL")) return ledger[style];
  const bool cashier = sysName == QLatin1String("RP");
  switch (style) {
    case Pz_ZD:
      return PzMode::OutsideFill;
    case Pz_CX:
      return PzMode::OutsideQuery;
    case Pz_LC:
      return PzMode::Linked;
    case Pz_CNQZ:
      if (cashier) return PzMode::CashierSign;
      break;
    default:
      break;
  }
  if (refusal)
    *refusal = (cashier ? QStringLiteral("出纳系统不能执行[") : QStringLiteral("外部系统不能执行[")) +
               QString::fromUtf8(names[style]) + QStringLiteral("]功能");
  return std::nullopt;
}

bool clsPZ::lockTask(bool take) {
  QString refusal;
  if (zzLogin_->TaskRequest(task_.CurAuthId, take, &refusal)) return true;
  if (refusal.isEmpty())
    refusal = QStringLiteral("[") + zzSys_->GetFuncName(task_.CurAuthId) + QStringLiteral("] 功能暂不能执行");
  Messages().Show(refusal);
  return false;
}

bool clsPZ::prepareChecks() {
  DbConnection& conn = zzSys_->Conn();
  try {
    task_.iZBMsg =
        conn.Scalar(QStringLiteral("SELECT cValue FROM AccInformation WHERE cSysID = ? AND cName = ?"),
                    {QStringLiteral("GL"), QStringLiteral("iZBMsg")})
            .toInt();
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    task_.iZBMsg = 0;
  }
  try {
    if (!conn.Exists(QStringLiteral("SELECT 1 FROM code LIMIT 1"))) {
      Messages().Show(QStringLiteral("没设置会计科目，请先设置会计科目"));
      return false;
    }
    if (!conn.Exists(QStringLiteral("SELECT 1 FROM dsign LIMIT 1"))) {
      Messages().Show(QStringLiteral("没设置凭证类别，请先设置凭证类别"));
      return false;
    }
  } catch (const DbError& e) {
    Messages().Show(e.Text());
    return false;
  }
  return true;
}

void clsPZ::StartUpPz(const QString& SysName, const QString& AuthId, int StyleVal, const QVariant& Version,
                      const QVariant& k1, const QVariant& k2, const QVariant& k3, const QVariant& k4) {
  task_.CurSysName = SysName;
  const bool noLock = AuthId.startsWith(QLatin1Char('*'));
  task_.CurAuthId = noLock ? AuthId.mid(1) : AuthId;
  if (!zzSys_) {
    Messages().Show(QStringLiteral("总账环境对象不存在,请对总账环境对象属性[zzSys]进行赋值"),
                    Icon::Information);
    return;
  }
  if (!zzLogin_) {
    Messages().Show(QStringLiteral("登录对象不存在,请对登录对象属性[zzLogin]进行赋值"), Icon::Information);
    return;
  }
  if (Version.isValid() && !Version.isNull()) {
    const QString v = Version.toString();
    if (v != QLatin1String("CN") && v != QLatin1String("EN")) {
      Messages().Show(QStringLiteral("除中英文外，本部件现时不支持别种语言"), Icon::Information);
      return;
    }
    lanCode_ = v;
  } else {
    lanCode_ = QStringLiteral("CN");
  }
  if (!prepareChecks()) return;
  QString refusal;
  const std::optional<PzMode> state = ChoosePzState(SysName, StyleVal, &refusal);
  if (!refusal.isEmpty()) {
    Messages().Show(refusal);
    return;
  }
  if (state) task_.PzState = *state;

  const bool locked = task_.PzState != PzMode::Transfer && !noLock;
  if (locked && !lockTask(true)) return;
  task_.AuthHeld = locked;
  task_.HasOffBalance = zzSys_->HasOffBalanceClass();

  const PzMode ps = task_.PzState;
  const bool linkedByOther = ps == PzMode::OutsideQuery && k1.isValid() && !k1.isNull();
  bool ready = true;
  if (ps == PzMode::SettleBill) {
    Messages().Show(QStringLiteral("该版本部件不支持[读入结算单]功能"));
    ready = false;
  } else if (ps == PzMode::Transfer && !zzRst_) {
    Messages().Show(QStringLiteral("转账执行凭证表对象不存在"));
    ready = false;
  } else if (ps == PzMode::Transfer) {
    try {
      // The transfer generation leaves its vouchers in this station's table.
      task_.OutTableName = DbConnection::CheckIdentifier(QStringLiteral("VouchTemp") + zzSys_->MachineName());
    } catch (const DbError& e) {
      Messages().Show(e.Text());
      ready = false;
    }
  } else if (ps == PzMode::Linked || linkedByOther) {
    try {
      VoucherLoader loader(*zzSys_, Messages(), task_);
      ready = loader.FindLinked(SysName, k1, k2, k3, k4, linkedHead_) && prepareList(ps, SysName, true, k1);
    } catch (const DbError& e) {
      Messages().Show(e.Text());
      ready = false;
    }
  } else if (ps == PzMode::Query || ps == PzMode::OutsideQuery) {
    try {
      ready = prepareList(ps, SysName, false, k1);
    } catch (const DbError& e) {
      Messages().Show(e.Text());
      ready = false;
    }
  } else if (ps == PzMode::OutsideFill) {
    try {
      const QString table = zzSys_->OutVouchTable();
      ready = OutsideVouchers::Prepare(*zzSys_, Messages(), SysName, table);
      if (ready) task_.OutTableName = table;
    } catch (const DbError& e) {
      Messages().Show(e.Text());
      ready = false;
    }
  }
  if (ready && !Windows().contains(ps)) {
    Messages().Show(QStringLiteral("此功能的窗口尚未提供,不能执行"));
  } else if (ready) {
    try {
      if (ps != PzMode::Print) VoucherWorkTables::Create(zzSys_->Conn(), zzSys_->MachineName(), task_);
      Windows().value(ps)(*this, task_);
    } catch (const DbError& e) {
      Messages().Show(e.Text());
    }
    VoucherWorkTables::Drop(zzSys_->Conn(), task_);
  }

  if (locked && task_.AuthHeld) lockTask(false);
  try {
    basOperate::ReleaseSessionLocks(*zzSys_);
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "releasing the voucher locks failed:" << Log::Describe(e);
    Messages().Show(QStringLiteral("释放凭证锁失败：") + e.Text());
  }
}

bool clsPZ::prepareList(PzMode pzState, const QString& sysName, bool linked, const QVariant& k1) {
  browseRows_.clear();
  browseIndex_ = 0;
  if (linked) {
    if (sysName == QLatin1String("GL"))
      browseRows_ = PzFind::LinkedList(*zzSys_, linkedHead_.ibook, QString());
    else if (pzState == PzMode::Linked)
      browseRows_ = PzFind::LinkedList(*zzSys_, linkedHead_.ibook, k1.toString());
    else
      browseRows_ = {linkedHead_};
    for (int i = 0; i < browseRows_.size(); ++i) {
      const VouchHead& h = browseRows_.at(i);
      if (h.ibook == linkedHead_.ibook && h.iperiod == linkedHead_.iperiod &&
          h.isignseq == linkedHead_.isignseq && h.ino_id == linkedHead_.ino_id)
        browseIndex_ = i;
    }
    if (browseRows_.isEmpty()) browseRows_ = {linkedHead_};
    return true;
  }
  // Without a list from the caller the window asks for conditions first.
  if (!zzRst_) return true;
  browseRows_ = PzFind::ListFromRecordset(*zzRst_);
  if (browseRows_.isEmpty()) {
    Messages().Show(QStringLiteral("没合法凭证"), Icon::Information);
    return false;
  }
  return true;
}

PzBatchSave::SaveHook clsPZ::SaveHook() {
  return [this](int period, const QString& csign, int number) {
    bool ok = false;
    try {
      auto rs = zzSys_->Conn().OpenRecordset(
          QStringLiteral("SELECT * FROM GL_accvouch WHERE csign = ? AND iperiod = ? AND ino_id = ?"),
          dbOpenDynaset, {csign, period, number});
      emit Save(rs.get(), &ok);
    } catch (const DbError& e) {
      Log::Failure(glVoucher, e);
      ok = false;
    }
    return ok;
  };
}

bool clsPZ::GenerateVoucher(Voucher& v) {
  if (!zzSys_) return false;
  VoucherTask ledger = task_;
  ledger.PzState = PzMode::Fill;  // stored as a ledger voucher with its outside keys
  ledger.EditState = EditMode::New;
  VoucherStore store(*zzSys_, Messages(), ledger);
  store.SetSourceTable(task_.OutTableName);
  if (!task_.TmpAccVouchName.isEmpty()) store.SetAssetTable(VoucherWorkTables::AssetTable(task_));
  store.SetBeforeCommit(SaveHook());
  return store.SavePz(v);
}
