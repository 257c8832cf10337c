// Pre-printed layouts and the page decisions of the batch prints; see
// PrePrinted.h.
#include "books/PrePrinted.h"

#include "books/Yeb.h"
#include "books/ZzLayout.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"

namespace books::preprinted {

namespace {

// An alias carries its kind explicitly, counted from 1 like the positions in the name lists.
struct Alias {
  const char* name;
  int kind;
};

// The field names of each book in the order of their kinds, then the
// shorter names the layouts seeded with an account set give some fields.
const char* const kLedgerNames[] = {"月",       "日",       "凭证号数", "摘要",     "借方金额", "贷方金额",
                                    "余额方向", "金额余额", "借贷汇率", "借方原币", "借方汇率", "贷方原币",
                                    "贷方汇率", "原币余额", "汇率余额", "借贷单价", "借方数量", "借方单价",
                                    "贷方数量", "贷方单价", "数量余额", "单价余额", "对方科目"};
// Each number must match the full name's position: "借方" gives 5 because "借方金额" is fifth in the
// ledger list.
const Alias kLedgerAliases[] = {{"凭证号", 3}, {"借方", 5},      {"贷方", 6},      {"方向", 7},
                                {"余额", 8},   {"汇率", 9},      {"借方外币", 10}, {"贷方外币", 12},
                                {"单价", 16}};

const char* const kGeneralNames[] = {"月",       "摘要",     "借方金额", "贷方金额", "余额方向", "金额余额",
                                     "借方原币", "贷方原币", "原币余额", "借方数量", "贷方数量", "数量余额"};
const Alias kGeneralAliases[] = {{"借方", 3}, {"贷方", 4}, {"方向", 5}, {"余额", 6}};

const char* const kBalanceNames[] = {"科目编码",     "科目名称",     "期初方向",     "期初金额",     "期初借方金额",
                                     "期初贷方金额", "期初数量",     "期初原币",     "本期借方金额", "本期贷方金额",
                                     "本期借方数量", "本期贷方数量", "本期借方原币", "本期贷方原币", "累计借方金额",
                                     "累计贷方金额", "期末方向",     "期末金额",     "期末借方金额", "期末贷方金额",
                                     "期末数量",     "期末原币"};
const Alias kBalanceAliases[] = {{"期初借方", 5}, {"期初贷方", 6}, {"本期借方", 9},
                                 {"本期贷方", 10}, {"期末借方", 19}, {"期末贷方", 20}};

// The kind is the position in the name list plus one, so inserting a name in the middle shifts the
// later kinds and breaks the aliases, alignments and column tables that count on them. New names
// belong at the end. Full names are tried before aliases, and 0 means no match.
template <size_t N, size_t M>
int KindIn(const QString& name, const char* const (&names)[N], const Alias (&aliases)[M]) {
  for (size_t i = 0; i < N; ++i)
    if (name == QString::fromUtf8(names[i])) return static_cast<int>(i) + 1;
  for (const Alias& a : aliases)
    if (name == QString::fromUtf8(a.name)) return a.kind;
  return 0;
}

}  // namespace

// Each book owns three consecutive numbers, one per format: the journal has 4, 5 and 6. Quantity
// with foreign currency has no layout and gives 0, for which ReadLayout returns an empty layout
// without a query.
int LayoutOf(Book book, BookFormat format) {
  int first = 0;
  switch (book) {
    case Book::Detail: first = 1; break;
    case Book::Journal: first = 4; break;
    case Book::General: first = 7; break;
    case Book::Balance: first = 10; break;
  }
  switch (format) {
    case BookFormat::Amount: return first;
    case BookFormat::ForeignAmount: return first + 1;
    case BookFormat::QuantityAmount: return first + 2;
    case BookFormat::QuantityForeign: return 0;
  }
  return 0;
}

int FieldKind(Book book, const QString& name) {
  const QString n = name.trimmed();
  switch (book) {
    case Book::Detail:
    case Book::Journal: {
      const int kind = KindIn(n, kLedgerNames, kLedgerAliases);
      // The detail ledger's paper has no counter-account field.
      return book == Book::Detail && kind == 23 ? 0 : kind;
    }
    case Book::General: return KindIn(n, kGeneralNames, kGeneralAliases);
    case Book::Balance: return KindIn(n, kBalanceNames, kBalanceAliases);
  }
  return 0;
}

// Text fields get 1, direction fields 4 and figures 7. A kind of 0 also falls through to 7.
int FieldAlignment(Book book, int kind) {
  switch (book) {
    case Book::Detail:
    case Book::Journal:
      if ((kind >= 1 && kind <= 4) || kind == 23) return 1;
      return kind == 7 ? 4 : 7;
    case Book::General:
      if (kind == 1 || kind == 2) return 1;
      return kind == 5 ? 4 : 7;
    case Book::Balance:
      if (kind == 1 || kind == 2) return 1;
      return kind == 3 || kind == 17 ? 4 : 7;
  }
  return 7;
}

Layout ReadLayout(DbConnection& conn, Book book, int table) {
  Layout out;
  out.table = table;
  if (table <= 0) return out;
  // One read: the table row first, then the fields in print order.
  auto rs = conn.OpenRecordset(
      QStringLiteral("SELECT ifield_id, cfield_name, ifieldwidth, itable_line FROM GL_mybooktype WHERE itable_id = ? "
                     "ORDER BY ifield_id"),
      dbOpenForwardOnly, {table});
  for (; !rs->Eof(); rs->MoveNext()) {
    const int id = rs->Fields(0).toInt();
    const int width = rs->Fields(2).toInt();
    // The row with id 0 describes the table itself, so its width column holds the row height. Zero
    // or negative values leave the defaults of Layout in place, and without this row `exists` is
    // not set even when fields were read.
    if (id == 0) {
      out.exists = true;
      const int lines = rs->Fields(3).toInt();
      if (lines > 0) out.lines = lines;
      if (width > 0) out.rowHeight = width;
      continue;
    }
    const QString name = rs->Fields(1).toString().trimmed();
    // A field with an unknown name stays in the list with kind 0, for which the cell functions
    // give an empty text or no column.
    out.fields.append({name, width, FieldKind(book, name)});
  }
  return out;
}

QString LedgerFieldCell(const QStringList& cells, int kind, const LedgerColumns& c, const SignedBalance& sign) {
  // A negative column means the book format lacks it, and such a field prints empty.
  auto cell = [&cells](int col) { return col < 0 ? QString() : cells.value(col); };
  // The column each kind prints, kinds 1..23.
  const int columnOf[] = {c.month,     c.day,     c.voucher, c.digest,  c.debitAmt, c.creditAmt, c.dir,    c.balAmt,
                          c.rate,      c.debitFc, c.rate,    c.creditFc, c.rate,    c.balFc,     c.balRate, c.price,
                          c.debitQty,  c.price,   c.creditQty, c.price, c.balQty,   c.balPrice,  c.counter};
  if (kind < 1 || kind > 23) return {};
  // A side's rate or price only beside that side's figure.
  const int sideOf[] = {-1,         -1, -1, -1, -1, -1,          -1, -1,           -1, -1, c.debitFc, -1,
                        c.creditFc, -1, -1, -1, -1, c.debitQty, -1, c.creditQty, -1, -1, -1};
  // Kind 11, for instance, prints the shared rate column only when the debit foreign cell is
  // filled, so a credit line leaves the debit rate blank. Kinds 9 and 16 print rate and price
  // whichever side moved.
  const int side = sideOf[kind - 1];
  if (side >= 0 && cell(side).isEmpty()) return {};
  const QString text = cell(columnOf[kind - 1]);
  if (!sign.on) return text;
  // The paper has no direction column: a balance against the account's
  // normal side prints negative.
  if (kind == 7) return {};
  // For a debit account, a balance of "100.00" with direction "贷" prints as "-100.00"; with "借" or
  // any other direction it stays as it is.
  if (kind == 8 || kind == 21) {
    if (text.isEmpty()) return text;
    const QString dir = cell(c.dir).trimmed();
    const bool against = sign.debitAccount ? dir == QStringLiteral("贷") : dir == QStringLiteral("借");
    return against ? QLatin1Char('-') + text : text;
  }
  return text;
}

QString GeneralFieldCell(const QStringList& cells, int kind) {
  using namespace ZzLayout;
  // The order must follow kGeneralNames, as the kind indexes both.
  static const int kColumnOf[] = {kMonth,    kDigest,    kDebitAmt, kCreditAmt, kDir,     kBalAmt,
                                  kDebitFgn, kCreditFgn, kBalFgn,   kDebitQty,  kCreditQty, kBalQty};
  if (kind < 1 || kind > 12) return {};
  return cells.value(kColumnOf[kind - 1]);
}

int BalanceFieldColumn(int kind) {
  using namespace YebCol;
  // The order must follow kBalanceNames. Callers have to check for -1 before using the result as a
  // column.
  static const int kColumnOf[] = {kCode,        kName,        kBeginDir,    kBeginAmt,  kBeginDebit,  kBeginCredit,
                                  kBeginQty,    kBeginFgn,    kDebitAmt,    kCreditAmt, kDebitQty,    kCreditQty,
                                  kDebitFgn,    kCreditFgn,   kSumDebitAmt, kSumCreditAmt, kEndDir,   kEndAmt,
                                  kEndDebit,    kEndCredit,   kEndQty,      kEndFgn};
  return kind < 1 || kind > 22 ? -1 : kColumnOf[kind - 1];
}

// The texts are cut by position, so both must begin with a four-digit year and end with a
// two-digit month: "2003.05" as a boxed end gives "2003年05月".
QStringList BalanceTitles(const QString& start, const QString& end, int family, int bookFormat) {
  const bool boxed = family >= 1 && family <= 4;  // year and month in boxes of their own
  const QString wide = family == 3 ? QStringLiteral("   ") : QString();
  return {QStringLiteral("发生额及余额表"),
          bookFormat == 5 || bookFormat == 6 ? QStringLiteral("月份：") + start + QLatin1Char('-') + end : start.right(2),
          end.right(2),
          boxed ? start.left(4) + QStringLiteral("    ") + wide + start.right(2) + wide : start,
          boxed ? end.left(4) + QStringLiteral("年") + end.right(2) + QStringLiteral("月") : end};
}

// Starts the count afresh, so one profile can measure several runs in turn. Without a next sink it
// only measures.
void PageProfile::Begin() {
  rows_ = 0;
  pages_.clear();
  if (next_) next_->Begin();
}

void PageProfile::Add(const BookRow& row) {
  // Integer division gives the page from 0: with 30 rows a page, row 29 falls on page 0 and row 30
  // on page 1. The page size must therefore be positive.
  const size_t page = static_cast<size_t>(rows_ / perPage_);
  if (pages_.size() <= page) pages_.resize(page + 1);
  // Later lines of a page overwrite earlier ones, leaving its last line. Openings and totals take
  // up rows but leave this entry alone, so a page without lines keeps `any` false.
  if (row.kind == RowKind::Line) pages_[page] = {true, row.period, row.date};
  ++rows_;
}

bool PageProfile::Row(const BookRow& row) {
  Add(row);
  return next_ ? next_->Row(row) : true;
}

void PageProfile::Finish(const BookResult& result) {
  if (next_) next_->Finish(result);
}

PagePlan PlanPages(const PageRules& rules, const PageProfile& profile) {
  PagePlan plan;
  const int perPage = profile.PerPage();
  const int count = profile.Rows();
  if (count == 0) {
    // An empty ledger still gets one idle page when asked for, but not when pages are numbered
    // through the year.
    if (!rules.printIdle || rules.numberByYear) return plan;
    plan.print = plan.idle = true;
    plan.endRow = 1;
    plan.pages = 1;
    return plan;
  }
  const int full = count / perPage;
  if (rules.numberByYear) {
    const auto& pages = profile.Pages();
    auto inRange = [&rules](const PageProfile::LastLine& l) {
      return l.any && (rules.byMonth ? l.period >= rules.startPeriod : l.date >= rules.startDate);
    };
    // The last line of the ledger; lines are in date order, so a page holds
    // a line of the range exactly when its last line is in the range.
    PageProfile::LastLine last;
    for (const auto& p : pages)
      if (p.any) last = p;
    if (!last.any) {
      if (!rules.openingWithoutLines) return plan;
    } else if (!inRange(last)) {
      return plan;
    }
    // If no full page reaches the range, printing starts on the partial page after them.
    int first = full + 1;
    for (int page = 0; page < full; ++page)
      if (inRange(pages[static_cast<size_t>(page)])) {
        first = page + 1;
        break;
      }
    // With 70 rows at 30 a page, a range first met on the second page gives start page 2 and first
    // row 30, so the whole page is printed again, earlier lines included.
    plan.startPage = first;
    plan.firstRow = (first - 1) * perPage;
  }
  plan.endRow = count;
  // A partial last page waits for the run that fills it.
  if (!rules.printPartialLast && count % perPage != 0) plan.endRow = full * perPage;
  // Holding back the partial page can leave nothing: 70 rows starting at row 60 end at 60 too, and
  // the ledger is skipped.
  plan.print = plan.firstRow < plan.endRow;
  // Rounds up, so rows 30 to 70 make two pages.
  if (plan.print) plan.pages = (plan.endRow - plan.firstRow + perPage - 1) / perPage;
  return plan;
}

}  // namespace books::preprinted
