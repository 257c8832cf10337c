// A property over a random posted half-year of customer lines on two
// customer accounts: every customer's closing on every account in the
// balance table, and in the detail ledger's subtotal, equals its closing in
// GL_accass; the total is the sum of the rows.
#include <gtest/gtest.h>

#include <QMap>
#include <random>

#include "KeyedFixture.h"
#include "outside/DbRecordset.h"
#include "partner/PartnerBalance.h"
#include "partner/PartnerDetail.h"

namespace {

using partner::Item;

// Builds one set of vouchers, posts it, then reads the closings three ways into maps keyed
// "account/customer": straight from GL_accass by SQL, from the balance table's rows, and from the
// detail ledger through a sink. The SQL map is the yardstick for the other two. Each map holds
// signed amounts, debit positive and credit negative, and leaves zero closings out, so whole maps
// can be compared.
class PartnerPropertyTest : public KeyedFixture {};

TEST_P(PartnerPropertyTest, EveryCustomersClosingIsItsBalanceRowsClosing) {
  // A fixed seed, with raw mt19937 draws reduced by %, gives the same vouchers on every run and
  // platform; adding or reordering a draw changes all that follow.
  const unsigned seed = 20261219;
  SCOPED_TRACE(seed);
  std::mt19937 random(seed);
  set_->withAccount(QStringLiteral("1123"), QStringLiteral("预收账款"),
                    {.className = QStringLiteral("资产"), .customer = true});
  for (const char* c : {"003", "004", "005"})
    set_->withCustomer(QString::fromLatin1(c), QStringLiteral("客户") + QString::fromLatin1(c));
  const QStringList customers{"001", "002", "003", "004", "005"}, accounts{"1122", "1123"};
  KeyOpening({.code = "1122", .cus = "003"}, QStringLiteral("借"), 123400);
  KeyOpening({.code = "1123", .cus = "004"}, QStringLiteral("贷"), 56700);
  const QString y = QString::number(set_->year());
  // Days stop at 28 so that every date exists in February too.
  for (int i = 0; i < 60; ++i) {
    const int period = 1 + static_cast<int>(random() % 6);
    const QString date = QStringLiteral("%1-%2-%3")
                             .arg(y)
                             .arg(period, 2, 10, QLatin1Char('0'))
                             .arg(1 + random() % 28, 2, 10, QLatin1Char('0'));
    const qint64 fen = 100 + static_cast<qint64>(random() % 500000);
    KeyedLine line{.code = accounts[random() % 2], .cus = customers[random() % 5]};
    const bool debit = random() % 2 == 0;
    (debit ? line.debitFen : line.creditFen) = fen;
    // The cash line takes the same amount on the opposite side, which keeps the voucher balanced.
    KeyedLine counter{.code = "1001"};
    (debit ? counter.creditFen : counter.debitFen) = fen;
    KeyedVoucher(period, QStringLiteral("转"), date, {line, counter});
  }
  PostThrough(6, /*partnerAccounts=*/true);

  QMap<QString, Money> expected;  // account/customer -> signed closing of June
  auto rs = conn().OpenRecordset(QStringLiteral(
      "SELECT ccode, ccus_id, SUM(CASE WHEN cendd_c = '贷' THEN -me ELSE me END) FROM GL_accass "
      "WHERE iperiod = 6 AND ccus_id IS NOT NULL GROUP BY ccode, ccus_id"));
  for (; !rs->Eof(); rs->MoveNext()) {
    const Money m = Money::FromDb(rs->Fields(2));
    if (!m.IsZero())
      expected.insert(rs->Fields(0).toString() + QLatin1Char('/') + rs->Fields(1).toString(), m);
  }
  // Two accounts by five customers give at most ten pairs; needing six or more keeps the
  // comparisons below from passing on nearly empty maps.
  ASSERT_GT(expected.size(), 5);

  partner::PartnerQuery q;
  q.code = 1;
  q.first = Item::Account;
  q.second = Item::Partner;
  q.m1 = 1;
  q.m2 = 6;
  QMap<QString, Money> table;
  Money total, sum;
  for (const auto& row : partner::LoadBalance(Env(), q, {})) {
    if (row.kind == basGrwl::AuxRowKind::Line && !row.amount.closing.IsZero()) {
      table.insert(row.keys[0] + QLatin1Char('/') + row.keys[3], row.amount.closing);
      sum += row.amount.closing;
    }
    if (row.kind == basGrwl::AuxRowKind::Total) total = row.amount.closing;
  }
  EXPECT_EQ(table, expected);
  EXPECT_EQ(total, sum);

  struct Closings : books::BookSink {
    QMap<QString, Money> out;
    bool Row(const books::BookRow& r) override {
      // An opening counts as the closing until a subtotal for the same key replaces it, so a
      // customer with an opening but no lines still has an entry. An opening of 1,234.00 followed
      // by a zero subtotal must be removed, as the SQL map holds no zeros.
      if (r.kind == books::RowKind::Subtotal || r.kind == books::RowKind::Opening) {
        const Money m = r.dir == QStringLiteral("贷") ? -r.balance.amount : r.balance.amount;
        const QString key = r.account + QLatin1Char('/') + r.key.value(0);
        if (m.IsZero())
          out.remove(key);
        else
          out.insert(key, m);
      }
      return true;
    }
  } ledger;
  // Only the book code changes; the months stay 1 to 6, so both books cover the same span.
  q.code = 21;
  partner::RunDetail(conn(), q, ledger);
  EXPECT_EQ(ledger.out, expected);
}

INSTANTIATE_TEST_SUITE_P(Engines, PartnerPropertyTest, kTestEngines, TestEngineName);

}  // namespace
