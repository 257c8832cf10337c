// The project detail ledgers' public types: which book, its query, and the
// run of the book engine that makes it. Each book is one run keyed by
// (account, project class, project): per pair its opening, its lines with
// the running balance, its month and year-to-date rows; 项目科目明细账 adds
// the account's total over its projects (科目合计), 项目明细账 and
// 项目分类明细账 close with 合计. The cells of their 27-column grid are in
// XmMxzCells.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

#include "books/BookCondition.h"
#include "books/BookSink.h"

class DbConnection;

namespace project {

enum class XmMxzBook {
  ByProject,    // 项目明细账: one project, its accounts in turn, then 合计
  ByAccount,    // 项目科目明细账: one account, its projects in turn, then 科目合计
  ThreeColumn,  // 项目三栏明细账: one account and one project
  Category,     // 项目分类明细账: one account, the projects of a category, then 合计
  Batch,        // 项目三栏明细账打印: one pair at a time, posted lines only
};

// The digits of the book's function id ("120402" ...); the run mode puts
// "IM" or "GL" in front.
QString FuncDigitsOf(XmMxzBook book);
// "项目明细账", "项目科目明细账", "项目三栏明细账", "项目分类明细账", "项目三栏明细账打印".
QString TitleOf(XmMxzBook book);
// The report key of its prints: "XmXmMxz", "XmKmMxz", "XmSLMxz", "XmFLMxz".
QString PrintKeyOf(XmMxzBook book);
// The book key of its saved conditions: "XMX", "XMK", "XMS", "XMF".
QString SavedKeyOf(XmMxzBook book);
// The function id of its column widths: "GL120402" ...
QString WidthIdOf(XmMxzBook book);

struct XmMxzQuery {
  XmMxzBook book = XmMxzBook::ByProject;
  QString itemClass;  // project class (citem_class)
  // The project (ByProject, ThreeColumn, Batch).
  QString project;
  // ByProject: the department, with its sub-departments when it is not
  // end-level; "" for every department. Lines of persons are then left out.
  QString dept;
  // ByProject: the accounts shown, each with its sub-accounts; empty for
  // every account of the class.
  QStringList accounts;
  // ByAccount, ThreeColumn, Category, Batch: the account; an upper-level
  // account gathers its sub-accounts' lines under its own code.
  QString account;
  // ByAccount: the projects shown (the project filter's result); empty for
  // all of the class.
  QStringList projects;
  // Category: the category; its sub-categories' projects count too.
  QString category;
  int m1 = 1, m2 = 12;  // periods 1..12
  bool includeUnposted = false;
};

// The engine's condition of a query (end-level flags read from the
// archives; a code missing there counts as end-level). 项目科目明细账 and
// 项目明细账 read their ledgers with it (ProjectLedgersSelect), into the
// condition's preRead.
books::BookCondition XmMxzCondition(DbConnection& conn, const XmMxzQuery& q);

// The one read of the ledgers of 项目科目明细账 or 项目明细账 (`q`) before
// its lines: the chart facts of the accounts the book covers, the openings
// of their end accounts under `c`'s line filter, the class's name and, for
// 项目明细账 with `withItemNames`, its project's name from the class's item
// table. `params` gets the bound values.
QString ProjectLedgersSelect(const DbConnection& conn, const XmMxzQuery& q, const books::BookCondition& c,
                             bool withItemNames, QVariantList& params);

// 项目科目明细账's read of its projects' names after ProjectLedgersSelect:
// every project of the class (any of them may have lines), code and name;
// empty for the other books and for a class code that names no table.
QString ProjectNamesSelect(const XmMxzQuery& q);

// The projects of a class whose category is `category` or one under it, by
// code. The class code must be an identifier (DbError otherwise).
QStringList CategoryProjects(DbConnection& conn, const QString& itemClass, const QString& category);

// Runs the book of `q` into `sink`. A stopped or failed run ends with the
// rows so far and none of the closing totals (the result says which; a
// failure carries the database's text).
books::BookResult RunXmMxz(DbConnection& conn, const XmMxzQuery& q, books::BookSink& sink,
                           const std::function<bool(qint64 rows)>& progress = {});

// Passes on the ledgers whose project is in `projects` and drops the
// others, rows and starts alike, so that the stages after it total only
// the projects shown.
class ProjectFilterSink : public books::BookSink {
 public:
  ProjectFilterSink(books::BookSink& next, QSet<QString> projects) : next_(next), projects_(std::move(projects)) {}
  void Begin() override { next_.Begin(); }
  void Start(const books::LedgerStart& start) override;
  bool Row(const books::BookRow& row) override;
  void Finish(const books::BookResult& result) override { next_.Finish(result); }

 private:
  books::BookSink& next_;
  QSet<QString> projects_;
};

// After the last ledger of a complete run one "合计" row: the lines' debit
// and credit over every ledger, and the balance of their openings and
// lines together.
class GrandTotalSink : public books::BookSink {
 public:
  explicit GrandTotalSink(books::BookSink& next) : next_(next) {}
  void Begin() override { next_.Begin(); }
  void Start(const books::LedgerStart& start) override;
  bool Row(const books::BookRow& row) override;
  void Finish(const books::BookResult& result) override;

 private:
  books::BookSink& next_;
  bool stopped_ = false;
  books::BookRow shape_;  // currency and units of the last ledger
  books::Figures net_, debit_, credit_;
};

}  // namespace project
