// The balance table engine (发生额及余额表): hands the query conditions to the
// aggregation of the balance tables (Fseyeb) and turns every returned row
// into one row of 27 text cells: row kind, code, name, opening direction and
// figures, the months' and cumulative debit and credit, closing direction and
// figures. The window and the batch print lay the cells out (YebLayout).
#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

#include "books/Fseyeb.h"
#include "outside/Money.h"

class EngineReporter;
class LedgerEnv;

// Column indexes of a balance table row.
namespace YebCol {
inline constexpr int kKind = 0, kCode = 1, kName = 2, kBeginDir = 3, kBeginQty = 4, kBeginFgn = 5, kBeginAmt = 6,
                     kBeginDebit = 7, kBeginCredit = 8, kDebitQty = 9, kDebitFgn = 10, kDebitAmt = 11,
                     kCreditQty = 12, kCreditFgn = 13, kCreditAmt = 14, kSumDebitQty = 15, kSumDebitFgn = 16,
                     kSumDebitAmt = 17, kSumCreditQty = 18, kSumCreditFgn = 19, kSumCreditAmt = 20, kEndDir = 21,
                     kEndQty = 22, kEndFgn = 23, kEndAmt = 24, kEndDebit = 25, kEndCredit = 26;
inline constexpr int kCount = 27;
}  // namespace YebCol

struct YebRow {
  enum class Kind { Account, Subtotal, Total, Text };
  Kind kind = Kind::Account;
  std::array<QString, YebCol::kCount> cells;
  bool tinted = false;  // the account keeps auxiliary accounting
  Fseyeb::Row figures;  // the row as the aggregation returned it

  const QString& Code() const { return cells[YebCol::kCode]; }
  // Tab-separated cells, as the grid takes a row.
  QString Line() const;
};

class Yeb {
 public:
  explicit Yeb(LedgerEnv& env);

  // ---- conditions, set by the caller before each run ----
  QString StartCode;          // "" = no lower bound
  QString EndCode;            // last code + "我" (sub-accounts included); "我" alone = no bound
  QString sCondWbName;        // currency; "" = all
  Money BalanceCond1;         // lower bound of the closing balance; 0 = none
  Money BalanceCond2;         // upper bound; 0 = none
  int GradeCond1 = 0;         // 0 = no bound (end accounts only)
  int GradeCond2 = 0;
  int StartPeriod = 1;        // 1..12
  int EndPeriod = 1;
  int bInClude = 1;           // 1 posted only, 0 with unposted lines
  bool bEnd = false;          // end accounts only
  QString cKmLx;              // account class; "" = all
  bool bUserStop = false;     // set by the window's stop button

  enum class Result { Complete, Stopped, Failed };
  // Runs the query and hands each shown row to `append`, in the order the
  // aggregation gives. A row whose eighteen figures are all zero is not
  // shown. Progress goes to `reporter`; a stop asked there, or bUserStop,
  // ends the run before the next row (that row is not added) and answers
  // Stopped: the rows handed over so far are an incomplete table. A database
  // failure is reported ("出错:" number "-" text) and answers Failed.
  Result NewYeToGrid(const QString& TRnd, const std::function<void(YebRow&&)>& append, EngineReporter& reporter);

  // The account classes in their order, as the aggregation numbers them.
  QStringList GetKmlxs() const;
  // The aggregation's parameters for these conditions.
  Fseyeb::Params Params(const QString& TRnd) const;

  // Turns the aggregation's rows into grid rows (the rule of the directions
  // of text rows needs the rows before); used by NewYeToGrid.
  class Converter {
   public:
    Converter(const QStringList& classNames, int quanDecimals) : classes_(classNames), quanDec_(quanDecimals) {}
    YebRow Convert(const Fseyeb::Row& r);

   private:
    QStringList classes_;
    int quanDec_;
    QString lastBeginDir_;
    QString lastEndDir_;
  };

 private:
  LedgerEnv& env_;
};

// "YEB" + a number 1..100000: the per-query suffix of the condition window.
QString GetYEBNum();
