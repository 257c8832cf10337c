// One run of a multi-column ledger: the columns' openings in one pass over
// their accounts' balances, then the book engine's lines of those accounts
// through a stage that spreads each line into its column, joins the lines
// of one voucher entry into one row and closes every month with its total
// and cumulative rows.
#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <array>
#include <utility>

#include "bookframe/YjFunc.h"
#include "books/BookEngine.h"
#include "books/BookSql.h"
#include "multicol/DlEngine.h"
#include "outside/CodeRules.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/EngineReporter.h"
#include "outside/Log.h"

namespace basDLZ {

namespace {

using books::BookRow;
using books::RowKind;

// Amount, quantity and foreign amount of a column.
struct V3 {
  Money amt, fc;
  double qty = 0;
  void Add(Money a, double q, Money f) {
    amt += a;
    qty += q;
    fc += f;
  }
  V3& operator+=(const V3& o) {
    Add(o.amt, o.qty, o.fc);
    return *this;
  }
};

// A leaf's balances before the first month: the signed opening there and
// the year's debit and credit before it.
struct LeafStart {
  V3 net, debit, credit;
};
// Per ledger key ("" without a key), per leaf.
using Starts = QMap<QString, QHash<QString, LeafStart>>;

QString KeyId(const QStringList& key) { return key.join(QChar(0x1f)); }

// The key values of a run's mode, in the order of the engine's key.
std::vector<books::AuxItem> KeyOf(DlMode mode) {
  switch (mode) {
    case DlMode::Dept:
      return {books::AuxItem::Dept};
    case DlMode::Project:
      return {books::AuxItem::ItemClass, books::AuxItem::Item};
    case DlMode::Person:
      return {books::AuxItem::Dept, books::AuxItem::Person};
    case DlMode::Customer:
      return {books::AuxItem::Customer};
    case DlMode::Supplier:
      return {books::AuxItem::Supplier};
    case DlMode::General:
      break;
  }
  return {};
}

// The longest code every code begins with.
QString CommonPrefix(const QStringList& codes) {
  if (codes.isEmpty()) return {};
  QString p = codes.first();
  for (const QString& c : codes)
    while (!c.startsWith(p)) p.chop(1);
  return p;
}

QString DefineText(int n, const QString& v) {
  if (v.trimmed().isEmpty()) return {};
  if (n == 4 || n == 6) return FormatDlDate(v);
  if (n == 5) return QString::number(qRound64(v.toDouble()));
  if (n == 7) return QString::number(v.toDouble(), 'g', 15);
  return v;
}

// A bill date that names no day (older sets stored the zero date or a time).
QString BillDateText(const QDate& d) {
  if (!d.isValid() || d == QDate(1899, 12, 30) || d.year() < 1900) return {};
  return d.toString(QStringLiteral("yyyy.MM.dd"));
}

// What a row's last line shows of its voucher entry but its account,
// project and figures: a line that shows the same joins its row.
struct Entry {
  QDate date, billDate;
  int inoId = 0;
  QString csign, digest, customer, supplier, person, dept, salesman, billNo, settle;
  std::array<QString, 10> defines;
};

// `to` made `from`, left alone when it holds those characters already.
void Keep(QString& to, const QString& from) {
  if (to.constData() != from.constData() || to.size() != from.size() || to.isNull() != from.isNull()) to = from;
}

// Whether a line shares the row whose last line is `b`. The fields are
// compared as they stand and only their shown texts where they differ, so
// that a line costs no texts when its entry goes on. `b.digest` is the
// summary as read (a row keeps the summary with its tails).
bool SameEntry(const BookRow& a, const Entry& b) {
  if (a.date != b.date || a.inoId != b.inoId || a.csign != b.csign || a.digest != b.digest ||
      a.customer != b.customer || a.supplier != b.supplier || a.person != b.person || a.dept != b.dept ||
      a.salesman != b.salesman || a.billNo != b.billNo || a.settle != b.settle)
    return false;
  if (a.billDate != b.billDate && BillDateText(a.billDate) != BillDateText(b.billDate)) return false;
  for (int i = 0; i < 10; ++i) {
    const QString& x = a.defines[static_cast<size_t>(i)];
    const QString& y = b.defines[static_cast<size_t>(i)];
    if (x != y && DefineText(i + 1, x) != DefineText(i + 1, y)) return false;
  }
  return true;
}

// The entry of line `a`, taken over into `e`.
void KeepEntry(Entry& e, const BookRow& a) {
  e.date = a.date;
  e.billDate = a.billDate;
  e.inoId = a.inoId;
  for (auto [to, from] : {std::pair{&e.csign, &a.csign}, {&e.digest, &a.digest}, {&e.customer, &a.customer},
                          {&e.supplier, &a.supplier}, {&e.person, &a.person}, {&e.dept, &a.dept},
                          {&e.salesman, &a.salesman}, {&e.billNo, &a.billNo}, {&e.settle, &a.settle}})
    Keep(*to, *from);
  for (size_t i = 0; i < e.defines.size(); ++i) Keep(e.defines[i], a.defines[i]);
}

class Spread : public books::BookSink {
 public:
  Spread(const DlColumnSet& set, const DlLayout& layout, const DlChart& chart, const DlQuery& q,
         const Starts& starts, QHash<QString, int> rateDecimals, DlRows& rows, EngineReporter& reporter)
      : set_(set),
        cols_(set.Cols()),
        l_(layout),
        chart_(chart),
        q_(q),
        mode_(set.Mode()),
        kmCode_(set.KmCode()),
        kmName_(chart.Name(set.KmCode())),
        starts_(starts),
        rateDecimals_(std::move(rateDecimals)),
        rows_(rows),
        reporter_(reporter) {
    count_ = l_.ColumnCount();
    joins_ = l_.JoinsLines();
    for (const DlColumn& c : cols_) counted_.push_back(!c.Nested);
    // A column under another counted one is in that one's balance already.
    for (size_t i = 0; i < cols_.size(); ++i)
      for (size_t j = 0; j < cols_.size() && counted_[i]; ++j)
        if (j != i && !cols_[j].Nested && !cols_[j].Code.isEmpty() &&
            CodeRules::IsCodeOrSub(cols_[i].Code, cols_[j].Code) && (cols_[i].Code != cols_[j].Code || j < i))
          counted_[i] = false;
    balanceCols_ = !cols_.empty() && !cols_.front().SingleSide;
  }

  void Start(const books::LedgerStart& start) override {
    EndLedger();
    BeginLedger(start.ledger.key, start.ledger.keyNames);
  }

  bool Row(const BookRow& line) override {
    if (line.kind != RowKind::Line) return true;
    ++lines_;
    if (rowOpen_ && !(joins_ && SameEntry(line, entry_))) WriteRow();
    if (line.period != month_) {
      if (month_ >= 0) CloseMonth();
      month_ = line.period;
    }
    AddLine(line);
    if ((lines_ & 63) == 1 && !reporter_.StepProgress(lines_)) return false;
    return true;
  }

  void Finish(const books::BookResult& result) override {
    if (!result.IsComplete()) return;
    EndLedger();
    // Ledgers whose columns have openings but that the engine did not
    // start (their balances net to nothing and nothing moved before).
    for (auto it = starts_.cbegin(); it != starts_.cend(); ++it) {
      if (begun_.contains(it.key())) continue;
      QStringList key = it.key().isEmpty() ? QStringList() : it.key().split(QChar(0x1f));
      if (key.size() != static_cast<int>(KeyOf(mode_).size())) continue;
      BeginLedger(key, {});
      EndLedger();
    }
  }

 private:
  // A grid column's figure of the open row.
  struct Cell {
    Money amount;
    double number = 0;
    bool has = false;
    bool quantity = false;
  };

  // ---- ledger start --------------------------------------------------------
  void BeginLedger(const QStringList& key, const QStringList& keyNames) {
    key_ = key;
    keyNames_ = keyNames;
    begun_.insert(KeyId(key));
    ledgerOpen_ = true;
    month_ = -1;
    rowOpen_ = false;
    ClearRow();
    monthDebit_ = monthCredit_ = cumDebit_ = cumCredit_ = Money();
    monthTotD_ = monthTotC_ = cumTotD_ = cumTotC_ = Money();
    monthEnd_ = Money();
    cum_.assign(cols_.size(), V3{});
    monthSet_.assign(cols_.size(), V3{});
    std::vector<V3> opening(cols_.size());
    const QHash<QString, LeafStart> leaves = starts_.value(KeyId(key));
    // The year's movements of the accounts under the columns, each once.
    for (const LeafStart& s : leaves) {
      cumDebit_ += s.debit.amt;
      cumCredit_ += s.credit.amt;
    }
    Money total;
    bool columnOpenings = false;
    for (size_t i = 0; i < cols_.size(); ++i) {
      const DlColumn& c = cols_[i];
      V3 net, debit, credit;
      if (!c.Code.isEmpty()) {
        const DlAccount* colAccount = chart_.Find(c.Code);
        for (auto it = leaves.cbegin(); it != leaves.cend(); ++it) {
          if (!CodeRules::IsCodeOrSub(it.key(), c.Code)) continue;
          const DlAccount* leaf = chart_.Find(it.key());
          const bool own = it.key() == c.Code;
          const bool fc =
              colAccount && leaf &&
              (own ? !leaf->currency.isEmpty() : CodeRules::TwinCounts(colAccount->currency, leaf->currency));
          const bool qty =
              colAccount && leaf &&
              (own ? !leaf->measure.isEmpty() : CodeRules::TwinCounts(colAccount->measure, leaf->measure));
          auto add = [fc, qty](V3& to, const V3& from) {
            to.amt += from.amt;
            if (fc) to.fc += from.fc;
            if (qty) to.qty += from.qty;
          };
          add(net, it->net);
          add(debit, it->debit);
          add(credit, it->credit);
        }
      }
      if (counted_[i]) total += net.amt;
      // The opening relative to the column's side; nothing when it is 平.
      V3 signedOpen;
      if (!net.amt.IsZero()) {
        signedOpen.amt = c.IsDebit ? net.amt : -net.amt;
        signedOpen.fc = c.IsDebit ? net.fc : -net.fc;
        signedOpen.qty = c.IsDebit ? net.qty : -net.qty;
      }
      opening[i] = signedOpen;
      if (c.SingleSide)
        cum_[i] = c.IsDebit ? debit : credit;
      else
        cum_[i] = signedOpen;
      if (!c.SingleSide && !net.amt.IsZero()) columnOpenings = true;
      if (l_.inFront) (c.IsDebit ? cumTotD_ : cumTotC_) += cum_[i].amt;
    }
    running_ = total;
    monthEnd_ = total;
    const bool frontRow =
        cols_.front().Kind != DlKind::FrontNoBalance ||
        std::any_of(cols_.cbegin(), cols_.cend(), [](const DlColumn& c) { return !c.SingleSide; });
    if ((total.IsZero() && !columnOpenings) || (l_.inFront && !frontRow)) return;

    BookRow r = LedgerRow();
    r.kind = RowKind::Opening;
    r.period = q_.startMonth;
    r.label = books::OpeningText(q_.startMonth);
    SetBalance(r, total);
    std::vector<DlCell> cells;
    if (!l_.inFront) {
      cells.push_back(MoneyCell(l_.balanceCol, total.Abs(), DlCell::Blank::Zero));
      if (balanceCols_)
        for (size_t i = 0; i < cols_.size(); ++i)
          cells.push_back(MoneyCell(cols_[i].AmtCol, opening[i].amt, DlCell::Blank::Zero));
    } else {
      if (l_.balanceCol > 0) cells.push_back(MoneyCell(l_.balanceCol, total.Abs(), DlCell::Blank::Never));
      bool debitBalance = false, creditBalance = false;
      for (size_t i = 0; i < cols_.size(); ++i) {
        const DlColumn& c = cols_[i];
        if (c.SingleSide) continue;
        (c.IsDebit ? debitBalance : creditBalance) = true;
        if (opening[i].amt.IsZero()) continue;
        cells.push_back(MoneyCell(c.AmtCol, opening[i].amt, DlCell::Blank::Zero));
        cells.push_back(QtyCell(c.QtyCol, opening[i].qty, DlCell::Blank::Zero));
        cells.push_back(MoneyCell(c.FcCol, opening[i].fc, DlCell::Blank::Zero));
      }
      if (l_.debitCol > 0 && debitBalance)
        cells.push_back(MoneyCell(l_.debitCol, cumTotD_, DlCell::Blank::Zero));
      if (l_.creditCol > 0 && creditBalance)
        cells.push_back(MoneyCell(l_.creditCol, cumTotC_, DlCell::Blank::Zero));
    }
    rows_.Append(r, cells);
  }

  void EndLedger() {
    if (!ledgerOpen_) return;
    if (rowOpen_) WriteRow();
    if (month_ >= 0) CloseMonth();
    month_ = -1;
    ledgerOpen_ = false;
  }

  // ---- lines ------------------------------------------------------------------
  // A line account's chart entry and its column on either side, found once
  // a run ([0] for a credit line, [1] for a debit line; -1: no column).
  struct LineAccount {
    const DlAccount* account = nullptr;
    std::array<int, 2> column{-1, -1};
  };
  const LineAccount& LineAccountOf(const QString& code) {
    if (lastLine_ && code.constData() == lastCode_.constData() && code.size() == lastCode_.size())
      return *lastLine_;
    auto it = lineAccounts_.find(code);
    if (it == lineAccounts_.end()) {
      LineAccount la;
      la.account = chart_.Find(code);
      for (int side = 0; side < 2 && !code.isEmpty(); ++side) {
        int index = -1, amtCol = 0;
        if (set_.FindDlCol(chart_.Scheme(), code, side == 1, index, amtCol)) la.column[static_cast<size_t>(side)] = index;
      }
      it = lineAccounts_.insert(code, la);
    }
    lastCode_ = code;
    lastLine_ = &it.value();
    return *lastLine_;
  }

  void AddLine(const BookRow& line) {
    const Money md = line.debit.amount, mc = line.credit.amount;
    running_ += md - mc;
    const bool lineDebit = !md.IsZero();
    if (!rowOpen_) {
      rowOpen_ = true;
      rowFirstInid_ = line.inid;
    }
    const LineAccount& la = LineAccountOf(line.lineCode);
    KeepEntry(entry_, line);
    KeepRowFields(line, la.account);
    const int index = la.column[lineDebit ? 1 : 0];
    const DlColumn* c = index >= 0 ? &cols_[static_cast<size_t>(index)] : nullptr;
    const Money amount = lineDebit ? md : mc;
    const double qty = lineDebit ? line.debit.quantity : line.credit.quantity;
    const Money fc = lineDebit ? line.debit.foreign : line.credit.foreign;
    const bool onSide = c && ((lineDebit && c->IsDebit) || (!mc.IsZero() && !c->IsDebit));
    const bool otherSide = c && ((!mc.IsZero() && c->IsDebit) || (lineDebit && !c->IsDebit));
    if (l_.inFront) {
      SetPriceAndRate(line, la.account);
      if (c && (onSide || (otherSide && !c->SingleSide))) {
        const int sign = onSide ? 1 : -1;
        const Money a = sign > 0 ? amount : -amount;
        const Money f = sign > 0 ? fc : -fc;
        const double q = sign * qty;
        AddCell(c->AmtCol, a);
        AddQty(c->QtyCol, q);
        AddCell(c->FcCol, f);
        if (c->IsDebit) {
          rowDebit_ += a;
          monthTotD_ += a;
        } else {
          rowCredit_ += a;
          monthTotC_ += a;
        }
        monthSet_[static_cast<size_t>(index)].Add(a, q, f);
      }
    } else {
      rowDebit_ += md;
      rowCredit_ += mc;
      if (c) {
        Money contribution;
        bool marked = false;
        if (onSide) {
          contribution = amount;
          marked = true;
        } else if (!c->SingleSide) {
          contribution = otherSide ? -amount : Money();
          marked = true;
        }
        if (marked) {
          AddCell(c->AmtCol, contribution);
          if (line.period >= 1)
            monthSet_[static_cast<size_t>(index)].amt += contribution;
          else if (balanceCols_)
            cum_[static_cast<size_t>(index)].amt += contribution;
        }
      }
    }
    if (line.period >= 1) {
      monthDebit_ += md;
      monthCredit_ += mc;
      monthEnd_ = running_;
    }
  }

  // The summary with its tails (the composer's, or the settlement, bill and
  // free items the line's account uses).
  QString Summary(const BookRow& line, const DlAccount* a) const {
    if (q_.digest) return q_.digest->Compose(line);
    QString s = line.digest;
    auto tail = [&s](const QString& v) {
      if (!v.trimmed().isEmpty()) s += QLatin1Char('_') + v;
    };
    tail(line.settle);
    tail(line.billNo);
    tail(BillDateText(line.billDate));
    tail(line.salesman);
    for (int n = 1; a && n <= 10; ++n) {
      const QString& v = line.defines[static_cast<size_t>(n - 1)];
      if (!a->defines[static_cast<size_t>(n - 1)] || v.trimmed().isEmpty()) continue;
      if (n == 4 || n == 6)
        s += YjFunc::DateTail(v);
      else
        s += QLatin1Char('_') + v;
    }
    return s;
  }

  void SetPriceAndRate(const BookRow& line, const DlAccount* a) {
    const bool fc = a && !a->currency.isEmpty();
    double price = 0;
    if (a && !a->measure.isEmpty() && (line.debit.quantity != 0 || line.credit.quantity != 0)) {
      const bool debit = line.debit.quantity != 0;
      const double qty = debit ? line.debit.quantity : line.credit.quantity;
      const Money value = debit ? (fc ? line.debit.foreign : line.debit.amount)
                                : (fc ? line.credit.foreign : line.credit.amount);
      price = std::abs(value.ToDouble() / qty);
    }
    price_ = price;
    rate_ = fc ? line.rate : 0;
    rateDigits_ = 0;
    if (fc) rateDigits_ = rateDecimals_.value(a->currency, 4);
  }

  // ---- cells --------------------------------------------------------------------
  // The row's cell of grid column `col`, taken into the row's list of
  // filled cells on first use; null for a column outside the grid.
  Cell* Touch(int col) {
    if (col <= 0 || col >= count_) return nullptr;
    Cell& c = cells_[static_cast<size_t>(col)];
    if (!c.has) {
      c.has = true;
      filled_.push_back(col);
    }
    return &c;
  }
  void AddCell(int col, Money v) {
    if (Cell* c = Touch(col)) c->amount += v;
  }
  void AddQty(int col, double v) {
    if (Cell* c = Touch(col)) {
      c->number += v;
      c->quantity = true;
    }
  }
  // Empties the row: only the cells a line filled are set back.
  void ClearRow() {
    if (cells_.size() != static_cast<size_t>(std::max(count_, 0))) {
      cells_.assign(static_cast<size_t>(std::max(count_, 0)), Cell{});
    } else {
      for (const int col : filled_) cells_[static_cast<size_t>(col)] = Cell{};
    }
    filled_.clear();
    rowDebit_ = rowCredit_ = Money();
  }

  static DlCell MoneyCell(int col, Money v, DlCell::Blank blank) {
    DlCell c;
    c.col = col;
    c.type = DlCell::Type::Money;
    c.blank = blank;
    c.amount = v;
    return c;
  }
  DlCell QtyCell(int col, double v, DlCell::Blank blank) const {
    DlCell c;
    c.col = col;
    c.type = DlCell::Type::Quantity;
    c.blank = blank;
    c.decimals = static_cast<std::uint8_t>(std::clamp(q_.quanDecimals, 0, 10));
    c.number = v;
    return c;
  }

  // ---- rows ---------------------------------------------------------------------
  BookRow LedgerRow() const {
    BookRow r;
    r.account = kmCode_;
    r.accountName = kmName_;
    r.key = key_;
    r.keyNames = keyNames_;
    return r;
  }

  static void SetBalance(BookRow& r, Money balance) {
    r.dir = balance.Sign() > 0   ? QStringLiteral("借")
            : balance.Sign() < 0 ? QStringLiteral("贷")
                                 : QStringLiteral("平");
    r.balance.amount = balance.Abs();
  }

  // What the open row keeps of its last line: the fields a row joining
  // several lines states as one (its voucher, date, summary with tails and
  // what the engine's ledger gives every line). The line's own account,
  // counter accounts, auxiliary and free items and makers stay out: the row
  // may stand for several lines, and its summary carries the tails.
  void KeepRowFields(const BookRow& line, const DlAccount* account) {
    BookRow& r = row_;
    r.hasForeign = line.hasForeign;
    r.hasQuantity = line.hasQuantity;
    Keep(r.currency, line.currency);
    r.accountTotal = line.accountTotal;
    r.groupLevel = line.groupLevel;
    Keep(r.groupLabel, line.groupLabel);
    r.period = line.period;
    r.date = line.date;
    Keep(r.csign, line.csign);
    r.isignseq = line.isignseq;
    r.inoId = line.inoId;
    r.posted = line.posted;
    r.balance = line.balance;
    Keep(r.label, line.label);
    r.digest = Summary(line, account);
  }

  // The open row, made of what it kept of its last line.
  void WriteRow() {
    BookRow& r = row_;
    r.kind = RowKind::Line;
    Keep(r.account, kmCode_);
    Keep(r.accountName, kmName_);
    if (r.key.constData() != key_.constData() || r.key.size() != key_.size()) r.key = key_;
    if (r.keyNames.constData() != keyNames_.constData() || r.keyNames.size() != keyNames_.size())
      r.keyNames = keyNames_;
    // The row is found again by its first line.
    r.inid = rowFirstInid_;
    r.debit = r.credit = books::Figures();
    r.debit.amount = rowDebit_;
    r.credit.amount = rowCredit_;
    SetBalance(r, running_);
    std::vector<DlCell>& cells = rowCells_;
    cells.clear();
    if (!l_.inFront) {
      cells.push_back(MoneyCell(l_.debitCol, rowDebit_, DlCell::Blank::Zero));
      cells.push_back(MoneyCell(l_.creditCol, rowCredit_, DlCell::Blank::Zero));
      cells.push_back(MoneyCell(l_.balanceCol, running_.Abs(), DlCell::Blank::Zero));
    } else {
      DlCell price;
      price.col = 4;
      price.type = DlCell::Type::Price;
      price.decimals = static_cast<std::uint8_t>(std::clamp(q_.priceDecimals, 0, 10));
      price.number = price_;
      cells.push_back(price);
      DlCell rate;
      rate.col = 5;
      rate.type = DlCell::Type::Rate;
      rate.decimals = static_cast<std::uint8_t>(std::clamp(rateDigits_, 0, 10));
      rate.number = rate_;
      cells.push_back(rate);
      if (l_.balanceCol > 0) cells.push_back(MoneyCell(l_.balanceCol, running_.Abs(), DlCell::Blank::Zero));
      if (l_.debitCol > 0) cells.push_back(MoneyCell(l_.debitCol, rowDebit_, DlCell::Blank::Zero));
      if (l_.creditCol > 0) cells.push_back(MoneyCell(l_.creditCol, rowCredit_, DlCell::Blank::Zero));
    }
    // The filled cells in column order, as the grid has them.
    std::sort(filled_.begin(), filled_.end());
    for (const int col : filled_) {
      const Cell& c = cells_[static_cast<size_t>(col)];
      cells.push_back(c.quantity ? QtyCell(col, c.number, DlCell::Blank::Zero)
                                 : MoneyCell(col, c.amount, DlCell::Blank::Zero));
    }
    rows_.Append(r, cells);
    rowOpen_ = false;
    ClearRow();
  }

  // Closes month_: its values go into the cumulative ones, and (but for the
  // opening detail lines of period 0) its total and cumulative rows follow.
  void CloseMonth() {
    cumDebit_ += monthDebit_;
    cumCredit_ += monthCredit_;
    cumTotD_ += monthTotD_;
    cumTotC_ += monthTotC_;
    for (size_t i = 0; i < cols_.size(); ++i) cum_[i] += monthSet_[i];
    if (month_ > 0) {
      TotalRow(RowKind::MonthTotal, books::MonthSumText(month_), monthDebit_, monthCredit_, monthTotD_,
               monthTotC_, monthSet_);
      TotalRow(RowKind::YearTotal, books::YearSumText(month_), cumDebit_, cumCredit_, cumTotD_, cumTotC_,
               cum_);
    }
    monthDebit_ = monthCredit_ = monthTotD_ = monthTotC_ = Money();
    monthEnd_ = running_;
    monthSet_.assign(cols_.size(), V3{});
  }

  void TotalRow(RowKind kind, const QString& label, Money debit, Money credit, Money totD, Money totC,
                const std::vector<V3>& set) {
    BookRow r = LedgerRow();
    r.kind = kind;
    r.period = month_;
    r.label = label;
    SetBalance(r, monthEnd_);
    std::vector<DlCell> cells;
    if (!l_.inFront) {
      r.debit.amount = debit;
      r.credit.amount = credit;
      cells.push_back(MoneyCell(l_.debitCol, debit, DlCell::Blank::Zero));
      cells.push_back(MoneyCell(l_.creditCol, credit, DlCell::Blank::Zero));
      cells.push_back(MoneyCell(l_.balanceCol, monthEnd_.Abs(), DlCell::Blank::Zero));
      for (size_t i = 0; i < cols_.size(); ++i)
        cells.push_back(MoneyCell(cols_[i].AmtCol, set[i].amt, DlCell::Blank::Negligible));
    } else {
      r.debit.amount = totD;
      r.credit.amount = totC;
      if (l_.balanceCol > 0) cells.push_back(MoneyCell(l_.balanceCol, monthEnd_.Abs(), DlCell::Blank::Zero));
      if (l_.debitCol > 0) cells.push_back(MoneyCell(l_.debitCol, totD, DlCell::Blank::Zero));
      if (l_.creditCol > 0) cells.push_back(MoneyCell(l_.creditCol, totC, DlCell::Blank::Zero));
      for (size_t i = 0; i < cols_.size(); ++i) {
        cells.push_back(MoneyCell(cols_[i].AmtCol, set[i].amt, DlCell::Blank::Negligible));
        cells.push_back(MoneyCell(cols_[i].FcCol, set[i].fc, DlCell::Blank::Negligible));
        cells.push_back(QtyCell(cols_[i].QtyCol, set[i].qty, DlCell::Blank::Zero));
      }
    }
    rows_.Append(r, cells);
  }

  const DlColumnSet& set_;
  const std::vector<DlColumn>& cols_;
  const DlLayout& l_;
  const DlChart& chart_;
  const DlQuery& q_;
  DlMode mode_;
  QString kmCode_, kmName_;
  const Starts& starts_;
  QHash<QString, int> rateDecimals_;  // by currency name
  DlRows& rows_;
  EngineReporter& reporter_;
  int count_ = 0;
  bool joins_ = true;
  bool balanceCols_ = false;
  std::vector<bool> counted_;

  QStringList key_, keyNames_;
  QSet<QString> begun_;
  bool ledgerOpen_ = false;
  int month_ = -1;
  qint64 lines_ = 0;

  bool rowOpen_ = false;
  QHash<QString, LineAccount> lineAccounts_;
  QString lastCode_;                       // the last line's account
  const LineAccount* lastLine_ = nullptr;  // and its entry in lineAccounts_
  int rowFirstInid_ = 0;  // the row's first line
  Entry entry_;           // of the row's last line
  BookRow row_;           // the open row (KeepRowFields, WriteRow)
  std::vector<Cell> cells_;       // by grid column
  std::vector<int> filled_;       // the columns of cells_ a line filled
  std::vector<DlCell> rowCells_;  // a line row's cells as handed over
  Money rowDebit_, rowCredit_;
  double price_ = 0, rate_ = 0;
  int rateDigits_ = 0;

  Money running_, monthEnd_;
  Money monthDebit_, monthCredit_, cumDebit_, cumCredit_;
  Money monthTotD_, monthTotC_, cumTotD_, cumTotC_;
  std::vector<V3> cum_, monthSet_;
};

// Marks the columns left out of the opening total: in front, a column whose
// code lies above a column of the other side (the automatic build's column
// on the analysed account that collects the other side).
void MarkNested(std::vector<DlColumn>& cols, DlMode mode) {
  for (DlColumn& c : cols) c.Nested = false;
  if (mode != DlMode::General || cols.empty() || !cols.front().InFront) return;
  QStringList debit, credit;
  for (const DlColumn& c : cols) (c.IsDebit ? debit : credit) << c.Code;
  if (debit.isEmpty() || credit.isEmpty()) return;
  auto above = [](const QString& code, const QStringList& others) {
    return std::any_of(others.cbegin(), others.cend(),
                       [&code](const QString& o) { return o.size() > code.size() && o.startsWith(code); });
  };
  for (DlColumn& c : cols) c.Nested = above(c.Code, c.IsDebit ? credit : debit);
}

// The columns' accounts' balances before the first month, per key and leaf:
// the posted balances and, when unposted lines count, the unposted lines of
// the months before.
Starts LoadStarts(DbConnection& conn, const books::BookCondition& c) {
  Starts out;
  if (c.monthFrom < 1) return out;
  const int k = static_cast<int>(c.key.size());
  // Under fixed key values (an upper-level department with its
  // sub-departments) every row's balance belongs to the one ledger.
  auto keyAt = [k, &c](const DbRecordset& rs) {
    if (!c.keyAs.isEmpty()) return KeyId(c.keyAs);
    QStringList key;
    for (int i = 0; i < k; ++i) key << rs.Fields(1 + i).toString();
    return KeyId(key);
  };
  books::sql::Where w;
  const QString sql = books::sql::OpeningsSelect(c, w);
  auto rs = conn.OpenRecordset(sql, dbOpenForwardOnly, w.params);
  for (; !rs->Eof(); rs->MoveNext()) {
    LeafStart& s = out[keyAt(*rs)][rs->Fields(0).toString()];
    auto m = [&rs, k](int i) { return Money::FromDb(rs->Fields(1 + k + i)); };
    auto d = [&rs, k](int i) { return rs->Fields(1 + k + i).toDouble(); };
    s.debit.Add(m(3), d(7), m(5));
    s.credit.Add(m(4), d(8), m(6));
    s.net.Add(m(0) + m(3) - m(4), d(2) + d(7) - d(8), m(1) + m(5) - m(6));
  }
  rs.reset();
  if (!c.includeUnposted || c.monthFrom == 1) return out;
  books::sql::Where u;
  const QString unposted = books::sql::UnpostedBeforeSelect(c, u);
  auto ur = conn.OpenRecordset(unposted, dbOpenForwardOnly, u.params);
  for (; !ur->Eof(); ur->MoveNext()) {
    LeafStart& s = out[keyAt(*ur)][ur->Fields(0).toString()];
    auto m = [&ur, k](int i) { return Money::FromDb(ur->Fields(1 + k + i)); };
    auto d = [&ur, k](int i) { return ur->Fields(1 + k + i).toDouble(); };
    s.debit.Add(m(0), d(4), m(2));
    s.credit.Add(m(1), d(5), m(3));
    s.net.Add(m(0) - m(1), d(4) - d(5), m(2) - m(3));
  }
  return out;
}

// False for a department that has sub-departments; a code the archive does
// not hold counts as an end department (it is matched exactly).
bool DeptIsEnd(DbConnection& conn, const QString& code) {
  const QVariant end = conn.Scalar(QStringLiteral("SELECT bDepEnd FROM Department WHERE cDepCode = ?"), {code});
  return end.isNull() || end.toInt() != 0;
}

QHash<QString, int> RateDecimals(DbConnection& conn) {
  QHash<QString, int> out;
  auto rs = conn.OpenRecordset(QStringLiteral("SELECT cexch_name, iRateDec FROM foreigncurrency"),
                               dbOpenForwardOnly);
  for (; !rs->Eof(); rs->MoveNext()) out.insert(rs->Fields(0).toString().trimmed(), rs->Fields(1).toInt());
  return out;
}

}  // namespace

books::BookResult DlLedger::LoadDlData(const DlQuery& query, EngineReporter& reporter, DlRows::Each each) {
  query_ = query;
  rows_.Clear();
  // The stream goes with the run, on every path.
  struct Streamed {
    DlRows& rows;
    ~Streamed() { rows.SetStream({}); }
  } streamed{rows_};
  rows_.SetStream(std::move(each));
  books::BookResult result;
  // Without accounts the ledger is its headings alone, never the whole chart.
  if (!columns_.HasColumns()) return result;
  try {
    std::optional<ProgressScope> prepare(std::in_place, reporter,
                                         QStringLiteral("正在准备相关数据，请稍候 ..."), 0);
    const DlChart& chart = Chart();
    if (layout_.ColumnCount() == 0) InitDlGrid(DlWidths{}, std::nullopt, 0);
    MarkNested(columns_.Cols(), columns_.Mode());
    const DlMode mode = columns_.Mode();
    books::BookCondition c;
    c.grouping = books::BookGrouping::Merged;
    c.accountPrefixes = columns_.EndScope();
    // Columns of many accounts are one bound list, also in the openings'
    // read made beside the run.
    c.dialect = DialectOf(conn_);
    // The columns lie under the analysed account; a definition that reaches
    // beyond it is read over what its columns share.
    c.mergedAccount = columns_.KmCode();
    for (const QString& p : c.accountPrefixes)
      if (!CodeRules::IsCodeOrSub(p, c.mergedAccount)) c.mergedAccount = CommonPrefix(c.accountPrefixes);
    if (c.mergedAccount.isEmpty())
      throw DbError(-1, QStringLiteral("多栏账的栏目科目不在同一科目之下：%1")
                            .arg(c.accountPrefixes.join(QLatin1Char(','))));
    c.key = KeyOf(mode);
    c.monthFrom = query.startMonth;
    c.monthTo = query.endMonth;
    c.includeUnposted = query.includeUnposted;
    c.openingRow = false;
    c.monthTotals = false;
    c.yearTotals = false;
    c.lineTwins = true;
    // A department that has sub-departments takes their lines and balances
    // in, under its own code.
    const bool deptWithSubs = !query.deptCode.isEmpty() && !DeptIsEnd(conn_, query.deptCode);
    auto filterDept = [&c, &query, deptWithSubs] {
      if (deptWithSubs)
        c.lines.deptFrom = c.lines.deptTo = query.deptCode;
      else
        c.lines.dept = query.deptCode;
    };
    switch (mode) {
      case DlMode::Dept:
        filterDept();
        if (deptWithSubs) c.keyAs = QStringList{query.deptCode};
        c.lines.presence.push_back({books::AuxItem::Person, false});
        break;
      case DlMode::Project:
        c.lines.itemClass = query.itemClass;
        c.lines.item = query.itemCode;
        if (!query.deptCode.isEmpty()) {
          filterDept();
          c.lines.presence.push_back({books::AuxItem::Person, false});
        }
        break;
      case DlMode::Person:
        c.lines.dept = query.deptCode;
        c.lines.person = query.personCode;
        break;
      case DlMode::Customer:
        c.lines.customer = query.partnerCode;
        break;
      case DlMode::Supplier:
        c.lines.supplier = query.partnerCode;
        break;
      case DlMode::General:
        break;
    }
    if (mode != DlMode::Person && query.startMonth < 1)
      throw DbError(-1, QStringLiteral("月份范围不正确：%1 至 %2").arg(query.startMonth).arg(query.endMonth));
    const QHash<QString, int> rates = RateDecimals(conn_);
    prepare.reset();
    ProgressScope progress(reporter, QStringLiteral("正在处理多栏账的期初余额 ..."), 0);
    const Starts starts = LoadStarts(conn_, c);
    Spread spread(columns_, layout_, chart, query_, starts, rates, rows_, reporter);
    result = books::RunBook(conn_, c, spread);
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    result.status = books::RunStatus::Failed;
    result.message = e.Text();
  }
  result.rows = rows_.Appended();
  return result;
}

}  // namespace basDLZ
