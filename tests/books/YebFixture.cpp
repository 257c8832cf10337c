// Fixture of the general ledger and balance table tests; see YebFixture.h.
#include "YebFixture.h"

#include <array>

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "posting/Posting.h"

namespace {
// Writes a small ledger straight into the tables of a test account set and has the posting engine
// post it. Opening() fills the balance rows and Voucher() the voucher lines; PostThrough() then
// posts and closes month after month. All of them write through the connection held by set_, so
// SetUp() must have run. Empty department, person, customer and supplier ids are stored as NULL.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

void YebFixture::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
}

void YebFixture::TearDown() {
  // Released in reverse order of creation: the environment was given a pointer to set_'s system
  // connection, so it goes first.
  env_.reset();
  set_.reset();
  db_.reset();
}

LedgerEnv& YebFixture::Env(bool supervisor) {
  // Kept while the operator stays the same, so options set on it last from call to call. A change
  // of operator destroys it, which ends earlier references, and loginMonth_ is read only when it
  // is built.
  if (!env_ || envSupervisor_ != supervisor) {
    env_ = std::make_unique<LedgerEnv>();
    const auto& op = supervisor ? set_->supervisor() : set_->plain();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), op.id,
               QDate(set_->year(), loginMonth_, 20));
    envSupervisor_ = supervisor;
  }
  return *env_;
}

void YebFixture::Opening(const QString& code, const QString& dir, qint64 fen, qint64 fgnFen, double qty) {
  // The table row keeps a plain amount beside its direction, while openings_ keeps one signed
  // figure: 955000 fen on 贷 is stored there as -95,500,000 ten-thousandths.
  const int sign = dir == QStringLiteral("贷") ? -1 : 1;
  openings_.insert(code, {sign * Money::FromFen(fen).Units(), sign * Money::FromFen(fgnFen).Units(), sign * qty});
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, mb_f, nb_s, cendd_c, me, "
                                  "me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, p, dir, Money::FromFen(fen), Money::FromFen(fgnFen), qty, dir, Money::FromFen(fen),
                    Money::FromFen(fgnFen), qty});
}

void YebFixture::Voucher(int period, const QString& sign, const QList<YebLine>& lines, bool audited) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run separately for each month and sign. COALESCE turns "no voucher yet" into 0, so the
  // first is number 1.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  const QString day = QStringLiteral("%1-%2-10").arg(set_->year()).arg(period, 2, 10, QLatin1Char('0'));
  int inid = 0;
  for (const YebLine& l : lines) {
    // A nonzero debit decides the side for the foreign amount and quantity too: debitFen 71000
    // with fgnFen 10000 gives md 710.00 and md_f 100.00, with mc_f at 0.
    const bool debit = l.debitFen != 0;
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, cperson_id, "
                       "ccus_id, csup_id) VALUES (0, ?, ?, ?, ?, ?, ?, 1, '制单', ?, '摘要', ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?)"),
        {period, sign, seq, no, ++inid, day, audited ? QVariant(QStringLiteral("审核")) : QVariant(), l.code,
         Money::FromFen(l.debitFen), Money::FromFen(l.creditFen), Money::FromFen(debit ? l.fgnFen : 0),
         Money::FromFen(debit ? 0 : l.fgnFen), debit ? l.qty : 0.0, debit ? 0.0 : l.qty, OrNull(l.dept),
         OrNull(l.person), OrNull(l.cus), OrNull(l.sup)});
  }
}

void YebFixture::PostThrough(int last, bool partnerAccounts) {
  for (int p = 1; p <= last; ++p) {
    PostMonth(p, partnerAccounts);
    // An ASSERT in PostMonth() leaves only that method, so the failure is checked here before the
    // month is marked closed.
    if (HasFatalFailure()) return;
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
}

void YebFixture::PostMonth(int period, bool partnerAccounts) {
  RecordingReporter reporter;
  jiz::PostRequest req;
  req.period = period;
  req.user = QStringLiteral("主管");
  req.loginYear = req.startYear = set_->year();
  req.startPeriod = 1;
  req.ctlCust = req.ctlSup = partnerAccounts || partnerBalances_;
  const jiz::PostResult r = jiz::PostVouchers(conn(), req, reporter);
  // A month without vouchers to post is accepted as well.
  ASSERT_TRUE(r == jiz::PostResult::Posted || r == jiz::PostResult::NothingToPost)
      << reporter.LastText().toStdString();
}

void YebFixture::PettyCashAccounts(int n) {
  for (int i = 1; i <= n; ++i) {
    // Starts at 11: i = 1 gives 122111 and i = 89 gives 122199. From 90 on the suffix would have
    // three digits.
    const QString code = QStringLiteral("1221%1").arg(i + 10, 2, 10, QLatin1Char('0'));
    conn().Execute(QStringLiteral("INSERT INTO code (ccode, ccode_name, cclass, igrade, bend, bproperty) VALUES "
                                  "(?, ?, '资产', 2, 1, 1)"),
                   {code, QStringLiteral("备用金%1").arg(i)});
    Opening(code, QStringLiteral("借"), 100 * i);
  }
}

void YebFixture::FixtureYear() {
  Opening(QStringLiteral("1001"), QStringLiteral("借"), 100000);
  // Opening() does not add up parents, so 1002 is given as the sum of its two accounts, 500000 +
  // 355000. With 1001 the debit side makes 955000, equal to the credit of 4001.
  Opening(QStringLiteral("1002"), QStringLiteral("借"), 855000);
  Opening(QStringLiteral("100201"), QStringLiteral("借"), 500000);
  Opening(QStringLiteral("100202"), QStringLiteral("借"), 355000, 50000);
  Opening(QStringLiteral("4001"), QStringLiteral("贷"), 955000);
  Voucher(1, QStringLiteral("收"), {{.code = "1001", .debitFen = 20000}, {.code = "6001", .creditFen = 20000}});
  Voucher(1, QStringLiteral("付"),
          {{.code = "660201", .debitFen = 30000, .dept = "01"}, {.code = "100201", .creditFen = 30000}});
  Voucher(2, QStringLiteral("转"),
          {{.code = "1403", .debitFen = 100000, .qty = 10}, {.code = "2202", .creditFen = 100000, .sup = "001"}});
  Voucher(2, QStringLiteral("收"),
          {{.code = "100202", .debitFen = 71000, .fgnFen = 10000}, {.code = "6001", .creditFen = 71000}});
  Voucher(3, QStringLiteral("付"),
          {{.code = "2202", .debitFen = 40000, .sup = "001"}, {.code = "100201", .creditFen = 40000}});
  PostThrough(3);
  // Added after posting so that it stays unposted: 1001 closes at 1,200.00 without it and at
  // 1,250.00 with it.
  Voucher(3, QStringLiteral("收"), {{.code = "1001", .debitFen = 5000}, {.code = "6001", .creditFen = 5000}},
          /*audited=*/false);
}
