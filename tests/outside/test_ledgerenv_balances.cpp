// The balance getters of the ledger environment over a small posted year
// written straight into the balance tables and the voucher lines: one
// account per kind of auxiliary object, openings, movements in three
// months, unposted and void lines. Every case runs on both engines.
#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <array>
#include <functional>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Money.h"
#include "support/TestAccountSet.h"
#include "support/TestEngines.h"

namespace {

// An empty field is bound as a typed null, so a key's unused columns are stored as NULL and not as
// ''. Both the auxiliary balances and the voucher lines go through here, which keeps one key
// written the same way in the two tables.
QVariant NullIfEmpty(const QString& s) {
  return s.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(s);
}

// Callers name just the fields they need, as in {.dept = "01"}, and the rest stay empty strings,
// which NullIfEmpty later turns into NULL columns.
struct Key {
  QString dept, person, cus, sup, itemClass, item;
  // Orders the map keys_, so all six fields must take part. If one were left out, two keys
  // differing only there would share an entry and their balances would run together.
  bool operator<(const Key& o) const {
    return std::tie(dept, person, cus, sup, itemClass, item) <
           std::tie(o.dept, o.person, o.cus, o.sup, o.itemClass, o.item);
  }
};

class LedgerEnvBalancesTest : public EngineTest {
 protected:
  // The engine is checked before an account set is created on it, and the year is written before
  // the environment starts, so a test finds its rows ready.
  void SetUp() override {
    db_ = std::make_unique<TestDb>(GetParam());
    GL_REQUIRE_ENGINE(*db_);
    set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
    Year();
    env_ = std::make_unique<LedgerEnv>();
    // Init receives a pointer to the system connection that set_ owns, so set_ has to outlive
    // env_.
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 3, 20));
  }
  // Releases in the reverse order of SetUp: the environment first, because it was handed a pointer
  // into the account set, then the set, then the database.
  void TearDown() override {
    env_.reset();
    set_.reset();
    db_.reset();
  }

  DbConnection& conn() { return set_->acc(); }

  // A key's year opening (debit positive, yuan) and its posted movements by
  // month; Flush writes its twelve rows of auxiliary balances, the account
  // balances of its account and the posted voucher lines.
  void Opening(const QString& code, const Key& key, double signedYuan) {
    // Amounts add up when a key is opened more than once. The index operator also creates the
    // entry when the amount is 0, and that alone makes Flush write twelve rows for the key.
    keys_[{code, key}].opening += Units(signedYuan);
  }
  // Works in two places at different times: the voucher line is inserted at once, while the
  // movement is only noted in keys_ until Flush turns it into balances. A test that posts without
  // flushing has lines but no balance rows.
  void Posted(const QString& code, const Key& key, int period, double md, double mc) {
    auto& k = keys_[{code, key}];
    k.md[period] += Units(md);
    k.mc[period] += Units(mc);
    Line(code, key, period, md, mc, 1, QVariant(QMetaType::fromType<int>()));
  }
  // A line of a voucher not posted; iflag 1 is a void voucher.
  void Unposted(const QString& code, const Key& key, int period, double md, double mc, int iflag = 0) {
    // Leaves keys_ alone, so the amount reaches the voucher lines and never a balance row. That is
    // also why it may be called before or after Flush. An iflag of 0 is stored as NULL, as on an
    // ordinary line.
    Line(code, key, period, md, mc, 0, iflag ? QVariant(iflag) : QVariant(QMetaType::fromType<int>()));
  }

  // Amounts are whole ten-thousandths of a yuan, so 50 becomes 500000. Rounding is used because a
  // product of doubles can land just below the whole number, and truncating would then lose a
  // unit.
  static qint64 Units(double yuan) { return qRound64(yuan * 10000); }

  // Makes a voucher of a single line, dated the 10th of its month. ibook is 1 for a posted line
  // and 0 for one that is not.
  void Line(const QString& code, const Key& k, int period, double md, double mc, int ibook,
            const QVariant& iflag) {
    // voucherNo_ is raised on every call and is not reset when keys_ is cleared, so lines added
    // later by a test do not reuse the number of a fixture line.
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (iperiod, csign, isignseq, ino_id, inid, ibook, iflag, dbill_date, "
            "cdigest, ccode, md, mc, cdept_id, cperson_id, ccus_id, csup_id, citem_class, citem_id) "
            "VALUES (?, '转', 3, ?, 1, ?, ?, ?, '摘要', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period, ++voucherNo_, ibook, iflag, QDate(TestAccountSet::kYear, period, 10), code, Units(md),
         Units(mc), NullIfEmpty(k.dept), NullIfEmpty(k.person), NullIfEmpty(k.cus), NullIfEmpty(k.sup),
         NullIfEmpty(k.itemClass), NullIfEmpty(k.item)});
  }

  // Writes everything held in keys_ and does not empty it. A test that wants to flush again must
  // clear keys_ first, or the rows of the earlier keys are inserted a second time.
  void Flush() {
    // The totals are kept signed, so debit and credit keys of one account offset each other: 1122
    // opens at 1000 for one customer and -200 for the other, giving 800 on the debit side. A new
    // entry starts with four zeros.
    QMap<QPair<QString, int>, std::array<qint64, 4>> sums;  // (code, period) -> mb, md, mc, me
    for (auto it = keys_.cbegin(); it != keys_.cend(); ++it) {
      const QString& code = it.key().first;
      const Key& k = it.key().second;
      qint64 balance = it.value().opening;
      // A key gets a row for each of the twelve months even if nothing moved. Item 002 of 1604
      // moves in March only, so its January and February rows hold zeros.
      for (int p = 1; p <= 12; ++p) {
        const qint64 md = it.value().md.value(p), mc = it.value().mc.value(p);
        // Customer 001 of 1122 opens at 1000 and is credited 400 in February: that month ends at
        // 600, and March to December open and close at 600.
        const qint64 end = balance + md - mc;
        // The tables hold a direction and an amount without sign, so each signed balance is split
        // into Dir and its absolute value. Movements md and mc are stored as they are.
        conn().Execute(
            QStringLiteral(
                "INSERT INTO GL_accass (ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_class, "
                "citem_id, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {code, NullIfEmpty(k.dept), NullIfEmpty(k.person), NullIfEmpty(k.cus), NullIfEmpty(k.sup),
             NullIfEmpty(k.itemClass), NullIfEmpty(k.item), p, Dir(balance), qAbs(balance), md, mc, Dir(end),
             qAbs(end)});
        auto& s = sums[{code, p}];
        // Adds the month's opening, so it has to run before balance is moved on to the closing on
        // the next line.
        s[0] += balance, s[1] += md, s[2] += mc, s[3] += end;
        balance = end;
      }
    }
    // Direction is decided here, after all keys of the account are added, since the total can lie
    // on another side than a single key. Only accounts that carry keys get rows; a parent such as
    // 6602 gets none.
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
      conn().Execute(
          QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, md, mc, cendd_c, me) "
                         "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
          {it.key().first, it.key().second, Dir(it.value()[0]), qAbs(it.value()[0]), it.value()[1],
           it.value()[2], Dir(it.value()[3]), qAbs(it.value()[3])});
  }
  // Zero has a direction of its own, 平, so a settled balance is neither debit nor credit.
  static QString Dir(qint64 v) {
    return v < 0 ? QStringLiteral("贷") : v > 0 ? QStringLiteral("借") : QStringLiteral("平");
  }

  // Fills the year that most expected figures below are worked out from. Changing an amount here
  // shifts the balance cases, the last months, the data checks and the department lists together.
  void Year() {
    const Key d01{.dept = QStringLiteral("01")}, d02{.dept = QStringLiteral("02")},
        d05{.dept = QStringLiteral("05")};
    Posted(QStringLiteral("660201"), d01, 1, 50, 0);
    Posted(QStringLiteral("660201"), d01, 3, 30, 0);
    Posted(QStringLiteral("660201"), d02, 2, 20, 0);
    Posted(QStringLiteral("660202"), d01, 3, 5, 0);
    // Opening with 0 is what brings the key into keys_. The lists then show department 05 as a row
    // of zeros, while HasData must still answer 0 for it.
    Opening(QStringLiteral("660201"), d05, 0);  // a key whose rows are all zero
    // Lifts department 01 in March from 80 to 87 once unposted lines are asked for.
    Unposted(QStringLiteral("660201"), d01, 3, 7, 0);
    // Department 02 has nothing else on 660202, neither balance rows nor posted lines, so it can
    // be found only by a read that takes unposted lines in.
    Unposted(QStringLiteral("660202"), d02, 3, 3, 0);

    const Key c1{.cus = QStringLiteral("001")}, c2{.cus = QStringLiteral("002")};
    Opening(QStringLiteral("1122"), c1, 1000);
    Posted(QStringLiteral("1122"), c1, 2, 0, 400);
    Opening(QStringLiteral("1122"), c2, -200);  // an advance received
    Unposted(QStringLiteral("1122"), c1, 3, 100, 0);
    // Dated after every other line of 1122, so that counting it by mistake would show twice: in
    // the April balance, which must stay 700, and in the last month with movements, which must
    // stay 3.
    Unposted(QStringLiteral("1122"), c1, 4, 9999, 0, 1);  // void: never counts

    const Key s1{.sup = QStringLiteral("001")};
    Opening(QStringLiteral("2202"), s1, -800);
    Posted(QStringLiteral("2202"), s1, 3, 300, 0);

    // A person's key carries the department too, which lets the cases ask for the person alone,
    // with the right department and with a wrong one.
    const Key p1{.dept = QStringLiteral("01"), .person = QStringLiteral("001")};
    Opening(QStringLiteral("122101"), p1, 500);
    // Credits exactly the opening, so from February on the balance is zero with direction 平
    // although the year has a movement.
    Posted(QStringLiteral("122101"), p1, 2, 0, 500);

    const Key i1{
        .dept = QStringLiteral("01"), .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")};
    // Has no department, unlike the item above, so a query for item 002 under department 01 must
    // find nothing.
    const Key i2{.itemClass = QStringLiteral("01"), .item = QStringLiteral("002")};
    Opening(QStringLiteral("1604"), i1, 10000);
    Posted(QStringLiteral("1604"), i1, 1, 2000, 0);
    Posted(QStringLiteral("1604"), i2, 3, 500, 0);

    // The key is empty and nothing is posted, so 1001 exists in the voucher lines only and gets no
    // balance row from Flush.
    Unposted(QStringLiteral("1001"), {}, 3, 5, 0);
    Flush();
  }

  // Amounts are in units, and the opening is signed with debit positive. Months without a movement
  // are simply absent from the two maps, and Flush reads them as 0.
  struct Moves {
    qint64 opening = 0;
    QMap<int, qint64> md, mc;
  };
  QMap<QPair<QString, Key>, Moves> keys_;
  int voucherNo_ = 0;
  // Members are destroyed from the last to the first, so this order repeats TearDown's:
  // environment, account set, database.
  std::unique_ptr<TestDb> db_;
  std::unique_ptr<TestAccountSet> set_;
  std::unique_ptr<LedgerEnv> env_;
};

QString M(qint64 units) { return Money::FromUnits(units).Format(2); }

// Puts all six results into one string, so a failing comparison shows the whole balance and not
// just the first field that differs.
QString YeText(const YeInfo& y) {
  return QStringLiteral("%1 %2 | %3 %4 | %5 %6")
      .arg(y.BeginDir, M(y.BeginAmt), y.EndDir, M(y.EndAmt), M(y.SumDebitAmt), M(y.SumCreditAmt));
}

// Each case reads one balance into a fresh YeInfo and compares its text. Period 1 is mostly read
// at the opening, so its year sums are 0.00 even where the closing already has the month's
// movement: department 01 closes January at 50.00 with sums of 0.00.
TEST_P(LedgerEnvBalancesTest, GettersGiveOpeningClosingAndYearSumsOfTheirKey) {
  LedgerEnv& e = *env_;
  using Get = std::function<bool(YeInfo&)>;
  const auto Bm = [&](const char* code, int p, const char* dept, bool up) {
    // The arguments are captured by value because the returned reader runs long after Bm has
    // returned. Only the environment is held by reference.
    return Get([=, &e](YeInfo& y) {
      return e.GetBmYe(QString::fromLatin1(code), p, y, QString::fromLatin1(dept), p > 1, up);
    });
  };
  const auto Cus = [&](int p, const char* cus, bool up) {
    return Get([=, &e](YeInfo& y) {
      return e.GetCusYe(QStringLiteral("1122"), p, y, QString::fromLatin1(cus), p > 1, up);
    });
  };
  const struct {
    const char* what;
    Get get;
    const char* want;  // opening | closing | year's debit and credit
  } cases[] = {
      {"department, opening of the year", Bm("660201", 1, "01", false), "平 0.00 | 借 50.00 | 0.00 0.00"},
      {"department, closing of March", Bm("660201", 3, "01", false), "借 50.00 | 借 80.00 | 80.00 0.00"},
      {"department with unposted lines", Bm("660201", 3, "01", true), "借 50.00 | 借 87.00 | 87.00 0.00"},
      {"department of a parent sums its sub-accounts", Bm("6602", 3, "01", false),
       "借 50.00 | 借 85.00 | 85.00 0.00"},
      {"other department", Bm("660201", 3, "02", false), "借 20.00 | 借 20.00 | 20.00 0.00"},
      {"department without rows", Bm("660201", 3, "99", true), "平 0.00 | 平 0.00 | 0.00 0.00"},
      {"customer, opening", Cus(1, "001", false), "借 1000.00 | 借 1000.00 | 0.00 0.00"},
      {"customer, closing of February", Cus(2, "001", false), "借 1000.00 | 借 600.00 | 0.00 400.00"},
      {"customer with unposted, void line left out", Cus(4, "001", true),
       "借 700.00 | 借 700.00 | 100.00 400.00"},
      {"customer posted only", Cus(4, "001", false), "借 600.00 | 借 600.00 | 0.00 400.00"},
      {"customer on the credit side", Cus(3, "002", false), "贷 200.00 | 贷 200.00 | 0.00 0.00"},
      {"supplier",
       Get([&](YeInfo& y) { return e.GetVenYe(QStringLiteral("2202"), 3, y, QStringLiteral("001"), true); }),
       "贷 800.00 | 贷 500.00 | 300.00 0.00"},
      {"person settled in February", Get([&](YeInfo& y) {
         // The department is left empty, and the person is still found although the rows carry
         // department 01.
         return e.GetGrYe(QStringLiteral("122101"), 2, y, QStringLiteral("001"), {}, true);
       }),
       "借 500.00 | 平 0.00 | 0.00 500.00"},
      {"person with his department", Get([&](YeInfo& y) {
         return e.GetGrYe(QStringLiteral("1221"), 1, y, QStringLiteral("001"), QStringLiteral("01"));
       }),
       "借 500.00 | 借 500.00 | 0.00 0.00"},
      {"person under another department", Get([&](YeInfo& y) {
         // The wrong department gives a balance of zeros, yet the call must return true: an object
         // without rows is an answer, not an error.
         return e.GetGrYe(QStringLiteral("122101"), 1, y, QStringLiteral("001"), QStringLiteral("02"));
       }),
       "平 0.00 | 平 0.00 | 0.00 0.00"},
      {"project",
       Get([&](YeInfo& y) { return e.GetXmYe(QStringLiteral("1604"), 1, y, QStringLiteral("001")); }),
       "借 10000.00 | 借 12000.00 | 0.00 0.00"},
      {"project moved in March only",
       Get([&](YeInfo& y) { return e.GetXmYe(QStringLiteral("1604"), 3, y, QStringLiteral("002"), true); }),
       "平 0.00 | 借 500.00 | 500.00 0.00"},
      {"department and project", Get([&](YeInfo& y) {
         return e.GetBmXmYe(QStringLiteral("1604"), 3, y, QStringLiteral("01"), QStringLiteral("001"), true);
       }),
       "借 12000.00 | 借 12000.00 | 2000.00 0.00"},
      {"project under another department", Get([&](YeInfo& y) {
         // Item 001 has its rows under department 01, so asking under 02 must not fall back to the
         // item alone.
         return e.GetBmXmYe(QStringLiteral("1604"), 3, y, QStringLiteral("02"), QStringLiteral("001"), true);
       }),
       "平 0.00 | 平 0.00 | 0.00 0.00"},
  };
  for (const auto& c : cases) {
    YeInfo y;
    // A failed read ends the test here, because the text of an unfilled YeInfo would say nothing
    // useful.
    ASSERT_TRUE(c.get(y)) << c.what;
    EXPECT_EQ(YeText(y), QString::fromUtf8(c.want)) << c.what;
  }
  YeInfo none;
  // An unknown account, and below it a month past 12, return false. This differs from department
  // 99 above, which returns true with zeros.
  EXPECT_FALSE(e.GetCusYe(QStringLiteral("9999"), 1, none, QStringLiteral("001")));
  EXPECT_FALSE(e.GetBmYe(QStringLiteral("660201"), 13, none, QStringLiteral("01")));
  // The account alone still reads the account balances.
  ASSERT_TRUE(e.GetKmYe(QStringLiteral("1122"), 2, none, true));
  // The opening of 800.00 is customer 001's 1000.00 less customer 002's credit of 200.00;
  // February's credit of 400.00 leaves 400.00.
  EXPECT_EQ(YeText(none), QStringLiteral("借 800.00 | 借 400.00 | 0.00 400.00"));
}

// Every reader stands where its flag says: (p, false) at the opening of p,
// its year sums the months before p, (p, true) at the closing of p, its
// year sums through p. Each reader gets an account of its own with the same
// year: opening 100.00, January debit 10.00, February credit 20.00, March
// debit 30.00, unposted debits of 1.00 in February and 2.00 in March.
TEST_P(LedgerEnvBalancesTest, EachReaderStandsAtTheOpeningOrTheClosingItsFlagNames) {
  TestAccountSet& set = *set_;
  // The accounts added here have no rows in the fixture's year, so each reader sees nothing but
  // the amounts written below. Each account keeps just the auxiliary objects its reader asks for.
  set.withAccount(QStringLiteral("1131"), QStringLiteral("应收股利"), {.className = QStringLiteral("资产")});
  set.withAccount(QStringLiteral("660203"), QStringLiteral("水电费"), {.department = true});
  set.withAccount(
      QStringLiteral("1605"), QStringLiteral("工程物资"),
      {.className = QStringLiteral("资产"), .project = true, .projectClass = QStringLiteral("01")});
  set.withAccount(QStringLiteral("1606"), QStringLiteral("固定资产清理"),
                  {.className = QStringLiteral("资产"),
                   .department = true,
                   .project = true,
                   .projectClass = QStringLiteral("01")});
  set.withAccount(QStringLiteral("122102"), QStringLiteral("借款"), {.person = true});
  set.withAccount(QStringLiteral("1123"), QStringLiteral("预付账款"),
                  {.className = QStringLiteral("资产"), .customer = true});
  set.withAccount(QStringLiteral("2241"), QStringLiteral("其他应付款"),
                  {.className = QStringLiteral("负债"), .supplier = true});
  const Key dept{.dept = QStringLiteral("01")};
  const Key item{.itemClass = QStringLiteral("01"), .item = QStringLiteral("001")};
  const Key deptItem{
      .dept = QStringLiteral("02"), .itemClass = QStringLiteral("01"), .item = QStringLiteral("002")};
  const Key person{.dept = QStringLiteral("01"), .person = QStringLiteral("001")};
  const Key cus{.cus = QStringLiteral("001")}, sup{.sup = QStringLiteral("001")};
  keys_.clear();  // the fixture's year is written already
  const std::pair<const char*, Key> years[] = {{"1131", Key{}},    {"660203", dept},   {"1605", item},
                                               {"1606", deptItem}, {"122102", person}, {"1123", cus},
                                               {"2241", sup}};
  for (const auto& [code, key] : years) {
    const QString c = QString::fromLatin1(code);
    // Posted balances run 100, then 110, 90 and 120 at the end of January, February and March.
    // With unposted lines February ends at 91 and March at 123.
    Opening(c, key, 100);
    Posted(c, key, 1, 10, 0);
    Posted(c, key, 2, 0, 20);
    Posted(c, key, 3, 30, 0);
    // This line lies before March, so it moves March's opening from 90 to 91. The one below falls
    // within March and shows only in the closing.
    Unposted(c, key, 2, 1, 0);
    Unposted(c, key, 3, 2, 0);
  }
  Flush();

  LedgerEnv& e = *env_;
  using Read = std::function<bool(int, YeInfo&, bool, bool)>;
  // Wraps getters with different argument lists in one signature, so that the same points can be
  // checked against every kind of object.
  const struct {
    const char* kind;
    Read read;
  } readers[] = {
      {"account",
       [&](int p, YeInfo& y, bool end, bool up) { return e.GetKmYe(QStringLiteral("1131"), p, y, end, up); }},
      {"department",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetBmYe(QStringLiteral("660203"), p, y, QStringLiteral("01"), end, up);
       }},
      {"project",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetXmYe(QStringLiteral("1605"), p, y, QStringLiteral("001"), end, up);
       }},
      {"department and project",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetBmXmYe(QStringLiteral("1606"), p, y, QStringLiteral("02"), QStringLiteral("002"), end,
                            up);
       }},
      {"person",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetGrYe(QStringLiteral("122102"), p, y, QStringLiteral("001"), QStringLiteral("01"), end,
                          up);
       }},
      {"customer",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetCusYe(QStringLiteral("1123"), p, y, QStringLiteral("001"), end, up);
       }},
      {"supplier",
       [&](int p, YeInfo& y, bool end, bool up) {
         return e.GetVenYe(QStringLiteral("2241"), p, y, QStringLiteral("001"), end, up);
       }},
  };
  // Within a month the two flags give the same opening and closing; only the year sums move. For
  // March they go from 10.00 to 40.00 debit, or with unposted lines from 11.00 to 43.00.
  const struct {
    const char* what;
    int period;
    bool atEnd, unposted;
    const char* want;  // opening | closing | year's debit and credit
  } points[] = {
      {"opening of month 1", 1, false, false, "借 100.00 | 借 110.00 | 0.00 0.00"},
      {"closing of month 1", 1, true, false, "借 100.00 | 借 110.00 | 10.00 0.00"},
      {"opening of month 3", 3, false, false, "借 90.00 | 借 120.00 | 10.00 20.00"},
      {"closing of month 3", 3, true, false, "借 90.00 | 借 120.00 | 40.00 20.00"},
      {"opening of month 3 with unposted", 3, false, true, "借 91.00 | 借 123.00 | 11.00 20.00"},
      {"closing of month 3 with unposted", 3, true, true, "借 91.00 | 借 123.00 | 43.00 20.00"},
  };
  for (const auto& r : readers)
    for (const auto& pt : points) {
      YeInfo y;
      ASSERT_TRUE(r.read(pt.period, y, pt.atEnd, pt.unposted)) << r.kind << ", " << pt.what;
      EXPECT_EQ(YeText(y), QString::fromUtf8(pt.want)) << r.kind << ", " << pt.what;
    }
}

// Only movements count, not balances: customer 002 has an opening and nothing else, so the answer
// is 0. Item 001 of 1604 keeps its balance all year but last moved in January, so the answer is 1.
// Kind 18 takes item class, item and optionally department; kind 14 takes department, then person.
TEST_P(LedgerEnvBalancesTest, LastMonthWithMovementsFollowsTheKindsKeys) {
  LedgerEnv& e = *env_;
  const struct {
    const char* code;
    int kind;
    QStringList keys;
    int want;
  } cases[] = {
      {"660201", 44, {}, 3},
      {"660201", 17, {"02"}, 2},
      {"660201", 17, {"01"}, 3},
      {"6602", 17, {"02"}, 3},  // the unposted line of a sub-account counts
      {"660201", 17, {"99"}, 0},
      {"1604", 18, {"01", "001"}, 1},
      {"1604", 18, {"01", "002"}, 3},
      {"1604", 18, {"01", "001", "02"}, 0},
      {"122101", 14, {"01", "001"}, 2},
      {"122101", 14, {"", "002"}, 0},
      {"1122", 44, {}, 3},  // the void line of April does not count
      {"1122", 15, {"002"}, 0},
      {"2202", 16, {"001"}, 3},
      {"1002", 44, {}, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(e.MaxFsMonth(QString::fromLatin1(c.code), c.kind, c.keys), c.want)
        << c.code << " kind " << c.kind << " " << c.keys.join(',').toStdString();
}

// want is -1 where data exists and 0 where it does not, the values HasData returns. The order of
// the keys depends on the kind.
struct HasDataCase {
  const char* kind;
  QStringList keys;
  bool unposted;
  int want;
};
void ExpectHasData(LedgerEnv& e, const std::vector<HasDataCase>& cases) {
  for (const auto& c : cases)
    EXPECT_EQ(e.HasData(QString::fromLatin1(c.kind), 1, c.unposted, c.keys), c.want)
        << c.kind << " " << c.keys.join(',').toStdString() << (c.unposted ? " with unposted" : "");
}

// Missing or empty keys must give 0 and not match everything: "dept" without a key and
// "ccode_dept" with an empty account both do, even with unposted lines taken in.
TEST_P(LedgerEnvBalancesTest, HasDataTellsWhetherAKeyHasBalancesOrMovements) {
  LedgerEnv& e = *env_;
  const std::vector<HasDataCase> cases = {
      {"ccode", {"1122"}, false, -1},
      {"ccode", {"1221"}, false, -1},  // through its sub-account
      {"ccode", {"1001"}, false, 0},
      {"ccode", {"1001"}, true, -1},  // an unposted line only
      {"dept", {"01"}, false, -1},
      {"dept", {"99"}, true, 0},
      {"ccode_dept", {"660201", "01"}, false, -1},
      {"ccode_dept", {"660201", "05"}, true, 0},  // rows of zeros are no data
      {"ccode_dept", {"660202", "02"}, false, 0},
      {"ccode_dept", {"660202", "02"}, true, -1},
      {"ccode_dept", {"1122", "01"}, true, 0},
      {"item", {"01", "001"}, false, -1},
      {"item", {"01", "003"}, true, 0},
      {"item_dept", {"01", "001", "01"}, false, -1},
      {"item_dept", {"01", "002", "01"}, true, 0},
      {"dept", {}, true, 0},
      {"ccode_dept", {"", "01"}, true, 0},
  };
  ExpectHasData(e, cases);
  // A kind the function does not know raises an error, so a misspelt kind cannot pass for a key
  // without data.
  EXPECT_THROW(e.HasData(QStringLiteral("cus"), 1, false, {QStringLiteral("001")}), DbError);
}

// A department that is no end one has data when its sub-departments have:
// the department books read it with them. A person's department is read
// alone, as the person's own lines carry it. (HasData used to compare the
// department code exactly, and refused every parent department.)
TEST_P(LedgerEnvBalancesTest, HasDataReadsADepartmentWithItsSubDepartments) {
  set_->withDepartment(QStringLiteral("03"), QStringLiteral("生产部"))
      .withDepartment(QStringLiteral("0301"), QStringLiteral("一车间"))
      .withDepartment(QStringLiteral("04"), QStringLiteral("销售部"))
      .withDepartment(QStringLiteral("0401"), QStringLiteral("华北组"));
  set_->withAccount(QStringLiteral("660203"), QStringLiteral("水电费"), {.department = true});
  set_->withAccount(QStringLiteral("1605"), QStringLiteral("工程物资"),
                    {.className = QStringLiteral("资产"),
                     .department = true,
                     .project = true,
                     .projectClass = QStringLiteral("01")});
  set_->withAccount(QStringLiteral("122102"), QStringLiteral("借款"), {.person = true});
  keys_.clear();  // the fixture's year is written already
  // Everything is booked on 0301 and nothing on 03 itself, so a hit for 03 can come only through
  // the sub-department. The account is a new one, which is why 660201 with 03 must still give 0.
  Posted(QStringLiteral("660203"), {.dept = QStringLiteral("0301")}, 2, 40, 0);
  Posted(QStringLiteral("1605"),
         {.dept = QStringLiteral("0301"), .itemClass = QStringLiteral("01"), .item = QStringLiteral("001")},
         2, 60, 0);
  Posted(QStringLiteral("122102"), {.dept = QStringLiteral("0301"), .person = QStringLiteral("001")}, 2, 10,
         0);
  Flush();
  // Department 04 has an unposted line of its sub-department only.
  Unposted(QStringLiteral("660203"), {.dept = QStringLiteral("0401")}, 3, 8, 0);

  // The person cases go the other way from the rest: 0301 is found, but 03 must give 0, because a
  // person's department is matched exactly.
  const std::vector<HasDataCase> cases = {
      {"dept", {"03"}, false, -1},
      {"dept", {"0301"}, false, -1},
      {"dept", {"04"}, false, 0},
      {"dept", {"04"}, true, -1},
      {"ccode_dept", {"660203", "03"}, false, -1},
      {"ccode_dept", {"6602", "03"}, false, -1},
      {"ccode_dept", {"660201", "03"}, true, 0},
      {"ccode_dept", {"660203", "04"}, true, -1},
      {"item_dept", {"01", "001", "03"}, false, -1},
      {"item_dept", {"01", "002", "03"}, true, 0},
      {"person", {"0301", "001"}, false, -1},
      {"person", {"03", "001"}, true, 0},
      {"ccode_person", {"122102", "0301", "001"}, false, -1},
      {"ccode_person", {"122102", "03", "001"}, true, 0},
  };
  ExpectHasData(*env_, cases);
}

// Per department of 660201, months 3 to 3: the posted part over the
// auxiliary balances and the unposted part over the voucher lines, in the
// form the project and department general ledgers hand over.
QString Sums(const QString& opening, const QString& debit, const QString& credit, const QString& sumDebit,
             const QString& sumCredit, const QString& closing) {
  // The columns these tests do not use are supplied as 0 instead of being left out, since a
  // statement that lacks one of the sums is refused.
  return QStringLiteral(
             "SUM(%1) AS mbb, SUM(%2) AS mdd, SUM(%3) AS mcc, SUM(%4) AS Sumd, SUM(%5) AS Sumc, "
             "SUM(%6) AS mend, 0 AS mbb_f, 0 AS mdd_f, 0 AS mcc_f, 0 AS Sumd_f, 0 AS Sumc_f, "
             "0 AS mend_f, 0 AS nbb_s, 0 AS ndd_s, 0 AS ncc_s, 0 AS Sumd_s, 0 AS Sumc_s, 0 AS mend_s")
      .arg(opening, debit, credit, sumDebit, sumCredit, closing);
}
// Opening and closing are taken from the March row alone, with credit balances made negative,
// while the year sums add January to March. Department 01 gives opening 50, debit 30, year debit
// 80 and closing 80. The left join keeps department 05, which comes out with an empty name.
LedgerEnv::YeStatement PostedByDept() {
  return {QStringLiteral("SELECT a.cdept_id AS NaCo, d.cDepName AS Name, ") +
              Sums(QStringLiteral(
                       "CASE WHEN a.iperiod = 3 THEN (CASE WHEN a.cbegind_c <> '贷' THEN a.mb ELSE -a.mb "
                       "END) ELSE 0 END"),
                   QStringLiteral("CASE WHEN a.iperiod >= 3 THEN a.md ELSE 0 END"),
                   QStringLiteral("CASE WHEN a.iperiod >= 3 THEN a.mc ELSE 0 END"), QStringLiteral("a.md"),
                   QStringLiteral("a.mc"),
                   QStringLiteral(
                       "CASE WHEN a.iperiod = 3 THEN (CASE WHEN a.cendd_c <> '贷' THEN a.me ELSE -a.me "
                       "END) ELSE 0 END")) +
              QStringLiteral(" FROM GL_accass a LEFT JOIN Department d ON d.cDepCode = a.cdept_id "
                             "WHERE a.ccode = ? AND a.iperiod <= 3 GROUP BY a.cdept_id, d.cDepName"),
          {QStringLiteral("660201")}};
}
// Voucher lines hold no balances, so the opening is built from the months before March and the
// closing from all lines through March. Department 01 gives opening 0, debit 7 and closing 7,
// which merge with the posted 50, 30 and 80 into 50, 37 and 87. Void lines are kept out by the
// iflag condition.
LedgerEnv::YeStatement UnpostedByDept() {
  return {
      QStringLiteral("SELECT cdept_id AS NaCo, '' AS Name, ") +
          Sums(QStringLiteral("CASE WHEN iperiod < 3 THEN md - mc ELSE 0 END"),
               QStringLiteral("CASE WHEN iperiod >= 3 THEN md ELSE 0 END"),
               QStringLiteral("CASE WHEN iperiod >= 3 THEN mc ELSE 0 END"), QStringLiteral("md"),
               QStringLiteral("mc"), QStringLiteral("md - mc")) +
          QStringLiteral(" FROM GL_accvouch WHERE ccode = ? AND ibook = 0 AND (iflag IS NULL OR iflag = 2) "
                         "AND iperiod >= 1 AND iperiod <= 3 GROUP BY cdept_id"),
      {QStringLiteral("660201")}};
}

TEST_P(LedgerEnvBalancesTest, BalanceListsMergePostedAndUnpostedRowsPerKey) {
  LedgerEnv& e = *env_;
  // The first arg call fills %1 to %6 and the second fills %7 to %10.
  const auto text = [](const YeGridRow& r) {
    return QStringLiteral("%1 %2 | %3 %4 | %5 %6 | %7 %8 | %9 %10")
        .arg(r.Keys.join(','), r.Names.join(','), r.BeginDir, M(r.BeginAmt), M(r.DebitAmt), M(r.CreditAmt))
        .arg(M(r.SumDebitAmt), M(r.SumCreditAmt), r.EndDir, M(r.EndAmt));
  };
  QStringList posted, merged;
  for (const YeGridRow& r : e.FillYeRows(PostedByDept(), {}, 1, 1)) posted << text(r);
  for (const YeGridRow& r : e.FillYeRows(PostedByDept(), UnpostedByDept(), 1, 1)) merged << text(r);
  EXPECT_EQ(posted, (QStringList{"01 行政部 | 借 50.00 | 30.00 0.00 | 80.00 0.00 | 借 80.00",
                                 "02 财务部 | 借 20.00 | 0.00 0.00 | 20.00 0.00 | 借 20.00",
                                 "05  | 平 0.00 | 0.00 0.00 | 0.00 0.00 | 平 0.00"}));
  // The unposted line of department 01 adds to its row; the names stay the
  // posted part's.
  EXPECT_EQ(merged.value(0), QStringLiteral("01 行政部 | 借 50.00 | 37.00 0.00 | 87.00 0.00 | 借 87.00"));
  // The unposted part has department 01 only, so it must join the existing row and not add a
  // fourth.
  EXPECT_EQ(merged.size(), 3);

  // The same rows in a work table, read back in key order.
  const QString table = e.FillYeTable(PostedByDept(), UnpostedByDept(), 1, 1);
  {
    // The inner block ends the guard's life before the check that the table is gone. The recordset
    // is declared after the guard, so it is released before the table is dropped.
    LedgerEnv::TempTableGuard guard(e.Conn(), table);
    auto rs =
        e.Conn().OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY NaCo"));
    ASSERT_EQ(rs->FieldCount(), 22);
    // Compared in lower case, so the letter case in which an engine reports column names does not
    // matter.
    EXPECT_EQ(rs->FieldName(0).toLower(), QStringLiteral("naco"));
    EXPECT_EQ(rs->Fields(1).toString(), QStringLiteral("行政部"));
    EXPECT_EQ(rs->Fields(2).toString(), QStringLiteral("借"));
    // Columns are read by position and hold units: 5 is the opening amount, 8 the debit, 14 the
    // year's debit and 21 the closing amount, with the directions in 2 and 18.
    EXPECT_EQ(rs->Fields(5).toLongLong(), Units(50));
    EXPECT_EQ(rs->Fields(8).toLongLong(), Units(37));
    EXPECT_EQ(rs->Fields(14).toLongLong(), Units(87));
    EXPECT_EQ(rs->Fields(18).toString(), QStringLiteral("借"));
    EXPECT_EQ(rs->Fields(21).toLongLong(), Units(87));
    // Counting starts at 1 because the recordset already stands on the first row, the one just
    // checked.
    int rows = 1;
    for (rs->MoveNext(); !rs->Eof(); rs->MoveNext()) ++rows;
    EXPECT_EQ(rows, 3);
  }
  // The guard dropped it.
  EXPECT_THROW(e.Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table), DbError);
  EXPECT_NE(e.FillYeTable(PostedByDept(), {}, 1, 1), table) << "two lists never share a table";

  // Inside a caller's transaction the table is filled within it.
  {
    DbTransaction tx(e.Conn());
    const QString inside = e.FillYeTable(PostedByDept(), UnpostedByDept(), 1, 1);
    EXPECT_EQ(e.Conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM ") + inside).toInt(), 3);
    // No guard is used here, so the table is dropped by hand while the transaction is still open.
    LedgerEnv::DropTempTable(e.Conn(), inside);
    tx.Commit();
  }

  // A statement without one of the sums is refused with its name.
  LedgerEnv::YeStatement bad = PostedByDept();
  // Renaming the alias leaves the number of columns as it was, so the refusal has to come from
  // looking for the name.
  bad.sql.replace(QStringLiteral("AS mend_s"), QStringLiteral("AS mend_x"));
  try {
    e.FillYeRows(bad, {}, 1, 1);
    // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW because
    // the message is checked too.
    ADD_FAILURE() << "no error";
  } catch (const DbError& err) {
    EXPECT_EQ(err.Text(), QStringLiteral("余额查询语句缺少合计列mend_s"));
  }
}

TEST_P(LedgerEnvBalancesTest, ListsOfClassesFormatsUnitsMonthsAndAccounts) {
  LedgerEnv& e = *env_;
  XmClassInfo x;
  ASSERT_TRUE(e.GetXmClass(QStringLiteral("01"), x));
  EXPECT_EQ(x.ClassName, QStringLiteral("在建工程"));
  EXPECT_EQ(x.ItemTable, QStringLiteral("fitemss01"));
  EXPECT_EQ(x.CatTable, QStringLiteral("fitemss01class"));
  EXPECT_EQ(x.Levels, 1);
  ASSERT_TRUE(e.GetXmClassByName(QStringLiteral("在建工程"), x));
  EXPECT_EQ(x.ClassCode, QStringLiteral("01"));
  // A class is found by its name alone, as above, or by code and name together in one text.
  ASSERT_TRUE(e.GetXmClassByName(QStringLiteral("98 现金流量项目"), x));
  EXPECT_EQ(x.ClassCode, QStringLiteral("98"));
  EXPECT_FALSE(e.GetXmClass(QStringLiteral("77"), x));
  EXPECT_FALSE(e.GetXmClassByName(QStringLiteral("没有的大类"), x));
  EXPECT_EQ(e.XmClassComboItems(), (QStringList{"在建工程", "现金流量项目"}));
  EXPECT_EQ(e.XmListRows(QStringLiteral("01")).value(1), (QStringList{"002", "仓库"}));
  EXPECT_EQ(e.BmListRows().size(), 2);

  // Without an account all four styles are offered. An account narrows them to what it keeps:
  // 100202 is held in dollars and loses the quantity styles, 1403 is counted in tons and loses the
  // currency ones.
  EXPECT_EQ(e.BookStyleItems(), (QStringList{"金额式", "外币金额式", "数量金额式", "数量外币式"}));
  EXPECT_EQ(e.BookStyleItems(QStringLiteral("100202")), (QStringList{"金额式", "外币金额式"}));
  EXPECT_EQ(e.BookStyleItems(QStringLiteral("1403")), (QStringList{"金额式", "数量金额式"}));
  EXPECT_EQ(e.KmUnitTexts(QStringLiteral("1403")), qMakePair(QStringLiteral("计量单位：吨"), QString()));
  EXPECT_EQ(e.KmUnitTexts(QStringLiteral("100202")), qMakePair(QString(), QStringLiteral("币种：美元")));

  // MonthText counts from 0, so index 2 is March, while MonthOfText gives back the month number 3.
  // Text that names no month, such as 13 or an empty string, gives 0.
  const QString march = e.Periods().MonthText(2);
  EXPECT_EQ(e.MonthOfText(march), 3);
  EXPECT_EQ(e.MonthOfText(QStringLiteral("12")), 12);
  EXPECT_EQ(e.MonthOfText(QStringLiteral("13")), 0);
  EXPECT_EQ(e.MonthOfText(QString()), 0);
  EXPECT_EQ(e.MonthComboItems().size(), 12);
  const QStringList fromOctober = e.MonthRangeItems(10);
  // Stops the test if the size is wrong, because the next line indexes the list. October to
  // December makes three entries.
  ASSERT_EQ(fromOctober.size(), 3);
  EXPECT_EQ(e.MonthOfText(fromOctober[0]), 10);

  const struct {
    int kind;
    const char* itemClass;
    QStringList codes;
  } kinds[] = {
      {17, "", {"660201", "660202"}},
      {18, "01", {"1604"}},
      {18, "98", {}},
      {15, "", {"1122"}},
      {16, "", {"2202"}},
      {22, "", {}},
  };
  for (const auto& k : kinds) {
    QStringList codes;
    // Keeps the part of each entry before the first space, which is the account code, so the check
    // does not depend on the account names.
    for (const QString& item : e.KmComboItems(k.kind, QString::fromLatin1(k.itemClass)))
      codes << item.section(' ', 0, 0);
    EXPECT_EQ(codes, k.codes) << "kind " << k.kind;
  }
}

// Saves under an empty name and reads back by the name SaveCond returns. The third condition has
// no operator, so an empty one must survive the round trip as well as = and >=.
TEST_P(LedgerEnvBalancesTest, SavedConditionsKeepTheirComparisons) {
  LedgerEnv& e = *env_;
  const QList<CondItem> items = {{1, QStringLiteral("660201"), QStringLiteral("=")},
                                 {7, QStringLiteral("100"), QStringLiteral(">=")},
                                 {9, QStringLiteral("true"), {}}};
  const QString name = e.SaveCond(QStringLiteral("BMZZ"), QString(), items);
  const QList<CondItem> back = e.OpenSavedCond(QStringLiteral("BMZZ"), name);
  ASSERT_EQ(back.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].ObjectNum, items[i].ObjectNum);
    EXPECT_EQ(back[i].Value, items[i].Value);
    EXPECT_EQ(back[i].Operator, items[i].Operator);
  }
}

// Runs every TEST_P case above once for each entry of kTestEngines; the value reaches the fixture
// through GetParam().
INSTANTIATE_TEST_SUITE_P(Engines, LedgerEnvBalancesTest, kTestEngines, TestEngineName);

}  // namespace
