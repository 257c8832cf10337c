// The review commands. A single command takes the voucher lock, reads the
// stored voucher under it, refuses by the stored state, and writes one guarded
// UPDATE of all the voucher's lines in its own transaction.
#include "voucher/VoucherReview.h"

#include "outside/MonthGuard.h"

#include <QHash>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/Log.h"
#include "voucher/VoucherEnv.h"
#include "voucher/Voucher.h"
#include "voucher/VoucherLoader.h"
#include "voucher/VoucherLogin.h"
#include "voucher/VoucherMessages.h"
#include "voucher/VoucherNumbers.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherValidator.h"

namespace {
// What update() answers for a month closed in the meantime.
constexpr int kMonthClosed = -2;
}  // namespace

namespace {
const QString kCaption = QStringLiteral("凭证");
const QString kNamedLock = QStringLiteral("SYSLOCK4");

QString NoText(int no) { return QString::number(no); }

// The texts of a batch command, in the order of VoucherReview::Kind.
struct BatchTexts {
  const char* progress;
  const char* title;
  const char* action;
  const char* before;
  const char* done;
  const char* notDone;
};
const BatchTexts kTexts[] = {
    {"正在成批审核凭证...", "成批审核结果表", "审核", "原已审核凭证有[ ", "本次审核成功的凭证有[ ",
     "本次未能审核的凭证有[ "},
    {"正在成批取消审核凭证...", "成批取消审核结果表", "取消审核", "原未审核凭证有[ ", "本次取消成功的凭证有[ ",
     "本次未能取消审核的凭证有[ "},
    {"正在进行成批出纳签字...", "成批出纳签字结果表", "签字", "原已签字凭证有[ ", "本次签字成功的凭证有[ ",
     "本次未能签字的凭证有[ "},
    {"正在成批取消出纳签字...", "成批取消出纳签字结果表", "取消签字", "原未签字凭证有[ ", "本次取消成功的凭证有[ ",
     "本次未能取消签字的凭证有[ "},
};

// What the validation of a stored voucher reads of its lines.
QString LineColumns() {
  return QStringLiteral(
      "csign, dbill_date, coutsysname, inid, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, coutsysver, "
      "cexch_name, nfrat, csettle, cn_id, dt_date, cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class, "
      "cname, iflagbank, iflagperson, doutdate, coutbillsign, coutid, bvalueedit, bcodeedit, ccodecontrol, "
      "bPCSedit, bDeptedit, bItemedit, bCusSupInput, cDefine1, cDefine2, cDefine3, cDefine4, cDefine5, cDefine6, "
      "cDefine7, cDefine8, cDefine9, cDefine10");
}
}  // namespace

namespace {
template <typename Row>
ReviewTarget TargetOf(const Row& r) {
  ReviewTarget t;
  t.ibook = r.ibook;
  t.iperiod = r.iperiod;
  t.isignseq = r.isignseq;
  t.ino_id = r.ino_id;
  t.csign = r.csign;
  t.cbill = r.cbill;
  t.dbill_date = r.dbill_date;
  return t;
}
}  // namespace

ReviewTarget ReviewTarget::Of(const VouchListRow& r) { return TargetOf(r); }
ReviewTarget ReviewTarget::Of(const VouchHead& h) { return TargetOf(h); }

struct VoucherReview::Stored {
  int ibook = 0;
  QVariant ccheck, ccashier;
  VoucherMark iflag = VoucherMark::Valid;
  QString cbill;
};

VoucherReview::VoucherReview(VoucherEnv& env, EngineReporter& reporter, const QString& funcId)
    : env_(env), rep_(reporter), funcId_(funcId), op_(env.UserName()) {}

bool VoucherReview::readStored(const ReviewTarget& t, Stored& s) {
  auto rs = env_.Conn().OpenRecordset(
      QStringLiteral("SELECT ibook, ccheck, ccashier, iflag, cbill FROM GL_accvouch WHERE iperiod = ? AND "
                     "isignseq = ? AND ino_id = ? ORDER BY inid LIMIT 1"),
      dbOpenSnapshot, {t.iperiod, t.isignseq, t.ino_id});
  if (rs->Eof()) return false;
  s.ibook = rs->Fields(0).toInt();
  s.ccheck = rs->Fields(1);
  s.ccashier = rs->Fields(2);
  s.iflag = MarkFromDb(rs->Fields(3));
  s.cbill = rs->Fields(4).toString();
  return true;
}

int VoucherReview::update(const ReviewTarget& t, const QString& set, const QVariantList& setValues,
                          const QString& expect, const QVariantList& expectValues) {
  DbConnection& conn = env_.Conn();
  try {
    DbTransaction tx(conn);
    if (MonthGuard::Closed(conn, t.iperiod)) return kMonthClosed;
    QVariantList values = setValues;
    values << t.iperiod << t.isignseq << t.ino_id << expectValues;
    const int rows = conn.Execute(QStringLiteral("UPDATE GL_accvouch SET ") + set +
                                      QStringLiteral(" WHERE iperiod = ? AND isignseq = ? AND ino_id = ? AND "
                                                     "ibook = 0 AND ") +
                                      expect,
                                  values);
    tx.Commit();
    return rows;
  } catch (const DbError&) {
    return -1;
  }
}

VoucherReview::Outcome VoucherReview::refuse(const QString& text) {
  rep_.Info(kCaption, text);
  return Outcome::Refused;
}

VoucherReview::Outcome VoucherReview::written(int rows) {
  if (rows > 0) return Outcome::Done;
  if (rows == kMonthClosed) return refuse(QStringLiteral("本月已结账，不能修改！"));
  // No row in the expected state: another station got there first.
  rep_.Info(kCaption, BusyText());
  return Outcome::Failed;
}

bool VoucherReview::lock(const ReviewTarget& t, bool quiet) {
  return quiet ? env_.LockVouchQuiet(t.iperiod, t.csign, NoText(t.ino_id), funcId_)
               : env_.LockVouch(t.iperiod, t.csign, NoText(t.ino_id), funcId_);
}

void VoucherReview::unlock(const ReviewTarget& t) {
  env_.LockVouchNo(t.iperiod, t.csign, NoText(t.ino_id), false);
}

void VoucherReview::releaseStation() {
  try {
    basOperate::ReleaseSessionLocks(env_);
  } catch (const DbError& e) {
    // Stale rows of this station are cleaned again when the task ends.
    Log::Failure(glVoucher, e);
  }
}

// Releases the voucher lock however the command ends.
namespace {
struct LockHold {
  std::function<void()> release;
  ~LockHold() {
    if (release) release();
  }
};
}  // namespace

// The audit of one voucher; `login` (the compare audit) holds the named lock
// around the write instead of validating the bill.
VoucherReview::Outcome VoucherReview::audit(const ReviewTarget& t, const std::function<bool()>& billIsValid,
                                            VoucherLogin* login) {
  if (!lock(t, false)) return Outcome::Locked;
  LockHold hold{[this, t] { unlock(t); }};
  Stored s;
  if (!readStored(t, s)) return Outcome::Gone;
  if (!s.ccheck.isNull()) return refuse(QStringLiteral("已复核凭证不需再次复核"));
  if (s.iflag == VoucherMark::Void) return refuse(QStringLiteral("此凭证已作废,不能复核"));
  if (s.iflag == VoucherMark::Error) return refuse(QStringLiteral("此凭证有错,不能复核"));
  if (s.ibook != 0) return refuse(QStringLiteral("此凭证已记账,不能复核"));
  // The stored maker counts as well as the one the bill shows: a voucher
  // changed on another station since it was shown carries its new maker,
  // and no one audits a voucher stored under their own name.
  const QString maker = s.cbill.isEmpty() ? t.cbill : s.cbill;
  if (t.cbill == op_ || maker == op_) return refuse(QStringLiteral("制单人与审核人不能同为一人"));
  if (env_.Options().ProofVert && !basOperate::CheckSHRight(env_, op_, maker))
    return refuse(QStringLiteral("你没有权限审核[") + maker + QStringLiteral("]填制的凭证"));
  BusyScope busy(rep_);
  const QString expect = QStringLiteral("ccheck IS NULL AND iflag IS NULL");
  if (!login && billIsValid && !billIsValid()) {
    const Outcome o = written(update(t, QStringLiteral("iflag = 2"), {}, expect, {}));
    return o == Outcome::Done ? Outcome::MarkedInError : o;
  }
  TaskHold named(login, kNamedLock);
  if (!takeNamedLock(named)) return Outcome::Failed;
  return written(update(t, QStringLiteral("ccheck = ?"), {op_}, expect, {}));
}

bool VoucherReview::takeNamedLock(TaskHold& named) {
  if (named.Take()) return true;
  rep_.Info(kCaption, BusyText());
  return false;
}

VoucherReview::Outcome VoucherReview::Audit(const ReviewTarget& t, const std::function<bool()>& billIsValid) {
  return audit(t, billIsValid, nullptr);
}

VoucherReview::Outcome VoucherReview::CompareAudit(const ReviewTarget& t, VoucherLogin& login) {
  return audit(t, {}, &login);
}

VoucherReview::Outcome VoucherReview::cancelAudit(const ReviewTarget& t, VoucherLogin* login) {
  if (!lock(t, false)) return Outcome::Locked;
  Outcome o = Outcome::Gone;
  {
    LockHold hold{[this, t] { unlock(t); }};
    Stored s;
    if (!readStored(t, s)) return Outcome::Gone;
    if (s.ccheck.isNull() || s.ccheck.toString().isEmpty()) return refuse(QStringLiteral("此凭证没复核"));
    if (s.iflag != VoucherMark::Valid) return refuse(QStringLiteral("此凭证已作废,不能复核"));
    if (s.ccheck.toString() != op_) return refuse(QStringLiteral("只能由复核人本人取消复核"));
    if (s.ibook != 0) return refuse(QStringLiteral("此凭证已记账,不能取消复核"));
    TaskHold named(login, kNamedLock);
    if (!takeNamedLock(named)) return Outcome::Failed;
    o = written(update(t, QStringLiteral("ccheck = NULL"), {}, QStringLiteral("ccheck = ? AND iflag IS NULL"),
                       {op_}));
  }
  releaseStation();
  return o;
}

VoucherReview::Outcome VoucherReview::CancelAudit(const ReviewTarget& t) { return cancelAudit(t, nullptr); }

VoucherReview::Outcome VoucherReview::ListCancelAudit(const ReviewTarget& t, VoucherLogin& login) {
  return cancelAudit(t, &login);
}

VoucherReview::Outcome VoucherReview::ToggleErrorMark(const ReviewTarget& t, VoucherMark* iflag) {
  if (!lock(t, false)) return Outcome::Locked;
  LockHold hold{[this, t] { unlock(t); }};
  Stored s;
  if (!readStored(t, s)) return Outcome::Gone;
  if (iflag) *iflag = s.iflag;
  if (!s.ccheck.isNull()) return refuse(QStringLiteral("已复核凭证不能标错"));
  if (s.iflag == VoucherMark::Void) return refuse(QStringLiteral("此凭证已作废,不需标错"));
  if (s.ibook != 0) return refuse(QStringLiteral("此凭证已记账,不能标错"));
  const bool clear = s.iflag == VoucherMark::Error;
  const Outcome o =
      clear ? written(update(t, QStringLiteral("ccheck = NULL, iflag = NULL"), {},
                             QStringLiteral("iflag = 2 AND ccheck IS NULL"), {}))
            : written(update(t, QStringLiteral("iflag = 2"), {}, QStringLiteral("iflag IS NULL AND ccheck IS NULL"), {}));
  if (o == Outcome::Done && iflag) *iflag = clear ? VoucherMark::Valid : VoucherMark::Error;
  return o;
}

VoucherReview::Outcome VoucherReview::Sign(const ReviewTarget& t) {
  if (!lock(t, false)) return Outcome::Locked;
  LockHold hold{[this, t] { unlock(t); }};
  Stored s;
  if (!readStored(t, s)) return Outcome::Gone;
  if (!s.ccashier.isNull()) return refuse(QStringLiteral("已签字凭证不需再次签字"));
  if (s.iflag == VoucherMark::Void) return refuse(QStringLiteral("此凭证已作废,不能签字"));
  if (s.iflag == VoucherMark::Error) return refuse(QStringLiteral("此凭证有错,不能签字"));
  if (s.ibook != 0) return refuse(QStringLiteral("此凭证已记账,不能签字"));
  return written(
      update(t, QStringLiteral("ccashier = ?"), {op_}, QStringLiteral("ccashier IS NULL AND iflag IS NULL"), {}));
}

VoucherReview::Outcome VoucherReview::CancelSign(const ReviewTarget& t) {
  if (!lock(t, false)) return Outcome::Locked;
  LockHold hold{[this, t] { unlock(t); }};
  Stored s;
  if (!readStored(t, s)) return Outcome::Gone;
  if (s.ccashier.isNull() || s.ccashier.toString().isEmpty()) return refuse(QStringLiteral("此凭证没签字"));
  if (s.ccashier.toString() != op_) return refuse(QStringLiteral("只能由签字人本人取消签字"));
  if (s.ibook != 0) return refuse(QStringLiteral("此凭证已记账,不能取消签字"));
  // A void voucher or one marked in error may lose its signature.
  return written(update(t, QStringLiteral("ccashier = NULL"), {}, QStringLiteral("ccashier = ?"), {op_}));
}

VoucherReview::Batch VoucherReview::BatchAudit(const QList<VouchListRow>& rows) { return batch(Kind::Audit, rows); }
VoucherReview::Batch VoucherReview::BatchCancelAudit(const QList<VouchListRow>& rows) {
  return batch(Kind::CancelAudit, rows);
}
VoucherReview::Batch VoucherReview::BatchSign(const QList<VouchListRow>& rows) { return batch(Kind::Sign, rows); }
VoucherReview::Batch VoucherReview::BatchCancelSign(const QList<VouchListRow>& rows) {
  return batch(Kind::CancelSign, rows);
}

namespace {
QString RemarkText(const VouchListRow& r, const QString& text) {
  QString date = r.dbill_date.left(10);
  date.replace(QLatin1Char('-'), QLatin1Char('.'));
  return date + QLatin1Char('\t') + r.csign + QLatin1Char('-') +
         QStringLiteral("%1").arg(r.ino_id, 4, 10, QLatin1Char('0')) + QLatin1Char('\t') + text;
}
}  // namespace

// One voucher of a chunk: its stored state, and what the run does with it.
struct VoucherReview::BatchWork {
  const VouchListRow* row = nullptr;
  ReviewTarget target;
  bool locked = false, found = false;
  Stored s;
  Voucher v;
  QString remark;  // result row text, "" none
  bool fails = false;
  // The guarded write, when there is one.
  QString set, expect;
  QVariantList setValues, expectValues;
  bool marksInvalid = false;
  int lines = 0;  // as read under the lock
  int written = -1;

  void Fail(const QString& text) {
    fails = true;
    remark = text;
  }
  // The state that refuses any review: posted, marked in error or void.
  QString StateFault() const {
    if (s.ibook != 0) return QStringLiteral("已记账");
    if (s.iflag == VoucherMark::Error) return QStringLiteral("有错误");
    if (s.iflag != VoucherMark::Valid) return QStringLiteral("已作废");
    return {};
  }
};

// Consecutive rows of one period and type, locked, read and written together.
struct VoucherReview::BatchChunk {
  QList<BatchWork> works;
  QHash<int, qsizetype> byNo;  // voucher number -> index in works
  int lo = 0, hi = 0;          // the numbers' range
  int period = 0, seq = 0;
  QString csign;
};

// What the decisions of one batch use: the audit right asked once per maker
// and the validation of the stored voucher.
struct VoucherReview::BatchRun {
  explicit BatchRun(VoucherReview& review, Kind k)
      : kind(k),
        proofVert(review.env_.Options().ProofVert),
        task(TaskOf(review)),
        validator(review.env_, silent, task) {
    validator.KeepChartReads(true);
  }
  static VoucherTask TaskOf(VoucherReview& review) {
    VoucherTask t;
    t.PzState = PzMode::Audit;
    t.CurAuthId = review.funcId_;
    t.HasOffBalance = review.env_.HasOffBalanceClass();
    return t;
  }
  Kind kind;
  bool proofVert;
  QHash<QString, bool> rights;  // maker -> may audit
  VoucherTask task;
  SilentMessages silent;
  VoucherValidator validator;
};

VoucherReview::Batch VoucherReview::batch(Kind kind, const QList<VouchListRow>& rows) {
  Batch b;
  const BatchTexts& texts = kTexts[static_cast<int>(kind)];
  b.title = QString::fromUtf8(texts.title);
  BatchRun run(*this, kind);
  ProgressScope progress(rep_, QString::fromUtf8(texts.progress), rows.size());
  qsizetype at = 0;
  while (at < rows.size()) {
    if (!progress.Step(at)) {
      b.stopped = true;
      break;
    }
    BatchChunk chunk = nextChunk(rows, at);
    // Locks first, so that the state read next is the one the write meets;
    // they go back however the chunk ends.
    lockChunk(chunk);
    {
      const LockHold unlock{[this, &chunk] { unlockChunk(chunk); }};
      readChunk(kind, chunk);
      for (BatchWork& w : chunk.works) decideGuarded(run, w, b);
      writeChunk(chunk);
    }
    tally(kind, chunk, b);
  }
  if (kind == Kind::CancelAudit) releaseStation();
  summarize(kind, b);
  return b;
}

VoucherReview::BatchChunk VoucherReview::nextChunk(const QList<VouchListRow>& rows, qsizetype& at) {
  const qsizetype kChunk = 500;
  qsizetype end = at + 1;
  while (end < rows.size() && end - at < kChunk && rows[end].iperiod == rows[at].iperiod &&
         rows[end].isignseq == rows[at].isignseq)
    ++end;
  BatchChunk chunk;
  chunk.works.reserve(end - at);
  chunk.lo = chunk.hi = rows[at].ino_id;
  for (qsizetype i = at; i < end; ++i) {
    BatchWork w;
    w.row = &rows[i];
    w.target = ReviewTarget::Of(rows[i]);
    chunk.byNo.insert(rows[i].ino_id, chunk.works.size());
    chunk.lo = std::min(chunk.lo, rows[i].ino_id);
    chunk.hi = std::max(chunk.hi, rows[i].ino_id);
    chunk.works << w;
  }
  at = end;
  chunk.period = chunk.works.first().target.iperiod;
  chunk.seq = chunk.works.first().target.isignseq;
  chunk.csign = chunk.works.first().target.csign;
  return chunk;
}

void VoucherReview::lockChunk(BatchChunk& chunk) {
  // The chunk's locks in one statement; when that fails, one by one.
  QList<int> numbers;
  numbers.reserve(chunk.works.size());
  for (const BatchWork& w : chunk.works) numbers << w.target.ino_id;
  try {
    const QList<int> held = env_.LockVouchers(chunk.period, chunk.csign, numbers, funcId_);
    for (int n : held) {
      auto it = chunk.byNo.constFind(n);
      if (it != chunk.byNo.constEnd()) chunk.works[it.value()].locked = true;
    }
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "batch voucher locks failed, taken one by one:" << Log::Describe(e);
    for (BatchWork& w : chunk.works) {
      try {
        w.locked = lock(w.target, true);
      } catch (const DbError&) {
        w.locked = false;  // reported as held by another below
      }
    }
  }
}

void VoucherReview::readChunk(Kind kind, BatchChunk& chunk) {
  // The stored vouchers of the chunk in one read; the audit reads the lines
  // its validation needs.
  try {
    auto rs = env_.Conn().OpenRecordset(
        (kind == Kind::Audit ? QStringLiteral("SELECT ino_id, ibook, ccheck, ccashier, iflag, cbill, ") +
                                   LineColumns() + QStringLiteral(" FROM GL_accvouch")
                             : QStringLiteral("SELECT ino_id, ibook, ccheck, ccashier, iflag, cbill FROM "
                                              "GL_accvouch")) +
            QStringLiteral(
                " WHERE iperiod = ? AND isignseq = ? AND ino_id BETWEEN ? AND ? ORDER BY ino_id, inid"),
        dbOpenForwardOnly, {chunk.period, chunk.seq, chunk.lo, chunk.hi});
    const int cNo = rs->FieldIndex(QStringLiteral("ino_id")), cBook = rs->FieldIndex(QStringLiteral("ibook")),
              cCheck = rs->FieldIndex(QStringLiteral("ccheck")),
              cCash = rs->FieldIndex(QStringLiteral("ccashier")),
              cFlag = rs->FieldIndex(QStringLiteral("iflag")),
              cBill = rs->FieldIndex(QStringLiteral("cbill")),
              cSign = rs->FieldIndex(QStringLiteral("csign")),
              cDate = rs->FieldIndex(QStringLiteral("dbill_date")),
              cSys = rs->FieldIndex(QStringLiteral("coutsysname"));
    const VoucherLoader::LineReader line(*rs, false);
    for (; !rs->Eof(); rs->MoveNext()) {
      auto it = chunk.byNo.constFind(rs->Fields(cNo).toInt());
      if (it == chunk.byNo.constEnd()) continue;
      BatchWork& w = chunk.works[it.value()];
      if (!w.found) {
        w.found = true;
        w.s.ibook = rs->Fields(cBook).toInt();
        w.s.ccheck = rs->Fields(cCheck);
        w.s.ccashier = rs->Fields(cCash);
        w.s.iflag = MarkFromDb(rs->Fields(cFlag));
        w.s.cbill = rs->Fields(cBill).toString();
        if (kind == Kind::Audit) {
          w.v.head.ibook = w.s.ibook;
          w.v.head.iperiod = w.target.iperiod;
          w.v.head.isignseq = w.target.isignseq;
          w.v.head.ino_id = w.target.ino_id;
          w.v.head.csign = rs->Fields(cSign).toString();
          w.v.head.dbill_date = rs->Fields(cDate).toString();
          w.v.head.coutsysname = rs->Fields(cSys).toString();
          w.v.head.cbill = w.s.cbill;
        }
      }
      ++w.lines;
      if (kind == Kind::Audit) w.v.entries.append(line.Read(*rs));
    }
  } catch (const DbError&) {
    // Unread vouchers are reported as not updated below.
    for (BatchWork& w : chunk.works)
      if (!w.found) w.Fail(QStringLiteral("暂不能更新"));
  }
}

void VoucherReview::decideGuarded(BatchRun& run, BatchWork& w, Batch& b) {
  // A decision that cannot read what it needs (the maker's rights, the
  // chart the validation reads) leaves its voucher unwritten and reported,
  // as an unread voucher is; the next voucher is decided all the same.
  try {
    decide(run, w, b);
  } catch (const DbError& e) {
    Log::Failure(glVoucher, e);
    w.set.clear();
    w.Fail(QStringLiteral("暂不能更新"));
  }
}

void VoucherReview::decide(BatchRun& run, BatchWork& w, Batch& b) {
  const bool cancel = run.kind == Kind::CancelAudit || run.kind == Kind::CancelSign;
  if (cancel) ++b.selected;
  if (!w.found) {
    if (w.fails && !cancel) ++b.selected;
    return;  // gone since the list was built (or unread: counted below)
  }
  switch (run.kind) {
    case Kind::Audit:
      decideAudit(run, w, b);
      break;
    case Kind::Sign:
      decideSign(w, b);
      break;
    case Kind::CancelAudit:
    case Kind::CancelSign:
      decideCancel(run.kind == Kind::CancelAudit, w, b);
      break;
  }
}

void VoucherReview::decideAudit(BatchRun& run, BatchWork& w, Batch& b) {
  const Stored& s = w.s;
  ++b.selected;
  const auto mayAudit = [&](const QString& maker) {
    auto it = run.rights.find(maker);
    if (it == run.rights.end()) it = run.rights.insert(maker, basOperate::CheckSHRight(env_, op_, maker));
    return it.value();
  };
  const QString fault = w.StateFault();
  if (s.cbill == op_ && s.ccheck.isNull()) {
    w.remark = QStringLiteral("同一人");
  } else if (!s.ccheck.isNull()) {
    ++b.already;
    w.remark = QStringLiteral("已审核");
  } else if (!w.locked) {
    w.Fail(QStringLiteral("被别的用户锁定"));
  } else if (!fault.isEmpty()) {
    w.Fail(fault);
  } else if (run.proofVert && !mayAudit(s.cbill)) {
    w.Fail(QStringLiteral("没权审核"));
  } else {
    w.expect = QStringLiteral("ccheck IS NULL AND iflag IS NULL");
    if (run.validator.CPPzValid(w.v)) {
      w.set = QStringLiteral("ccheck = ?");
      w.setValues = {op_};
    } else {
      w.set = QStringLiteral("iflag = 2");
      w.marksInvalid = true;
    }
  }
}

void VoucherReview::decideSign(BatchWork& w, Batch& b) {
  if (!w.s.ccashier.isNull()) {
    ++b.already;
    w.remark = QStringLiteral("已签字");
    return;
  }
  ++b.selected;
  // Decided on the stored voucher: one voided or marked since the list was
  // built must not come back as valid.
  const QString fault = w.StateFault();
  if (!w.locked) {
    w.Fail(QStringLiteral("被别的用户锁定"));
  } else if (!fault.isEmpty()) {
    w.Fail(fault);
  } else {
    w.set = QStringLiteral("ccashier = ?");
    w.setValues = {op_};
    w.expect = QStringLiteral("ccashier IS NULL AND iflag IS NULL");
  }
}

void VoucherReview::decideCancel(bool audit, BatchWork& w, Batch& b) {
  const Stored& s = w.s;
  const QVariant& who = audit ? s.ccheck : s.ccashier;
  const QString fault = w.StateFault();
  if (who.isNull()) {
    ++b.already;
  } else if (who.toString() != op_) {
    w.Fail(audit ? QStringLiteral("应由本人取消审核") : QStringLiteral("应由本人取消签字"));
  } else if (!w.locked) {
    w.Fail(QStringLiteral("被别的用户锁定"));
  } else if (audit && !fault.isEmpty()) {
    w.Fail(fault);
  } else if (!audit && s.ibook != 0) {
    w.Fail(QStringLiteral("已记账"));
  } else {
    w.set = audit ? QStringLiteral("ccheck = NULL") : QStringLiteral("ccashier = NULL");
    w.expect = audit ? QStringLiteral("ccheck = ? AND iflag IS NULL") : QStringLiteral("ccashier = ?");
    w.expectValues = {op_};
  }
}

void VoucherReview::writeChunk(BatchChunk& chunk) {
  // When the chunk's writes cannot be made exactly together, each voucher is
  // written again on its own, its guard deciding, so that one bad voucher
  // stops no other.
  bool exact = false;
  try {
    exact = writeGroups(chunk);
  } catch (const DbError& e) {
    qCWarning(glVoucher).noquote() << "batch write failed, vouchers written one by one:" << Log::Describe(e);
  }
  if (!exact)
    for (BatchWork& w : chunk.works)
      if (!w.set.isEmpty()) w.written = update(w.target, w.set, w.setValues, w.expect, w.expectValues);
}

QString VoucherReview::ChunkUpdateSql(const QString& set, const QString& expect, qsizetype listed,
                                      bool numberRange) {
  // The number range changes no row the list of numbers does not already
  // name (every named voucher lies within the range); it lets a server that
  // has no statistics of the month yet (a batch right after a large import)
  // seek the vouchers on the voucher-number index, where it otherwise read
  // every line of the month's type for each chunk. A range that holds only
  // named vouchers goes without the list: a server's reused plan tests each
  // line of the range against every number of a list one by one.
  QString sql = QStringLiteral("UPDATE GL_accvouch SET ") + set +
                QStringLiteral(" WHERE iperiod = ? AND isignseq = ? AND ");
  if (numberRange) sql += QStringLiteral("ino_id BETWEEN ? AND ? AND ");
  if (listed > 0)
    sql += QStringLiteral("ino_id IN (") +
           QStringList(listed, QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral(") AND ");
  return sql + QStringLiteral("ibook = 0 AND ") + expect;
}

bool VoucherReview::writeGroups(BatchChunk& chunk) {
  // The writes of the chunk in one transaction, one guarded UPDATE per kind
  // of write (audit and error mark are two). When an UPDATE changes fewer
  // lines than the vouchers had under the lock, something changed them
  // meanwhile, and the transaction is given up.
  QList<QList<BatchWork*>> groups;
  for (BatchWork& w : chunk.works) {
    if (w.set.isEmpty()) continue;
    auto g = std::find_if(groups.begin(), groups.end(), [&w](const QList<BatchWork*>& x) {
      return x.first()->set == w.set && x.first()->expect == w.expect &&
             x.first()->setValues == w.setValues && x.first()->expectValues == w.expectValues;
    });
    if (g == groups.end())
      groups.append({&w});
    else
      g->append(&w);
  }
  DbConnection& conn = env_.Conn();
  DbTransaction tx(conn);
  // Closed on another station meanwhile: each voucher is refused on its own.
  if (MonthGuard::Closed(conn, chunk.period)) return false;
  for (const QList<BatchWork*>& g : groups) {
    const BatchWork& first = *g.first();
    QVariantList values = first.setValues;
    values << chunk.period << chunk.seq;
    int lines = 0;
    QList<int> numbers;
    for (const BatchWork* w : g) {
      lines += w->lines;
      numbers << w->target.ino_id;
    }
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    const qint64 lo = numbers.first(), hi = numbers.last();
    // No range for a sparse chunk (a list of some vouchers spread over the
    // month): its range would hold many more lines than the named ones, and
    // the file engine, given a range, walks it in place of seeking each
    // number. A range of named numbers only needs no list.
    const bool numberRange = hi - lo < 4 * qint64(numbers.size());
    const bool listed = !numberRange || hi - lo + 1 != numbers.size();
    if (numberRange) values << int(lo) << int(hi);
    if (listed)
      for (int n : numbers) values << n;
    values << first.expectValues;
    const int changed = conn.Execute(
        ChunkUpdateSql(first.set, first.expect, listed ? numbers.size() : 0, numberRange), values);
    // Fewer lines: rolled back, so that the vouchers are decided one by one
    // on what is stored.
    if (changed != lines) return false;
    for (BatchWork* w : g) w->written = w->lines;
  }
  tx.Commit();
  return true;
}

void VoucherReview::unlockChunk(const BatchChunk& chunk) {
  QList<int> lockedNos;
  for (const BatchWork& w : chunk.works)
    if (w.locked) lockedNos << w.target.ino_id;
  try {
    env_.UnlockVouchers(chunk.period, chunk.csign, lockedNos);
  } catch (const DbError& e) {
    // The rows are this session's; they go when the task ends.
    qCWarning(glVoucher).noquote() << "batch voucher locks not released:" << Log::Describe(e);
  }
}

void VoucherReview::tally(Kind kind, BatchChunk& chunk, Batch& b) {
  // The counts, the result rows and the states the list shows afterwards.
  for (BatchWork& w : chunk.works) {
    if (!w.set.isEmpty()) {
      if (w.written <= 0) {
        w.Fail(w.written == kMonthClosed ? QStringLiteral("本月已结账") : QStringLiteral("暂不能更新"));
      } else {
        Stored after = w.s;
        if (w.marksInvalid) {
          after.iflag = VoucherMark::Error;
          w.Fail(QStringLiteral("凭证不合法"));
        } else {
          ++b.succeeded;
          if (kind == Kind::Audit) after.ccheck = op_;
          if (kind == Kind::CancelAudit) after.ccheck = QVariant();
          if (kind == Kind::Sign) after.ccashier = op_;
          if (kind == Kind::CancelSign) after.ccashier = QVariant();
        }
        b.changed.append({w.target, after.ccheck, after.ccashier, after.iflag});
      }
    }
    if (w.fails) ++b.failed;
    if (!w.remark.isEmpty()) b.rows << RemarkText(*w.row, w.remark);
  }
}

void VoucherReview::summarize(Kind kind, Batch& b) {
  const BatchTexts& texts = kTexts[static_cast<int>(kind)];
  // The second line closes without its blank when something failed, except
  // in the audit's summary.
  const QString close2 = b.failed > 0 && kind != Kind::Audit ? QStringLiteral("]张") : QStringLiteral(" ]张");
  b.summary = {QStringLiteral("本次共选择[ ") + QString::number(b.selected) + QStringLiteral(" ]张凭证进行") +
                   QString::fromUtf8(texts.action),
               QString::fromUtf8(texts.before) + QString::number(b.already) + close2,
               QString::fromUtf8(texts.done) + QString::number(b.succeeded) + QStringLiteral(" ]张"),
               QString::fromUtf8(texts.notDone) + QString::number(b.failed) + QStringLiteral(" ]张")};
  b.showGrid = b.failed > 0;
  if (!b.showGrid) b.summary.removeLast();
}
