// Fixture of the opening tests; see OpeningFixture.h.
#include "OpeningFixture.h"

#include "outside/DbRecordset.h"
#include "support/TestEngines.h"

// The account set comes first because the environment's Init takes a pointer to its system
// database, so set_ has to outlive env_; TearDown releases them in that order. The login date is
// the 20th of the start month, so Build(4) logs in on 20 April of the set's year.
void OpeningTest::Build(int startMonth) {
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, startMonth, GetParam()));
  TestAccountSet& s = *set_;
  // Grades 4-2-2: a three-grade branch, a currency leaf with a unit, a unit
  // leaf, a credit-normal branch.
  s.withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"));
  s.withAccount(QStringLiteral("140501"), QStringLiteral("进口商品"),
                {.currency = QStringLiteral("美元"), .measure = QStringLiteral("件")});
  s.withAccount(QStringLiteral("140502"), QStringLiteral("国产商品"), {.measure = QStringLiteral("件")});
  s.withAccount(QStringLiteral("5001"), QStringLiteral("生产成本"));
  s.withAccount(QStringLiteral("500101"), QStringLiteral("基本生产"));
  s.withAccount(QStringLiteral("50010101"), QStringLiteral("直接材料"));
  s.withAccount(QStringLiteral("50010102"), QStringLiteral("直接人工"));
  s.withAccount(QStringLiteral("400101"), QStringLiteral("国家资本"));
  s.withAccount(QStringLiteral("400102"), QStringLiteral("法人资本"));
  env_ = std::make_unique<LedgerEnv>();
  env_->Init(&s.sys(), s.accConnText(), s.accId(), s.year(), s.supervisor().id,
             QDate(s.year(), startMonth, 20));
}

// Built on the first call and then kept. It reads set_ and env_, so Build must have run. Both
// environments log in as the same supervisor on the same day, so a lock conflict between them
// comes from the station and not from the user.
LedgerEnv& OpeningTest::second() {
  if (!second_) {
    second_ = std::make_unique<LedgerEnv>();
    second_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
                  env_->LoginDate().LoginDate);
  }
  return *second_;
}

// The amounts are rounded to two decimals by Yuan. The final false skips the lock check, so a test
// can store rows without calling LockKm first.
void OpeningTest::Save(const QString& code, Qc::RowKind kind, double opening, double debit, double credit) {
  Qc::Entry e;
  e.code = code;
  e.kind = kind;
  e.typed.opening = Yuan(opening);
  e.typed.cumDebit = Yuan(debit);
  e.typed.cumCredit = Yuan(credit);
  Qc::SaveOpenings(*env_, layout(), {e}, false);
}

// Money columns go through Money and quantities through double, both with two decimals. An opening
// of 30 on a debit account reads "借 30.00 | 0.00 0.00 | 借 30.00 | 0.00 0.00 | 0.00 0.00".
QString OpeningTest::Row(const QString& code, int period) {
  auto rs = conn().OpenRecordset(
      QStringLiteral("SELECT cbegind_c, mb, md, mc, cendd_c, me, mb_f, me_f, nb_s, ne_s FROM GL_accsum WHERE "
                     "ccode = ? AND iperiod = ?"),
      dbOpenForwardOnly, {code, period});
  if (rs->Eof()) return QStringLiteral("-");
  const auto m = [&](const char* c) { return Money::FromDb(rs->Fields(QString::fromLatin1(c))).Format(2); };
  const auto q = [&](const char* c) { return QString::number(rs->Fields(QString::fromLatin1(c)).toDouble(), 'f', 2); };
  return rs->Text(QStringLiteral("cbegind_c")) + QLatin1Char(' ') + m("mb") + QStringLiteral(" | ") + m("md") +
         QLatin1Char(' ') + m("mc") + QStringLiteral(" | ") + rs->Text(QStringLiteral("cendd_c")) + QLatin1Char(' ') +
         m("me") + QStringLiteral(" | ") + m("mb_f") + QLatin1Char(' ') + m("me_f") + QStringLiteral(" | ") +
         q("nb_s") + QLatin1Char(' ') + q("ne_s");
}

int OpeningTest::Count(const QString& sql, const QVariantList& values) {
  return conn().Scalar(sql, values).toInt();
}
