// Fixture of the multi-column ledger tests; see DlEngineFixture.h.
#include "DlEngineFixture.h"

#include "outside/DbRecordset.h"
#include "posting/Posting.h"

namespace dltest {

namespace {
// Empty text is bound as NULL, so a line without a department, person or item has no value there
// instead of an empty code.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
}  // namespace

// Builds the chart anew for each test. 1001, 1221 and 6602, which the tests also use, are not
// added here and have to come from TestAccountSet::Create. 660103 has two sub-accounts, so lines
// go on those and not on it.
void DlTest::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
  TestAccountSet& s = *set_;
  s.withVoucherType(QStringLiteral("记"), QStringLiteral("记账凭证"));
  s.withAccount(QStringLiteral("6601"), QStringLiteral("销售费用"), {.className = QStringLiteral("损益")});
  s.withAccount(QStringLiteral("660101"), QStringLiteral("广告费"));
  s.withAccount(QStringLiteral("660102"), QStringLiteral("运输费"));
  s.withAccount(QStringLiteral("660103"), QStringLiteral("展览费"));
  s.withAccount(QStringLiteral("66010301"), QStringLiteral("场地费"));
  s.withAccount(QStringLiteral("66010302"), QStringLiteral("布展费"));
  s.withAccount(QStringLiteral("1405"), QStringLiteral("库存商品"), {.className = QStringLiteral("资产")});
  s.withAccount(QStringLiteral("140501"), QStringLiteral("甲商品"), {.measure = QStringLiteral("件")});
  s.withAccount(QStringLiteral("140502"), QStringLiteral("进口商品"), {.currency = QStringLiteral("美元")});
  s.withAccount(QStringLiteral("5001"), QStringLiteral("生产成本"), {.className = QStringLiteral("成本")});
  s.withAccount(QStringLiteral("500101"), QStringLiteral("直接材料"),
                {.project = true, .projectClass = QStringLiteral("01")});
  s.withAccount(QStringLiteral("500102"), QStringLiteral("直接人工"),
                {.project = true, .projectClass = QStringLiteral("01")});
  s.withAccount(QStringLiteral("500103"), QStringLiteral("制造费用"));
}

void DlTest::TearDown() {
  set_.reset();
  db_.reset();
}

// Writes the lines as given, without comparing debits and credits; the caller adds the balancing
// side itself, as the tests do with 1001. ibook 0 leaves the voucher unposted until PostThrough.
void DlTest::Voucher(int period, const QString& sign, int day, const QList<Line>& lines) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run from 1 per month and sign: three vouchers in January are 1 to 3, and the first of
  // March is 1 again. A month without vouchers has no maximum, hence the COALESCE.
  const int no =
      conn()
          .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                 "AND csign = ?"),
                  {period, sign})
          .toInt();
  int inid = 0;
  for (const Line& l : lines) {
    // Any debit other than zero makes this a debit line, and the foreign amount and quantity
    // follow it: debitFen 71000 with fgnFen 10000 gives md 710.00, md_f 100.00 and mc_f 0. With
    // both amounts zero it counts as a credit line.
    const bool debit = l.debitFen != 0;
    conn().Execute(
        QStringLiteral(
            "INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
            "cbill, ccheck, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, nfrat, cdept_id, cperson_id, "
            "citem_class, citem_id, csettle, cn_id, ccus_id, csup_id) VALUES (0, ?, ?, ?, ?, ?, ?, 1, "
            "'制单', "
            "'审核', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period,
         sign,
         seq,
         no,
         ++inid,
         QDate(set_->year(), period, day),
         l.digest,
         l.code,
         Money::FromFen(l.debitFen),
         Money::FromFen(l.creditFen),
         Money::FromFen(debit ? l.fgnFen : 0),
         Money::FromFen(debit ? 0 : l.fgnFen),
         debit ? l.qty : 0.0,
         debit ? 0.0 : l.qty,
         l.rate,
         OrNull(l.dept),
         OrNull(l.person),
         OrNull(l.itemClass),
         OrNull(l.item),
         OrNull(l.settle),
         OrNull(l.billNo),
         OrNull(l.customer),
         OrNull(l.supplier)});
  }
}

// Only the digest, code, amounts, department and person are written; other members of Line are
// ignored. GL_accass is not touched, so the person ledger's test writes the same amount with
// KeyOpening as well.
void DlTest::OpeningLine(const Line& l) {
  conn().Execute(
      QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, idoc, inid, ino_id, dbill_date, cdigest, "
                     "ccode, md, mc, cdept_id, cperson_id) VALUES (1, 0, 0, 1, 0, ?, ?, ?, ?, ?, ?, ?)"),
      {QDate(set_->year(), 1, 1), l.digest, l.code, Money::FromFen(l.debitFen), Money::FromFen(l.creditFen),
       OrNull(l.dept), OrNull(l.person)});
}

// Opening and closing are equal in each row, as in a year without movement. A test that posts
// calls this first, so that posting starts from these rows.
void DlTest::Opening(const QString& code, const QString& dir, qint64 fen, qint64 fgnFen, double qty) {
  for (int p = 1; p <= 12; ++p)
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, mb, mb_f, nb_s, cendd_c, me, "
                       "me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {code, p, dir, Money::FromFen(fen), Money::FromFen(fgnFen), qty, dir, Money::FromFen(fen),
         Money::FromFen(fgnFen), qty});
}

void DlTest::KeyOpening(const Line& key, const QString& dir, qint64 fen) {
  for (int p = 1; p <= 12; ++p)
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accass (ccode, iperiod, cbegind_c, mb, cendd_c, me, cdept_id, "
                       "cperson_id, citem_class, citem_id) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {key.code, p, dir, Money::FromFen(fen), dir, Money::FromFen(fen), OrNull(key.dept),
         OrNull(key.person), OrNull(key.itemClass), OrNull(key.item)});
}

// Months are posted in order, and each is closed before the next. A failed ASSERT_TRUE ends this
// helper, not the test that called it.
void DlTest::PostThrough(int last, bool partners) {
  RecordingReporter reporter;
  for (int p = 1; p <= last; ++p) {
    jiz::PostRequest req;
    req.period = p;
    req.user = QStringLiteral("主管");
    req.loginYear = req.startYear = set_->year();
    req.startPeriod = 1;
    req.ctlCust = req.ctlSup = partners;
    const jiz::PostResult r = jiz::PostVouchers(conn(), req, reporter);
    // A month without vouchers is no failure: ExpenseYear has none in February.
    ASSERT_TRUE(r == jiz::PostResult::Posted || r == jiz::PostResult::NothingToPost)
        << reporter.LastText().toStdString();
    conn().Execute(QStringLiteral("UPDATE GL_mend SET bflag = 1 WHERE iperiod = ?"), {p});
  }
}

void DlTest::Define(const QString& name, const QString& account, bool inFront, bool balance,
                    bool debitAnalysis, const QList<DefColumn>& cols) {
  // inid numbers the columns from 1 in list order, the order in which the tests expect them back
  // from the ledger.
  int inid = 0;
  for (const DefColumn& c : cols)
    conn().Execute(
        QStringLiteral("INSERT INTO GL_bmulti (cName, inid, cCode, bb_e, bd, bC, Byex, cCodes, cNames, "
                       "bSingle, bDouble, bd_c, is_f) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {name, ++inid, account, inFront ? 1 : 0, !inFront && debitAnalysis ? 1 : 0,
         !inFront && !debitAnalysis ? 1 : 0, inFront ? (balance ? 1 : 0) : 1, c.code, c.name,
         c.single ? 1 : 0, c.single ? 0 : 1, c.debit ? 1 : 0, c.out});
}

QString DlTest::RowsText(const basDLZ::DlLedger& ledger) {
  QStringList out;
  for (int r = 0; r < ledger.Rows().Size(); ++r) {
    // Empty cells between others stay, so a cell's position can still be counted in the text.
    QStringList cells = ledger.RowTexts(r);
    while (!cells.isEmpty() && cells.constLast().isEmpty()) cells.removeLast();
    out << cells.join(QLatin1Char('|'));
  }
  return out.join(QLatin1Char('\n'));
}

// The columns must have been built with InitDlCols before; the grid is laid out from them, and
// that has to be done before the rows are loaded.
QString DlTest::Run(basDLZ::DlLedger& ledger, const basDLZ::DlQuery& q, books::BookResult* result) {
  ledger.InitDlGrid(basDLZ::DlWidths{}, std::nullopt, set_->year());
  const books::BookResult r = ledger.LoadDlData(q, reporter_);
  // Taking the result hands the check to the caller, for runs meant to stop or fail; otherwise an
  // incomplete run fails the test.
  if (result)
    *result = r;
  else
    EXPECT_TRUE(r.IsComplete()) << r.message.toStdString();
  return RowsText(ledger);
}

}  // namespace dltest
