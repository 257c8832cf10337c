#include "cashier/Adjust.h"

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "cashier/YhPubMod.h"
#include "outside/DbConnection.h"
#include "outside/DbFailures.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"

namespace Adjust {

using YhPubMod::SumFilter;
using YhPubMod::SumMode;

bool Figures::Balanced() const { return YhPubMod::IsNil(statementAdjusted - journalAdjusted); }

namespace {

Figures ComputeUnchecked(LedgerEnv& env, EngineReporter& rep, const QString& code) {
  DbConnection& conn = env.Conn();
  Figures f;
  f.code = code;
  f.text = env.GetKmName(code) + QLatin1Char('(') + code + QLatin1Char(')');
  f.start = YhPubMod::GetDzStartDate(env, code);
  f.cutoff = YhPubMod::GetDzEndDate(env, code);
  f.debitDir = YhPubMod::GetBankDir(env, rep, code);
  f.foreign = !YhPubMod::GetKmExch(env, code).isEmpty();
  const QDate& s = f.start;

  // Journal side: the opening, what was written off from the start on (it
  // left the open work but not the balance), and the live movement, both up
  // to the cut-off: a write-off must not carry a later line into the balance
  // as at the cut-off.
  const SumFilter writtenOff{.writtenOff = true, .mode = SumMode::FromStart, .toDate = f.cutoff};
  f.journalBalance = YhPubMod::GetRjzBegin(conn, code) +
                     YhPubMod::SumAccVouch(conn, code, s, true, f.foreign, writtenOff) -
                     YhPubMod::SumAccVouch(conn, code, s, false, f.foreign, writtenOff) +
                     YhPubMod::NetAccVouch(conn, code, s, f.cutoff, f.foreign, false, SumMode::FromStart);
  // Open items of any date up to the cut-off, opening items included, of the
  // lines the reconciliation can match.
  const SumFilter openJournal{
      .writtenOff = false, .mode = SumMode::AnyDate, .matched = false, .toDate = f.cutoff, .reconStart = s};
  f.companyReceived = YhPubMod::SumAccVouch(conn, code, s, true, f.foreign, openJournal);
  f.companyPaid = YhPubMod::SumAccVouch(conn, code, s, false, f.foreign, openJournal);

  const Money writtenOffNet = YhPubMod::SumBankRecp(conn, code, s, true, writtenOff) -
                              YhPubMod::SumBankRecp(conn, code, s, false, writtenOff);
  const Money live = YhPubMod::NetBankRecp(conn, code, s, f.cutoff, false, SumMode::FromStart);
  const Money opening = YhPubMod::GetBankBegin(conn, code);
  f.statementBalance = f.debitDir ? opening + writtenOffNet + live : opening - writtenOffNet - live;
  const SumFilter openStatement{.writtenOff = false, .mode = SumMode::AnyDate, .matched = false, .toDate = f.cutoff};
  f.statementDebit = YhPubMod::SumBankRecp(conn, code, s, true, openStatement);
  f.statementCredit = YhPubMod::SumBankRecp(conn, code, s, false, openStatement);

  f.journalAdjusted = f.journalBalance + f.BankReceived() - f.BankPaid();
  f.statementAdjusted = f.statementBalance + f.companyReceived - f.companyPaid;
  return f;
}

}  // namespace

QString RangeRefusal(const QString& code) {
  // The sum is at fault, whatever its lines hold: lines each within the
  // line's limit sum past the range as well as lines stored before it held.
  return QStringLiteral("科目[%1]的金额合计超出可记录的范围（最大%2），不能编制余额调节表。")
      .arg(code, Money::FromUnits(std::numeric_limits<std::int64_t>::max() / 100 * 100).Format(2));
}

Figures Compute(LedgerEnv& env, EngineReporter& rep, const QString& code) {
  // A sum in SQL past the range fails in the engine's words (SQLite's
  // "integer overflow", the server's out of range), a figure made of sums
  // in Money: either is told alike, in the operator's words.
  try {
    return ComputeUnchecked(env, rep, code);
  } catch (const DbError& e) {
    if (!DbIsOverflow(e)) throw;
    throw DbError(-1, RangeRefusal(code));
  } catch (const std::range_error&) {
    throw DbError(-1, RangeRefusal(code));
  }
}

std::vector<BankAccount> BankAccounts(LedgerEnv& env) {
  std::vector<BankAccount> out;
  auto rs = env.Conn().OpenRecordset(
      QStringLiteral("SELECT ccode, ccode_name FROM code WHERE be = 1 AND bend = 1 ORDER BY ccode"), dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) {
    const QString code = rs->Text(QStringLiteral("ccode"));
    out.push_back({code, rs->Text(QStringLiteral("ccode_name")) + QLatin1Char('(') + code + QLatin1Char(')')});
  }
  return out;
}

std::vector<Figures> ComputeAll(LedgerEnv& env, EngineReporter& rep) {
  std::vector<Figures> out;
  for (const BankAccount& a : BankAccounts(env)) out.push_back(Compute(env, rep, a.code));
  return out;
}

QString CutoffText(const Figures& f) { return f.cutoff.isValid() ? f.cutoff.toString(QStringLiteral("yyyy.MM.dd")) : QString(); }

namespace {

QDate DateOf(const QVariant& v) {
  if (v.typeId() == QMetaType::QDate) return v.toDate();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QString MarkCondition(MarkScope scope, const QString& column) {
  switch (scope) {
    case MarkScope::Open:
      return QStringLiteral(" AND (%1 = 0 OR %1 IS NULL)").arg(column);
    case MarkScope::Matched:
      return QStringLiteral(" AND %1 <> 0").arg(column);
    case MarkScope::All:
      break;
  }
  return {};
}

std::vector<Item> Items(DbConnection& conn, const QString& sql, const QVariantList& params, const char* dateCol,
                        const char* textCol, const QString& amountCol) {
  std::vector<Item> out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    out.push_back({DateOf(rs->Fields(QString::fromLatin1(dateCol))), rs->Text(QString::fromLatin1(textCol)),
                   Money::FromDb(rs->Fields(amountCol))});
  }
  return out;
}

}  // namespace

Detail LoadDetail(LedgerEnv& env, const QString& code, MarkScope scope) {
  DbConnection& conn = env.Conn();
  const QDate cutoff = YhPubMod::GetDzEndDate(env, code);
  const QDate start = YhPubMod::GetDzStartDate(env, code);
  SilentReporter quiet;  // a missing account lists nothing; the window has said so
  const bool debitDir = YhPubMod::GetBankDir(env, quiet, code) ||
                        !conn.Exists(QStringLiteral("SELECT 1 FROM code WHERE ccode = ?"), {code});
  const bool foreign = !YhPubMod::GetKmExch(env, code).isEmpty();

  QString stmt = QStringLiteral("SELECT ddate, cn_id, mmoney FROM rp_bankrecp WHERE ") +
                 YhPubMod::StatementLineCondition();
  QVariantList stmtParams{code};
  if (cutoff.isValid()) {
    stmt += QStringLiteral(" AND ddate <= ?");
    stmtParams << cutoff;
  }
  stmt += MarkCondition(scope, QStringLiteral("iflag")) + QStringLiteral(" AND bd_c = ? ORDER BY ddate, i_id");

  QString jour = QStringLiteral("SELECT dbill_date, cdigest, md, mc, md_f, mc_f FROM GL_accvouch WHERE ") +
                 YhPubMod::JournalLineCondition();
  QVariantList jourParams = YhPubMod::JournalLineParams(code, start);
  if (cutoff.isValid()) {
    jour += QStringLiteral(" AND dbill_date <= ?");
    jourParams << cutoff;
  }
  jour += MarkCondition(scope, QStringLiteral("iflagbank"));
  const QString order = QStringLiteral(" ORDER BY dbill_date, isignseq, ino_id, inid, i_id");
  const QString md = foreign ? QStringLiteral("md_f") : QStringLiteral("md");
  const QString mc = foreign ? QStringLiteral("mc_f") : QStringLiteral("mc");

  Detail d;
  d.bankReceived = Items(conn, stmt, stmtParams + QVariantList{debitDir ? 1 : 0}, "ddate", "cn_id",
                         QStringLiteral("mmoney"));
  d.bankPaid = Items(conn, stmt, stmtParams + QVariantList{debitDir ? 0 : 1}, "ddate", "cn_id",
                     QStringLiteral("mmoney"));
  d.companyReceived =
      Items(conn, jour + QStringLiteral(" AND %1 = 0").arg(mc) + order, jourParams, "dbill_date", "cdigest", md);
  d.companyPaid =
      Items(conn, jour + QStringLiteral(" AND %1 = 0").arg(md) + order, jourParams, "dbill_date", "cdigest", mc);
  return d;
}

}  // namespace Adjust
