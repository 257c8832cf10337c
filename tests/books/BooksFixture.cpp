// Fixture of the book tests; see BooksFixture.h.
#include "BooksFixture.h"

#include <QMap>

#include "outside/DbRecordset.h"

namespace bookstest {

namespace {

// An empty string is bound as NULL, so an optional column such as cdept_id holds no value instead
// of an empty text.
QVariant OrNull(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }
Money Yuan(double y) { return Money::FromDouble(y, 2); }

// Each text is four characters long, padded with a blank where needed, which keeps the columns
// after it aligned between rows. A value outside the listed kinds gives an empty string.
QString KindText(books::RowKind k) {
  switch (k) {
    case books::RowKind::Opening: return QStringLiteral("OPEN");
    case books::RowKind::Line: return QStringLiteral("LINE");
    case books::RowKind::DayTotal:
      return QStringLiteral("DAY ");
    case books::RowKind::MonthTotal: return QStringLiteral("MON ");
    case books::RowKind::YearTotal: return QStringLiteral("YEAR");
    case books::RowKind::CarryIn: return QStringLiteral("CIN ");
    case books::RowKind::CarryOut: return QStringLiteral("COUT");
    case books::RowKind::Total: return QStringLiteral("TOT ");
    case books::RowKind::Subtotal: return QStringLiteral("SUB ");
  }
  return {};
}

// Joins amount, foreign amount and quantity with slashes in that fixed order, each to two
// decimals, so a quantity of 10 ends the text as 10.00.
QString Fig(const books::Figures& f) {
  return f.amount.Format(2) + QLatin1Char('/') + f.foreign.Format(2) + QLatin1Char('/') +
         QString::number(f.quantity, 'f', 2);
}

}  // namespace

QString RowText(const books::BookRow& r) {
  QString voucher;
  // Only line rows carry a voucher text; other kinds leave that column empty. A line of 5 January
  // on voucher 收 number 1 starts "01-05 收1", with a star after the number while it is unposted,
  // and ends with lineCode.
  if (r.kind == books::RowKind::Line)
    voucher = r.date.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') + r.csign + QString::number(r.inoId) +
              (r.posted ? QString() : QStringLiteral("*")) + QLatin1Char(' ') + r.lineCode;
  // All nine texts go into one arg call, which substitutes in a single pass: a percent sign and
  // digit inside a digest or label is not taken for a placeholder. A row without a direction shows
  // no balance figures, so an absent balance differs from a printed zero.
  return QStringLiteral("%1 %2 %3 | %4 | %5 | D %6 C %7 | %8 %9")
      .arg(KindText(r.kind), r.account, QString::number(r.period), voucher,
           r.kind == books::RowKind::Line ? r.digest : r.label, Fig(r.debit), Fig(r.credit), r.dir,
           r.dir.isEmpty() ? QString() : Fig(r.balance));
}

// There is no newline after the last row, and no rows give an empty string, so a caller can test
// for an empty book.
QString RowsText(const std::vector<books::BookRow>& rows) {
  QStringList out;
  for (const auto& r : rows) out << RowText(r);
  return out.join(QLatin1Char('\n'));
}

void BooksTest::SetUp() {
  db_ = std::make_unique<TestDb>(GetParam());
  set_ = std::make_unique<TestAccountSet>(TestAccountSet::Create(TestAccountSet::kYear, 1, GetParam()));
}

// Released in reverse order of creation. env_ goes first because Env() handed it a pointer to the
// system connection owned by set_.
void BooksTest::TearDown() {
  env_.reset();
  set_.reset();
  db_.reset();
}

// Built on the first call and then kept for the rest of the test, so tests that don't ask for it
// skip the Init. It logs in as the set's supervisor on 20 January of the set's year.
LedgerEnv& BooksTest::Env() {
  if (!env_) {
    env_ = std::make_unique<LedgerEnv>();
    env_->Init(&set_->sys(), set_->accConnText(), set_->accId(), set_->year(), set_->supervisor().id,
               QDate(set_->year(), 1, 20));
  }
  return *env_;
}

int BooksTest::AddVoucher(int period, const QString& sign, const QList<Line>& lines, const QString& date,
                          int iflag) {
  const int seq = conn().Scalar(QStringLiteral("SELECT isignseq FROM dsign WHERE csign = ?"), {sign}).toInt();
  // Numbers run separately for each period and voucher type, starting at 1 because COALESCE turns
  // the missing maximum into 0. In the fixture year the two 付 vouchers of January get 1 and 2,
  // while 收 starts again at 1 in March.
  const int no = conn()
                     .Scalar(QStringLiteral("SELECT COALESCE(MAX(ino_id), 0) + 1 FROM GL_accvouch WHERE iperiod = ? "
                                            "AND csign = ?"),
                             {period, sign})
                     .toInt();
  // Without a date the voucher falls on the 15th of its period. A given date must be in ISO form
  // and is not checked against the period.
  const QDate day = date.isEmpty() ? QDate(TestAccountSet::kYear, period, 15) : QDate::fromString(date, Qt::ISODate);
  int inid = 0;
  for (const Line& l : lines) {
    // The voucher has no header row: type, number and date are repeated on each line, and inid
    // counts the lines from 1 in list order. ibook starts at 0, which is what Post looks for. An
    // iflag of 0 is stored as NULL, and Post takes lines whose iflag is NULL or 2.
    conn().Execute(
        QStringLiteral("INSERT INTO GL_accvouch (ibook, iperiod, csign, isignseq, ino_id, inid, dbill_date, idoc, "
                       "cbill, ccheck, iflag, cdigest, ccode, md, mc, md_f, mc_f, nd_s, nc_s, ccode_equal, "
                       "cdept_id, cperson_id, ccus_id, csup_id, cn_id) VALUES (0, ?, ?, ?, ?, ?, ?, 1, '王会计', '李审核', "
                       "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {period, sign, seq, no, ++inid, day, iflag ? QVariant(iflag) : QVariant(), l.digest, l.code, Yuan(l.md),
         Yuan(l.mc), Yuan(l.mdF), Yuan(l.mcF), l.ndS, l.ncS, OrNull(l.counter), OrNull(l.dept), OrNull(l.person),
         OrNull(l.cus), OrNull(l.sup), OrNull(l.billNo)});
  }
  return no;
}

// Writes this one account only, so a parent's opening must be set by its own call and agree with
// its leaves. The amount is given as a positive figure, with its side in dir.
void BooksTest::SetOpening(const QString& code, const QString& dir, double amount, double foreign, double qty) {
  const QString engl = dir == QStringLiteral("借")   ? QStringLiteral("Dr")
                       : dir == QStringLiteral("贷") ? QStringLiteral("Cr")
                                                     : QStringLiteral("-");
  // Opening and closing are the same in all twelve rows, as for a year without movement; Post
  // later rewrites them from the movements.
  for (int p = 1; p <= 12; ++p)
    conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, cbegind_c_engl, mb, mb_f, nb_s, "
                                  "cendd_c, cendd_c_engl, me, me_f, ne_s) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {code, p, dir, engl, Yuan(amount), Yuan(foreign), qty, dir, engl, Yuan(amount), Yuan(foreign), qty});
}

// Posting on the test's own terms, the same on both engines: the month's
// lines are marked posted and their totals added into the balance rows of
// their account and its parents (foreign and quantity only where the parent
// keeps the same currency or unit), then every later month rolls forward.
void BooksTest::Post(int period) {
  struct Acc {
    QString currency, measure;
  };
  // Holds every account's currency and unit by code, so that the parents of a posted account can
  // be found and compared in memory.
  QMap<QString, Acc> chart;
  auto cr = conn().OpenRecordset(QStringLiteral("SELECT ccode, cexch_name, cmeasure FROM code"));
  for (; !cr->Eof(); cr->MoveNext())
    chart.insert(cr->Text(QStringLiteral("ccode")),
                 {cr->Text(QStringLiteral("cexch_name")), cr->Text(QStringLiteral("cmeasure"))});
  // Summed before the lines are marked, since the filter on ibook = 0 would find nothing
  // afterwards. A second Post of the same month therefore adds only vouchers written since the
  // first.
  auto lines = conn().OpenRecordset(
      QStringLiteral("SELECT ccode, SUM(md) AS d, SUM(mc) AS c, SUM(md_f) AS df, SUM(mc_f) AS cf, SUM(nd_s) AS ds, "
                     "SUM(nc_s) AS cs FROM GL_accvouch WHERE iperiod = ? AND ibook = 0 AND (iflag IS NULL OR "
                     "iflag = 2) GROUP BY ccode"),
      dbOpenSnapshot, {period});
  for (; !lines->Eof(); lines->MoveNext()) {
    const QString code = lines->Text(QStringLiteral("ccode"));
    const Acc own = chart.value(code);
    for (auto it = chart.cbegin(); it != chart.cend(); ++it) {
      // A parent's code is a prefix of its children's, and a code is a prefix of itself. Movement
      // on 100201 thus reaches both 100201 and 1002 in this one loop.
      if (!code.startsWith(it.key())) continue;
      // An empty currency or unit matches nothing, so accounts that keep neither get zero foreign
      // and quantity movement even if their lines carry such figures.
      const bool f = !it->currency.isEmpty() && it->currency == own.currency;
      const bool q = !it->measure.isEmpty() && it->measure == own.measure;
      // An account without an opening has no balance rows yet, and the UPDATE below would change
      // nothing. All twelve months are created, not just the posted one, because the roll forward
      // needs a row for each.
      if (!conn().Exists(QStringLiteral("SELECT 1 FROM GL_accsum WHERE ccode = ?"), {it.key()}))
        for (int p = 1; p <= 12; ++p)
          conn().Execute(QStringLiteral("INSERT INTO GL_accsum (ccode, iperiod, cbegind_c, cendd_c) VALUES (?, ?, "
                                        "'平', '平')"),
                         {it.key(), p});
      conn().Execute(QStringLiteral("UPDATE GL_accsum SET md = md + ?, mc = mc + ?, md_f = md_f + ?, mc_f = mc_f + ?, "
                                    "nd_s = nd_s + ?, nc_s = nc_s + ? WHERE ccode = ? AND iperiod = ?"),
                     {lines->Fields(QStringLiteral("d")), lines->Fields(QStringLiteral("c")),
                      f ? lines->Fields(QStringLiteral("df")) : QVariant(0),
                      f ? lines->Fields(QStringLiteral("cf")) : QVariant(0),
                      q ? lines->Dbl(QStringLiteral("ds")) : 0.0, q ? lines->Dbl(QStringLiteral("cs")) : 0.0,
                      it.key(), period});
    }
  }
  // The filter must stay the same as in the sum above, or lines would be marked without being
  // counted, or counted again by the next Post.
  conn().Execute(QStringLiteral("UPDATE GL_accvouch SET ibook = 1 WHERE iperiod = ? AND ibook = 0 AND (iflag IS NULL "
                                "OR iflag = 2)"),
                 {period});
  // Roll forward: closing = opening + debit - credit, carried into the next month.
  auto rows = conn().OpenRecordset(QStringLiteral("SELECT * FROM GL_accsum ORDER BY ccode, iperiod"));
  QString code;
  // Running balances are signed, debit positive and credit negative, and carry over from one row
  // to the next. That works only because the rows come sorted by account and then period.
  qint64 amt = 0, fc = 0;
  double qty = 0;
  for (; !rows->Eof(); rows->MoveNext()) {
    const QString c = rows->Text(QStringLiteral("ccode"));
    const int p = rows->Fields(QStringLiteral("iperiod")).toInt();
    // Stored figures are magnitudes beside a direction, so a credit opening of 5500 is read as
    // -5500. A balanced direction counts as debit.
    const int sign = rows->Text(QStringLiteral("cbegind_c")) == QStringLiteral("贷") ? -1 : 1;
    // Only the first row of an account supplies a stored opening. Later openings come from the
    // running balance, so posting again starts from the same base.
    if (c != code || p == 1) {
      code = c;
      amt = sign * rows->Int(QStringLiteral("mb"));
      fc = sign * rows->Int(QStringLiteral("mb_f"));
      qty = sign * rows->Dbl(QStringLiteral("nb_s"));
    }
    auto dirOf = [](qint64 a) { return a > 0 ? QStringLiteral("借") : a < 0 ? QStringLiteral("贷") : QStringLiteral("平"); };
    // Taken before the month's movement is added, so it belongs to the opening; es below is taken
    // afterwards and belongs to the closing. The amount's sign is applied to foreign and quantity
    // too, which may be stored negative when they run against the amount. Reading them back with
    // the same sign restores them.
    const int bs = amt < 0 ? -1 : 1;
    amt += rows->Int(QStringLiteral("md")) - rows->Int(QStringLiteral("mc"));
    fc += rows->Int(QStringLiteral("md_f")) - rows->Int(QStringLiteral("mc_f"));
    qty += rows->Dbl(QStringLiteral("nd_s")) - rows->Dbl(QStringLiteral("nc_s"));
    const int es = amt < 0 ? -1 : 1;
    // Subtracting the movement just added gives back the balance before this month. For 100201,
    // 1300 plus 300 in January closes at 1600, so February and March open at 1600; the 1400
    // credited in March leaves 200, carried through to December.
    if (p > 1) {
      // A later month opens with the previous closing.
      const qint64 ob = amt - (rows->Int(QStringLiteral("md")) - rows->Int(QStringLiteral("mc")));
      const qint64 ofc = fc - (rows->Int(QStringLiteral("md_f")) - rows->Int(QStringLiteral("mc_f")));
      const double oq = qty - (rows->Dbl(QStringLiteral("nd_s")) - rows->Dbl(QStringLiteral("nc_s")));
      conn().Execute(QStringLiteral("UPDATE GL_accsum SET cbegind_c = ?, mb = ?, mb_f = ?, nb_s = ? WHERE ccode = ? AND "
                                    "iperiod = ?"),
                     {dirOf(ob), bs * ob, bs * ofc, bs * oq, c, p});
    }
    conn().Execute(QStringLiteral("UPDATE GL_accsum SET cendd_c = ?, me = ?, me_f = ?, ne_s = ? WHERE ccode = ? AND "
                                  "iperiod = ?"),
                   {dirOf(amt), es * amt, es * fc, es * qty, c, p});
  }
}

// The values are bound in column order, code before user, the reverse of the parameters.
void BooksTest::GrantAccount(const QString& user, const QString& code) {
  conn().Execute(QStringLiteral("INSERT INTO GL_mcodeauth (itype, cauth, username) VALUES (1, ?, ?)"), {code, user});
}

// The status check is an EXPECT, so a run that doesn't complete fails the test but still hands
// back its result and the rows collected so far. The sink keeps its default stopAfter of 0 and
// doesn't end the run early.
QString BooksTest::Book(const books::BookCondition& cond, books::BookResult* result) {
  CollectSink sink;
  const books::BookResult r = books::RunBook(conn(), cond, sink);
  EXPECT_EQ(r.status, books::RunStatus::Complete) << r.message.toStdString();
  if (result) *result = r;
  return RowsText(sink.rows);
}

// The order of calls matters: openings first, then each month's vouchers followed by its Post.
// Changing a figure here changes the balances and texts of every test that builds on this year.
void BooksTest::FixtureYear() {
  SetOpening(QStringLiteral("1001"), QStringLiteral("借"), 500);
  SetOpening(QStringLiteral("1002"), QStringLiteral("借"), 2000);
  // The two leaves, 1300 and 700, add up to the 2000 set on their parent 1002.
  SetOpening(QStringLiteral("100201"), QStringLiteral("借"), 1300);
  SetOpening(QStringLiteral("100202"), QStringLiteral("借"), 700, 100);
  SetOpening(QStringLiteral("1403"), QStringLiteral("借"), 1000, 0, 10);
  SetOpening(QStringLiteral("4001"), QStringLiteral("贷"), 5500);
  // January
  AddVoucher(1, QStringLiteral("收"),
             {{.code = QStringLiteral("100201"), .md = 300, .digest = QStringLiteral("收货款"), .counter = QStringLiteral("6001")},
              {.code = QStringLiteral("6001"), .mc = 300, .digest = QStringLiteral("收货款"), .counter = QStringLiteral("100201")}},
             QStringLiteral("2025-01-05"));
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("1403"), .md = 200, .ndS = 2, .digest = QStringLiteral("购材料"), .counter = QStringLiteral("100202")},
              {.code = QStringLiteral("100202"), .mc = 200, .mcF = 28, .digest = QStringLiteral("购材料"), .counter = QStringLiteral("1403")}},
             QStringLiteral("2025-01-10"));
  AddVoucher(1, QStringLiteral("付"),
             {{.code = QStringLiteral("660201"), .md = 50, .digest = QStringLiteral("买文具"), .dept = QStringLiteral("01")},
              {.code = QStringLiteral("1001"), .mc = 50, .digest = QStringLiteral("买文具")}},
             QStringLiteral("2025-01-20"));
  // After this, 1001 stands at 450 (500 less 50) and 1002 at 2100 (2000 plus 300 less 200).
  Post(1);
  // March (February has no lines)
  AddVoucher(3, QStringLiteral("转"),
             {{.code = QStringLiteral("100202"), .md = 1400, .mdF = 200, .digest = QStringLiteral("结汇")},
              {.code = QStringLiteral("100201"), .mc = 1400, .digest = QStringLiteral("结汇")}},
             QStringLiteral("2025-03-02"));
  AddVoucher(3, QStringLiteral("转"),
             {{.code = QStringLiteral("660202"), .md = 300, .digest = QStringLiteral("领料"), .dept = QStringLiteral("02")},
              {.code = QStringLiteral("1403"), .mc = 300, .ncS = 3, .digest = QStringLiteral("领料")}},
             QStringLiteral("2025-03-08"));
  // Must run before the last voucher is added, which would otherwise be posted with the month. The
  // 80 on 1001 stays out of the balance rows, so its March closing remains 450. February needs no
  // Post, as the roll forward fills its rows.
  Post(3);
  // Unposted in March.
  AddVoucher(3, QStringLiteral("收"),
             {{.code = QStringLiteral("1001"), .md = 80, .digest = QStringLiteral("零星收入")},
              {.code = QStringLiteral("6001"), .mc = 80, .digest = QStringLiteral("零星收入")}},
             QStringLiteral("2025-03-25"));
}

}  // namespace bookstest
