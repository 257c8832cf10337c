// Fixture of the reconciliation and closing tests; see ReconFixture.h.
#include "ReconFixture.h"

#include "outside/Money.h"
#include "posting/Posting.h"

// Both control options are stored as on here; Env sets them on the environment and Post in its
// request, so keep the three in step.
void ReconTest::SetUp() {
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  set_->withOption(QStringLiteral("AA"), QStringLiteral("iCtlStlCust"), QStringLiteral("1"));
  set_->withOption(QStringLiteral("AA"), QStringLiteral("iCtlStlProvid"), QStringLiteral("1"));
}

void ReconTest::TearDown() {
  env_.reset();
  set_.reset();
}

LedgerEnv& ReconTest::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 1, 25));
    env_->Options().SetCtlStlCust(true);
    env_->Options().SetCtlStlProvid(true);
  }
  return *env_;
}

// Each voucher balances by itself. Account 1122 nets 5000 - 1000 = 4000 a month, hence 8000 after
// two. The code "001" doubles as customer, person, supplier and project item.
void ReconTest::AddMonth(int period) {
  const QString c1 = QStringLiteral("001"), c2 = QStringLiteral("002"), cls = QStringLiteral("01");
  AddVoucher(period, QStringLiteral("收"),
             {{.code = QStringLiteral("1001"), .md = 1000}, {.code = QStringLiteral("1122"), .mc = 1000, .cus = c1}});
  AddVoucher(period, QStringLiteral("转"),
             {{.code = QStringLiteral("1122"), .md = 5000, .cus = c2}, {.code = QStringLiteral("6001"), .mc = 5000}});
  AddVoucher(period, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 300, .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 300}});
  AddVoucher(period, QStringLiteral("转"),
             {{.code = QStringLiteral("122101"), .md = 200, .dept = QStringLiteral("01"), .person = c1},
              {.code = QStringLiteral("100201"), .mc = 200}});
  AddVoucher(period, QStringLiteral("转"),
             {{.code = QStringLiteral("1604"), .md = 800, .itemClass = cls, .item = c1},
              {.code = QStringLiteral("2202"), .mc = 800, .sup = c1}});
  // The only lines with a quantity (2) and a foreign amount (14), which the quantity and currency
  // checks need.
  AddVoucher(period, QStringLiteral("转"),
             {{.code = QStringLiteral("1403"), .md = 100, .ndS = 2},
              {.code = QStringLiteral("100202"), .mc = 100, .mcF = 14}});
}

// A failed ASSERT leaves only this function, so the caller carries on with the month unposted. The
// request is built anew each time and nothing reaches reporter_.
void ReconTest::Post(int period) {
  jiz::PostRequest req;
  req.period = period;
  req.ctlCust = req.ctlSup = true;
  req.user = QStringLiteral("张主管");
  req.loginYear = req.startYear = set_->year();
  req.startPeriod = 1;
  RecordingReporter said;
  ASSERT_EQ(jiz::PostVouchers(conn(), req, said), jiz::PostResult::Posted) << said.LastText().toStdString();
}

// TearDown must come first: it drops env_, which Env would otherwise go on returning for the old
// account set.
void ReconTest::Fresh() {
  TearDown();
  SetUp();
  AddMonth(1);
  Post(1);
}
