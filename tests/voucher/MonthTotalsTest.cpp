// The running totals of each month's voucher lines (GL_vouchtotal), which the
// month's limit is checked against: after every path that writes, changes or
// deletes lines they equal the lines' own sums, stations saving at once
// leave them right, and lines written before a month had its row count.
#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

#include "VoucherFixture.h"
#include "outside/AmountLimits.h"
#include "outside/DbRecordset.h"
#include "voucher/MonthTotals.h"
#include "voucher/PzBatchSave.h"
#include "voucher/PzRenumber.h"
#include "voucher/VoucherRules.h"
#include "voucher/VoucherStore.h"

namespace {

class MonthTotalsTest : public VoucherEngineTest {
 protected:
  void SetUp() override {
    VoucherEngineTest::SetUp();
    if (IsSkipped()) return;
    conn_.Execute(QStringLiteral("CREATE TABLE OutVouch AS SELECT * FROM GL_accvouch WHERE 1 = 0"));
    ledger_ = task_;
  }

  // "period: md mc md_f mc_f" of the months' rows (rows of nothing left out).
  QStringList Totals() {
    return Rows(
        QStringLiteral("SELECT iperiod, md, mc, md_f, mc_f FROM GL_vouchtotal WHERE md <> 0 OR mc <> 0 OR "
                       "md_f <> 0 OR mc_f <> 0 ORDER BY iperiod"));
  }
  // The same figures summed from the lines.
  QStringList LineSums() {
    QStringList sums;
    for (const char* c : {"md", "mc", "md_f", "mc_f"})
      sums << conn_.MoneySum(QStringLiteral("ABS(%1)").arg(QLatin1String(c)));
    return Rows(
        QStringLiteral("SELECT iperiod, ") + sums.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM GL_accvouch WHERE iperiod BETWEEN 1 AND 12 GROUP BY iperiod ORDER BY iperiod"));
  }
  QStringList Rows(const QString& sql) {
    QStringList out;
    auto rs = conn_.OpenRecordset(sql, dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      QStringList row{rs->Text(0) + QLatin1Char(':')};
      for (int i = 1; i <= 4; ++i) row << Money::FromDb(rs->Fields(i)).Format(2);
      out << row.join(QLatin1Char(' '));
    }
    return out;
  }

  bool Save(Voucher& v, EditMode state = EditMode::New) {
    task_ = ledger_;
    task_.EditState = state;
    return VoucherStore(*env_, msg_, task_).SavePz(v);
  }
  Voucher Pair(int period, Money amount, const QString& debit = QStringLiteral("1001")) {
    Voucher v = NewVoucher();
    v.head.iperiod = period;
    v.head.dbill_date = QStringLiteral("2026.%1.10").arg(period, 2, 10, QLatin1Char('0'));
    v.entries = {Entry(debit, amount, Money()), Entry(QStringLiteral("6001"), Money(), amount)};
    return v;
  }
  // One line of outside voucher `no` (period 3, type XS of system AR).
  void OutsideLine(const QString& no, int inid, const QString& code, Money md, Money mc) {
    conn_.Execute(
        QStringLiteral(
            "INSERT INTO OutVouch (coutsysname, ioutperiod, coutsign, coutno_id, inid, doutbilldate, "
            "csign, cbill, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, idoc) VALUES ('AR', 3, "
            "'XS', ?, ?, '2026-03-05', '记', 'demo', '销售', ?, ?, ?, 0, 0, 0, 0, 1)"),
        {no, inid, code, md.ToDb(), mc.ToDb()});
  }
  PzBatchSave::Result Batch(PzMode mode) {
    task_ = ledger_;
    task_.PzState = mode;
    task_.EditState = EditMode::OutsideShown;
    task_.CurSysName = QStringLiteral("AR");
    task_.OutTableName = QStringLiteral("OutVouch");
    return PzBatchSave(*env_, msg_, task_).Run();
  }

  VoucherTask ledger_;
};
INSTANTIATE_TEST_SUITE_P(Engines, MonthTotalsTest, kTestEngines, TestEngineName);

// Each path in turn on one account set; after each the totals are the
// lines' sums, and the path did write (so that a path that did nothing
// cannot pass).
TEST_P(MonthTotalsTest, TheTotalsAreTheLinesSumsAfterEveryPathThatWritesLines) {
  Voucher first = Pair(3, Yuan(100));
  Voucher second = Pair(3, Yuan(40));
  Voucher other = Pair(4, Yuan(7));
  VouchHead voided;
  const struct {
    const char* path;
    std::function<bool()> run;
  } paths[] = {
      {"a new voucher", [&] { return Save(first); }},
      {"a voucher with foreign amounts",
       [&] {
         Voucher v = Pair(3, Yuan(10));
         v.entries[0].cexch_name = v.entries[1].cexch_name = QStringLiteral("美元");
         v.entries[0].md_f = Yuan(1.5);
         v.entries[1].mc_f = Yuan(-1.5);  // a red line counts by its size
         return Save(v);
       }},
      {"a credit kept on a debit-fixed account as a negative debit",
       [&] {
         conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = '借' WHERE ccode = '1001'"));
         Voucher v = NewVoucher();
         v.entries = {Entry(QStringLiteral("6001"), Yuan(3), Money()),
                      Entry(QStringLiteral("1001"), Money(), Yuan(3))};
         const bool ok = Save(v);
         conn_.Execute(QStringLiteral("UPDATE code SET cclassany_engl = NULL"));
         return ok && Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch WHERE md < 0")) == 1;
       }},
      {"a changed voucher",
       [&] {
         first.entries[0].md = first.entries[1].mc = Yuan(250);
         return Save(first, EditMode::Changed);
       }},
      {"a changed voucher losing a line",
       [&] {
         first.entries = {Entry(QStringLiteral("1001"), Yuan(250), Money()),
                          Entry(QStringLiteral("6001"), Money(), Yuan(200)),
                          Entry(QStringLiteral("6001"), Money(), Yuan(50))};
         if (!Save(first, EditMode::Changed)) return false;
         first.entries.removeLast();
         first.entries[0].md = Yuan(200);
         return Save(first, EditMode::Changed);
       }},
      {"a voucher of another month", [&] { return Save(other); }},
      {"a voided voucher",
       [&] {
         if (!Save(second)) return false;
         voided = second.head;
         return basOperate::SetVoidFlag(*env_, msg_, voided, true);
       }},
      {"a voided voucher deleted",
       [&] {
         PzRenumber renumber(*env_, msg_, 3);
         for (const PzRenumber::VoidedVoucher& v : renumber.VoidedVouchers())
           if (v.ino_id == voided.ino_id) return renumber.Delete(v);
         return false;
       }},
      {"numbers closed up",
       [&] {
         Voucher v = Pair(3, Yuan(9));
         if (!Save(v) || !basOperate::SetVoidFlag(*env_, msg_, v.head, true)) return false;
         Voucher last = Pair(3, Yuan(11));
         if (!Save(last)) return false;
         PzRenumber renumber(*env_, msg_, 3);
         for (const PzRenumber::VoidedVoucher& d : renumber.VoidedVouchers())
           if (!renumber.Delete(d)) return false;
         return renumber.CloseGaps() > 0;
       }},
      {"another system's vouchers saved in a batch",
       [&] {
         OutsideLine(QStringLiteral("001"), 1, QStringLiteral("1001"), Yuan(60), Money());
         OutsideLine(QStringLiteral("001"), 2, QStringLiteral("6001"), Money(), Yuan(60));
         return Batch(PzMode::OutsideFill).generated == 1;
       }},
      {"transfer vouchers saved in a batch",
       [&] {
         OutsideLine(QStringLiteral("002"), 1, QStringLiteral("6001"), Yuan(5), Money());
         OutsideLine(QStringLiteral("002"), 2, QStringLiteral("1001"), Money(), Yuan(5));
         return Batch(PzMode::Transfer).generated == 1;
       }},
      {"an outside voucher generated as shown",
       [&] {
         OutsideLine(QStringLiteral("003"), 1, QStringLiteral("1001"), Yuan(8), Money());
         OutsideLine(QStringLiteral("003"), 2, QStringLiteral("6001"), Money(), Yuan(8));
         task_ = ledger_;
         task_.PzState = PzMode::OutsideFill;
         task_.EditState = EditMode::OutsideShown;
         task_.CurSysName = QStringLiteral("AR");
         task_.OutTableName = QStringLiteral("OutVouch");
         VouchHead h;
         h.coutsysname = QStringLiteral("AR");
         h.ioutperiod = h.iperiod = 3;
         h.coutsign = QStringLiteral("XS");
         h.coutno_id = QStringLiteral("003");
         h.csign = QStringLiteral("记");
         return PzBatchSave(*env_, msg_, task_).GenerateShown(h, true);
       }},
      {"a voucher refused for its full month, which writes nothing",
       [&] {
         const Money atLine = Money::FromUnits(AmountLimits::kLineMaxUnits);
         Voucher v = NewVoucher();
         for (int i = 0; i < 3; ++i) v.entries << Entry(QStringLiteral("1001"), atLine, Money());
         for (int i = 0; i < 3; ++i) v.entries << Entry(QStringLiteral("6001"), Money(), atLine);
         msg_.shown.clear();
         return !Save(v) && msg_.Last().startsWith(QStringLiteral("3月的凭证借方金额合计将超过"));
       }},
      {"every month rebuilt from its lines",
       [&] {
         conn_.Execute(QStringLiteral("UPDATE GL_vouchtotal SET md = 1"));
         MonthTotals::Rebuild(conn_);
         return true;
       }},
  };
  for (const auto& p : paths) {
    SCOPED_TRACE(p.path);
    const QStringList before = LineSums();
    EXPECT_TRUE(p.run()) << msg_.shown.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Totals(), LineSums());
    EXPECT_FALSE(Totals().isEmpty());
    if (QLatin1String(p.path).startsWith(QLatin1String("a voucher refused"))) {
      EXPECT_EQ(LineSums(), before);
    }
  }
}

// Lines written before the month had its row (by an older release, before
// the upgrade made the rows) are counted when the month's first save makes
// the row: a month filled that way to one fen below its limit takes one
// more fen, exactly the limit, and refuses the fen after.
TEST_P(MonthTotalsTest, LinesWrittenBeforeTheMonthHadItsRowCountAtItsFirstSave) {
  const Money atLine = Money::FromUnits(AmountLimits::kLineMaxUnits);
  const Money rest =
      Money::FromUnits(AmountLimits::kMonthMaxUnits - 3 * AmountLimits::kLineMaxUnits) - Money::FromFen(1);
  Voucher full = NewVoucher();
  for (const Money m : {atLine, atLine, atLine, rest}) {
    full.entries << Entry(QStringLiteral("1001"), m, Money()) << Entry(QStringLiteral("6001"), Money(), m);
  }
  full.head.ino_id = 1;
  const QVariantList head = VoucherStore::HeadValues(full.head);
  int line = 0;
  for (const VoucherEntry& e : full.entries) {
    QVariantList p = head;
    VoucherStore::AppendLineValues(p, e, ++line, StoredAmounts::Apply(e, QString()), QString());
    conn_.Execute(VoucherStore::LineInsertSql(), p);
  }
  ASSERT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_vouchtotal")), 0);

  Voucher fen = Pair(3, Money::FromFen(1));
  EXPECT_TRUE(Save(fen)) << msg_.Last().toStdString();
  EXPECT_EQ(Totals(), QStringList{QStringLiteral("3: 30000000000000.00 30000000000000.00 0.00 0.00")});
  Voucher more = Pair(3, Money::FromFen(1));
  msg_.shown.clear();
  EXPECT_FALSE(Save(more));
  EXPECT_EQ(msg_.shown, QStringList{QStringLiteral(
                            "3月的凭证借方金额合计将超过一个月可记录的30000000000000.00，本凭证未保存")});
  EXPECT_EQ(Totals(), LineSums());
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM GL_accvouch")), 10);
}

// Two stations saving into one month at once, each on its own connection:
// every save is stored under a number of its own, none is refused, and the
// month's totals are the sum of both stations' lines.
TEST_P(MonthTotalsTest, TwoStationsSavingIntoOneMonthAtOnceLeaveItsTotalsRight) {
  constexpr int kPerStation = 25;
  std::latch start(2);
  std::atomic<int> stored{0};
  QStringList said[2];
  auto station = [&](int index) {
    DbConnection conn;
    conn.Open(ConnText());
    FakeEnv env(conn);
    env.machine = QStringLiteral("PC%1").arg(index);
    env.chart = env_->chart;
    env.types = env_->types;
    RecordingMessages msg;
    VoucherTask task = ledger_;
    start.arrive_and_wait();
    for (int i = 1; i <= kPerStation; ++i) {
      Voucher v = Pair(3, Yuan(index == 0 ? i : 100 * i));
      task.EditState = EditMode::New;
      if (VoucherStore(env, msg, task).SavePz(v)) ++stored;
    }
    said[index] = msg.shown;
  };
  std::thread a(station, 0), b(station, 1);
  a.join();
  b.join();
  EXPECT_EQ(stored.load(), 2 * kPerStation);
  EXPECT_TRUE(said[0].isEmpty()) << said[0].join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(said[1].isEmpty()) << said[1].join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(DISTINCT ino_id) FROM GL_accvouch")), 2 * kPerStation);
  // 1 + ... + 25 = 325 yuan from one station, a hundred times that from the other.
  EXPECT_EQ(Totals(), QStringList{QStringLiteral("3: 32825.00 32825.00 0.00 0.00")});
  EXPECT_EQ(Totals(), LineSums());
}

}  // namespace
