/*
 * Keeps short codes for digest texts, one row each in GL_bdigest, and for common vouchers, one or
 * more lines sharing a code in GL_bfreq. Changes and deletions of both go through one pair of
 * helpers that take table, column and wording from a Kind. A refusal comes back as text for the
 * operator, empty when the work is done, while database failures are thrown as DbError. On an
 * account set without GL_bdigest, EnsureTables has to run before the digest functions are used.
 */
#include "outside/CyPzZy.h"

#include "outside/AccSchema.h"
#include "outside/DbConnection.h"
#include "outside/DbLike.h"
#include "outside/DbRecordset.h"

namespace CyPzZy {
namespace {

// LIKE pattern of a filter text, its wildcards taken literally.
QString LikePattern(const QString& filter) { return DbLike::ContainsPattern(filter.trimmed()); }

// The checks shared by digests and vouchers: code present, not taken by
// another entry, text present. `what` is 摘要 or 常用凭证, `textWord` 内容 or 说明.
QString CheckEntry(DbConnection& conn, const QString& existsSql, const QString& oldCode, const QString& code,
                   const QString& text, const QString& what, const QString& textWord) {
  if (code.isEmpty()) return what + QStringLiteral("代号不能为空");
  // An unchanged code skips the lookup, which would find the very entry being edited. AddDigest
  // passes an empty oldCode, which a code that got past the first check never equals.
  if (code != oldCode && conn.Exists(existsSql, {code})) return what + QStringLiteral("代号已存在");
  if (text.isEmpty()) return what + textWord + QStringLiteral("不能为空");
  return {};
}

// The two kinds differ only in their table, columns and words.
struct Kind {
  // Table and column go into the SQL as text, so they have to be fixed names, never input. The
  // last field is the refusal when nothing is stored under the old code.
  QString table, codeCol, what, textWord, gone;
};
const Kind kDigest{QStringLiteral("GL_bdigest"), QStringLiteral("cid"), QStringLiteral("摘要"), QStringLiteral("内容"),
                   QStringLiteral("该常用摘要已不存在")};
const Kind kVoucher{QStringLiteral("GL_bfreq"), QStringLiteral("c_id"), QStringLiteral("常用凭证"),
                    QStringLiteral("说明"), QStringLiteral("该常用凭证已不存在")};

QString ExistsSql(const Kind& k) {
  return QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(k.table, k.codeCol);
}

QString Change(DbConnection& conn, const Kind& k, const QString& oldCode, const QString& code, const QString& text) {
  const QString c = code.trimmed(), t = text.trimmed();
  // An early return leaves the transaction uncommitted and its destructor rolls back. BeginTrans
  // throws inside an open transaction, so callers must not hold one. On SQLite the write lock is
  // taken here, so no other writer can take the code between check and update.
  DbTransaction trans(conn);
  if (!conn.Exists(ExistsSql(k), {oldCode})) return k.gone;
  const QString fault = CheckEntry(conn, ExistsSql(k), oldCode, c, t, k.what, k.textWord);
  if (!fault.isEmpty()) return fault;
  // The WHERE still sees the old code while SET replaces it, and one statement rewrites all lines
  // of a voucher. The old code is bound untrimmed, so it has to be given as stored.
  conn.Execute(QStringLiteral("UPDATE %1 SET %2 = ?, ctext = ? WHERE %2 = ?").arg(k.table, k.codeCol), {c, t, oldCode});
  trans.Commit();
  return {};
}

bool Delete(DbConnection& conn, const Kind& k, const QString& code) {
  // The row count decides: a voucher of five lines counts 5, a code not found counts 0 and gives
  // false.
  return conn.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(k.table, k.codeCol), {code}) > 0;
}

}  // namespace

void EnsureTables(DbConnection& conn) {
  if (conn.TableExists(QStringLiteral("GL_bdigest"))) return;
  const std::vector<TableDef> tables = AccSchema::Tables();
  AccSchema::EnsureTable(conn, *AccSchema::FindTable(tables, QStringLiteral("GL_bdigest")));
}

QList<Digest> Digests(DbConnection& conn, const QString& filter) {
  QString sql = QStringLiteral("SELECT cid, ctext FROM GL_bdigest");
  QVariantList params;
  if (!filter.trimmed().isEmpty()) {
    sql += QStringLiteral(" WHERE ") + DbLike::ContainsSql(QStringLiteral("cid"), filter) +
           QStringLiteral(" OR ") + DbLike::ContainsSql(QStringLiteral("ctext"), filter);
    params << LikePattern(filter) << LikePattern(filter);
  }
  sql += QStringLiteral(" ORDER BY cid");
  QList<Digest> out;
  for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
    out.push_back({rs->Text(QStringLiteral("cid")), rs->Text(QStringLiteral("ctext"))});
  }
  return out;
}

QString DigestText(DbConnection& conn, const QString& code) {
  return conn.Scalar(QStringLiteral("SELECT ctext FROM GL_bdigest WHERE cid = ?"), {code.trimmed()}).toString();
}

QString AddDigest(DbConnection& conn, const QString& code, const QString& text) {
  const QString c = code.trimmed(), t = text.trimmed();
  const QString fault = CheckEntry(conn, ExistsSql(kDigest), {}, c, t, kDigest.what, kDigest.textWord);
  if (!fault.isEmpty()) return fault;
  conn.Execute(QStringLiteral("INSERT INTO GL_bdigest (cid, ctext) VALUES (?, ?)"), {c, t});
  return {};
}

QString ChangeDigest(DbConnection& conn, const QString& oldCode, const QString& code, const QString& text) {
  return Change(conn, kDigest, oldCode, code, text);
}

bool DeleteDigest(DbConnection& conn, const QString& code) { return Delete(conn, kDigest, code); }

// Each line is joined to its voucher's totals, then the WHERE keeps only the line with the lowest
// inid. Lines with md 100, null and 50 give one entry with 3 lines and a debit sum of 150. Two
// lines sharing the lowest inid would list the voucher twice.
QList<CommonVoucher> Vouchers(DbConnection& conn, const QString& filter) {
  // The head values are those of line 1; the totals cover every line.
  QString sql = QStringLiteral(
      "SELECT f.c_id, f.ctext, f.csign, t.lines, t.debit FROM GL_bfreq f "
      "JOIN (SELECT c_id, COUNT(*) AS lines, SUM(COALESCE(md, 0)) AS debit FROM GL_bfreq GROUP BY c_id) t "
      "ON t.c_id = f.c_id "
      "WHERE f.inid = (SELECT MIN(inid) FROM GL_bfreq g WHERE g.c_id = f.c_id)");
  QVariantList params;
  if (!filter.trimmed().isEmpty()) {
    // The parentheses keep the OR inside the AND: without them a match on ctext alone would let
    // lines other than the first through.
    sql += QStringLiteral(" AND (") + DbLike::ContainsSql(QStringLiteral("f.c_id"), filter) +
           QStringLiteral(" OR ") + DbLike::ContainsSql(QStringLiteral("f.ctext"), filter) + QLatin1Char(')');
    params << LikePattern(filter) << LikePattern(filter);
  }
  sql += QStringLiteral(" ORDER BY f.c_id");
  QList<CommonVoucher> out;
  for (auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->Eof(); rs->MoveNext()) {
    out.push_back({rs->Text(QStringLiteral("c_id")), rs->Text(QStringLiteral("ctext")),
                   rs->Text(QStringLiteral("csign")), static_cast<int>(rs->Int(QStringLiteral("lines"))),
                   Money::FromDb(rs->Fields(QStringLiteral("debit")))});
  }
  return out;
}

QList<CommonLine> VoucherLines(DbConnection& conn, const QString& code) {
  QList<CommonLine> out;
  for (auto rs = conn.OpenRecordset(
           QStringLiteral("SELECT inid, cdigest, cCode, md, mc FROM GL_bfreq WHERE c_id = ? ORDER BY inid"),
           dbOpenForwardOnly, {code});
       !rs->Eof(); rs->MoveNext()) {
    // The values follow the field order of CommonLine; md and mc share one type, so swapping them
    // would still compile.
    out.push_back({static_cast<int>(rs->Int(QStringLiteral("inid"))), rs->Text(QStringLiteral("cdigest")),
                   rs->Text(QStringLiteral("cCode")), Money::FromDb(rs->Fields(QStringLiteral("md"))),
                   Money::FromDb(rs->Fields(QStringLiteral("mc")))});
  }
  return out;
}

QString ChangeVoucher(DbConnection& conn, const QString& oldCode, const QString& code, const QString& text) {
  return Change(conn, kVoucher, oldCode, code, text);
}

bool DeleteVoucher(DbConnection& conn, const QString& code) { return Delete(conn, kVoucher, code); }

}  // namespace CyPzZy
