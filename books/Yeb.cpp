// The balance table engine; see Yeb.h.
#include "books/Yeb.h"

#include <QRandomGenerator>

#include "bookframe/YujMod.h"
#include "outside/DbConnection.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace {

// Runs the balance query for the conditions set on Yeb and turns its rows into text cells.
// NewYeToGrid builds the parameters with Params, loads the whole result, then sends the nonzero
// rows through one Converter to the caller's append. The Converter remembers the last opening and
// closing direction, because a text row takes its sign from the row before it. Rows must therefore
// reach it in the order of the aggregation, and each run starts a new one.
const QString kDebit = QStringLiteral("借");
const QString kCredit = QStringLiteral("贷");
const QString kLevel = QStringLiteral("平");

QString Amt(Money m) { return YujMod::FormatMoney(m); }

}  // namespace

QString YebRow::Line() const {
  QStringList parts;
  for (const QString& c : cells) parts << c;
  return parts.join(QLatin1Char('\t'));
}

YebRow Yeb::Converter::Convert(const Fseyeb::Row& r) {
  using namespace YebCol;
  YebRow out;
  out.figures = r;
  auto& c = out.cells;
  auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDec_); };
  c[kKind] = QString::number(r.lx);
  if (r.IsText()) {
    out.kind = YebRow::Kind::Text;
    c[kName] = r.cCode.mid(Fseyeb::kTextPrefix.size());
  } else if (r.IsSum()) {
    out.kind = r.IsTotal() ? YebRow::Kind::Total : YebRow::Kind::Subtotal;
    // lx counts the account classes from 1 and the list from 0, so lx 1 takes the first name;
    // value() gives an empty name outside the list.
    c[kCode] = r.IsTotal() ? QStringLiteral("合计") : classes_.value(r.lx - 1) + QStringLiteral("小计");
  } else {
    c[kCode] = r.cCode;
    c[kName] = r.ccode_name;
    out.tinted = r.hasAss;
  }

  // Opening: the direction follows the amount; quantity and foreign amount
  // follow its sign decision. A text row follows the row it continues.
  const Money d = r.sbb - r.sbb1;
  bool beginCredit;
  if (out.kind == YebRow::Kind::Text) {
    beginCredit = lastBeginDir_ == kCredit;
  } else {
    // The net of both sides decides: 300 debit against 500 credit gives -200, shown as 贷 with 200,
    // and the quantity and foreign amount are negated too.
    c[kBeginDir] = d.Sign() > 0 ? kDebit : (d.Sign() < 0 ? kCredit : kLevel);
    lastBeginDir_ = c[kBeginDir];
    beginCredit = d.Sign() < 0;
  }
  c[kBeginQty] = qty(beginCredit ? -r.sbb_s : r.sbb_s);
  c[kBeginFgn] = Amt(beginCredit ? -r.sbb_f : r.sbb_f);
  c[kBeginAmt] = Amt(beginCredit ? -d : d);
  c[kBeginDebit] = Amt(r.sbb);
  c[kBeginCredit] = Amt(r.sbb1);
  c[kDebitQty] = qty(r.smd_s), c[kDebitFgn] = Amt(r.smd_f), c[kDebitAmt] = Amt(r.smd);
  c[kCreditQty] = qty(r.smc_s), c[kCreditFgn] = Amt(r.smc_f), c[kCreditAmt] = Amt(r.smc);
  c[kSumDebitQty] = qty(r.sld_s), c[kSumDebitFgn] = Amt(r.sld_f), c[kSumDebitAmt] = Amt(r.sld);
  c[kSumCreditQty] = qty(r.slc_s), c[kSumCreditFgn] = Amt(r.slc_f), c[kSumCreditAmt] = Amt(r.slc);

  // Closing: quantity and foreign amount from the opening and the months.
  const Money e = r.smm - r.smm1;
  const double q = r.sbb_s + r.smd_s - r.smc_s;
  const Money f = r.sbb_f + r.smd_f - r.smc_f;
  bool endCredit;
  if (out.kind == YebRow::Kind::Text) {
    endCredit = lastEndDir_ == kCredit;
    // A text row writes its direction only on the credit side. The cell is kept as the last
    // direction below, so several text rows in a row stay on the same side.
    if (endCredit) c[kEndDir] = kCredit;
  } else {
    c[kEndDir] = e.Sign() > 0 ? kDebit : (e.Sign() < 0 ? kCredit : kLevel);
    endCredit = e.Sign() < 0;
  }
  lastEndDir_ = c[kEndDir];
  c[kEndQty] = qty(endCredit ? -q : q);
  c[kEndFgn] = Amt(endCredit ? -f : f);
  c[kEndAmt] = Amt(endCredit ? -e : e);
  c[kEndDebit] = Amt(r.smm);
  c[kEndCredit] = Amt(r.smm1);
  return out;
}

Yeb::Yeb(LedgerEnv& env) : env_(env) {}

QStringList Yeb::GetKmlxs() const {
  QStringList out;
  for (int i = 0; i < env_.KmClassCount(); ++i) out << env_.KmClasses().Name(i);
  return out;
}

Fseyeb::Params Yeb::Params(const QString& TRnd) const {
  Fseyeb::Params p;
  p.iper1 = QString::number(StartPeriod);
  p.iper2 = QString::number(EndPeriod);
  p.ibk = bInClude;
  p.c_code1 = StartCode;
  p.c_code2 = EndCode;
  p.n_jc1 = GradeCond1;
  p.n_jc2 = GradeCond2;
  p.isend = bEnd ? 1 : 0;
  p.kmlx = cKmLx;
  p.exch = sCondWbName;
  // A zero bound is not passed on at all, so zero means no limit and cannot serve as a limit
  // itself.
  if (!BalanceCond1.IsZero()) p.yefw1 = BalanceCond1.Format(4);
  if (!BalanceCond2.IsZero()) p.yefw2 = BalanceCond2.Format(4);
  p.kmlxs = GetKmlxs();
  p.TRnd = TRnd;
  // Query rights per account hold for the balance table as for every book.
  if (env_.Options().QryCtlSubj() && !env_.User().IsMaster) p.rightsUser = env_.User().UserName;
  return p;
}

Yeb::Result Yeb::NewYeToGrid(const QString& TRnd, const std::function<void(YebRow&&)>& append,
                             EngineReporter& reporter) {
  std::vector<Fseyeb::Row> rows;
  try {
    // Only the query is guarded: a DbError thrown by append or the conversion goes on to the
    // caller.
    rows = Fseyeb::GL_P_FSEYEB(env_.Conn(), Params(TRnd));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    reporter.Error(QStringLiteral("提示信息"),
                   QStringLiteral("出错:%1-%2").arg(e.Number()).arg(e.Text()));
    return Result::Failed;
  }
  Converter conv(GetKmlxs(), env_.Options().QuanDecDgt());
  ProgressScope progress(reporter, QStringLiteral("正在调入科目数据..."), static_cast<qint64>(rows.size()));
  qint64 done = 0;
  for (const Fseyeb::Row& r : rows) {
    // A stop asked through the progress is kept in bUserStop, the same flag the caller may set.
    if (!progress.Step(done++)) bUserStop = true;
    if (r.IsZero()) continue;
    if (bUserStop) return Result::Stopped;
    append(conv.Convert(r));
  }
  return Result::Complete;
}

QString GetYEBNum() {
  // The upper bound of bounded() is exclusive, so 100001 makes 100000 the largest number.
  return QStringLiteral("YEB") + QString::number(QRandomGenerator::global()->bounded(1, 100001));
}
