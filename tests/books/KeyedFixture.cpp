// Fixture of the keyed ledger tests; see KeyedFixture.h.
#include "KeyedFixture.h"

#include "outside/DbConnection.h"

namespace {
// Writes vouchers, opening lines and auxiliary balances straight into the tables, posts them, and
// turns a book run into text for comparison. KeyedYear puts the openings and vouchers in place
// first and posts last. The three inserts share one way of binding auxiliary items: an empty
// string in a KeyedLine becomes NULL, so a line without a department has no value there rather
// than an empty code, which is what tests for an item's presence depend on.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// The order is fixed: department, person, customer, supplier, item class, item. Each insert below
// ends its column list with these six columns, so a change here must be made in all three
// statements or values land in the wrong columns.
QVariantList Items(const KeyedLine& l) {
  return {OrNull(l.dept), OrNull(l.person), OrNull(l.cus), OrNull(l.sup), OrNull(l.itemClass), OrNull(l.item)};
}
}  // namespace

// Lines are written with ibook 0 and are left for PostThrough to post. Nothing here checks that
// debits equal credits; the caller has to pass a balanced voucher.
void KeyedFixture::KeyedVoucher(int period, const QString& sign, const QString& date,
                                const QList<KeyedLine>& lines) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // The number is the highest one of the period and sign plus one, and COALESCE makes the first
  // voucher 1. The fixture year uses each sign at most once a month, so its vouchers all get
  // number 1, as in 付1 or 转1.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  int inid = 0;
  for (const KeyedLine& l : lines) {
    QVariantList v{period, sign, seq, no, ++inid, QDate::fromString(date, Qt::ISODate), l.digest, l.code,
                   Money::FromFen(l.debitFen), Money::FromFen(l.creditFen)};
    v += Items(l);
    conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, "
                                  "idoc, cbill, ccheck, cdigest, ccode, md, mc, cdept_id, cperson_id, ccus_id, "
                                  "csup_id, citem_class, citem_id) VALUES (0, ?, ?, ?, ?, ?, ?, 1, '制单', '审核', ?, "
                                  "?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   v);
  }
}

// The line is written as posted already, with ibook 1, and it touches no balance. The matching
// balance has to be written by KeyOpening with the same amount.
void KeyedFixture::OpeningLine(const QString& date, const KeyedLine& l) {
  QVariantList v{QDate::fromString(date, Qt::ISODate), l.digest, l.code, Money::FromFen(l.debitFen),
                 Money::FromFen(l.creditFen)};
  v += Items(l);
  conn().Execute(QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, idoc, inid, ino_id, dbill_date, cdigest, "
                                "ccode, md, mc, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id) VALUES "
                                "(1, 0, 0, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 v);
}

// The amount goes in as both the opening and the closing balance of every month, so a key without
// movements, such as customer 002 with 300.00, keeps its balance all year. The amounts inside the
// key argument are ignored; only its code and items count.
void KeyedFixture::KeyOpening(const KeyedLine& key, const QString& dir, qint64 fen) {
  for (int p = 1; p <= 12; ++p) {
    QVariantList v{key.code, p, dir, Money::FromFen(fen), dir, Money::FromFen(fen)};
    v += Items(key);
    conn().Execute(QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cbegind_c, mb, cendd_c, me, cdept_id, "
                                  "cperson_id, ccus_id, csup_id, citem_class, citem_id) VALUES (?, ?, ?, ?, ?, ?, ?, "
                                  "?, ?, ?, ?, ?)"),
                   v);
  }
}

// Departments on the two expense accounts, a person's imprest with its
// opening detail line, two customers (one with an opening and no lines) and
// construction projects kept by department too, over three posted months.
void KeyedFixture::KeyedYear() {
  const QString y = QString::number(set_->year());
  // Dates take their year from the account set, so the fixture is not tied to one calendar year.
  auto day = [&y](const char* md) { return y + QLatin1Char('-') + QLatin1String(md); };
  // The construction account keeps departments beside its projects.
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 1 WHERE ccode = '1604'"));
  // The 50000 fen here and in the opening line below are the same 500.00 and must change together.
  // Designated initialisers have to follow the order of KeyedLine's fields, which is why the
  // digest stands last.
  KeyOpening({.code = "122101", .dept = "01", .person = "001"}, QStringLiteral("借"), 50000);
  OpeningLine(day("01-01"), {.code = "122101", .debitFen = 50000, .dept = "01", .person = "001", .digest = "期初借款"});
  KeyOpening({.code = "1122", .cus = "001"}, QStringLiteral("借"), 100000);
  KeyOpening({.code = "1122", .cus = "002"}, QStringLiteral("借"), 30000);
  KeyOpening({.code = "1604", .dept = "01", .itemClass = "01", .item = "001"}, QStringLiteral("借"), 200000);

  KeyedVoucher(1, QStringLiteral("付"), day("01-12"),
               {{.code = "660201", .debitFen = 30000, .dept = "01", .digest = "办公用品"},
                {.code = "660202", .debitFen = 20000, .dept = "02", .digest = "出差"},
                {.code = "122101", .debitFen = 10000, .dept = "01", .person = "001", .digest = "借备用金"},
                {.code = "1001", .creditFen = 60000}});
  KeyedVoucher(2, QStringLiteral("转"), day("02-03"),
               {{.code = "1122", .debitFen = 50000, .cus = "001", .digest = "销售"},
                {.code = "6001", .creditFen = 50000}});
  KeyedVoucher(2, QStringLiteral("收"), day("02-18"),
               {{.code = "1001", .debitFen = 80000}, {.code = "1122", .creditFen = 80000, .cus = "001", .digest = "收款"}});
  // Project 001 is shared by two departments and department 02 has two projects, so nesting by
  // either item gives a group with more than one member. 25000 + 5000 + 40000 balances the 70000
  // credit.
  KeyedVoucher(2, QStringLiteral("付"), day("02-20"),
               {{.code = "1604", .debitFen = 25000, .dept = "01", .itemClass = "01", .item = "001", .digest = "材料"},
                {.code = "1604", .debitFen = 5000, .dept = "02", .itemClass = "01", .item = "001", .digest = "人工"},
                {.code = "1604", .debitFen = 40000, .dept = "02", .itemClass = "01", .item = "002", .digest = "仓库"},
                {.code = "1001", .creditFen = 70000}});
  KeyedVoucher(3, QStringLiteral("收"), day("03-05"),
               {{.code = "1001", .debitFen = 6000},
                {.code = "122101", .creditFen = 6000, .dept = "01", .person = "001", .digest = "还款"}});
  KeyedVoucher(3, QStringLiteral("付"), day("03-09"),
               {{.code = "660201", .debitFen = 7000, .dept = "02", .digest = "复印"}, {.code = "1001", .creditFen = 7000}});
  // Posting comes after all the vouchers, since one added later would stay at ibook 0.
  PostThrough(3, /*partnerAccounts=*/true);
}

// An account total prints its caption in place of a key. A closing total has neither key nor
// names, so its line begins with the bare separator. Rows are joined without a trailing line
// break, and expected texts must end the same way.
QString KeyedFixture::KeyedText(const std::vector<books::BookRow>& rows) {
  QStringList out;
  for (const books::BookRow& r : rows) {
    QString key = r.accountTotal ? QStringLiteral("科目合计") : r.key.join(QLatin1Char('/'));
    if (!r.keyNames.isEmpty()) key += QLatin1Char(' ') + r.keyNames.join(QLatin1Char('/'));
    if (!r.groupLabel.isEmpty()) key += QStringLiteral(" (") + r.groupLabel + QLatin1Char(')');
    out << key + QStringLiteral(" | ") + bookstest::RowText(r);
  }
  return out.join(QLatin1Char('\n'));
}

QString KeyedFixture::KeyedBook(const books::BookCondition& cond,
                                const std::function<std::unique_ptr<books::BookSink>(books::BookSink&)>& stage) {
  bookstest::CollectSink sink;
  // Without a stage the engine writes straight into the collector. A stage is declared after the
  // sink it refers to and so is destroyed before it.
  std::unique_ptr<books::BookSink> first = stage ? stage(sink) : nullptr;
  const books::BookResult r = books::RunBook(conn(), cond, first ? *first : sink);
  EXPECT_EQ(r.status, books::RunStatus::Complete) << r.message.toStdString();
  return KeyedText(sink.rows);
}
