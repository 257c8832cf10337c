// The daily reports; see Rbb.h.
#include "books/Rbb.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include "bookframe/YujMod.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace books::rbb {

namespace {

const QString kOffSheet = QStringLiteral("表外科目");

struct Account {
  QString name, currency, cls;
  bool leaf = true, cash = false, bank = false;
};

// Debit-positive amount and foreign amount.
struct Signed {
  Money amount, foreign;
  Signed& operator+=(const Signed& o) {
    amount += o.amount;
    foreign += o.foreign;
    return *this;
  }
};

// Only 贷 turns the signs; any other direction, blank included, keeps them. A stored 贷 100 becomes
// -100, so that balances and movements can simply be added.
Signed SignedOf(const QString& dir, Money amount, Money foreign) {
  if (dir.trimmed() == QStringLiteral("贷")) return {-amount, -foreign};
  return {amount, foreign};
}

// The direction rule: a negative amount is a credit balance and both
// figures turn; zero is level.
void State(const Signed& s, QString& dir, Money& amount, Money& foreign) {
  // The amount alone decides the direction for both figures: amount -250 with foreign -30 gives 贷
  // 250 and 30, while foreign +30 would show as -30 beside it.
  if (s.amount < Money()) {
    dir = QStringLiteral("贷");
    amount = -s.amount;
    foreign = -s.foreign;
    return;
  }
  dir = s.amount.IsZero() ? QStringLiteral("平") : QStringLiteral("借");
  amount = s.amount;
  foreign = s.foreign;
}

// What one account gathers while the report is built.
struct Work {
  Signed before;  // month opening + the month's movement before the date
  Money debit, credit, debitF, creditF;
  int debitCount = 0, creditCount = 0;
};

// The movement of one end account in the month up to the date.
struct Sums {
  QString code;
  Signed earlier;  // before the date
  Money debit, credit, debitF, creditF;
  int debitCount = 0, creditCount = 0;
};

// Builds one report: the chart, the month openings and the movement per account are loaded first,
// then Add folds each account into work_, and Rows turns work_ into the printed rows. The maps are
// never cleared, so a Builder serves one Go. It keeps references to the environment and the
// conditions, which must outlive it.
class Builder {
 public:
  Builder(LedgerEnv& env, const Conditions& c) : env_(env), c_(c) {}

  Report Go(const std::function<bool()>& keepGoing) {
    Report rep;
    const QDate day = env_.StrToDate(c_.dateText.trimmed());
    const int month = env_.GetPeriod(day);
    if (month < 1) {
      rep.status = RunStatus::Failed;
      rep.message = QStringLiteral("查询日期不能超出当前会计年度范围！");
      return rep;
    }
    rep.dateText = QStringLiteral("日期:") + env_.DateToStr(day);
    // The chart has to come first: LoadOpenings looks up parents in it, and LoadSums and
    // AddIdleAccounts filter by it.
    LoadChart();
    LoadOpenings(month);
    std::vector<Sums> sums = LoadSums(day, month);
    if (c_.withIdleBalances) AddIdleAccounts(sums);
    for (const Sums& s : sums) {
      // Asked before each account. A stop returns before Rows has run, so a stopped report carries
      // no rows, not a part of them.
      if (keepGoing && !keepGoing()) {
        rep.status = RunStatus::Stopped;
        rep.message = QStringLiteral("查询已停止，报表不完整");
        return rep;
      }
      Add(s);
    }
    Rows(rep);
    return rep;
  }

 private:
  void LoadChart() {
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode, ccode_name, cexch_name, bend, bcash, bbank, cclass FROM code"),
        dbOpenForwardOnly);
    for (; !rs->Eof(); rs->MoveNext()) {
      Account a;
      a.name = rs->Fields(1).toString();
      a.currency = rs->Fields(2).toString().trimmed();
      // A null end flag counts as an end account, whereas null cash and bank flags read as 0 and
      // so as no.
      a.leaf = rs->Fields(3).isNull() || rs->Fields(3).toInt() != 0;
      a.cash = rs->Fields(4).toInt() != 0;
      a.bank = rs->Fields(5).toInt() != 0;
      a.cls = rs->Fields(6).toString().trimmed();
      chart_.insert(rs->Fields(0).toString(), a);
    }
  }

  // Decides by the account's own chart entry; a code missing from the chart is left out. The fund
  // report takes just the cash and bank accounts and the other kind just the rest, so no account
  // falls in both. A sheetClass other than 1 or 2 does not filter.
  bool Wanted(const QString& code) const {
    const auto it = chart_.constFind(code);
    if (it == chart_.constEnd()) return false;
    const bool fund = it->cash || it->bank;
    if ((c_.kind == Kind::Fund) != fund) return false;
    if (c_.sheetClass == 1 && it->cls == kOffSheet) return false;
    if (c_.sheetClass == 2 && it->cls != kOffSheet) return false;
    return true;
  }

  // The codes of the account's upper grades, first grade first.
  QStringList Ancestors(const QString& code) {
    QStringList out;
    // GradeLen is used as the full code length down to a grade. With lengths 3, 5 and 7, code
    // 1010203 gives 101 and 10102; the loop ends at 7, so an account is never its own parent. An
    // upper code missing from the chart is skipped.
    for (int g = 0; g < env_.GradeCount(); ++g) {
      const int len = env_.GradeLen(g);
      if (len <= 0 || len >= code.size()) break;
      if (chart_.contains(code.left(len))) out << code.left(len);
    }
    return out;
  }

  // Every account's balance at the start of the month: the year's opening
  // in month 1, else the previous month's closing; with unposted lines,
  // those of the earlier months too (into the account and its parents).
  void LoadOpenings(int month) {
    auto rs = month == 1
                  ? env_.Conn().OpenRecordset(
                        QStringLiteral("SELECT ccode, cbegind_c, mb, mb_f FROM GL_accsum WHERE iperiod = 1"),
                        dbOpenForwardOnly)
                  : env_.Conn().OpenRecordset(
                        QStringLiteral("SELECT ccode, cendd_c, me, me_f FROM GL_accsum WHERE iperiod = ?"),
                        dbOpenForwardOnly, {month - 1});
    // Adds instead of assigning, so several rows of one account sum up, each with its own
    // direction.
    for (; !rs->Eof(); rs->MoveNext())
      opening_[rs->Fields(0).toString()] +=
          SignedOf(rs->Fields(1).toString(), Money::FromDb(rs->Fields(2)), Money::FromDb(rs->Fields(3)));
    rs.reset();
    // Month 1 has no earlier month whose unposted lines could be missing from the opening.
    if (!c_.includeUnposted || month == 1) return;
    auto un = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode, SUM(md - mc), SUM(md_f - mc_f) FROM GL_accvouch WHERE iperiod >= 1 AND "
                       "iperiod < ? AND ibook = 0 AND (iflag IS NULL OR iflag = 2) GROUP BY ccode"),
        dbOpenForwardOnly, {month});
    for (; !un->Eof(); un->MoveNext()) {
      const QString code = un->Fields(0).toString();
      const Signed s{Money::FromDb(un->Fields(1)), Money::FromDb(un->Fields(2))};
      opening_[code] += s;
      // Parents need these lines too, because Add starts a parent from its own opening and never
      // from the openings of its children.
      for (const QString& up : Ancestors(code)) opening_[up] += s;
    }
  }

  // The month's valid lines dated up to the day, per account: the movement
  // before the day, the day's sides and the day's line counts.
  std::vector<Sums> LoadSums(const QDate& day, int month) {
    // One pass over the month gives both the movement before the day and the day itself. For the
    // 15th, a line of the 10th goes into the first two sums and a line of the 15th into the other
    // six columns.
    QString sql = QStringLiteral(
        "SELECT ccode, SUM(CASE WHEN dbill_date < ? THEN md - mc ELSE 0 END), "
        "SUM(CASE WHEN dbill_date < ? THEN md_f - mc_f ELSE 0 END), SUM(CASE WHEN dbill_date = ? THEN md "
        "ELSE 0 END), "
        "SUM(CASE WHEN dbill_date = ? THEN mc ELSE 0 END), SUM(CASE WHEN dbill_date = ? THEN md_f ELSE 0 "
        "END), "
        "SUM(CASE WHEN dbill_date = ? THEN mc_f ELSE 0 END), "
        "SUM(CASE WHEN dbill_date = ? AND md <> 0 THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN dbill_date = ? AND mc <> 0 THEN 1 ELSE 0 END) FROM GL_accvouch "
        "WHERE iperiod = ? AND dbill_date <= ? AND (iflag IS NULL OR iflag = 2)");
    if (!c_.includeUnposted) sql += QStringLiteral(" AND ibook = 1");
    sql += QStringLiteral(" GROUP BY ccode ORDER BY ccode");
    QVariantList params;
    // The parameters follow the order of the question marks: eight times the day in the select
    // list, then the month and the day again in the WHERE clause.
    for (int i = 0; i < 8; ++i) params << day;
    params << month << day;
    auto rs = env_.Conn().OpenRecordset(sql, dbOpenForwardOnly, params);
    std::vector<Sums> out;
    for (; !rs->Eof(); rs->MoveNext()) {
      Sums s;
      s.code = rs->Fields(0).toString();
      // Filtering here also keeps unwanted accounts out of their parents' figures for the day.
      if (!Wanted(s.code)) continue;
      s.earlier = {Money::FromDb(rs->Fields(1)), Money::FromDb(rs->Fields(2))};
      s.debit = Money::FromDb(rs->Fields(3));
      s.credit = Money::FromDb(rs->Fields(4));
      s.debitF = Money::FromDb(rs->Fields(5));
      s.creditF = Money::FromDb(rs->Fields(6));
      s.debitCount = rs->Fields(7).toInt();
      s.creditCount = rs->Fields(8).toInt();
      out.push_back(s);
    }
    return out;
  }

  // End accounts of the report without a line in the month, for their
  // balance alone.
  void AddIdleAccounts(std::vector<Sums>& sums) {
    // Upper accounts are not added here, because Add reaches them through their end accounts.
    // Codes already in the list are skipped, so that no account is added twice.
    QSet<QString> seen;
    for (const Sums& s : sums) seen.insert(s.code);
    for (auto it = chart_.cbegin(); it != chart_.cend(); ++it)
      if (it->leaf && !seen.contains(it.key()) && Wanted(it.key()))
        sums.push_back(Sums{it.key(), {}, {}, {}, {}, {}, 0, 0});
  }

  // One end account into its own row and the rows of its parents. A parent
  // starts from its own month opening; its children add their movement.
  void Add(const Sums& s) {
    const bool moved = !s.debit.IsZero() || !s.credit.IsZero() || !s.debitF.IsZero() || !s.creditF.IsZero();
    // value() gives a zero balance for an account without an opening row and does not insert one.
    Signed before = opening_.value(s.code);
    before += s.earlier;
    // An account with neither movement nor balance gets no row of its own, but its parents are
    // still entered below.
    if (moved || !before.amount.IsZero() || !before.foreign.IsZero()) {
      Work& w = work_[s.code];
      w.before = before;
      AddDay(w, s);
    }
    for (const QString& up : Ancestors(s.code)) {
      auto it = work_.find(up);
      // The opening is taken once, when the first child arrives. If 101 opens with 1000 and its
      // children moved +200 and -50 earlier in the month, its balance before the day is 1150.
      // Adding the children's openings as well would count them twice.
      if (it == work_.end()) {
        it = work_.insert(up, Work());
        it->before = opening_.value(up);
      }
      it->before += s.earlier;
      AddDay(*it, s);
    }
  }

  // Used for an end account and its parents alike, so both add up by the same rule. The count of a
  // side comes along only when its amount is not zero: lines of 100 and -100 add no count.
  static void AddDay(Work& w, const Sums& s) {
    if (!s.debit.IsZero()) {
      w.debit += s.debit;
      w.debitF += s.debitF;
      w.debitCount += s.debitCount;
    }
    if (!s.credit.IsZero()) {
      w.credit += s.credit;
      w.creditF += s.creditF;
      w.creditCount += s.creditCount;
    }
  }

  void Rows(Report& rep) {
    // A blank or unreadable grade means the first at the start and the last at the end. The start
    // is raised to at least 1, and the end to at least the start, because GradeLen is asked with
    // the grade less one.
    const int g1 = qMax(1, GradeOf(c_.gradeFromText, 1));
    const int g2 = qMax(g1, GradeOf(c_.gradeToText, env_.GradeCount()));
    const int lenFrom = env_.GradeLen(g1 - 1);
    const int lenTo = env_.GradeLen(qMin(g2, env_.GradeCount()) - 1);
    for (auto it = work_.cbegin(); it != work_.cend(); ++it) {
      const QString& code = it.key();
      const Work& w = *it;
      // Grades are told apart by code length: with lengths 3, 5 and 7, grades 2 to 3 keep codes of
      // 5 to 7 characters.
      if (code.size() < lenFrom || code.size() > lenTo) continue;
      // Without idle balances a row needs at least one counted line on the day; a balance alone
      // does not keep it.
      if (!c_.withIdleBalances && w.debitCount <= 0 && w.creditCount <= 0) continue;
      // Drops parents that Add entered for children with nothing to show.
      const bool shown = !w.debit.IsZero() || !w.credit.IsZero() || !w.debitF.IsZero() ||
                         !w.creditF.IsZero() || !w.before.amount.IsZero() || !w.before.foreign.IsZero();
      if (!shown) continue;
      const Account a = chart_.value(code);
      Row r;
      r.code = code;
      r.name = a.name;
      r.currency = a.currency;
      State(w.before, r.dirBefore, r.before, r.beforeF);
      r.debit = w.debit;
      r.credit = w.credit;
      r.debitF = w.debitF;
      r.creditF = w.creditF;
      r.debitCount = w.debitCount;
      r.creditCount = w.creditCount;
      Signed after = w.before;
      // Works on the signed figures, before State splits off the direction: 贷 100 before, 300
      // debit and 50 credit is -100 + 250, which prints as 借 150.
      after += Signed{w.debit - w.credit, w.debitF - w.creditF};
      State(after, r.dirAfter, r.after, r.afterF);
      rep.rows.push_back(r);
    }
  }

  LedgerEnv& env_;
  const Conditions& c_;
  QHash<QString, Account> chart_;
  QHash<QString, Signed> opening_;
  QMap<QString, Work> work_;  // by code: the report's order
};

// Zero prints as an empty cell.
QString Count(int n) { return n > 0 ? QString::number(n) : QString(); }

}  // namespace

QString Caption(Kind kind) {
  return kind == Kind::Daily ? QStringLiteral("日报表") : QStringLiteral("资金日报表");
}
QString Title(Kind kind) {
  return kind == Kind::Daily ? QStringLiteral("日 报 表") : QStringLiteral("资金日报表");
}
QString SheetTitle(Kind kind) {
  return kind == Kind::Daily ? QStringLiteral("日 报 单") : QStringLiteral("资金日报单");
}

// The run mode matters only for the fund report; the daily report has one id in every mode.
QString FunctionId(Kind kind, const QString& runMode) {
  if (kind == Kind::Daily) return QStringLiteral("GL0314");
  return runMode == QStringLiteral("XJ") ? QStringLiteral("CS0405") : QStringLiteral("GL0405");
}

// Unlike FunctionId this ignores the run mode, so both modes of the fund report use one key.
QString WidthKey(Kind kind) {
  return kind == Kind::Daily ? QStringLiteral("GL0314") : QStringLiteral("GL0405");
}

// The fallback covers blank text and text that is no whole number: " 3 " gives 3, "x" gives the
// fallback. Zero and negative numbers pass through, which is why Rows sets a lower bound.
int GradeOf(const QString& text, int blank) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? n : blank;
}

// The first rule broken is the one reported, and the order matters: the text must pass CheckDate
// before StrToDate turns it into the date that the later rules compare. The flag is true for the
// date refusals and false for the grades.
Refusal Check(LedgerEnv& env, const Conditions& c) {
  const QString text = c.dateText.trimmed();
  if (text.isEmpty()) return {QStringLiteral("日期不能为空！"), true};
  if (!env.CheckDate(text)) return {QStringLiteral("非法日期！"), true};
  const QDate d = env.StrToDate(text);
  // Without a valid start date this rule is left out.
  if (env.StartDate().StartDate.isValid() && d < env.StartDate().StartDate)
    return {QStringLiteral("查询日期不能小于启用日期！"), true};
  // A date outside the login year has no month of the books to report on.
  if (d > env.Periods().PeriodDate(11, 1) || d < env.Periods().PeriodDate(0, 0))
    return {QStringLiteral("查询日期不能超出当前会计年度范围！"), true};
  // Grades are numbers: "3" to "12" is refused, "2" to "10" is not.
  if (GradeOf(c.gradeFromText, 1) > GradeOf(c.gradeToText, env.GradeCount()))
    return {QStringLiteral("起始级次不能大于终止级次！"), false};
  return {};
}

// The closing foreign balance needs no test: it is the balance before plus debit less credit, so
// it is zero when those three are.
bool Row::HasCurrencyRow() const {
  return !currency.isEmpty() && (!beforeF.IsZero() || !debitF.IsZero() || !creditF.IsZero());
}

// A database error becomes a failed report with the error's text and no rows; other exceptions go
// on to the caller.
Report Build(LedgerEnv& env, const Conditions& c, const std::function<bool()>& keepGoing) {
  Builder b(env, c);
  try {
    return b.Go(keepGoing);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Report r;
    r.status = RunStatus::Failed;
    r.message = e.Text();
    return r;
  }
}

QString Caption(int col) {
  // The position is the column number, so this order must match AmountCells, CurrencyCells and
  // DefaultWidth. 方向 appears twice, for the balance before and the balance after.
  static const char* const kCaps[kColumns] = {"",     "科目编码", "科目名称", "币种",
                                              "方向", "昨日余额", "今日共借", "今日共贷",
                                              "方向", "今日余额", "借方笔数", "贷方笔数"};
  return col >= 0 && col < kColumns ? QString::fromUtf8(kCaps[col]) : QString();
}

QStringList AmountCells(const Row& r) {
  return {QString(),
          r.code,
          r.name,
          QString(),
          r.dirBefore,
          YujMod::FormatMoney(r.before),
          YujMod::FormatMoney(r.debit),
          YujMod::FormatMoney(r.credit),
          r.dirAfter,
          YujMod::FormatMoney(r.after),
          Count(r.debitCount),
          Count(r.creditCount)};
}

// The second line of an account, under its AmountCells. Code, name and counts stay blank as they
// stand on the line above, and the directions are the same because State takes them from the
// amount.
QStringList CurrencyCells(const Row& r) {
  return {QString(),
          QString(),
          QString(),
          r.currency,
          r.dirBefore,
          YujMod::FormatMoney(r.beforeF),
          YujMod::FormatMoney(r.debitF),
          YujMod::FormatMoney(r.creditF),
          r.dirAfter,
          YujMod::FormatMoney(r.afterF),
          QString(),
          QString()};
}

// Column 0 gets no width. The default case takes the money columns 5, 6, 7 and 9, and also any
// number outside the table.
int DefaultWidth(int col, int moneyWidth) {
  switch (col) {
    case 0:
      return 0;
    case 1:
      return 1500;
    case 2:
      return 2200;
    case 3:
    case 10:
    case 11:
      return 850;
    case 4:
    case 8:
      return 300;
    default:
      return moneyWidth;
  }
}

// The slip for one account, five rows of five cells with the headings in the first row and column.
// The foreign column keeps its heading but stays blank when the account has no currency row.
std::vector<QStringList> SheetCells(const Row& r) {
  const bool fc = r.HasCurrencyRow();
  auto f = [fc](Money m) { return fc ? YujMod::FormatMoney(m) : QString(); };
  return {
      {QString(), QStringLiteral("借或贷"), QStringLiteral("金额"), QStringLiteral("外币"),
       QStringLiteral("笔数")},
      {QStringLiteral("昨日余额"), r.dirBefore, YujMod::FormatMoney(r.before), f(r.beforeF), QString()},
      {QStringLiteral("今日共借"), QString(), YujMod::FormatMoney(r.debit), f(r.debitF), Count(r.debitCount)},
      {QStringLiteral("今日共贷"), QString(), YujMod::FormatMoney(r.credit), f(r.creditF),
       Count(r.creditCount)},
      {QStringLiteral("今日余额"), r.dirAfter, YujMod::FormatMoney(r.after), f(r.afterF), QString()},
  };
}

QString SheetAccountLine(const Row& r) {
  QString line =
      QStringLiteral("科目：") + r.name.trimmed() + QLatin1Char('(') + r.code.trimmed() + QLatin1Char(')');
  if (r.HasCurrencyRow()) line += QStringLiteral("  币种：") + r.currency;
  return line;
}

}  // namespace books::rbb
