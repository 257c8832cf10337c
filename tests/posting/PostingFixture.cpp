// Fixture of the posting tests; see PostingFixture.h.
#include "PostingFixture.h"

#include <QStringList>

#include "outside/DbRecordset.h"

namespace {

// A null string and an empty one both become SQL NULL, so a voucher line that names no department
// leaves cdept_id NULL instead of storing an empty text.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// A missing key part compares as the empty text (a null text would be bound
// as NULL, which a server compares with nothing).
QVariant Text(const QString& s) { return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s); }

// Amounts are stored as whole units of a ten-thousandth of a yuan: a stored 1230000 reads back
// here as 123.00.
QString Num(const QVariant& v) { return Money::FromDb(v).Format(2); }

// Quantities are plain doubles, not Money. A NULL reads as 0.00, and differences past the second
// decimal can vanish: 2.001 and 2.00 give the same text.
QString Qty(const QVariant& v) { return QString::number(v.toDouble(), 'f', 2); }

// Formats the row the recordset stands on, so the caller must make sure there is one. GL_accsum
// and GL_accass share these column names, which lets one function serve both. Expected strings in
// the tests spell this exact layout; an opening of nothing and a debit of 100 starts "平 0.00 |
// 100.00 0.00 | 借 100.00 | ".
QString RowText(DbRecordset& rs) {
  auto f = [&](const char* c) { return rs.Fields(QString::fromLatin1(c)); };
  return rs.Text(QStringLiteral("cbegind_c")) + QLatin1Char(' ') + Num(f("mb")) + QStringLiteral(" | ") +
         Num(f("md")) + QLatin1Char(' ') + Num(f("mc")) + QStringLiteral(" | ") + rs.Text(QStringLiteral("cendd_c")) +
         QLatin1Char(' ') + Num(f("me")) + QStringLiteral(" | ") + Num(f("mb_f")) + QLatin1Char(' ') +
         Num(f("md_f")) + QLatin1Char(' ') + Num(f("mc_f")) + QLatin1Char(' ') + Num(f("me_f")) +
         QStringLiteral(" | ") + Qty(f("nb_s")) + QLatin1Char(' ') + Qty(f("nd_s")) + QLatin1Char(' ') +
         Qty(f("nc_s")) + QLatin1Char(' ') + Qty(f("ne_s"));
}

}  // namespace

// Engine() is virtual and gtest calls SetUp after construction, so a parameterized subclass gets
// its own engine here. A test may call TearDown and SetUp again between cases: the account set is
// then new, but reporter_ and the request_ fields not assigned below keep their values.
void PostingTest::SetUp() {
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, Engine()));
  // A person account that also keeps projects, and a department account
  // that also keeps projects.
  set_->withAccount(QStringLiteral("122102"), QStringLiteral("工程借款"),
                    {.person = true, .project = true, .projectClass = QStringLiteral("01")});
  set_->withAccount(QStringLiteral("660203"), QStringLiteral("工程管理费"),
                    {.department = true, .project = true, .projectClass = QStringLiteral("01")});
  request_.period = 1;
  request_.user = QStringLiteral("张主管");
  request_.loginYear = request_.startYear = TestAccountSet::kYear;
  request_.startPeriod = 1;
}

// Built on first use and then kept, bound to the current set_. Replacing set_ therefore requires
// resetting env_ first, as TearDown does.
LedgerEnv& PostingTest::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 1, 20));
  }
  return *env_;
}

int PostingTest::AddVoucher(int period, const QString& sign, const QList<Line>& lines, VoucherState state,
                            const QString& maker, int docs, const QString& date) {
  return InsertVoucher(conn(), period, sign, lines, state, maker, docs, date);
}

// All lines share one voucher number and are numbered from 1 in list order. An empty list writes
// nothing yet still returns a number, which the next call for that month and type would return
// again.
int InsertVoucher(DbConnection& conn, int period, const QString& sign, const QList<Line>& lines, VoucherState state,
                  const QString& maker, int docs, const QString& date) {
  const int seq = conn.Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // COALESCE gives the first voucher of a month and type number 1; with 1 and 2 present the next
  // is 3. Posted and voided vouchers count too, since the query filters on neither.
  const int no = conn
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  // The default is the 15th with the month padded to two digits, so period 3 ends in "-03-15". A
  // date passed in does not change iperiod, so the two can be made to differ.
  const QString day = date.isEmpty() ? QStringLiteral("%1-%2-15").arg(TestAccountSet::kYear).arg(period, 2, 10, QLatin1Char('0'))
                                     : date;
  int inid = 0;
  for (const Line& l : lines) {
    // The literal 0 is ibook, the unposted mark; the other 25 columns are bound by position, so a
    // new column needs its place in all three lists. A missing audit, cashier signature or flag is
    // stored as NULL, not as an empty text or 0.
    conn.Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, ccashier, iflag, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, cdept_id, "
                       "cperson_id, ccus_id, csup_id, citem_class, citem_id) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period, sign, seq, no, ++inid, day, docs, maker,
         state.audited ? QVariant(QStringLiteral("李审核")) : QVariant(),
         state.signedByCashier ? QVariant(QStringLiteral("赵出纳")) : QVariant(),
         state.iflag ? QVariant(state.iflag) : QVariant(), l.digest, l.code, Yuan(l.md), Yuan(l.mc), Yuan(l.mdF),
         Yuan(l.mcF), l.ndS, l.ncS, OrNull(l.dept), OrNull(l.person), OrNull(l.cus), OrNull(l.sup),
         OrNull(l.itemClass), OrNull(l.item)});
  }
  return no;
}

// The amount carries no sign; dir tells the side. A direction other than 借 or 贷 gets "-" as its
// English mark.
void PostingTest::SetOpening(const QString& code, const QString& dir, double amount, double foreign, double qty) {
  const QString engl = dir == QStringLiteral("借") ? QStringLiteral("Dr")
                                                   : (dir == QStringLiteral("贷") ? QStringLiteral("Cr") : QStringLiteral("-"));
  // Closing equals opening in each row: 借 500 opens and closes all twelve months at 借 500.00. Only
  // GL_accsum is written, for this code alone; parents get no rows here.
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, cbegind_c_engl, mb, mb_f, nb_s, "
                                  "cendd_c, cendd_c_engl, me, me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, p, dir, engl, Yuan(amount), Yuan(foreign), qty, dir, engl, Yuan(amount), Yuan(foreign), qty});
}

// Sets just the flag of an existing GL_mend row, with no closing checks run.
void PostingTest::CloseMonth(int period, bool closed) {
  conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = ? WHERE iperiod = ?"), {closed ? 1 : 0, period});
}

// Period and ranges are overwritten on each call, so ranges from an earlier call do not linger.
// Other changes a test makes to request_ stay in force.
jiz::PostResult PostingTest::Post(int period, const QList<jiz::TypeRange>& ranges) {
  request_.period = period;
  request_.ranges = ranges;
  return jiz::PostVouchers(conn(), request_, reporter_);
}

// Takes the customer and supplier control flags from request_, so an undo runs under the same
// settings as the posting before it.
jiz::UnpostResult PostingTest::Undo(int period, jiz::UnpostMode mode) {
  jiz::UnpostRequest r;
  r.period = period;
  r.mode = mode;
  r.ctlCust = request_.ctlCust;
  r.ctlSup = request_.ctlSup;
  return jiz::Unpost(conn(), r, reporter_);
}

// Zero or several rows come back as "rows: 0" or "rows: 2", so a failed comparison shows the
// count.
QString PostingTest::AccsumRow(const QString& code, int period) {
  auto rs = conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_accsum WHERE ccode = ? AND iperiod = ?"),
                                 dbOpenSnapshot, {code, period});
  if (rs->RecordCount() != 1) return QStringLiteral("rows: %1").arg(rs->RecordCount());
  return RowText(*rs);
}

// All six key parts are compared, so an empty argument means the part must be empty, not that any
// value will do. COALESCE on the columns and Text on the arguments make NULL and empty text match.
QString PostingTest::AccassRow(const QString& code, int period, const QString& dept, const QString& person,
                               const QString& cus, const QString& sup, const QString& itemClass,
                               const QString& item) {
  auto rs = conn().OpenRecordset(
      QStringLiteral("SELECT * FROM GL_accass WHERE ccode = ? AND iperiod = ? AND COALESCE(cdept_id, '') = ? AND "
                     "COALESCE(cperson_id, '') = ? AND COALESCE(ccus_id, '') = ? AND COALESCE(csup_id, '') = ? AND "
                     "COALESCE(citem_class, '') = ? AND COALESCE(citem_id, '') = ?"),
      dbOpenSnapshot, {code, period, Text(dept), Text(person), Text(cus), Text(sup), Text(itemClass), Text(item)});
  if (rs->RecordCount() != 1) return QStringLiteral("rows: %1").arg(rs->RecordCount());
  return RowText(*rs);
}

// The fixed sort orders make two snapshots of unchanged data equal as strings.
QString PostingTest::Snapshot() {
  QStringList out;
  auto sum = conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_accsum ORDER BY ccode, iperiod"));
  for (; !sum->Eof(); sum->MoveNext())
    out << sum->Text(QStringLiteral("ccode")) + QLatin1Char('/') + sum->Text(QStringLiteral("iperiod")) +
               QLatin1Char(' ') + RowText(*sum);
  // SQLite and PostgreSQL sort NULL key parts at opposite ends, so compare snapshots only within
  // one engine.
  auto ass = conn().OpenRecordset(
      QStringLiteral("SELECT * FROM GL_accass ORDER BY ccode, cdept_id, cperson_id, ccus_id, csup_id, citem_class, "
                     "citem_id, iperiod"));
  for (; !ass->Eof(); ass->MoveNext()) {
    QStringList key;
    for (const char* c : {"ccode", "cdept_id", "cperson_id", "ccus_id", "csup_id", "citem_class", "citem_id", "iperiod"})
      key << ass->Text(QString::fromLatin1(c));
    out << key.join(QLatin1Char('/')) + QLatin1Char(' ') + RowText(*ass);
  }
  auto marks = conn().OpenRecordset(
      QStringLiteral("SELECT iperiod, csign, ino_id, inid, ibook, cbook FROM GL_accvouch ORDER BY iperiod, csign, "
                     "ino_id, inid"));
  for (; !marks->Eof(); marks->MoveNext())
    out << QStringLiteral("%1 %2 %3 %4 book=%5 %6")
               .arg(marks->Text(QStringLiteral("iperiod")), marks->Text(QStringLiteral("csign")),
                    marks->Text(QStringLiteral("ino_id")), marks->Text(QStringLiteral("inid")),
                    marks->Text(QStringLiteral("ibook")), marks->Text(QStringLiteral("cbook")));
  // Only the number of rows is recorded; a GL_mpostcond row altered in place would not show.
  const QVariant last = conn().Scalar(QStringLiteral("SELECT COUNT(*) FROM GL_mpostcond"));
  out << QStringLiteral("mpostcond %1").arg(last.toInt());
  return out.join(QLatin1Char('\n'));
}
