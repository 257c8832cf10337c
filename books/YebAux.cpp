// Balances of auxiliary items; see YebAux.h.
#include "books/YebAux.h"

#include <QMap>

#include "bookframe/PubMod1Prn.h"
#include "bookframe/YujMod.h"
#include "books/BookRow.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"

namespace basGrwl {

namespace {

// The department of an individual balance: its own, or, on an account that
// keeps persons without departments, the person's department.
const QString kPersonDept = QStringLiteral("COALESCE(a.cdept_id, p.cDepCode)");

struct KindSql {
  QString keys;          // select list of the key columns (codes, then names as MAX)
  QString group;         // GROUP BY columns (the codes)
  int codeColumns = 1;   // how many of the keys are codes
  int nameColumns = 1;
};

KindSql SqlOf(YebKind kind) {
  switch (kind) {
    case YebKind::PersonsOfAccount:
      return {QStringLiteral("COALESCE(a.cdept_id, p.cDepCode), MAX(d.cDepName), a.cperson_id, MAX(p.cPersonName)"),
              QStringLiteral("COALESCE(a.cdept_id, p.cDepCode), a.cperson_id"), 2, 2};
    case YebKind::PersonsOfDept:
      return {QStringLiteral("a.cperson_id, MAX(p.cPersonName)"), QStringLiteral("a.cperson_id"), 1, 1};
    case YebKind::AccountsOfPerson:
    case YebKind::AccountsOfDept:
      return {QStringLiteral("a.ccode, MAX(code.ccode_name), MAX(code.ccode_engl)"), QStringLiteral("a.ccode"), 1, 2};
    case YebKind::DeptsOfAccount:
      return {QStringLiteral("a.cdept_id, MAX(d.cDepName)"), QStringLiteral("a.cdept_id"), 1, 1};
  }
  return {};
}

QString Signed(const char* dir, const char* col) {
  return QStringLiteral("(CASE WHEN a.%1 = '贷' THEN -COALESCE(a.%2, 0) ELSE COALESCE(a.%2, 0) END)")
      .arg(QLatin1String(dir), QLatin1String(col));
}

QString Twin(bool foreign, const QString& e) {
  return foreign ? QStringLiteral("(CASE WHEN COALESCE(code.cexch_name, '') = '' THEN 0 ELSE %1 END)").arg(e)
                 : QStringLiteral("(CASE WHEN COALESCE(code.cmeasure, '') = '' THEN 0 ELSE %1 END)").arg(e);
}

// The eighteen figures, six per measure; months bound as values.
QString Figures(bool posted, int m1, int m2, QVariantList& params) {
  QStringList out;
  for (int measure = 0; measure < 3; ++measure) {
    const char* b = measure == 0 ? "mb" : (measure == 1 ? "mb_f" : "nb_s");
    const char* d = measure == 0 ? "md" : (measure == 1 ? "md_f" : "nd_s");
    const char* c = measure == 0 ? "mc" : (measure == 1 ? "mc_f" : "nc_s");
    const char* e = measure == 0 ? "me" : (measure == 1 ? "me_f" : "ne_s");
    auto wrap = [&](const QString& x) { return measure == 0 ? x : Twin(measure == 1, x); };
    const QString dv = QStringLiteral("COALESCE(a.%1, 0)").arg(QLatin1String(d));
    const QString cv = QStringLiteral("COALESCE(a.%1, 0)").arg(QLatin1String(c));
    if (posted) {
      out << QStringLiteral("SUM(CASE WHEN a.iperiod = ? THEN %1 ELSE 0 END)").arg(wrap(Signed("cbegind_c", b)));
      params << m1;
    } else {
      out << QStringLiteral("SUM(CASE WHEN a.iperiod < ? THEN %1 ELSE 0 END)").arg(wrap(dv + QLatin1Char('-') + cv));
      params << m1;
    }
    out << QStringLiteral("SUM(CASE WHEN a.iperiod >= ? THEN %1 ELSE 0 END)").arg(wrap(dv));
    out << QStringLiteral("SUM(CASE WHEN a.iperiod >= ? THEN %1 ELSE 0 END)").arg(wrap(cv));
    params << m1 << m1;
    out << QStringLiteral("SUM(%1)").arg(wrap(dv)) << QStringLiteral("SUM(%1)").arg(wrap(cv));
    if (posted) {
      out << QStringLiteral("SUM(CASE WHEN a.iperiod = ? THEN %1 ELSE 0 END)").arg(wrap(Signed("cendd_c", e)));
      params << m2;
    } else {
      out << QStringLiteral("SUM(%1)").arg(wrap(dv + QLatin1Char('-') + cv));
    }
  }
  return out.join(QStringLiteral(", "));
}

template <typename T>
void Add(Six<T>& into, const Six<T>& from) {
  into.opening += from.opening, into.debit += from.debit, into.credit += from.credit;
  into.sumDebit += from.sumDebit, into.sumCredit += from.sumCredit, into.closing += from.closing;
}

void AddRow(AuxBalanceRow& into, const AuxBalanceRow& from, bool amountsOnly) {
  Add(into.amount, from.amount);
  if (amountsOnly) return;
  Add(into.foreign, from.foreign);
  Add(into.quantity, from.quantity);
}

// Reads one grouped statement into rows by key.
void Read(DbConnection& conn, const QString& sql, const QVariantList& params, int keys,
          QMap<QString, AuxBalanceRow>& rows, int codeColumns) {
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    QStringList k;
    for (int i = 0; i < keys; ++i) k << rs->Fields(i).toString();
    QStringList codes;
    // Codes come first in kinds 2 to 5; kind 1 has department code, name, person code, name.
    if (codeColumns == 2) codes << k[0] << k[2];
    else codes << k[0];
    AuxBalanceRow r;
    r.keys = k;
    auto m = [&](int i) { return Money::FromDb(rs->Fields(keys + i)); };
    r.amount = {m(0), m(1), m(2), m(3), m(4), m(5)};
    r.foreign = {m(6), m(7), m(8), m(9), m(10), m(11)};
    auto q = [&](int i) { return rs->Fields(keys + i).toDouble(); };
    r.quantity = {q(12), q(13), q(14), q(15), q(16), q(17)};
    const QString id = codes.join(QLatin1Char('\t'));
    auto it = rows.find(id);
    if (it == rows.end()) {
      rows.insert(id, r);
    } else {
      for (int i = 0; i < k.size(); ++i)
        if (it->keys[i].isEmpty()) it->keys[i] = k[i];
      AddRow(*it, r, false);
    }
  }
}

}  // namespace

int KeyColumns(YebKind kind) {
  switch (kind) {
    case YebKind::PersonsOfAccount: return 4;
    case YebKind::AccountsOfPerson:
    case YebKind::AccountsOfDept: return 3;
    default: return 2;
  }
}

std::vector<AuxBalanceRow> LoadYeb(LedgerEnv& env, const YebQuery& q) {
  DbConnection& conn = env.Conn();
  const KindSql k = SqlOf(q.kind);
  QString where;
  QVariantList whereParams;
  auto prefix = [&](const QString& col, const QString& code, bool exact) {
    if (exact) {
      where += QStringLiteral(" AND ") + col + QStringLiteral(" = ?");
      whereParams << code;
    } else {
      where += QStringLiteral(" AND substr(") + col + QStringLiteral(", 1, ?) = ?");
      whereParams << static_cast<int>(code.size()) << code;
    }
  };
  switch (q.kind) {
    case YebKind::PersonsOfAccount:
      prefix(QStringLiteral("a.ccode"), q.code, env.GetKmAttr(q.code, 29).toBool());
      where += QStringLiteral(" AND a.cperson_id IS NOT NULL");
      break;
    case YebKind::PersonsOfDept:
      prefix(QStringLiteral("a.ccode"), q.code, env.GetKmAttr(q.code, 29).toBool());
      prefix(kPersonDept, q.dept, true);
      where += QStringLiteral(" AND a.cperson_id IS NOT NULL");
      break;
    case YebKind::AccountsOfPerson:
      prefix(kPersonDept, q.dept, true);
      prefix(QStringLiteral("a.cperson_id"), q.person, true);
      where += QStringLiteral(" AND code.bperson = 1");
      break;
    case YebKind::DeptsOfAccount:
      prefix(QStringLiteral("a.ccode"), q.code, env.GetKmAttr(q.code, 29).toBool());
      where += QStringLiteral(" AND a.cperson_id IS NULL AND a.cdept_id IS NOT NULL");
      if (!q.deptFrom.isEmpty()) {
        where += QStringLiteral(" AND a.cdept_id >= ?");
        whereParams << q.deptFrom;
      }
      if (!q.deptTo.isEmpty()) {
        where += QStringLiteral(" AND (a.cdept_id <= ? OR substr(a.cdept_id, 1, ?) = ?)");
        whereParams << q.deptTo << static_cast<int>(q.deptTo.size()) << q.deptTo;
      }
      break;
    case YebKind::AccountsOfDept: {
      BmInfo dept;
      env.GetBmInfo(q.dept, dept);
      prefix(QStringLiteral("a.cdept_id"), q.dept, dept.IsEnd);
      where += QStringLiteral(" AND a.cperson_id IS NULL AND code.bdept = 1");
      break;
    }
  }
  const int keys = k.codeColumns + k.nameColumns;
  QMap<QString, AuxBalanceRow> rows;
  for (bool posted : {true, false}) {
    if (!posted && !q.includeUnposted) continue;
    QVariantList params;
    const QString figures = Figures(posted, q.startMonth, q.endMonth, params);
    const QString table = posted ? QStringLiteral("GL_accass") : QStringLiteral("GL_accvouch");
    QString sql = QStringLiteral("SELECT ") + k.keys + QStringLiteral(", ") + figures + QStringLiteral(" FROM ") +
                  table +
                  QStringLiteral(" a JOIN code ON code.ccode = a.ccode LEFT JOIN Person p ON p.cPersonCode = "
                                 "a.cperson_id LEFT JOIN Department d ON d.cDepCode = COALESCE(a.cdept_id, p.cDepCode) WHERE a.iperiod >= 1 "
                                 "AND a.iperiod <= ?") +
                  where;
    params << q.endMonth << whereParams;
    if (!posted) sql += QStringLiteral(" AND a.cbook IS NULL AND (a.iflag IS NULL OR a.iflag = 2)");
    sql += QStringLiteral(" GROUP BY ") + k.group;
    Read(conn, sql, params, keys, rows, k.codeColumns);
  }
  const bool amountsOnly = q.kind == YebKind::AccountsOfPerson || q.kind == YebKind::AccountsOfDept;
  std::vector<AuxBalanceRow> out;
  AuxBalanceRow total;
  total.total = true;
  total.keys = QStringList(keys, QString());
  total.keys[0] = QStringLiteral("合计");
  for (const AuxBalanceRow& r : rows) {
    AddRow(total, r, amountsOnly);
    const Money closing = r.amount.closing;
    if (q.direction == 1 && closing.Sign() <= 0) continue;
    if (q.direction == 2 && closing.Sign() >= 0) continue;
    if (q.lower && closing.Abs() < *q.lower) continue;
    if (q.upper && closing.Abs() > *q.upper) continue;
    out.push_back(r);
  }
  out.push_back(total);
  return out;
}

std::vector<AuxColumn> InitYebGrid(YebKind kind, const QString& format, bool cumulative, const QList<qint16>* saved,
                                   int language) {
  const int f = KeyColumns(kind);
  std::vector<AuxColumn> cols(static_cast<size_t>(f + 20));
  static const char* const kKeys[][4] = {{"部门编码", "部门名称", "个人编码", "个人名称"},
                                         {"个人编码", "个人名称", "", ""},
                                         {"科目编码", "科目名称", "科目名称", ""},
                                         {"部门编码", "部门名称", "", ""},
                                         {"科目编码", "科目名称", "科目名称", ""}};
  const int k = static_cast<int>(kind) - 1;
  const bool accountKeys = kind == YebKind::AccountsOfPerson || kind == YebKind::AccountsOfDept;
  for (int c = 0; c < f; ++c)
    cols[static_cast<size_t>(c)] = {QString::fromUtf8(kKeys[k][c]), QString::fromUtf8(kKeys[k][c]),
                                    accountKeys ? 1800 : 1000, 0};
  static const char* const kGroups[] = {"期初余额", "本期借方发生", "本期贷方发生", "累计借方发生", "累计贷方发生",
                                        "期末余额"};
  const books::BookFormat fmt = books::BookFormatOf(format);
  const bool amountFormat = format.trimmed() == books::BookFormatText(books::BookFormat::Amount);
  for (int g = 0; g < 6; ++g) {
    const int first = f + 1 + 3 * g + (g == 5 ? 1 : 0);
    const QString title = QString::fromUtf8(kGroups[g]);
    cols[static_cast<size_t>(first)] = {title, QStringLiteral("数量"), zwconst::gQuanWidth > 0 ? zwconst::gQuanWidth : 1080, 1};
    cols[static_cast<size_t>(first + 1)] = {title, QStringLiteral("外币"), zwconst::gFgnCurWidth > 0 ? zwconst::gFgnCurWidth : 1260, 1};
    cols[static_cast<size_t>(first + 2)] = {title, amountFormat ? title : QStringLiteral("金额"),
                                            zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1260, 1};
  }
  cols[static_cast<size_t>(f)] = {QStringLiteral("方向"), QStringLiteral("方向"), 300, 2};
  cols[static_cast<size_t>(f + 16)] = {QStringLiteral("方向"), QStringLiteral("方向"), 300, 2};
  const std::vector<AuxColumn> defaults = cols;
  const bool useSaved = saved && saved->size() >= static_cast<int>(cols.size());
  auto isQty = [&](int c) { return c > f && c != f + 16 && (c - f - (c > f + 16 ? 2 : 1)) % 3 == 0; };
  auto isFgn = [&](int c) { return c > f && c != f + 16 && (c - f - (c > f + 16 ? 2 : 1)) % 3 == 1; };
  for (size_t c = 0; c < cols.size(); ++c) {
    const int ci = static_cast<int>(c);
    if (useSaved) {
      cols[c].width = saved->at(ci);
      continue;
    }
    const bool hideQty = fmt == books::BookFormat::Amount || fmt == books::BookFormat::ForeignAmount;
    const bool hideFgn = fmt == books::BookFormat::Amount || fmt == books::BookFormat::QuantityAmount;
    if ((isQty(ci) && hideQty) || (isFgn(ci) && hideFgn)) cols[c].width = 0;
  }
  if (!useSaved && accountKeys) cols[language == 1 ? 2 : 1].width = 0;
  // The year's columns follow the cumulative choice.
  bool anyShown = false;
  for (int c = f + 10; c <= f + 15; ++c) anyShown = anyShown || cols[static_cast<size_t>(c)].width > 0;
  for (int c = f + 10; c <= f + 15; ++c) {
    AuxColumn& col = cols[static_cast<size_t>(c)];
    if (!cumulative) {
      col.width = 0;
    } else if (!anyShown) {
      const bool shows = !((isQty(c) && !books::ShowsQuantity(fmt)) || (isFgn(c) && !books::ShowsForeign(fmt)));
      col.width = shows ? defaults[static_cast<size_t>(c)].width : 0;
    }
  }
  return cols;
}

QStringList AuxCells(const AuxBalanceRow& row, YebKind kind, int quanDecimals) {
  QStringList out = row.keys;
  while (out.size() < KeyColumns(kind)) out << QString();
  auto money = [](Money m) { return YujMod::FormatMoney(m); };
  auto qty = [&](double v) { return YujMod::FormatQuan(v, quanDecimals); };
  auto dir = [](Money m) {
    return m.Sign() > 0 ? QStringLiteral("借") : (m.Sign() < 0 ? QStringLiteral("贷") : QStringLiteral("平"));
  };
  // A balance shows on its side: the twins follow the amount's sign.
  auto side = [&](Money amount, Money fgn, double q, QStringList& cells) {
    const int s = amount.Sign() < 0 ? -1 : 1;
    cells << qty(s * q) << money(fgn * s) << money(amount * s);
  };
  out << dir(row.amount.opening);
  side(row.amount.opening, row.foreign.opening, row.quantity.opening, out);
  out << qty(row.quantity.debit) << money(row.foreign.debit) << money(row.amount.debit);
  out << qty(row.quantity.credit) << money(row.foreign.credit) << money(row.amount.credit);
  out << qty(row.quantity.sumDebit) << money(row.foreign.sumDebit) << money(row.amount.sumDebit);
  out << qty(row.quantity.sumCredit) << money(row.foreign.sumCredit) << money(row.amount.sumCredit);
  out << dir(row.amount.closing);
  side(row.amount.closing, row.foreign.closing, row.quantity.closing, out);
  return out;
}

}  // namespace basGrwl
