// Fixture of the clearing and dunning tests; see GrClearFixture.h.
#include "GrClearFixture.h"

#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/Money.h"

namespace {
// Binds an empty text as NULL. Line() uses it for cn_id, so a line without a bill carries NULL
// there and not an empty string.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Builds a separate environment on each call, with the same set, user and date (20 March), so
// Env() and Second() differ as lock holders but not in their data.
std::unique_ptr<LedgerEnv> NewEnv(TestAccountSet& set) {
  auto env = std::make_unique<LedgerEnv>();
  env->Init(&set.sys(), set.accConnText(), set.accId(), set.year(), set.supervisor().id,
            QDate(set.year(), 3, 20));
  return env;
}
}  // namespace

void GrClearFixture::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  set_->withAccount(QStringLiteral("122103"), QStringLiteral("外币借款"),
                    {.currency = QStringLiteral("美元"), .person = true});
}

void GrClearFixture::TearDown() {
  // The environments go first because Init was given a pointer into the account set; the set goes
  // before the database it was created in.
  second_.reset();
  env_.reset();
  set_.reset();
  db_.reset();
}

LedgerEnv& GrClearFixture::Env() {
  if (!env_) env_ = NewEnv(*set_);
  return *env_;
}

LedgerEnv& GrClearFixture::Second() {
  if (!second_) second_ = NewEnv(*set_);
  return *second_;
}

qint64 GrClearFixture::Line(const GrLine& l) {
  const int seq =
      conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {l.sign}).toInt();
  const int no =
      conn()
          .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                 "AND csign = ?"),
                  {l.period, l.sign})
          .toInt();
  // Period 0 has no month, so it becomes December of the prior year; day must exist in the
  // resulting month.
  const QDate date =
      l.period == 0 ? QDate(set_->year() - 1, 12, l.day) : QDate(set_->year(), l.period, l.day);
  const QString dept = l.person == QLatin1String("002") ? QStringLiteral("02") : QStringLiteral("01");
  // The foreign amount follows the side of the home amount. With debitFen 0 it lands in mc_f, even
  // when creditFen is 0 too.
  const bool debit = l.debitFen != 0;
  conn().Execute(
      QStringLiteral(
          "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
          "cbill, ccheck, cbook, iflag, cdigest, ccode, md, mc, md_f, mc_f, cn_id, cdept_id, cperson_id, "
          "iflagperson) VALUES (?, ?, ?, ?, ?, 1, ?, 1, '制单', '审核', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {l.ibook, l.period, l.sign, seq, no, date, l.ibook ? QVariant(QStringLiteral("记账")) : QVariant(),
       l.iflag ? QVariant(l.iflag) : QVariant(), l.digest, l.code, Money::FromFen(l.debitFen),
       Money::FromFen(l.creditFen), Money::FromFen(debit ? l.fgnFen : 0),
       Money::FromFen(debit ? 0 : l.fgnFen), OrNull(l.bill), dept, l.person,
       l.mark ? QVariant(l.mark) : QVariant()});
  // Gives the new line's id as long as ids ascend and no one else inserts between the two
  // statements.
  return conn().Scalar(QStringLiteral("SELECT MAX(i_id) FROM GL_accvouch")).toLongLong();
}

int GrClearFixture::MarkOf(qint64 id) {
  // NULL converts to 0 here, so a stored 0 and a NULL look alike to the caller.
  return conn().Scalar(QStringLiteral("SELECT iflagperson FROM GL_accvouch WHERE i_id = ?"), {id}).toInt();
}

QString GrClearFixture::Marks() {
  auto rs = conn().OpenRecordset(
      QStringLiteral("SELECT i_id, iflagperson FROM GL_accvouch WHERE cperson_id IS NOT NULL ORDER BY i_id"));
  QStringList out;
  for (; !rs->Eof(); rs->MoveNext())
    out << QStringLiteral("%1:%2")
               .arg(rs->Int(QStringLiteral("i_id")))
               .arg(rs->Int(QStringLiteral("iflagperson")));
  return out.join(QLatin1Char(' '));
}
