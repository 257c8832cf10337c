// Property of the keyed ledgers over a random posted year: for every key set
// and every key, the ledger's opening and its closing equal the balances
// posting left in GL_accass for that key (the opening of the first month,
// the closing of the last).
#include <QMap>
#include <random>

#include "KeyedFixture.h"
#include "books/BookSql.h"
#include "outside/DbRecordset.h"

namespace {

using books::AuxItem;

// Signed (debit positive) amount of a balance row's side.
Money SignedOf(const QString& dir, Money amount) { return dir == QStringLiteral("贷") ? -amount : amount; }

class KeyedPropertyTest : public KeyedFixture {};

// Every ledger is checked twice: against the year's opening plus the sum of the voucher lines,
// and, unless the key set is marked twice, against the balance rows as well. All three sides are
// reduced to maps from an id to a signed amount, so one ledger can be looked up in each of them.
TEST_P(KeyedPropertyTest, OpeningsAndClosingsOfEveryKeyEqualTheAuxiliaryBalances) {
  // The seed is fixed, so each run and each engine gets the same vouchers. The data depends on the
  // order of the draws: one more call of rnd, or one less, changes everything drawn after it.
  std::mt19937 rnd(20261219u);
  // The list must not be empty, because its size is the divisor.
  auto pick = [&rnd](const QStringList& from) { return from[static_cast<int>(rnd() % from.size())]; };
  conn().Execute(QStringLiteral("UPDATE code SET bdept = 1 WHERE ccode = '1604'"));
  // The customers' account keeps persons and projects too: posting writes a
  // person's line with a project under both, and a key of customers must
  // count it once.
  conn().Execute(QStringLiteral("UPDATE code SET bperson = 1, bitem = 1, cass_item = '01' WHERE ccode = '1122'"));
  const QStringList depts = {"01", "02"}, persons = {"001", "002"}, partners = {"001", "002"}, items = {"001", "002"};
  // Openings of some keys, on either side.
  KeyOpening({.code = "122101", .dept = "01", .person = "001"}, QStringLiteral("借"), 120000);
  KeyOpening({.code = "1122", .cus = "002"}, QStringLiteral("借"), 55000);
  // SignedOf makes this credit opening negative, so supplier 001 starts the year below zero.
  KeyOpening({.code = "2202", .sup = "001"}, QStringLiteral("贷"), 81000);
  KeyOpening({.code = "1604", .dept = "02", .itemClass = "01", .item = "002"}, QStringLiteral("借"), 300000);
  // Cases 0 to 3 come up one time in six each, and 4 and 5 both fall to the default, so about a
  // third of the lines go to 1604. The amount is put on one side only.
  auto line = [&](qint64 fen, bool debit) {
    KeyedLine l;
    switch (rnd() % 6) {
      case 0: l = {.code = pick({"660201", "660202"}), .dept = pick(depts)}; break;
      case 1: l = {.code = "122101", .dept = pick(depts), .person = pick(persons)}; break;
      case 2:
        l = {.code = "1122", .dept = pick(depts), .person = pick(persons), .cus = pick(partners), .itemClass = "01"};
        // Only about half of these lines get an item, so person's lines with and without a project
        // both occur. The item is drawn only then, so the number of draws per line varies.
        if (rnd() % 2) l.item = pick(items);
        break;
      case 3: l = {.code = "2202", .sup = pick(partners)}; break;
      default: l = {.code = "1604", .dept = pick(depts), .itemClass = "01", .item = pick(items)}; break;
    }
    (debit ? l.debitFen : l.creditFen) = fen;
    return l;
  };
  const QString y = QString::number(set_->year());
  for (int m = 1; m <= 6; ++m) {
    for (int v = 0; v < 8; ++v) {
      QList<KeyedLine> lines;
      // Debits less credits of the random lines, in fen; the cash line below has to cancel it.
      qint64 net = 0;
      const int n = 1 + static_cast<int>(rnd() % 3);
      for (int i = 0; i < n; ++i) {
        const qint64 fen = 100 + static_cast<qint64>(rnd() % 90000);
        // Two lines in three are debits.
        const bool debit = rnd() % 3 != 0;
        net += debit ? fen : -fen;
        lines << line(fen, debit);
      }
      // Balances the voucher. With 700 debited and 200 credited, net is 500 and cash is credited
      // 500, so both sides total 700. A negative net is debited to cash with its sign turned, and
      // a net of zero still adds a line with nothing on either side.
      lines << KeyedLine{.code = "1001", .debitFen = net < 0 ? -net : 0, .creditFen = net > 0 ? net : 0};
      // The days run 1, 4, 7 up to 22 for v from 0 to 7, so the date exists in every month,
      // February included.
      KeyedVoucher(m, QStringLiteral("转"), QStringLiteral("%1-%2-%3").arg(y).arg(m, 2, 10, QLatin1Char('0')).arg(1 + v * 3, 2, 10, QLatin1Char('0')), lines);
    }
  }
  PostThrough(6, /*partnerAccounts=*/true);

  // twice: the balance rows hold a person's line with a project under both,
  // so that only the lines tell this key's balance.
  struct KeySet {
    QString scope;
    std::vector<AuxItem> key;
    bool twice = false;
  };
  // The two orders of department and item on 1604 must give ids in the order asked for. 6602 is a
  // parent whose lines lie on 660201 and 660202, so its ledgers are expected under those codes and
  // not under its own.
  const KeySet sets[] = {
      {"6602", {AuxItem::Dept}},
      {"122101", {AuxItem::Dept, AuxItem::Person}},
      {"122101", {AuxItem::Person}},
      {"1122", {AuxItem::Customer}, true},
      {"1122", {AuxItem::Person}},
      {"1122", {AuxItem::Customer, AuxItem::Item}},
      {"2202", {AuxItem::Supplier}},
      {"1604", {AuxItem::ItemClass, AuxItem::Item}},
      {"1604", {AuxItem::Dept, AuxItem::Item}},
      {"1604", {AuxItem::Item, AuxItem::Dept}},
      {"1604", {AuxItem::Dept}},
  };
  int compared = 0;
  for (const KeySet& set : sets) {
    // From month 1 the opening is the year's own; from month 4 it must already contain the
    // movements of months 1 to 3.
    for (int first : {1, 4}) {
      books::BookCondition c;
      c.codeFrom = c.codeTo = set.scope;
      c.key = set.key;
      c.monthFrom = first;
      c.monthTo = 6;
      bookstest::CollectSink sink;
      ASSERT_TRUE(books::RunBook(conn(), c, sink).IsComplete());
      // The engine's opening and closing per ledger.
      QMap<QString, std::pair<Money, Money>> book;
      // Each row overwrites the closing, so the last row of a ledger decides it and the rows of
      // one ledger must arrive in book order. An opening row sets both values, so a ledger without
      // movements closes at its opening.
      for (const books::BookRow& r : sink.rows) {
        const QString id = r.account + QLatin1Char('|') + r.key.join(QLatin1Char('|'));
        const Money balance = SignedOf(r.dir, r.balance.amount);
        if (r.kind == books::RowKind::Opening) book[id].first = balance;
        book[id].second = balance;
      }
      // GL_accass of the same keys, summed over the other items.
      const QString cols = books::sql::KeyColumns(c, QStringLiteral("s"));
      // The text of w is appended straight after the period condition, so it has to bring its own
      // leading AND. The period is the first placeholder, hence its value goes ahead of w.params.
      books::sql::Where w;
      books::sql::AddAccountScope(w, c, QStringLiteral("s.ccode"));
      books::sql::AddKeyPresent(w, c, QStringLiteral("s"));
      // Several balance rows can share an id, since they may differ in items outside the key; a
      // department of 1604 has one row per project, for instance. They are therefore added up,
      // with credit balances negative.
      auto balances = [&](int period, const char* dir, const char* amount) {
        QMap<QString, Money> out;
        auto rs = conn().OpenRecordset(QStringLiteral("SELECT s.ccode") + cols + QStringLiteral(", s.%1, s.%2 FROM GL_accass s WHERE s.iperiod = ?")
                                           .arg(QLatin1String(dir), QLatin1String(amount)) + w.text,
                                       dbOpenForwardOnly, QVariantList{period} + w.params);
        for (; !rs->Eof(); rs->MoveNext()) {
          // Column 0 is the account, the next n are the key in the order of c.key, then come the
          // direction and the amount. The id is joined just as for the book rows: item 002 in
          // department 02 gives 1604|002|02 when the item is first.
          QStringList id{rs->Fields(0).toString()};
          for (size_t i = 0; i < c.key.size(); ++i) id << rs->Fields(1 + static_cast<int>(i)).toString();
          const int n = static_cast<int>(c.key.size());
          out[id.join(QLatin1Char('|'))] += SignedOf(rs->Fields(1 + n).toString(), Money::FromDb(rs->Fields(2 + n)));
        }
        return out;
      };
      // The year's opening of the key and its posted lines up to a month.
      const QMap<QString, Money> year = balances(1, "cbegind_c", "mb");
      // Starts from the year's openings and adds debits less credits through the month given. With
      // last = 0 no line matches, so the openings come back unchanged, which is what a book from
      // month 1 must open with.
      auto lines = [&](int last) {
        QMap<QString, Money> out = year;
        books::sql::Where lw;
        books::sql::AddAccountScope(lw, c, QStringLiteral("v.ccode"));
        books::sql::AddKeyPresent(lw, c, QStringLiteral("v"));
        auto rs = conn().OpenRecordset(QStringLiteral("SELECT v.ccode") + books::sql::KeyColumns(c, QStringLiteral("v")) +
                                           QStringLiteral(", SUM(v.md) - SUM(v.mc) FROM GL_accvouch v WHERE v.ibook = 1 "
                                                          "AND v.iperiod >= 1 AND v.iperiod <= ?") +
                                           lw.text + QStringLiteral(" GROUP BY v.ccode") +
                                           books::sql::KeyColumns(c, QStringLiteral("v")),
                                       dbOpenForwardOnly, QVariantList{last} + lw.params);
        for (; !rs->Eof(); rs->MoveNext()) {
          QStringList id{rs->Fields(0).toString()};
          for (size_t i = 0; i < c.key.size(); ++i) id << rs->Fields(1 + static_cast<int>(i)).toString();
          out[id.join(QLatin1Char('|'))] += Money::FromDb(rs->Fields(1 + static_cast<int>(c.key.size())));
        }
        return out;
      };
      const QMap<QString, Money> open = balances(first, "cbegind_c", "mb"), close = balances(6, "cendd_c", "me");
      const QMap<QString, Money> openLines = lines(first - 1), closeLines = lines(6);
      // A ledger found on one side only must be compared too: value() gives zero for a missing id,
      // so a balance that only one side knows fails. The keys of openLines need no adding, as
      // closeLines starts from the same openings and covers more months.
      QStringList ids = open.keys() + close.keys() + book.keys() + closeLines.keys();
      ids.removeDuplicates();
      for (const QString& id : ids) {
        const auto b = book.value(id);
        EXPECT_EQ(b.first, openLines.value(id)) << id.toStdString() << " opening from month " << first << " (lines)";
        EXPECT_EQ(b.second, closeLines.value(id)) << id.toStdString() << " closing of month 6 from month " << first
                                                  << " (lines)";
        ++compared;
        if (set.twice) continue;
        EXPECT_EQ(b.first, open.value(id)) << id.toStdString() << " opening from month " << first;
        EXPECT_EQ(b.second, close.value(id)) << id.toStdString() << " closing of month 6 from month " << first;
      }
    }
  }
  // Without this floor the test would pass without comparing anything if the books and the queries
  // all came back empty.
  EXPECT_GT(compared, 40);
}

INSTANTIATE_TEST_SUITE_P(Engines, KeyedPropertyTest, kTestEngines, TestEngineName);

}  // namespace
