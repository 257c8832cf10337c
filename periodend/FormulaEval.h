// Evaluation of transfer formulas while one transfer voucher is generated:
// the value of each call (balances of the transfer month, the rows already
// generated for the voucher, the accountant's own query, a report cell),
// the formula computed from them, and the generated lines of the voucher.
#pragma once

#include <QString>
#include <vector>

#include "outside/LedgerRecords.h"
#include "outside/Money.h"
#include "periodend/BalanceFuncs.h"

class LedgerEnv;

// One definition line being computed.
struct TransferLine {
  int inid = 0;     // line number of the definition
  QString code;     // the line's account
  QString digest;
  bool debit = true;
};

// The current auxiliary items of the line (or of its expansion row); empty
// for none.
struct AuxItems {
  QString dept, person, cus, sup, item;
};

// Which items an account's balances are asked by, the combined kinds
// first; None also for an account without auxiliary accounting.
enum class ItemKind { None, Person, CusItem, SupItem, DeptItem, CusDept, SupDept, Dept, Item, Cus, Sup };
ItemKind ItemKindOf(const KmInfo& km);

// The exchange rate of a generated line in `currency` (0 for none): the
// fixed rate of `month` under fixed rates, else home over foreign amount
// (or foreign over home, by the currency's method), 0 when the divisor is
// 0. Throws DbError.
double TransferRate(LedgerEnv& env, const QString& currency, int month, double amount, double foreign);

// One generated voucher line of the transfer voucher being built.
struct OneTempRow {
  int inid = 0;
  int inidsub = 0;  // running number within the voucher
  QString ccode, cexch_name, cdigest;
  Money md, mc, md_f, mc_f;  // two decimals, half away from zero
  double nfrat = 0;
  double nd_s = 0, nc_s = 0;  // unrounded
  QString cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class;
};

class FormulaEvaluator {
 public:
  // Result of one call: `independent` tells that the value does not depend
  // on the auxiliary row being computed.
  struct CallValue {
    bool ok = true;
    double value = 0;
    bool independent = true;
  };
  // Results of OneRes.
  enum LineResult { kWritten = 0, kZero = 1, kFailed = 2 };

  // month: the transfer month, 1..12. The environment must outlive this.
  FormulaEvaluator(LedgerEnv& env, int month);

  // A new transfer voucher: no generated rows, the row counter at 0.
  void ResetVoucher();
  void SetLine(const TransferLine& line) { line_ = line; }
  AuxItems& Items() { return items_; }
  const std::vector<OneTempRow>& Rows() const { return rows_; }
  // How long the accountant's own query (TY) may run, in milliseconds.
  void SetTyTimeLimit(int ms) { tyLimitMs_ = ms; }
  // Why the last call, formula or line failed, in Chinese; "" after success.
  const QString& LastError() const { return error_; }

  // The value of one call-list entry.
  CallValue OneForExec(const QString& entry);
  // The values of one call for every expansion row (the current items of
  // each row in `rows`): a call that does not follow the row is computed
  // once; a balance that does is read for all rows in one grouped
  // statement; TY and KVO are computed row by row. False (the reason in
  // LastError) when the call fails for any row. The current items are left
  // undefined.
  bool CallValuesForRows(const QString& entry, const std::vector<AuxItems>& rows, std::vector<double>& out);
  // Computes a formula from its call list; false (and the reason in
  // LastError) when a call or the arithmetic fails.
  bool OneResSub(const QString& formula, const QString& callList, double& value);
  // Computes a formula with the given value of each of its calls, in
  // call-list order; false (and the reason) on an arithmetic error.
  bool CalcFromValues(const QString& formula, const std::vector<double>& values, double& value);
  // Records why the line being computed failed (an item that could not be
  // read ...), for LastError.
  void SetFailure(const QString& why) { error_ = why; }
  // Computes a line once with the current items and writes its row: the
  // amount formula decides (0 exactly: kZero); foreign and quantity formulas
  // may be empty. kFailed when a formula fails or the amount cannot be
  // carried by a line.
  int OneRes(const KmInfo& km, const QString& amountF, const QString& amountCalls, const QString& foreignF,
             const QString& foreignCalls, const QString& quantityF, const QString& quantityCalls);
  // Writes one generated line; an amount below 0.01 writes nothing and
  // still succeeds; false (nothing written) for an amount too large.
  bool AddOneTempRow(const KmInfo& km, double amount, double foreign, double quantity);

 private:
  CallValue balanceCall(const QString& name, QString& entry);
  // Resolves the arguments of a balance call into `q` (not read yet).
  CallValue balanceQuery(const QString& name, QString& entry, BalanceFuncs::Query& q);
  CallValue counterCall(const QString& name, QString& entry, bool difference);
  CallValue tyCall(QString& entry);
  CallValue kvoCall(QString& entry);
  CallValue fail(const QString& why);
  double rateOf(const KmInfo& km, double amount, double foreign);

  LedgerEnv& env_;
  int month_;
  TransferLine line_;
  AuxItems items_;
  std::vector<OneTempRow> rows_;
  int counter_ = 0;
  QString error_;
  int tyLimitMs_ = 5000;
};
