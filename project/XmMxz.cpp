// The project detail ledgers' runs; see XmMxz.h.
#include "project/XmMxz.h"

#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbInSelect.h"
#include "outside/DbRecordset.h"

namespace project {

QString FuncDigitsOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return QStringLiteral("120402");
    case XmMxzBook::ByAccount: return QStringLiteral("120401");
    case XmMxzBook::ThreeColumn: return QStringLiteral("120403");
    case XmMxzBook::Category: return QStringLiteral("120405");
    case XmMxzBook::Batch: return QStringLiteral("120501");
  }
  return {};
}

QString TitleOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return QStringLiteral("项目明细账");
    case XmMxzBook::ByAccount: return QStringLiteral("项目科目明细账");
    case XmMxzBook::ThreeColumn: return QStringLiteral("项目三栏明细账");
    case XmMxzBook::Category: return QStringLiteral("项目分类明细账");
    case XmMxzBook::Batch: return QStringLiteral("项目三栏明细账打印");
  }
  return {};
}

QString PrintKeyOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return QStringLiteral("XmXmMxz");
    case XmMxzBook::ByAccount: return QStringLiteral("XmKmMxz");
    case XmMxzBook::Category: return QStringLiteral("XmFLMxz");
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch: return QStringLiteral("XmSLMxz");
  }
  return {};
}

QString SavedKeyOf(XmMxzBook book) {
  switch (book) {
    case XmMxzBook::ByProject: return QStringLiteral("XMX");
    case XmMxzBook::ByAccount: return QStringLiteral("XMK");
    case XmMxzBook::Category: return QStringLiteral("XMF");
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch: return QStringLiteral("XMS");
  }
  return {};
}

QString WidthIdOf(XmMxzBook book) {
  return QStringLiteral("GL") + FuncDigitsOf(book == XmMxzBook::Batch ? XmMxzBook::ThreeColumn : book);
}

namespace {

// Whether ProjectLedgersSelect reads the ledgers of `q` (the other books
// let the engine read them).
bool ReadsLedgersFirst(const XmMxzQuery& q) {
  return q.book == XmMxzBook::ByAccount || q.book == XmMxzBook::ByProject;
}

// Columns of ProjectLedgersSelect: the row's kind, its code (an account,
// the class or a project), the class and project of an opening with its
// figures (a row of sql::OpeningsSelect's columns), a name (the account's,
// the class's or the project's), then an account's chart facts
// (kBookAccount 1 for an account the book is asked of).
enum ProjectLedgerCol {
  kKind,
  kCode,
  kOpeningClass,
  kOpeningItem,
  kFigures,
  kName = kFigures + 9,
  kEngl,
  kCurrency,
  kMeasure,
  kLeaf,
  kBookAccount
};
enum ProjectLedgerKind { kAccountRow = 0, kOpeningRow = 1, kClassRow = 2, kItemRow = 3 };

// The chart's codes the book of `q` covers, as the tables and condition of
// a read of `code` aliased c ("code c WHERE ..."): the account of
// 项目科目明细账 and its sub-accounts, the accounts chosen for 项目明细账
// each with its sub-accounts, else the end accounts the class keeps with
// theirs. `bookAccount` gets the expression that marks the latter among
// them. The class's end accounts are sought through the chart's (class,
// item flag, end flag) index and the codes under each through the code's
// index, as a join (a list of their codes the server walks the chart to
// look up): a chart of thousands of accounts the class does not keep costs
// nothing. Many accounts chosen are one bound list of them, each sought in
// the chart with its sub-accounts.
QString ChartScope(const DbConnection& conn, const XmMxzQuery& q, QVariantList& params, QString& bookAccount,
                   QVariantList& bookParams) {
  bookAccount = QStringLiteral("0");
  QStringList prefixes = q.book == XmMxzBook::ByAccount ? QStringList{q.account} : q.accounts;
  if (prefixes.isEmpty()) {
    bookAccount =
        QStringLiteral("CASE WHEN c.bitem = 1 AND c.cass_item = ? AND c.bend = 1 THEN 1 ELSE 0 END");
    bookParams = {q.itemClass};
    params << q.itemClass;
    return ChartRowsUnderSql(conn) + QStringLiteral(" WHERE a.cass_item = ? AND a.bitem = 1 AND a.bend = 1");
  }
  prefixes.sort();
  const CodeRules::SqlPredicate any =
      CodeRules::AnyCodeAndSubs(DialectOf(conn), QStringLiteral("c.ccode"), prefixes);
  params << any.params;
  return QStringLiteral("code c WHERE ") + any.text;
}

}  // namespace

QString ProjectLedgersSelect(const DbConnection& conn, const XmMxzQuery& q, const books::BookCondition& c,
                             bool withItemNames, QVariantList& params) {
  params.clear();
  auto nulls = [](int n) { return QStringList(n, QStringLiteral("NULL")).join(QStringLiteral(", ")); };
  // The accounts, each with its chart facts.
  QString bookAccount;
  QVariantList scopeParams, bookParams;
  const QString scope = ChartScope(conn, q, scopeParams, bookAccount, bookParams);
  QString sql = QStringLiteral("SELECT %1, c.ccode, ").arg(kAccountRow) + nulls(kName - kOpeningClass) +
                QStringLiteral(", c.ccode_name, c.ccode_engl, c.cexch_name, c.cmeasure, c.bend, ") +
                bookAccount + QStringLiteral(" FROM ") + scope;
  params << bookParams << scopeParams;
  // The openings of the end accounts among them, as sql::OpeningsSelect
  // asks them (each account's rows sought through its own index entries).
  books::sql::Where w;
  const int before = c.monthFrom - 1;
  w.Add(QStringLiteral("s.iperiod >= 1 AND s.iperiod <= ?"), {before < 1 ? 1 : before});
  w.Add(InSelect(conn, QStringLiteral("s.ccode"),
                 QStringLiteral("SELECT c.ccode FROM ") + scope + QStringLiteral(" AND c.bend = 1")),
        scopeParams);
  books::sql::AddKeyPresent(w, c, QStringLiteral("s"));
  books::sql::AddAuxConditions(w, c.lines, QStringLiteral("s"));
  sql += QStringLiteral(" UNION ALL SELECT %1, s.ccode, s.citem_class, s.citem_id").arg(kOpeningRow) +
         books::sql::OpeningFigures(c, false) + QStringLiteral(", ") + nulls(kBookAccount - kName + 1) +
         QStringLiteral(" FROM GL_accass s WHERE 1 = 1") + w.text +
         QStringLiteral(" GROUP BY s.ccode, s.citem_class, s.citem_id");
  params << w.params;
  // The class's name, and 项目明细账's one project's name (项目科目明细账
  // reads its projects' names apart: ProjectNamesSelect).
  auto named = [&](ProjectLedgerKind kind, const QString& code, const QString& name) {
    return QStringLiteral(" UNION ALL SELECT %1, ").arg(kind) + code + QStringLiteral(", ") +
           nulls(kName - kOpeningClass) + QStringLiteral(", ") + name + QStringLiteral(", ") +
           nulls(kBookAccount - kName);
  };
  sql += named(kClassRow, QStringLiteral("f.citem_class"), QStringLiteral("f.citem_text")) +
         QStringLiteral(" FROM fitem f WHERE f.citem_class = ?");
  params << q.itemClass;
  const QString items = books::ProjectItemTable(q.itemClass);
  if (withItemNames && !items.isEmpty() && q.book == XmMxzBook::ByProject) {
    sql += named(kItemRow, QStringLiteral("i.citemcode"), QStringLiteral("i.citemname")) +
           QStringLiteral(" FROM ") + items + QStringLiteral(" i WHERE i.citemcode = ?");
    params << q.project;
  }
  return sql;
}

QString ProjectNamesSelect(const XmMxzQuery& q) {
  if (q.book != XmMxzBook::ByAccount) return {};
  const QString items = books::ProjectItemTable(q.itemClass);
  if (items.isEmpty()) return {};
  return QStringLiteral("SELECT citemcode, citemname FROM ") + items;
}

namespace {

// The projects' names of ProjectNamesSelect, each project's code with its
// name; a class without its item table names none.
QHash<QString, QString> ReadProjectNames(DbConnection& conn, const XmMxzQuery& q) {
  QHash<QString, QString> names;
  const QString sql = ProjectNamesSelect(q);
  if (sql.isEmpty()) return names;
  std::unique_ptr<DbRecordset> rs;
  try {
    rs = conn.OpenRecordset(sql, dbOpenForwardOnly);
  } catch (const DbError&) {
    // A class without its item table shows no project names (the engine's
    // own read of them does the same); any other failure is the run's.
    if (conn.TableExists(books::ProjectItemTable(q.itemClass))) throw;
    return names;
  }
  for (; !rs->Eof(); rs->MoveNext()) names.insert(rs->Text(0), rs->Text(1));
  return names;
}

// The book's ledgers with all the run needs of them besides the lines: in
// one statement (ProjectLedgersSelect) the chart facts of its accounts (and
// of 项目科目明细账's account whether it is an end account), the class's
// name and 项目明细账's project's, the openings; 项目科目明细账's projects'
// names in a read of their own two columns (ProjectNamesSelect), as the
// union's rows of them, each as wide as an opening, cost a server more
// than a second statement. Each query reads them anew, so that a name or a
// line another station changed between two queries shows in the second.
void ReadProjectLedgers(DbConnection& conn, const XmMxzQuery& q, books::BookCondition& c) {
  QVariantList params;
  std::unique_ptr<DbRecordset> rs;
  const QString items = books::ProjectItemTable(q.itemClass);
  try {
    rs = conn.OpenRecordset(ProjectLedgersSelect(conn, q, c, true, params), dbOpenForwardOnly, params);
  } catch (const DbError&) {
    // As ReadProjectNames: without its item table the project has no name.
    if (q.book != XmMxzBook::ByProject || items.isEmpty() || conn.TableExists(items)) throw;
    rs = conn.OpenRecordset(ProjectLedgersSelect(conn, q, c, false, params), dbOpenForwardOnly, params);
  }
  auto pre = std::make_shared<books::BookPreRead>();
  QHash<QString, QString> classes, projects;
  QStringList codes, bookAccounts;
  bool accountLeaf = true;  // a code missing from the chart counts as an end account
  for (; !rs->Eof(); rs->MoveNext()) {
    switch (rs->Int(kKind)) {
      case kAccountRow: {
        const QString code = rs->Text(kCode);
        const bool leaf = rs->IsNull(kLeaf) || rs->Int(kLeaf) != 0;
        codes << code;
        if (rs->Int(kBookAccount) != 0) bookAccounts << code;
        if (code == q.account) accountLeaf = leaf;
        pre->chart.append(
            {code, rs->Text(kName), rs->Text(kEngl), rs->Text(kCurrency), rs->Text(kMeasure), leaf});
        break;
      }
      case kOpeningRow:
        pre->openings.append(
            books::sql::OpeningRowAt(*rs, kCode, {rs->Text(kOpeningClass), rs->Text(kOpeningItem)}));
        break;
      case kClassRow:
        classes.insert(rs->Text(kCode), rs->Text(kName));
        break;
      case kItemRow:
        projects.insert(rs->Text(kCode), rs->Text(kName));
        break;
      default:
        break;
    }
  }
  rs.reset();  // the server's connection free for the names' read
  if (q.book == XmMxzBook::ByAccount) projects = ReadProjectNames(conn, q);
  codes.sort();
  if (q.book == XmMxzBook::ByAccount) {
    // As books::OneAccountLedger: an upper-level account gathers its
    // sub-accounts' lines under its own code.
    if (accountLeaf) {
      c.grouping = books::BookGrouping::EachAccount;
      c.codeFrom = c.codeTo = q.account;
    } else {
      c.grouping = books::BookGrouping::Merged;
      c.mergedAccount = q.account;
    }
  } else {
    bookAccounts.sort();
    books::EachEndAccount(q.accounts.isEmpty() ? bookAccounts : q.accounts, c);
  }
  // The reads that ask their scope as the chart's codes take these.
  if (books::sql::ScopeAsCodes(c)) pre->scopeCodes = codes;
  // The key's class and project are the lines' own columns, and the class
  // (and 项目明细账's project) one value: no column and no order term twice.
  c.leanLinesRead = true;
  pre->names.append({books::AuxItem::ItemClass, classes});
  pre->names.append({books::AuxItem::Item, projects});
  c.preRead = std::move(pre);
}

}  // namespace

books::BookCondition XmMxzCondition(DbConnection& conn, const XmMxzQuery& q) {
  books::BookCondition c = books::KeyedCondition({books::AuxItem::ItemClass, books::AuxItem::Item}, q.m1,
                                                 q.m2, q.book != XmMxzBook::Batch && q.includeUnposted);
  c.lines.itemClass = q.itemClass;
  c.dialect = DialectOf(conn);
  switch (q.book) {
    case XmMxzBook::ByProject:
      c.lines.item = q.project;
      if (!q.dept.isEmpty()) {
        // Within a department the lines of persons belong to the
        // individual ledgers, in the lines and in the balances alike.
        c.lines.presence = {{books::AuxItem::Person, false}};
        books::LinesOfDept(conn, q.dept, c);
      }
      break;
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch:
      books::OneAccountLedger(conn, q.account, c);
      c.lines.item = q.project;
      break;
    case XmMxzBook::Category:
      books::OneAccountLedger(conn, q.account, c);
      break;
    case XmMxzBook::ByAccount:
      break;
  }
  if (ReadsLedgersFirst(q)) ReadProjectLedgers(conn, q, c);
  return c;
}

QStringList CategoryProjects(DbConnection& conn, const QString& itemClass, const QString& category) {
  const QString cls = DbConnection::CheckIdentifier(itemClass.trimmed());
  const bool inventory = cls.compare(QLatin1String("ch"), Qt::CaseInsensitive) == 0;
  const QString table = inventory ? QStringLiteral("inventory") : QStringLiteral("fitemss") + cls;
  const QString code = inventory ? QStringLiteral("cInvCode") : QStringLiteral("citemcode");
  const CodeRules::SqlPredicate in =
      CodeRules::CodeAndSubs(inventory ? QStringLiteral("cInvCCode") : QStringLiteral("citemccode"), category);
  QStringList out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT ") + code + QStringLiteral(" FROM ") + table +
                                   QStringLiteral(" WHERE ") + in.text + QStringLiteral(" ORDER BY ") + code,
                               dbOpenForwardOnly, in.params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

books::BookResult RunXmMxz(DbConnection& conn, const XmMxzQuery& q, books::BookSink& sink,
                           const std::function<bool(qint64 rows)>& progress) {
  books::BookCondition c;
  QStringList projects = q.projects;
  try {
    c = XmMxzCondition(conn, q);
    if (q.book == XmMxzBook::Category) projects = CategoryProjects(conn, q.itemClass, q.category);
  } catch (const DbError& e) {
    return books::FailRun(sink, e.Text());
  }
  const QSet<QString> shown(projects.cbegin(), projects.cend());
  switch (q.book) {
    case XmMxzBook::ByProject: {
      GrandTotalSink total(sink);
      return books::RunBook(conn, c, total, progress);
    }
    case XmMxzBook::ByAccount: {
      books::AccountTotalSink totals(sink, c);
      if (projects.isEmpty()) return books::RunBook(conn, c, totals, progress);
      ProjectFilterSink filter(totals, shown);
      return books::RunBook(conn, c, filter, progress);
    }
    case XmMxzBook::Category: {
      // A category without projects shows none of the account's.
      GrandTotalSink total(sink);
      ProjectFilterSink filter(total, shown);
      return books::RunBook(conn, c, filter, progress);
    }
    case XmMxzBook::ThreeColumn:
    case XmMxzBook::Batch:
      break;
  }
  return books::RunBook(conn, c, sink, progress);
}

// ---- stages ----------------------------------------------------------------

void ProjectFilterSink::Start(const books::LedgerStart& start) {
  if (projects_.contains(start.ledger.key.value(1))) next_.Start(start);
}

bool ProjectFilterSink::Row(const books::BookRow& row) {
  if (!projects_.contains(row.key.value(1))) return true;
  return next_.Row(row);
}

void GrandTotalSink::Start(const books::LedgerStart& start) {
  if (stopped_) return;
  net_ += start.net;
  next_.Start(start);
}

bool GrandTotalSink::Row(const books::BookRow& row) {
  if (stopped_) return false;
  if (row.kind == books::RowKind::Line && !row.accountTotal) {
    shape_.hasForeign = row.hasForeign;
    shape_.hasQuantity = row.hasQuantity;
    shape_.currency = row.currency;
    debit_ += row.debit;
    credit_ += row.credit;
    net_ += row.debit;
    net_.amount -= row.credit.amount;
    net_.foreign -= row.credit.foreign;
    net_.quantity -= row.credit.quantity;
  }
  if (!next_.Row(row)) stopped_ = true;
  return !stopped_;
}

void GrandTotalSink::Finish(const books::BookResult& result) {
  if (result.IsComplete() && !stopped_) {
    books::BookRow total = shape_;
    total.kind = books::RowKind::Total;
    total.label = QStringLiteral("合计");
    total.debit = debit_;
    total.credit = credit_;
    const books::SignedBalance b{net_};
    total.dir = b.Dir();
    total.balance = b.OnSide();
    if (!next_.Row(total)) stopped_ = true;
  }
  next_.Finish(result);
}

}  // namespace project
