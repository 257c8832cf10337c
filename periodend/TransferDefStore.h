// The stored transfer definitions (GL_bautotran) and the account transfer
// roles on the chart (code.itrans, code.bexchange): one function per read or
// write the definition windows and generation make. Every value is bound;
// every multi-row write is one transaction, so a failure leaves the stored
// definitions as they were. Database failures throw DbError.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class DbConnection;

namespace TransferDef {

// GL_bautotran.iType.
enum Kind { kCustom = 10, kCorresponding = 20, kProfitLoss = 30, kCostOfSales = 40, kExchange = 50, kSellingPrice = 60 };

// code.itrans: the role an account plays in a transfer.
enum Role { kNoRole = 0, kProfit = 1, kStock = 2, kRevenue = 3, kCost = 4, kExchangeEntry = 5, kDifference = 6 };

// A transfer number as stored: the whole number typed, left-padded with
// zeros to four digits ("12" -> "0012", "12345" stays whole). "" when the
// text is not a whole number of at most nine digits.
QString FormatTranId(const QString& typed);

// "" when definitions can be made, else why not: an account set without an
// account or without a voucher type.
QString LauncherRefusal(DbConnection& conn);
// The voucher types in their order, each "word name".
QStringList VoucherTypeItems(DbConnection& conn);
// The voucher type word of such an item (the text before its first blank).
QString SignOfItem(const QString& item);

// ---- custom transfers -----------------------------------------------------

struct CustomHead {
  QString tranId;    // stored number ("0001")
  QString text;      // description
  QString sign;      // voucher type word
  QString signName;  // voucher type name (definition list only)
};

struct CustomLine {
  QString digest;
  QString code;
  QString dept;
  QString person;
  QString cus;
  QString sup;
  QString itemClass;
  QString item;
  bool debit = true;
  QString formula;   // amount
  QString formulaF;  // foreign currency
  QString formulaS;  // quantity
  bool operator==(const CustomLine&) const = default;
};

// The custom transfers whose voucher type still exists, by number.
std::vector<CustomHead> ListCustom(DbConnection& conn);
// Every custom transfer by number, whatever its voucher type (generation).
std::vector<CustomHead> ListCustomForGeneration(DbConnection& conn);
std::vector<CustomLine> ReadCustomLines(DbConnection& conn, const QString& tranId);
// Whether a stored custom transfer has the numeric value of `typed`, the
// transfer `except` (a stored number) left out.
bool CustomNumberTaken(DbConnection& conn, const QString& typed, const QString& except = {});
// Replaces the lines of the transfer; no line leaves no row.
void SaveCustom(DbConnection& conn, const CustomHead& head, const std::vector<CustomLine>& lines);
// Renumbers and re-describes the stored rows of `oldTranId`. Answers false,
// writing nothing, when the new number is another stored transfer's.
bool ChangeCustomHead(DbConnection& conn, const QString& oldTranId, const CustomHead& head);
void DeleteCustom(DbConnection& conn, const QString& tranId);

// ---- corresponding transfers ---------------------------------------------------

struct CorrLine {
  QString code;
  QString dept;
  QString person;
  QString cus;
  QString sup;
  QString itemClass;
  QString item;
  QString coefficient;  // in lines: "#0.00###"; the out line "1"
  bool operator==(const CorrLine&) const = default;
};

struct CorrDef {
  QString tranId;
  QString sign;    // voucher type word
  QString digest;  // digest of the vouchers it produces
  CorrLine out;
  std::vector<CorrLine> ins;
  bool operator==(const CorrDef&) const = default;
};

// Every corresponding transfer by number.
std::vector<CorrDef> ReadCorresponding(DbConnection& conn);
bool CorrespondingExists(DbConnection& conn, const QString& tranId);
// The coefficient as stored: "#0.00###", "1" for zero or a blank.
QString FormatCoefficient(const QString& typed);
void SaveCorresponding(DbConnection& conn, const CorrDef& def);
void DeleteCorresponding(DbConnection& conn, const QString& tranId);
// Deletes in line `inid` (2 onward) of the transfer.
void DeleteCorrespondingLine(DbConnection& conn, const QString& tranId, int inid);

// ---- period profit and loss --------------------------------------------------------

struct PlPair {
  QString code;        // the profit-and-loss account
  QString profitCode;  // its profit account
  bool operator==(const PlPair&) const = default;
};

// Pairs in stored order; `sign` receives the voucher type word.
std::vector<PlPair> ReadProfitLoss(DbConnection& conn, QString& sign);
// Replaces every pair (those without a profit account are not stored,
// numbered from 1 in the given order), moves role 1 to `profitCode`.
void SaveProfitLoss(DbConnection& conn, const QString& sign, const std::vector<PlPair>& pairs,
                    const QString& profitCode);

// ---- single-row kinds (40, 50, 60) and the roles ------------------------------------

struct SingleDef {
  bool exists = false;
  QString sign;
  QString text;      // 40: "收入" / "库存"; 60: "综合差异率" / "个别差异率"
  QString digest;    // 40: "是" / "否"; 60: "月末结转成本" / "月末调整成本"
  QString formula;   // 60: numerator of the difference rate
  QString formulaF;  // 60: "售价法" / "计划价法"
  QString formulaS;  // 60: denominator
};

SingleDef ReadSingle(DbConnection& conn, Kind kind);
// The accounts holding a role, by code.
QStringList AccountsWithRole(DbConnection& conn, Role role);
// The account codes ticked for revaluation (bexchange).
QStringList ExchangeAccounts(DbConnection& conn);

// One role given to one account ("" gives it to none).
struct RoleChoice {
  Role role;
  QString code;
};

// One transaction: clears the roles of `loaded` (the accounts read when the
// window opened), sets the chosen roles, writes the definition row.
void SaveSingle(DbConnection& conn, Kind kind, const SingleDef& def, const QStringList& loaded,
                const std::vector<RoleChoice>& roles);
// One transaction: clears the roles of `loaded` and deletes every row of
// the kind (40 or 60).
void RemoveSingle(DbConnection& conn, Kind kind, const QStringList& loaded);
// One transaction: the exchange row, role 5 moved to `entryCode`, and
// bexchange set on `ticked` and cleared on the other `listed` accounts.
void SaveExchange(DbConnection& conn, const QString& sign, const QString& entryCode, const QStringList& listed,
                  const QStringList& ticked);

}  // namespace TransferDef
