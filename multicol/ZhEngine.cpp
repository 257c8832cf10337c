// The comprehensive computation; see ZhEngine.h. The openings take one
// balance lookup per sub-column; the lines come from one run of the book
// engine as a list over the sub-column accounts.
#include "multicol/ZhEngine.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>

#include "books/BookEngine.h"
#include "books/DigestTails.h"
#include "multicol/DlColumns.h"
#include "multicol/DlEngine.h"
#include "multicol/ZhMatch.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"

namespace basSynDL {

namespace {

using books::Figures;

QString AmountText(Money m, bool blankZero = true) { return m.Format(2, true, blankZero); }
Money Shown(Money m) { return m.Round(2); }
// Most lines carry no quantity: a zero is shown without rounding it.
double ShownQty(double q, int dec) { return q == 0 ? 0.0 : Money::FromDouble(q, dec).ToDouble(); }
QString QtyText(double q, int dec, bool blankZero = true) {
  return (q == 0 ? Money() : Money::FromDouble(q, dec)).Format(dec, true, blankZero);
}

Figures Negated(const Figures& f) { return Figures{-f.amount, -f.foreign, -f.quantity}; }

// A signed balance (debit positive) as its direction and the figures on it.
struct Balance {
  QString dir;
  Figures shown;
};
Balance ShowSigned(const Figures& net) {
  if (net.amount.Sign() < 0) return {QStringLiteral("贷"), Negated(net)};
  return {net.amount.IsZero() ? QStringLiteral("平") : QStringLiteral("借"), net};
}

// The opening (first month 1) or closing values of a record, signed by its
// direction: anything but "借" counts as the credit side.
Figures Signed(const YeInfo& ye, bool begin) {
  const Figures f = begin ? Figures{Money::FromUnits(ye.BeginAmt), Money::FromUnits(ye.BeginFc), ye.BeginQty}
                          : Figures{Money::FromUnits(ye.EndAmt), Money::FromUnits(ye.EndFc), ye.EndQty};
  return (begin ? ye.BeginDir : ye.EndDir) == QStringLiteral("借") ? f : Negated(f);
}
const QString& DirOf(const YeInfo& ye, bool begin) { return begin ? ye.BeginDir : ye.EndDir; }

// The balance of one sub-column at the start of the first month, by the
// query's auxiliary kind and code and the sub-column's fixed code.
YeInfo SubOpening(LedgerEnv& env, const SynSubCol& s, const ZhQuery& q, int period, bool atEnd) {
  YeInfo ye;
  const bool unposted = q.includeUnposted;
  if (q.assKind == SynAss::None) {
    if (s.cAss_code.isEmpty()) {
      env.GetKmYe(s.cCodes, period, ye, atEnd, unposted);
    } else {
      ye.BeginDir = ye.EndDir = QString();  // no lookup: an empty record
    }
    return ye;
  }
  QString code;
  if (!q.assCode.isEmpty()) {
    if (!s.cAss_code.isEmpty() && s.cAss_code != q.assCode) return ye;  // "平"
    code = q.assCode;
  } else if (!s.cAss_code.isEmpty()) {
    code = s.cAss_code;
  } else {
    env.GetKmYe(s.cCodes, period, ye, atEnd, unposted);
    return ye;
  }
  switch (q.assKind) {
    case SynAss::Dept:
      env.GetBmYe(s.cCodes, period, ye, code, atEnd, unposted);
      break;
    case SynAss::Project:
      env.GetXmYe(s.cCodes, period, ye, code, atEnd, unposted);
      break;
    case SynAss::Customer:
      env.GetCusYe(s.cCodes, period, ye, code, atEnd, unposted);
      break;
    case SynAss::Supplier:
      env.GetVenYe(s.cCodes, period, ye, code, atEnd, unposted);
      break;
    case SynAss::Person: {
      GrInfo person;
      env.GetGrInfo(code, person);
      env.GetGrYe(s.cCodes, period, ye, code, person.DeptCode, atEnd, unposted);
      break;
    }
    case SynAss::None:
      break;
  }
  return ye;
}

struct GroupState {
  Figures running;   // signed, debit positive
  Figures monthEnd;  // signed, after the last line read
  Money monthDebit, monthCredit, yearDebit, yearCredit;
  bool openDebitShown = false, openCreditShown = false;
  // The running balance's cells as the line rows show them, made again
  // only after a line moved it: every line row shows every group's.
  QString runningCells[4];
  bool runningShown = false;
};

// What a line's account decides, looked up once a run: its group, its
// sub-column on either side (where nothing but the account and the side
// decides it), its archive record.
struct AccountFacts {
  int group = -1;
  bool matchKnown = false;
  std::optional<SynMatch> match[2];  // credit, debit
  KmInfo km;
};

class Run : public books::BookSink {
 public:
  Run(LedgerEnv& env, SynDef& def, const ZhLayout& layout, const ZhQuery& q, EngineReporter& reporter,
      const std::function<bool(const ZhRow&)>& sink)
      : env_(env),
        def_(def),
        layout_(layout),
        q_(q),
        reporter_(reporter),
        sink_(sink),
        groups_(def.gGroups.size()),
        month_(def.gSubCols.size()),
        year_(def.gSubCols.size()) {
    scheme_ = CodeScheme::Parse(env.Options().CodeScheme());
    blank_.reserve(layout.ColumnCount());
    for (int c = 0; c < layout.ColumnCount(); ++c) blank_ << QString();
    // A line's sub-column follows from its account and side alone unless
    // the query tests auxiliary codes or a sub-column an item's value.
    byAccount_ = !q.assFixed;
    for (const SynSubCol& sc : def.gSubCols)
      if (!sc.cDef_name.isEmpty()) byAccount_ = false;
    books::DigestTails::Options o{};
    for (int i : {books::DigestTails::kSettle, books::DigestTails::kBillNo, books::DigestTails::kBillDate,
                  books::DigestTails::kSalesman})
      o[size_t(i)] = true;
    for (int n = 0; n < 10; ++n) o[size_t(books::DigestTails::kDefine1 + n)] = true;
    // The items the lines' accounts keep, read of the sub-columns'
    // accounts alone: the lines are theirs.
    QStringList accounts;
    for (const SynSubCol& sc : def.gSubCols) accounts << sc.cCodes;
    accounts.removeDuplicates();
    digest_ = books::DigestTails::WithOptions(env, o, accounts);
  }

  // The openings and the opening row; false when the run is to stop.
  bool Open() {
    MarkOverlapCols(def_);
    const bool begin = q_.startMonth <= 1;
    const int period = begin ? 1 : q_.startMonth - 1;
    std::vector<YeInfo> ye;
    ye.reserve(def_.gSubCols.size());
    for (const SynSubCol& s : def_.gSubCols) ye.push_back(SubOpening(env_, s, q_, period, !begin));

    std::vector<Figures> opening(def_.gGroups.size());
    for (size_t i = 0; i < def_.gSubCols.size(); ++i) {
      const SynSubCol& s = def_.gSubCols[i];
      const int g = def_.GroupIndex(s.iGroupNum);
      if (g >= 0 && !s.bSkipOpen) opening[g] += Signed(ye[i], begin);
    }
    std::vector<Balance> shown(def_.gGroups.size());
    bool exists = false;
    for (size_t g = 0; g < def_.gGroups.size(); ++g) {
      const Figures& net = opening[g];
      Balance b = ShowSigned(net);
      if (net.amount.IsZero()) {
        // A zero amount shows its quantity and foreign amount as the
        // account's nature reads them.
        const bool debitNature = env_.GetKmAttr(def_.gGroups[g].cCode, 7).toBool();
        b.shown = debitNature ? net : Figures{Money(), -net.foreign, -net.quantity};
      }
      shown[g] = b;
      groups_[g].running = b.dir == QStringLiteral("贷") ? Negated(b.shown) : b.shown;
      if (def_.gGroups[g].bYe && !b.shown.IsZero()) exists = true;
    }
    for (size_t i = 0; i < def_.gSubCols.size(); ++i) {
      const SynSubCol& s = def_.gSubCols[i];
      if (!s.bSingle && s.cDef_name.isEmpty() && !Signed(ye[i], begin).IsZero()) exists = true;
    }

    // The year sums, and the year totals of the groups as the sums of their
    // sides, with or without an opening row.
    ZhRow row;
    row.kind = ZhRow::Kind::Opening;
    row.cells = Blank();
    row.cells[3] = books::OpeningText(q_.startMonth);
    for (size_t i = 0; i < def_.gSubCols.size(); ++i) {
      const SynSubCol& s = def_.gSubCols[i];
      const int g = def_.GroupIndex(s.iGroupNum);
      if (g < 0) continue;
      Figures& y = year_[i];
      if (s.bSingle || !s.cDef_name.isEmpty()) {
        y = s.bd_c ? Figures{Money::FromUnits(ye[i].SumDebitAmt), Money::FromUnits(ye[i].SumDebitFc),
                             ye[i].SumDebitQty}
                   : Figures{Money::FromUnits(ye[i].SumCreditAmt), Money::FromUnits(ye[i].SumCreditFc),
                             ye[i].SumCreditQty};
      } else {
        const QString& dir = DirOf(ye[i], begin);
        const Figures signedOpen = Signed(ye[i], begin);
        if (dir != QStringLiteral("平")) {
          // Relative to the sub-column's side: a debit opening on a credit
          // sub-column shows negative.
          y = s.bd_c ? signedOpen : Negated(signedOpen);
          row.cells[s.iAmtCol] = AmountText(y.amount, false);
          row.cells[s.iQtyCol] = QtyText(y.quantity, q_.quanDecimals, false);
          row.cells[s.iFcCol] = AmountText(y.foreign, false);
        }
        (s.bd_c ? groups_[g].openDebitShown : groups_[g].openCreditShown) = true;
      }
      (s.bd_c ? groups_[g].yearDebit : groups_[g].yearCredit) += y.amount;
    }
    if (!exists) return Continue();
    for (size_t g = 0; g < def_.gGroups.size(); ++g) {
      const SynGroup& gr = def_.gGroups[g];
      if (gr.bYe) PutBalance(row, gr, shown[g]);
      if (groups_[g].openDebitShown && gr.iDebitTotalCol)
        row.cells[gr.iDebitTotalCol] = AmountText(groups_[g].yearDebit);
      if (groups_[g].openCreditShown && gr.iCreditTotalCol)
        row.cells[gr.iCreditTotalCol] = AmountText(groups_[g].yearCredit);
    }
    return Emit(row) && Continue();
  }

  bool Row(const books::BookRow& line) override {
    if (line.kind != books::RowKind::Line) return true;
    if (period_ != 0 && line.period != period_) EndMonth(true);
    if (stopped_) return false;
    Take(line);
    period_ = line.period;
    if (period_ != 0)
      for (GroupState& g : groups_) g.monthEnd = g.running;
    return Continue();
  }

  void Finish(const books::BookResult& result) override {
    if (result.IsComplete() && !stopped_ && period_ != 0) EndMonth(false);
  }

  bool Stopped() const { return stopped_; }

 private:
  // One copy shared until a cell is written: a row of empty cells costs
  // one allocation.
  QStringList Blank() const { return blank_; }

  bool Emit(const ZhRow& row) {
    if (!sink_(row)) stopped_ = true;
    return !stopped_;
  }
  bool Continue() {
    if (!reporter_.StepProgress(++steps_)) stopped_ = true;
    return !stopped_;
  }

  void PutBalance(ZhRow& row, const SynGroup& g, const Balance& b) const {
    row.cells[g.iDirCol] = b.dir;
    row.cells[g.iBalAmtCol] = AmountText(b.shown.amount);
    row.cells[g.iBalQtyCol] = QtyText(b.shown.quantity, q_.quanDecimals);
    row.cells[g.iBalFcCol] = AmountText(b.shown.foreign);
  }

  // Group gi's running balance on a line row.
  void PutRunning(ZhRow& row, size_t gi) {
    const SynGroup& g = def_.gGroups[gi];
    GroupState& gs = groups_[gi];
    if (!gs.runningShown) {
      const Balance b = ShowSigned(gs.running);
      gs.runningCells[0] = b.dir;
      gs.runningCells[1] = AmountText(b.shown.amount);
      gs.runningCells[2] = QtyText(b.shown.quantity, q_.quanDecimals);
      gs.runningCells[3] = AmountText(b.shown.foreign);
      gs.runningShown = true;
    }
    row.cells[g.iDirCol] = gs.runningCells[0];
    row.cells[g.iBalAmtCol] = gs.runningCells[1];
    row.cells[g.iBalQtyCol] = gs.runningCells[2];
    row.cells[g.iBalFcCol] = gs.runningCells[3];
  }

  AccountFacts& FactsOf(const QString& code) {
    auto it = facts_.find(code);
    if (it == facts_.end()) {
      AccountFacts f;
      f.group = GroupOf(code);
      env_.GetKmInfo(code, f.km);
      it = facts_.insert(code, f);
    }
    return *it;
  }

 public:
  // What the lines' accounts decide (currency and unit; each currency's
  // rate decimals), read before the lines in one statement: a look-up
  // while the lines stream in would make a server's connection read the
  // rest of the year into memory before answering it.
  void LoadFacts(const QStringList& prefixes) {
    if (prefixes.isEmpty()) return;
    const CodeRules::SqlPredicate in =
        CodeRules::AnyCodeAndSubs(DialectOf(env_.Conn()), QStringLiteral("ccode"), prefixes);
    auto rs = env_.Conn().OpenRecordset(
        QStringLiteral("SELECT ccode, cexch_name, cmeasure FROM code WHERE ") + in.text, dbOpenForwardOnly,
        in.params);
    QStringList currencies;
    for (; !rs->Eof(); rs->MoveNext()) {
      const QString code = rs->Text(0).trimmed();
      if (code.isEmpty() || facts_.contains(code)) continue;
      AccountFacts f;
      f.group = GroupOf(code);
      f.km.Code = code;
      f.km.CurrencyName = rs->Text(1).trimmed();
      f.km.Measure = rs->Text(2).trimmed();
      if (!f.km.CurrencyName.isEmpty()) currencies << f.km.CurrencyName;
      facts_.insert(code, f);
    }
    rs.reset();
    currencies.removeDuplicates();
    for (const QString& cur : currencies) {
      ExchInfo ex;
      env_.GetExchInfo(cur, ex);
      rateDecimals_.insert(cur, ex.RateDecDgt);
    }
  }

 private:

  // The group of a line's running balance: the first whose account the
  // line's begins with, else the one of the line's first-level account.
  int GroupOf(const QString& code) const {
    for (size_t g = 0; g < def_.gGroups.size(); ++g)
      if (code.startsWith(def_.gGroups[g].cCode)) return int(g);
    const int first = scheme_.IsValid() ? scheme_.CodeLength(1) : 0;
    for (size_t g = 0; g < def_.gGroups.size(); ++g)
      if (first > 0 && def_.gGroups[g].cCode.left(first) == code.left(first)) return int(g);
    return -1;
  }

  void Take(const books::BookRow& line) {
    const QString& code = line.lineCode.isEmpty() ? line.account : line.lineCode;
    AccountFacts& facts = FactsOf(code);
    const int g = facts.group;
    const Money md = line.debit.amount, mc = line.credit.amount;
    if (g >= 0) {
      Figures& r = groups_[g].running;
      r.amount += md - mc;
      r.quantity += line.debit.quantity - line.credit.quantity;
      r.foreign += line.debit.foreign - line.credit.foreign;
      groups_[g].runningShown = false;
    }
    const bool isDebit = !md.IsZero();
    if (byAccount_ && facts.matchKnown) {
      Spread(line, facts, facts.match[isDebit ? 1 : 0]);
      return;
    }
    SynLineKeys keys;
    keys.account = code;
    keys.isDebit = isDebit;
    for (int n = 0; n < 10; ++n) keys.userDef[n] = line.defines[n];
    SynAss test = SynAss::None;
    if (q_.assFixed) {
      test = q_.assKind;
      switch (q_.assKind) {
        case SynAss::Dept:
          keys.assCode = line.dept;
          break;
        case SynAss::Project:
          keys.assCode = line.item;
          break;
        case SynAss::Person:
          keys.assCode = line.person;
          break;
        case SynAss::Supplier:
          keys.assCode = line.supplier;
          break;
        default:
          keys.assCode = line.customer;
          break;
      }
    }
    const auto m = FindSynCol(def_, scheme_, keys, test);
    if (byAccount_) {
      // Both sides at once: the other is asked with the same keys.
      keys.isDebit = !isDebit;
      facts.match[isDebit ? 1 : 0] = m;
      facts.match[isDebit ? 0 : 1] = FindSynCol(def_, scheme_, keys, test);
      facts.matchKnown = true;
    }
    Spread(line, facts, m);
  }

  // The row of a line matched to sub-column `m` (none: no row).
  void Spread(const books::BookRow& line, const AccountFacts& facts, const std::optional<SynMatch>& m) {
    if (!m) return;
    const Money md = line.debit.amount, mc = line.credit.amount;
    ZhRow row = LineRow(line, facts.km);
    rowsThisMonth_ = true;
    for (size_t gi = 0; gi < def_.gGroups.size(); ++gi)
      if (def_.gGroups[gi].bYe) PutRunning(row, gi);
    const SynSubCol& s = def_.gSubCols[m->subIdx];
    const SynGroup& grp = def_.gGroups[m->groupIdx];
    GroupState& gs = groups_[m->groupIdx];
    const bool useDebit = !md.IsZero();
    const bool sameSide = useDebit ? s.bd_c : !mc.IsZero() && !s.bd_c;
    const bool otherSide = !s.bSingle && (useDebit ? !s.bd_c : !mc.IsZero() && s.bd_c);
    if (sameSide || otherSide) {
      const Figures& f = useDebit ? line.debit : line.credit;
      const Figures v = sameSide ? f : Negated(f);
      const Money amt = Shown(v.amount), fc = Shown(v.foreign);
      const double qty = ShownQty(v.quantity, q_.quanDecimals);
      row.cells[m->amtCol] = AmountText(amt, false);
      row.cells[m->amtCol - 1] = AmountText(fc);
      row.cells[m->amtCol - 2] = QtyText(qty, q_.quanDecimals);
      Figures& ms = month_[m->subIdx];
      ms.amount += amt;
      ms.foreign += fc;
      ms.quantity += qty;
      if (s.bd_c) {
        const Money t = sameSide ? md : -mc;
        if (grp.iDebitTotalCol) row.cells[grp.iDebitTotalCol] = AmountText(t, false);
        gs.monthDebit += t;
      } else {
        const Money t = sameSide ? mc : -md;
        if (grp.iCreditTotalCol) row.cells[grp.iCreditTotalCol] = AmountText(t, false);
        gs.monthCredit += t;
      }
    }
    Emit(row);
  }

  ZhRow LineRow(const books::BookRow& line, const KmInfo& km) {
    ZhRow row;
    row.kind = ZhRow::Kind::Line;
    row.cells = Blank();
    row.period = line.period;
    row.date = line.date;
    row.csign = line.csign;
    row.inoId = line.inoId;
    row.unposted = !line.posted;
    // The lines come by date and voucher: the texts of the line before
    // mostly serve again.
    if (line.date != shownDate_ || dateTexts_[0].isNull()) {
      shownDate_ = line.date;
      dateTexts_[0] = line.date.isValid() ? QString::number(line.date.year()) : QString();
      dateTexts_[1] = line.date.toString(QStringLiteral("MM"));
      dateTexts_[2] = line.date.toString(QStringLiteral("dd"));
    }
    row.year = dateTexts_[0];
    row.cells[0] = dateTexts_[1];
    row.cells[1] = dateTexts_[2];
    if (line.inoId != shownNo_ || line.csign != shownSign_ || voucherText_.isNull()) {
      shownNo_ = line.inoId;
      shownSign_ = line.csign;
      voucherText_ = basDLZ::DlVoucherText(line.csign, line.inoId);
    }
    row.cells[2] = voucherText_;
    // The tails write items 4 and 6 as dates and leave item 7 out at 0.
    books::BookRow forDigest = line;
    forDigest.defines[3] = basDLZ::FormatDlDate(line.defines[3]);
    forDigest.defines[5] = basDLZ::FormatDlDate(line.defines[5]);
    if (line.defines[6].toDouble() == 0) forDigest.defines[6].clear();
    const QString digest = digest_->Compose(forDigest);
    row.cells[3] = line.posted ? digest : QLatin1Char('*') + digest;
    for (int n = 0; n < 10; ++n)
      row.cells[4 + n] = n == 6 && forDigest.defines[6].isEmpty() ? QString() : line.defines[n];
    const bool foreign = !km.CurrencyName.isEmpty();
    const double ds = line.debit.quantity, cs = line.credit.quantity;
    if (!km.Measure.isEmpty() && (ds != 0 || cs != 0)) {
      const Money num = foreign ? (ds != 0 ? line.debit.foreign : line.credit.foreign)
                                : (ds != 0 ? line.debit.amount : line.credit.amount);
      const Money price = num.Abs().Div(std::abs(ds != 0 ? ds : cs), 4);
      row.cells[14] = price.Format(std::min(q_.priceDecimals, 4), true, true);
    }
    if (foreign && line.rate != 0) {
      if (!rateDecimals_.contains(km.CurrencyName)) {
        ExchInfo ex;
        env_.GetExchInfo(km.CurrencyName, ex);
        rateDecimals_.insert(km.CurrencyName, ex.RateDecDgt);
      }
      row.cells[15] = QLocale::c().toString(line.rate, 'f', rateDecimals_.value(km.CurrencyName));
    }
    return row;
  }

  void EndMonth(bool change) {
    for (size_t g = 0; g < groups_.size(); ++g) {
      groups_[g].yearDebit += groups_[g].monthDebit;
      groups_[g].yearCredit += groups_[g].monthCredit;
    }
    for (size_t i = 0; i < year_.size(); ++i) year_[i] += month_[i];
    if (!rowsThisMonth_) return;
    rowsThisMonth_ = false;
    if (!TotalRow(false) || !TotalRow(true)) return;
    if (!change) return;
    for (GroupState& g : groups_) {
      g.monthDebit = g.monthCredit = Money();
      g.monthEnd = Figures{};
    }
    std::fill(month_.begin(), month_.end(), Figures{});
  }

  bool TotalRow(bool year) {
    ZhRow row;
    row.kind = year ? ZhRow::Kind::YearTotal : ZhRow::Kind::MonthTotal;
    row.period = period_;
    row.cells = Blank();
    row.cells[0] = QStringLiteral("%1").arg(period_, 2, 10, QLatin1Char('0'));
    row.cells[3] = year ? QStringLiteral("本年累计") : QStringLiteral("本月合计");
    std::vector<SynGroupSums> sums(def_.gGroups.size());
    for (size_t g = 0; g < def_.gGroups.size(); ++g) {
      const SynGroup& gr = def_.gGroups[g];
      const GroupState& gs = groups_[g];
      const Balance b = ShowSigned(gs.monthEnd);
      if (gr.iBalAmtCol) PutBalance(row, gr, b);
      sums[g].debit = year ? gs.yearDebit : gs.monthDebit;
      sums[g].credit = year ? gs.yearCredit : gs.monthCredit;
      sums[g].direction = b.dir;
      sums[g].balance = b.shown;
      if (gr.iDebitTotalCol) row.cells[gr.iDebitTotalCol] = AmountText(sums[g].debit);
      if (gr.iCreditTotalCol) row.cells[gr.iCreditTotalCol] = AmountText(sums[g].credit);
    }
    const std::vector<Figures>& subs = year ? year_ : month_;
    for (size_t i = 0; i < def_.gSubCols.size(); ++i) {
      const SynSubCol& s = def_.gSubCols[i];
      if (!subs[i].amount.IsNegligible()) row.cells[s.iAmtCol] = AmountText(subs[i].amount, false);
      row.cells[s.iQtyCol] = QtyText(subs[i].quantity, q_.quanDecimals);
      if (!subs[i].foreign.IsNegligible()) row.cells[s.iFcCol] = AmountText(subs[i].foreign, false);
    }
    const auto calc = CalcSynCols(def_, subs, sums);
    for (size_t c = 0; c < def_.gCalcCols.size(); ++c)
      row.cells[def_.gCalcCols[c].iBalAmtCol] = CalcText(calc[c]);
    return Emit(row);
  }

  LedgerEnv& env_;
  SynDef& def_;
  const ZhLayout& layout_;
  const ZhQuery& q_;
  EngineReporter& reporter_;
  const std::function<bool(const ZhRow&)>& sink_;
  CodeScheme scheme_;
  std::shared_ptr<const books::DigestTails> digest_;
  std::vector<GroupState> groups_;
  std::vector<Figures> month_, year_;
  QStringList blank_;
  bool byAccount_ = false;
  QHash<QString, AccountFacts> facts_;
  QDate shownDate_;
  QString dateTexts_[3];  // year, MM, dd of shownDate_
  int shownNo_ = 0;
  QString shownSign_, voucherText_;
  QHash<QString, int> rateDecimals_;
  int period_ = 0;
  bool rowsThisMonth_ = false;
  bool stopped_ = false;
  qint64 steps_ = 0;
};

}  // namespace

books::BookCondition SynLinesCondition(const SynDef& def, const ZhQuery& query) {
  books::BookCondition c;
  c.grouping = books::BookGrouping::List;
  QStringList scope;
  for (const SynSubCol& s : def.gSubCols) scope << s.cCodes;
  scope.removeDuplicates();
  std::sort(scope.begin(), scope.end());
  QStringList outer;  // a code under another listed one adds nothing
  for (const QString& code : scope)
    if (outer.isEmpty() || !code.startsWith(outer.back())) outer << code;
  c.accountPrefixes = outer;
  c.monthFrom = std::max(1, query.startMonth);
  c.monthTo = query.endMonth;
  c.includeUnposted = query.includeUnposted;
  c.listTotals = false;
  c.lineTwins = true;
  if (!query.assCode.isEmpty()) {
    switch (query.assKind) {
      case SynAss::Dept:
        // The department with its sub-departments, never a person's line.
        c.lines.deptFrom = c.lines.deptTo = query.assCode;
        c.lines.presence.push_back({books::AuxItem::Person, false});
        break;
      case SynAss::Project:
        c.lines.itemClass = query.itemClass;
        c.lines.item = query.assCode;
        break;
      case SynAss::Person:
        c.lines.person = query.assCode;
        break;
      case SynAss::Customer:
        c.lines.customer = query.assCode;
        break;
      case SynAss::Supplier:
        c.lines.supplier = query.assCode;
        break;
      case SynAss::None:
        break;
    }
  }
  return c;
}

books::BookResult LoadSynData(LedgerEnv& env, SynDef& def, const ZhLayout& layout, const ZhQuery& query,
                              EngineReporter& reporter, const std::function<bool(const ZhRow&)>& sink) {
  books::BookResult result;
  if (def.gSubCols.empty()) return result;
  try {
    ProgressScope progress(reporter, QStringLiteral("正在处理综合多栏账的期初余额 ..."), 0);
    Run run(env, def, layout, query, reporter, sink);
    if (!run.Open()) {
      result.status = books::RunStatus::Stopped;
      result.message = QStringLiteral("查询已停止，账簿不完整");
      return result;
    }
    const books::BookCondition c = SynLinesCondition(def, query);
    run.LoadFacts(c.accountPrefixes);
    result = books::RunBook(env.Conn(), c, run);
    if (run.Stopped() && result.status == books::RunStatus::Complete) {
      result.status = books::RunStatus::Stopped;
      result.message = QStringLiteral("查询已停止，账簿不完整");
    }
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result.status = books::RunStatus::Failed;
    result.message = e.Text();
  }
  return result;
}

}  // namespace basSynDL
