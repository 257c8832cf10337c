// Dunning letters; see GrDun.h.
#include "individual/GrDun.h"

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace GrDun {

QString TitleOf(bool debitNormal) {
  return debitNormal ? QStringLiteral("个人往来催款单") : QStringLiteral("个人往来对账单");
}

// The individual letter is the general one with the department and then the person as key values.
// `q` still supplies the account, the cut-off and both switches.
Letter LoadLetter(LedgerEnv& env, const DunQuery& q) {
  return LoadKeyLetter(env, GrClear::ClearScope::Individual(), {q.dept, q.person}, q);
}

Letter LoadKeyLetter(LedgerEnv& env, const GrClear::ClearScope& scope, const QStringList& keys, const DunQuery& q) {
  Letter l;
  KmInfo km;
  env.GetKmInfo(q.code, km);
  l.title = TitleOf(km.IsDebit);
  l.exch = !km.CurrencyName.isEmpty();
  GrClear::ListQuery lq;
  lq.code = q.code;
  lq.keys = keys;
  // Month 0 sets no limit by period, which leaves the cut-off date as the bound.
  lq.month = 0;
  lq.showCleared = q.showCleared;
  lq.cutoff = q.cutoff;
  lq.includeUnposted = q.includeUnposted;
  l.lines = GrClear::LoadLines(env, scope, lq);
  // The sums are taken from the lines just loaded, so the total and balance rows agree with the
  // lines listed under the same switches.
  l.sums = GrClear::SumLines(l.lines);
  return l;
}

// Debits of 500 against credits of 800 give b = -300: side(b, 1) stays empty and side(b, -1) shows
// 300 without its sign. The foreign balance is placed by its own sign, so it can stand on the
// other side from the home one.
QStringList BalanceCells(const GrClear::LineSums& s) {
  const Money b = s.md - s.mc;
  const Money f = s.mdF - s.mcF;
  const auto side = [](Money m, int sign) {
    return m.Sign() == sign ? m.Abs().Format(2, true, true) : QString();
  };
  return {{}, {}, {}, QStringLiteral("余额"), side(f, 1), side(b, 1), side(f, -1), side(b, -1), {}};
}

QStringList PersonsOfLetter(DbConnection& conn, const QString& code, const QString& dept) {
  auto rs =
      conn.OpenRecordset(QStringLiteral("SELECT DISTINCT cperson_id FROM GL_accvouch WHERE cdept_id = ? AND "
                                        "ccode = ? AND cperson_id IS NOT NULL ORDER BY cperson_id"),
                         dbOpenForwardOnly, {dept, code});
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("cperson_id"));
  return out;
}

QString LetterText(DbConnection& conn) {
  // An account set may not have the table until a text is first saved, and selecting from a
  // missing table would fail.
  if (!conn.TableExists(QStringLiteral("GL_btext"))) return {};
  return conn.Scalar(QStringLiteral("SELECT ctext FROM GL_btext WHERE ctext IS NOT NULL LIMIT 1")).toString();
}

void SaveLetterText(DbConnection& conn, const QString& text) {
  const QString t = text.trimmed();
  conn.RunTransaction([&] {
    // An account set made before the letter text had its table gets it now.
    const std::vector<TableDef> tables = AccSchema::Tables();
    // The table must exist before it can be locked by name. The dereference relies on
    // AccSchema::Tables() listing GL_btext.
    AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_btext")));
    // The lock comes before the delete so that two stations saving at once can't both delete and
    // then both insert. LetterText reads a single row and counts on there being one.
    conn.LockForTransaction(QStringLiteral("GL_btext"));
    conn.Execute(QStringLiteral("DELETE FROM GL_btext"));
    if (!t.isEmpty()) conn.Execute(QStringLiteral("INSERT INTO GL_btext (ctext) VALUES (?)"), {t});
  });
}

}  // namespace GrDun
