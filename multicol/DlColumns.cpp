// The column model of the multi-column ledgers; see DlColumns.h.
#include "multicol/DlColumns.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <algorithm>

#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbKeyList.h"
#include "outside/DbRecordset.h"

namespace basDLZ {

namespace {

// A stored flag: Null is false, any other value true when not 0 (older
// sets wrote -1).
bool Flag(const QVariant& v) {
  // The null test comes first, then the text and the number: -1 and 1 are true, 0 and " 0 " false.
  // A text that is no number is false as well, since toInt answers 0 for it.
  return !v.isNull() && v.toString().trimmed() != QStringLiteral("0") && v.toInt() != 0;
}

// The scheme the chart's codes follow: the length of the codes of each
// grade, from the first grade down while grades have accounts.
CodeScheme SchemeOf(const QHash<QString, DlAccount>& accounts) {
  // Keeps the longest code seen in each grade; operator[] starts a new grade at 0.
  QMap<int, int> lengthOfGrade;
  for (auto it = accounts.cbegin(); it != accounts.cend(); ++it) {
    int& len = lengthOfGrade[it->grade];
    len = std::max(len, static_cast<int>(it.key().size()));
  }
  QStringList parts;
  int before = 0;
  // Stops at the first grade without accounts, and at a grade whose codes are no longer than those
  // above it, since it would add no digits.
  for (int g = 1; lengthOfGrade.contains(g); ++g) {
    const int len = lengthOfGrade.value(g);
    if (len <= before) break;
    // The scheme is written as the digits each grade adds: code lengths 4, 6 and 8 give "4-2-2".
    parts << QString::number(len - before);
    before = len;
  }
  return CodeScheme::Parse(parts.join(QLatin1Char('-')));
}

}  // namespace

bool OutputsQuantity(DlOutput o) { return o == DlOutput::QuantityAmount || o == DlOutput::QuantityForeign; }
bool OutputsForeign(DlOutput o) { return o == DlOutput::ForeignAmount || o == DlOutput::QuantityForeign; }

// ---- the chart ---------------------------------------------------------------

DlChart DlChart::Load(DbConnection& conn, const CodeScheme& scheme, const QStringList& under) {
  // The rows are read by position, so the order of the SELECT list and the Fields indexes below
  // belong together: 0 is the code, 11 to 20 the ten free items, 21 and 22 customer and supplier.
  QHash<QString, DlAccount> accounts;
  QString sql = QStringLiteral(
      "SELECT ccode, ccode_name, cexch_name, cmeasure, igrade, bend, bproperty, bdept, bperson, bitem, "
      "cass_item, bDefine1, bDefine2, bDefine3, bDefine4, bDefine5, bDefine6, bDefine7, bDefine8, "
      "bDefine9, bDefine10, bcus, bsup FROM code");
  QVariantList params;
  if (!under.isEmpty()) {
    // The codes above each one are its shorter beginnings that the chart
    // holds: sought as codes, each one seek.
    QStringList above;
    // No scheme may be known yet, so every shorter beginning is tried: "100201" gives 1, 10, 100,
    // 1002 and 10020. Those that are no account simply match no row.
    for (const QString& code : under)
      for (qsizetype n = 1; n < code.size(); ++n) above << code.left(n);
    above.removeDuplicates();
    const DbDialect d = DialectOf(conn);
    // Two statements of one read: OR'ed, the server reads the whole chart
    // to test each row against both lists.
    sql += QStringLiteral(" WHERE ") + DbKeyList::InSql(d, QStringLiteral("ccode")) + QStringLiteral(" UNION ALL ") +
           sql + QStringLiteral(" WHERE ") + DbKeyList::UnderAnySql(d, QStringLiteral("ccode"));
    // The values are bound in the order of the two halves of the statement: the codes above first,
    // then the branches.
    params << DbKeyList::Value(above) << DbKeyList::Value(under);
  }
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, params);
  for (; !rs->Eof(); rs->MoveNext()) {
    DlAccount a;
    a.name = rs->Fields(1).toString();
    a.currency = rs->Fields(2).toString().trimmed();
    a.measure = rs->Fields(3).toString().trimmed();
    a.grade = rs->Fields(4).toInt();
    // For these two flags Null counts as true, as in the defaults of DlAccount: an end account
    // with a debit balance. Null in the other flags is false.
    a.leaf = rs->Fields(5).isNull() || Flag(rs->Fields(5));
    a.debit = rs->Fields(6).isNull() || Flag(rs->Fields(6));
    a.dept = Flag(rs->Fields(7));
    a.person = Flag(rs->Fields(8));
    a.project = Flag(rs->Fields(9));
    a.itemClass = rs->Fields(10).toString().trimmed();
    for (int i = 0; i < 10; ++i) a.defines[static_cast<size_t>(i)] = Flag(rs->Fields(11 + i));
    a.customer = Flag(rs->Fields(21));
    a.supplier = Flag(rs->Fields(22));
    // An account that both halves of the UNION ALL return, as when one given code lies under
    // another, is stored once, because insert replaces the entry of the same code.
    accounts.insert(rs->Fields(0).toString(), a);
  }
  // A valid scheme from the caller wins. SchemeOf counts from grade 1, which is why the accounts
  // above the wanted ones had to be read too.
  CodeScheme s = scheme.IsValid() ? scheme : SchemeOf(accounts);
  return DlChart(std::move(accounts), std::move(s));
}

// The pointer leads into this chart's own table, so it must not be kept beyond the chart or across
// an assignment to it. It is null for an unknown code.
const DlAccount* DlChart::Find(const QString& code) const {
  auto it = accounts_.constFind(code);
  return it == accounts_.constEnd() ? nullptr : &*it;
}

QString DlChart::Name(const QString& code) const {
  const DlAccount* a = Find(code);
  return a ? a->name : QString();
}

QStringList DlChart::LeavesUnder(const QString& code) const {
  QStringList out;
  // The empty record left by a build that found nothing has no code, and so adds no accounts in
  // GetEndCodes.
  if (code.isEmpty()) return out;
  for (auto it = accounts_.cbegin(); it != accounts_.cend(); ++it)
    if (it->leaf && CodeRules::IsCodeOrSub(it.key(), code)) out << it.key();
  // The hash gives its entries in no fixed order; sorting makes the answer the same on each call.
  out.sort();
  return out;
}

// ---- the column list ----------------------------------------------------------

bool DlColumnSet::InitDlCols(DbConnection& conn, const DlChart& chart, DlMode mode, const QString& acctCode,
                             bool singleSide, const QString& ledgerName) {
  mode_ = mode;
  kmCode_ = acctCode;
  cols_.clear();
  // The general mode starts without a width key and looks for one below; the others use 3.
  widthIndex_ = mode == DlMode::General ? -1 : 3;
  if (mode == DlMode::General) {
    auto rs = conn.OpenRecordset(
        QStringLiteral(
            "SELECT cCodes, cNames, bb_e, Byex, bd, bSingle, bd_c, is_f FROM GL_bmulti WHERE cCode = ? "
            "AND cName = ? ORDER BY inid"),
        dbOpenForwardOnly, {acctCode, ledgerName.trimmed()});
    for (; !rs->Eof(); rs->MoveNext()) {
      DlColumn c;
      c.Code = rs->Fields(0).toString().trimmed();
      c.Name = rs->Fields(1).toString();
      c.InFront = Flag(rs->Fields(2));
      const bool balance = Flag(rs->Fields(3));
      // The first flag picks the layout family and the next decides within it: in front, Byex
      // tells whether the balance shows; after the balance, bd tells debit from credit.
      c.Kind = c.InFront ? (balance ? DlKind::FrontBalance : DlKind::FrontNoBalance)
                         : (Flag(rs->Fields(4)) ? DlKind::AfterDebit : DlKind::AfterCredit);
      c.SingleSide = Flag(rs->Fields(5));
      c.IsDebit = Flag(rs->Fields(6));
      // Clamped so that the cast always gives a named DlOutput: a Null reads as 0, Amount, and a 7
      // as 3, QuantityForeign.
      c.OutFormat = static_cast<DlOutput>(std::clamp(rs->Fields(7).toInt(), 0, 3));
      cols_.push_back(c);
    }
    rs.reset();
    // Asked by account without the ledger name, so several ledgers defined on one account share
    // the same width key.
    const QVariant first =
        conn.Scalar(QStringLiteral("SELECT MIN(i_id) FROM GL_bmulti WHERE cCode = ?"), {acctCode});
    if (!first.isNull()) widthIndex_ = first.toInt();
  } else {
    // An account missing from the chart yields no columns, and the call ends with the empty record
    // and false.
    const DlAccount* analysed = chart.Find(acctCode);
    if (analysed) {
      // The sub-accounts one grade below that keep the mode's item.
      QStringList codes;
      for (auto it = chart.Accounts().cbegin(); it != chart.Accounts().cend(); ++it) {
        const DlAccount& a = *it;
        // Both tests are needed: the grade alone would let in other branches, and the code alone
        // the account itself and its deeper descendants.
        if (a.grade != analysed->grade + 1 || !CodeRules::IsCodeOrSub(it.key(), acctCode)) continue;
        // A project account counts only with an item class. Person is the last branch, so a mode
        // not named above it is treated as Person.
        const bool keeps = mode == DlMode::Dept       ? a.dept
                           : mode == DlMode::Project  ? a.project && !a.itemClass.isEmpty()
                           : mode == DlMode::Customer ? a.customer
                           : mode == DlMode::Supplier ? a.supplier
                                                      : a.person;
        if (keeps) codes << it.key();
      }
      codes.sort();
      for (const QString& code : codes) {
        DlColumn c;
        c.Code = code;
        c.Name = chart.Name(code);
        // The side comes from the analysed account and not from the sub-account, so that all
        // columns agree with the one layout.
        c.IsDebit = analysed->debit;
        c.Kind = analysed->debit ? DlKind::AfterDebit : DlKind::AfterCredit;
        c.SingleSide = singleSide;
        cols_.push_back(c);
      }
    }
  }
  // The list keeps at least one record, so that code reading the first column finds one; its Kind
  // is None and its Code empty. SetCols keeps the same rule.
  if (cols_.empty()) {
    cols_.push_back(DlColumn{});
    return false;
  }
  return true;
}

void DlColumnSet::SetCols(DlMode mode, const QString& acctCode, std::vector<DlColumn> cols) {
  mode_ = mode;
  kmCode_ = acctCode;
  widthIndex_ = mode == DlMode::General ? -1 : 3;
  cols_ = std::move(cols);
  if (cols_.empty()) cols_.push_back(DlColumn{});
}

bool DlColumnSet::HasColumns() const {
  // Looks at the codes and not at the size of the list, which is 1 even when nothing was found.
  return std::any_of(cols_.cbegin(), cols_.cend(), [](const DlColumn& c) { return !c.Code.isEmpty(); });
}

bool DlColumnSet::FindDlCol(const CodeScheme& scheme, const QString& acctCode, bool isDebitLine,
                            int& colIndex, int& amtCol) const {
  // The grade is found by exact length. Under 4-2-2, a code of 8 digits is grade 3 and one of 7
  // has no grade, so it gets no column.
  int g = -1;
  for (int i = scheme.GradeCount(); i >= 1; --i)
    if (scheme.CodeLength(i) == acctCode.size()) {
      g = i;
      break;
    }
  if (g < 0) return false;
  // Goes from the account upwards so that the nearest column wins: 10020103 is sought first as
  // itself, then as 100201, then as 1002.
  for (int p = g; p >= 1; --p) {
    const QString prefix = acctCode.left(scheme.CodeLength(p));
    for (size_t i = 0; i < cols_.size(); ++i) {
      const DlColumn& c = cols_[i];
      if (c.Code != prefix) continue;
      // A column of the wrong side is passed over without ending the search. With two columns on
      // 1002, one debit and one credit, a credit line goes on to the second; if neither fits, the
      // shorter code is tried.
      if (c.SingleSide && c.IsDebit != isDebitLine) continue;
      colIndex = static_cast<int>(i);
      // AmtCol is still 0 until the layout has numbered the columns, so the layout must be made
      // before this result is used as a grid column.
      amtCol = c.AmtCol;
      return true;
    }
  }
  return false;
}

QStringList DlColumnSet::GetEndCodes(const DlChart& chart) const {
  QStringList out;
  for (const DlColumn& c : cols_) out += chart.LeavesUnder(c.Code);
  return out;
}

QStringList DlColumnSet::EndScope() const {
  QStringList codes;
  for (const DlColumn& c : cols_)
    if (!c.Code.isEmpty()) codes << c.Code;
  // Sorted, a code stands directly before all codes that begin with it, so comparing with the last
  // one kept is enough: 1002, 100201, 1003 leaves 1002 and 1003.
  codes.sort();
  codes.removeDuplicates();
  QStringList out;
  for (const QString& code : codes)
    if (out.isEmpty() || !CodeRules::IsCodeOrSub(code, out.constLast())) out << code;
  return out;
}

// ---- small services -------------------------------------------------------------

QString FormatDlDate(const QVariant& value) {
  if (value.isNull()) return {};
  QDate d;
  if (value.typeId() == QMetaType::QDate) {
    d = value.toDate();
  } else if (value.typeId() == QMetaType::QDateTime) {
    d = value.toDateTime().date();
  } else {
    const QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    // Only the first ten characters are read, which cuts off a time of day: "2024-03-05 00:00:00"
    // becomes 2024.03.05. The dotted and slashed forms are tried only when the ISO form fails.
    d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(text.left(10), QStringLiteral("yyyy.MM.dd"));
    if (!d.isValid()) d = QDate::fromString(text.left(10), QStringLiteral("yyyy/MM/dd"));
  }
  // The zero date of the older sets (a time of day alone) names no day.
  if (!d.isValid() || d == QDate(1899, 12, 30)) return {};
  return d.toString(QStringLiteral("yyyy.MM.dd"));
}

QStringList FillUpKm(const DlChart& chart, const QStringList& source) {
  QStringList parents;
  QString last;
  for (const QString& entry : source) {
    const QString code = entry.section(QLatin1Char(' '), 0, 0);
    const int grade = chart.Scheme().GradeOf(code);
    if (grade <= 1) continue;
    const QString parent = code.left(chart.Scheme().CodeLength(grade - 1));
    // Depends on the entries being in code order. Under 4-2, entries 100201, 100202 and 100301
    // give 1002 once and then 1003, since an equal parent is not greater than the last.
    if (parent > last) {
      parents << parent;
      last = parent;
    }
  }
  QStringList out;
  for (const QString& p : parents) out << p + QLatin1Char(' ') + chart.Name(p);
  return out;
}

QStringList FillDlzName(DbConnection& conn, bool comprehensive) {
  // One entry per ledger: a name on two accounts is listed under the first.
  const QString sql =
      comprehensive
          ? QStringLiteral("SELECT cname FROM GL_bMultiGroup GROUP BY cname ORDER BY cname")
          : QStringLiteral("SELECT cName, MIN(cCode) AS k FROM GL_bmulti GROUP BY cName ORDER BY k, cName");
  QStringList out;
  // The comprehensive ledgers' table comes with their subsystem.
  if (comprehensive && !conn.TableExists(QStringLiteral("GL_bMultiGroup"))) return out;
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  // Only the name is taken; the general query's second field, the smallest account code, is there
  // for the sorting.
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

}  // namespace basDLZ
