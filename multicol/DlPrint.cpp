// The parts of a printed multi-column ledger; see DlPrint.h.
#include "multicol/DlPrint.h"

#include <QHash>

#include "books/PrintSpool.h"
#include "multicol/DlQualify.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace basDLZ {

QString DlPrintFormat(DlPrintKind kind) {
  switch (kind) {
    case DlPrintKind::General:
      return QStringLiteral("GLDl");
    case DlPrintKind::Dept:
      return QStringLiteral("GLBmDl");
    case DlPrintKind::Project:
      return QStringLiteral("GLXmDl");
    case DlPrintKind::Person:
      return QStringLiteral("GLGrDl");
  }
  // A kind outside the four enumerators, which a cast from int can produce, falls back to the
  // general ledger's template.
  return QStringLiteral("GLDl");
}

namespace {

// Gives for example "科目：现金(1001)" for the general ledger. The other kinds pass the account their
// columns lie under, so the label names it as the parent account.
QString AccountText(DlPrintKind kind, const DlHeadingNames& n) {
  const QString label =
      kind == DlPrintKind::General ? QStringLiteral("科目：") : QStringLiteral("上级科目：");
  return label + n.accountName + QLatin1Char('(') + n.accountCode + QLatin1Char(')');
}

QString DeptText(const DlHeadingNames& n) { return QStringLiteral("部门：") + n.deptName; }

}  // namespace

QString DlPrintTitle(DlPrintKind kind, const DlHeadingNames& n) {
  if (kind == DlPrintKind::General) return n.ledgerName;
  // A title of blanks alone counts as empty and falls through to the kind's own title.
  if (!n.title.trimmed().isEmpty()) return n.title.trimmed();
  switch (kind) {
    case DlPrintKind::Dept:
      return QStringLiteral("部门多栏账");
    case DlPrintKind::Project:
      return QStringLiteral("项目多栏账");
    case DlPrintKind::Person:
      return QStringLiteral("个人往来多栏账");
    // General has returned above; the case keeps the switch complete over the enumerators.
    case DlPrintKind::General:
      break;
  }
  return {};
}

// The slots are zero-based, so a[0] is the text called a1. Slots not set here stay empty but keep
// their place, because the texts are told apart by position: a[6] is left for DlBatchHeading, and
// a[1] and a[2] for kinds without a department or item.
QStringList DlPrintHeading(DlPrintKind kind, const QString& headingText, const DlHeadingNames& n) {
  QStringList a(10);
  a[0] = headingText;
  a[5] = DlPrintTitle(kind, n);
  switch (kind) {
    case DlPrintKind::General:
      break;
    case DlPrintKind::Dept:
      a[1] = DeptText(n);
      break;
    case DlPrintKind::Project:
      // A project ledger over all departments shows no department label at all, while the Dept and
      // Person kinds print the label even when the name is empty.
      if (!n.deptName.isEmpty()) a[1] = DeptText(n);
      a[2] = QStringLiteral("项目名称：") + n.itemName;
      break;
    case DlPrintKind::Person:
      a[1] = DeptText(n);
      a[2] = QStringLiteral("个人：") + n.personName;
      break;
  }
  a[3] = AccountText(kind, n);
  a[4] = QStringLiteral("本币名称：") + n.currency;
  a[7] = QStringLiteral("单位：") + n.company;
  a[8] = QStringLiteral("制表：") + n.user;
  a[9] = QStringLiteral("打印日期：") + n.today;
  return a;
}

// Starts from the window's heading and then overwrites or appends, so the changes below must
// follow the DlPrintHeading call. Months "1" and "3" give "月份：1-3" in a[0].
QStringList DlBatchHeading(DlPrintKind kind, const QString& startText, const QString& endText,
                           const DlHeadingNames& n, bool prePrinted, int loginYear) {
  QStringList a = DlPrintHeading(kind, QStringLiteral("月份：") + startText + QLatin1Char('-') + endText, n);
  if (kind == DlPrintKind::General) a[6] = QStringLiteral("[正式账簿]");
  if (prePrinted) {
    a[0] = QString::number(loginYear);
    a[4] = QStringLiteral("本币名称：    ") + n.currency;
  }
  // Become a11 and a12: the bare company and user, without the labels that a[7] and a[8] carry.
  a << n.company << n.user;
  return a;
}

// Splits the grid into summed and repeated columns by layout. With the analysis columns not in
// front and 11 grid columns, 4, 5, 8, 9 and 10 are summed, and 6 and 7 repeated. In front, with
// dirCol 10 and balanceCol 11, columns 6 to 9 are summed and 10 and 11 repeated; without those
// two, all from 6 on are summed.
DlCarryColumns CarryColumnsOf(const DlLayout& l) {
  DlCarryColumns c;
  const int count = l.ColumnCount();
  // An empty range (from above to) adds nothing, so a grid without analysis columns needs no
  // special case.
  auto sum = [&c](int from, int to) {
    for (int i = from; i <= to; ++i) c.summed.push_back(i);
  };
  if (!l.inFront) {
    sum(4, 5);
    sum(8, count - 1);
    c.carried = {6, 7};
  } else if (l.dirCol > 0 && l.balanceCol > 0) {
    sum(6, l.dirCol - 1);
    c.carried = {l.dirCol, l.balanceCol};
  } else {
    sum(6, count - 1);
    c.carried = {0};
  }
  return c;
}

// The month's line figures so far per summed column, as a carry row shows
// them.
class DlRowSpooler::Sums {
 public:
  // Every summed column is entered up front. Add can then ignore cells of other columns by a
  // failed lookup, and Fill also writes columns that no line has touched.
  explicit Sums(const DlCarryColumns& carry) {
    for (int col : carry.summed) summed_.insert(col, {});
  }
  void Add(const std::vector<DlCell>& cells) {
    for (const DlCell& c : cells) {
      auto it = summed_.find(c.col);
      if (it == summed_.end()) continue;
      // Price and rate cells match neither branch, since adding them up would mean nothing.
      if (c.type == DlCell::Type::Money) {
        it->money += c.amount;
      } else if (c.type == DlCell::Type::Quantity) {
        it->quantity += c.number;
        it->decimals = c.decimals;
        it->isQuantity = true;
      }
    }
  }
  void Clear() {
    // Resets the values but keeps the keys, as Add recognises the summed columns by them.
    for (Sum& s : summed_) s = {};
  }
  void Fill(QStringList& texts) const {
    for (auto it = summed_.cbegin(); it != summed_.cend(); ++it) {
      if (it.key() < 0 || it.key() >= texts.size()) continue;
      const Sum& s = it.value();
      texts[it.key()] = s.isQuantity
                            ? (s.quantity == 0 ? QString() : QString::number(s.quantity, 'f', s.decimals))
                            : s.money.Format(2, true, true);
    }
  }

 private:
  struct Sum {
    Money money;
    double quantity = 0;
    int decimals = 2;
    bool isQuantity = false;
  };
  QHash<int, Sum> summed_;
};

DlRowSpooler::DlRowSpooler(const DlLedger& ledger, int rowsPerPage, const DlCarryColumns& carry,
                           int fromMonth, books::PrintSpool& spool)
    : ledger_(ledger),
      rowsPerPage_(rowsPerPage),
      carry_(carry),
      fromMonth_(fromMonth),
      spool_(spool),
      sums_(std::make_unique<Sums>(carry)) {}

// Defined here, where Sums is complete; the header only declares it, and unique_ptr needs the full
// type to delete it.
DlRowSpooler::~DlRowSpooler() = default;

// Writes one carry row from the sums and from last_, which must still hold the row before the
// break. The row counts in out_.rows, so that row numbers divided by the page length give true
// page numbers.
void DlRowSpooler::CarryRow(const QString& label) {
  const int width = ledger_.Layout().ColumnCount();
  QStringList texts(width);
  if (width > 3) texts[3] = label;
  sums_->Fill(texts);
  // The bounds also cover last_ being shorter than the grid or still empty.
  for (int col : carry_.carried)
    if (col >= 0 && col < width && col < last_.size()) texts[col] = last_[col];
  spool_.Append(texts);
  ++out_.rows;
}

void DlRowSpooler::Add(const books::BookRow& row, const std::vector<DlCell>& cells) {
  // The break is made when a further row arrives, not when the page fills, so the last page gets
  // no "过次页". With 20 rows a page, the first holds 19 ledger rows and the carry row; the next
  // opens with "承前页", hence pageRows_ = 1, and takes 18 more. Below 3 rows a page could not hold
  // both carry rows and a ledger row, so none are written.
  if (rowsPerPage_ >= 3 && pageRows_ == rowsPerPage_ - 1) {
    CarryRow(QStringLiteral("过次页"));
    CarryRow(QStringLiteral("承前页"));
    pageRows_ = 1;
  }
  // Set once, and after any carry rows, so it is the zero-based index of the ledger row itself.
  // Opening and total rows do not count when a month is asked for.
  if (out_.firstPrinted < 0 &&
      (fromMonth_ <= 0 || (row.kind == books::RowKind::Line && row.period >= fromMonth_)))
    out_.firstPrinted = out_.rows;
  // Replaced only after the break above, whose carry rows repeat the previous row's texts.
  last_ = ledger_.RowTexts(row, cells);
  spool_.Append(last_);
  ++out_.rows;
  ++pageRows_;
  // Sums are updated last, so a carry row covers the lines before the break and not the row that
  // caused it. Lines of 100 and 50 carry 150; after a month's total the sums start again from
  // zero.
  if (row.kind == books::RowKind::Line)
    sums_->Add(cells);
  else if (row.kind == books::RowKind::MonthTotal || row.kind == books::RowKind::YearTotal)
    sums_->Clear();
}

DlSpooled SpoolDlRows(const DlLedger& ledger, int rowsPerPage, const DlCarryColumns& carry, int fromMonth,
                      books::PrintSpool& spool) {
  DlRowSpooler spooler(ledger, rowsPerPage, carry, fromMonth, spool);
  const DlRows& rows = ledger.Rows();
  for (int r = 0; r < rows.Size(); ++r) spooler.Add(rows.At(r), rows.Cells(r));
  return spooler.Result();
}

DlSpooled LoadSpooledDl(DlLedger& ledger, const DlQuery& query, EngineReporter& reporter, int rowsPerPage,
                        int fromMonth, books::PrintSpool& spool, books::BookResult& run) {
  // The carry columns follow the layout as it stands here, before the run starts.
  DlRowSpooler spooler(ledger, rowsPerPage, CarryColumnsOf(ledger.Layout()), fromMonth, spool);
  // The callback refers to the local spooler; LoadDlData drops its stream before returning, so the
  // reference does not outlive it. A DbError caught during the run comes back as a failed status
  // in `run`.
  run = ledger.LoadDlData(
      query, reporter,
      [&spooler](const books::BookRow& row, const std::vector<DlCell>& cells) { spooler.Add(row, cells); });
  return spooler.Result();
}

// With 95 rows, 20 a page and firstPrinted 45, two pages are hidden: firstRow is 40 and startPage
// 3. That leaves 55 rows with the partial last page, or 40 without it, as end drops from 95 to 80.
DlPagePlan PlanDlPages(const DlSpooled& s, int rowsPerPage, bool printPartialLast) {
  DlPagePlan plan;
  // Also guards the divisions below against a page length of zero.
  if (s.rows <= 0 || s.firstPrinted < 0 || rowsPerPage <= 0) return plan;
  const int hidden = s.firstPrinted / rowsPerPage;
  plan.firstRow = hidden * rowsPerPage;
  plan.startPage = hidden + 1;
  int end = s.rows;
  if (!printPartialLast) end -= s.rows % rowsPerPage;
  plan.rows = qMax(0, end - plan.firstRow);
  return plan;
}

// The tests run from cheapest to last resort: allNone answers without a query, and openings are
// read only when haveQc is set and no movement was found. With numberByYear both choices are
// ignored.
bool DlLedgerPrints(DbConnection& conn, const std::vector<DlColumn>& cols, int startMonth,
                    const DlBatchChoice& choice) {
  if (!choice.numberByYear && choice.allNone) return true;
  if (basPrnUse::DlHasMovement(conn, cols, startMonth)) return true;
  return !choice.numberByYear && choice.haveQc && basPrnUse::DlHasOpenBal(conn, cols, startMonth);
}

bool DlDeptLedgerPrints(DbConnection& conn, const QString& account, const QString& dept, int startMonth,
                        const DlBatchChoice& choice) {
  if (!choice.numberByYear && choice.allNone) return true;
  basPrnUse::AuxBook book;
  // The fields not set stay empty; this kind does not read them.
  book.kind = basPrnUse::AuxKind::Dept;
  book.account = account;
  book.dept = dept;
  if (basPrnUse::HasMovement(conn, book, startMonth)) return true;
  return !choice.numberByYear && choice.haveQc && basPrnUse::HasOpenBal(conn, book, startMonth);
}

QStringList DlBatchDepts(DbConnection& conn, const QString& account, const QString& dept) {
  const CodeRules::SqlPredicate byAccount = CodeRules::CodeAndSubs(QStringLiteral("ccode"), account);
  QString sql = QStringLiteral("SELECT DISTINCT cdept_id FROM GL_accass WHERE ") + byAccount.text +
                QStringLiteral(" AND cperson_id IS NULL AND cdept_id IS NOT NULL");
  // Values are bound by position, so params must grow in the same order as the conditions are
  // added to the text.
  QVariantList params = byAccount.params;
  if (!dept.isEmpty()) {
    const CodeRules::SqlPredicate byDept = CodeRules::CodeAndSubs(QStringLiteral("cdept_id"), dept);
    sql += QStringLiteral(" AND ") + byDept.text;
    params += byDept.params;
  }
  sql += QStringLiteral(" ORDER BY cdept_id");
  QStringList out;
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("cdept_id")).trimmed();
  return out;
}

bool DlProjectLedgerPrints(DbConnection& conn, const QString& account, const QString& itemClass, const QString& item,
                           const QString& dept, int startMonth, const DlBatchChoice& choice) {
  if (!choice.numberByYear && choice.allNone) return true;
  basPrnUse::AuxBook book;
  book.kind = basPrnUse::AuxKind::ProjectItem;
  book.account = account;
  book.itemClass = itemClass;
  book.item = item;
  // An empty dept is passed on as it is and leaves the book open to all departments.
  book.dept = dept;
  if (basPrnUse::HasMovement(conn, book, startMonth)) return true;
  return !choice.numberByYear && choice.haveQc && basPrnUse::HasOpenBal(conn, book, startMonth);
}

QStringList DlBatchProjects(DbConnection& conn, const QString& account, const QString& itemClass,
                            const QString& dept) {
  const CodeRules::SqlPredicate byAccount = CodeRules::CodeAndSubs(QStringLiteral("ccode"), account);
  QString sql = QStringLiteral("SELECT DISTINCT citem_id FROM GL_accass WHERE ") + byAccount.text +
                QStringLiteral(" AND citem_class = ? AND citem_id IS NOT NULL");
  QVariantList params = byAccount.params;
  params << itemClass;
  if (!dept.isEmpty()) {
    const CodeRules::SqlPredicate byDept = CodeRules::CodeAndSubs(QStringLiteral("cdept_id"), dept);
    // Rows of persons are left out only when a department is given; without one they too can bring
    // a project into the batch.
    sql += QStringLiteral(" AND cperson_id IS NULL AND ") + byDept.text;
    params += byDept.params;
  }
  sql += QStringLiteral(" ORDER BY citem_id");
  QStringList out;
  auto rs = conn.OpenRecordset(sql, dbOpenSnapshot, params);
  for (; !rs->Eof(); rs->MoveNext()) out << rs->Text(QStringLiteral("citem_id")).trimmed();
  return out;
}

// With numbering by year startMonth has no effect. Books begun in period 4 of 2023 give 4 for
// login year 2023 and 1 for 2024.
int DlFirstComputedMonth(int startMonth, bool numberByYear, int startYear, int startPeriod, int loginYear) {
  if (!numberByYear) return startMonth;
  return startYear == loginYear && startPeriod > 1 ? startPeriod : 1;
}

}  // namespace basDLZ
