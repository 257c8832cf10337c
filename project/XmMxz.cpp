// The project detail ledgers' runs; see XmMxz.h.
#include "project/XmMxz.h"

#include "books/BookEngine.h"
#include "books/KeyTotals.h"
#include "books/KeyedDetail.h"
#include "books/KeyedDetailCells.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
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

// The end accounts kept by the projects of a class.
QStringList ClassAccounts(DbConnection& conn, const QString& itemClass) {
  QStringList out;
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ccode FROM code WHERE bitem = 1 AND cass_item = ? AND bend = 1 ORDER BY ccode"),
      dbOpenForwardOnly, {itemClass});
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Fields(0).toString();
  return out;
}

}  // namespace

books::BookCondition XmMxzCondition(DbConnection& conn, const XmMxzQuery& q) {
  books::BookCondition c = books::KeyedCondition({books::AuxItem::ItemClass, books::AuxItem::Item}, q.m1,
                                                 q.m2, q.book != XmMxzBook::Batch && q.includeUnposted);
  c.lines.itemClass = q.itemClass;
  switch (q.book) {
    case XmMxzBook::ByProject:
      books::EachEndAccount(q.accounts.isEmpty() ? ClassAccounts(conn, q.itemClass) : q.accounts, c);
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
    case XmMxzBook::ByAccount:
    case XmMxzBook::Category:
      books::OneAccountLedger(conn, q.account, c);
      break;
  }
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
