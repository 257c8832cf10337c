// Record objects that the ledger environment fills and hands out: the user,
// the accounting calendar, dates, paths, fonts, reference parameters and the
// archive records (accounts, departments, staff, partners, projects).
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

// The logged-in operator. The stored password (or its hash) is never carried
// here: Password stays empty; checks go through the system database.
struct UserInfo {
  QString UserId;
  QString UserName;
  bool IsMaster = false;  // supervisor of the account set (账套主管)
  QString Password;       // always empty, see above
};

// The accounting calendar of the login year: twelve periods, index 0..11 =
// month - 1. Out-of-range indexes answer an invalid date / "" / false.
class KjqjInfo {
 public:
  static constexpr int kPeriods = 12;

  int Count() const { return kPeriods; }
  // Month text of period i as the lists show it, e.g. "2026.01".
  QString MonthText(int i) const;
  // which 0: first day, 1: last day of period i.
  QDate PeriodDate(int i, int which) const;
  // Closed(i): the month is closed in the ledger (GL_mend).
  bool Closed(int i) const;
  void SetClosed(int i, bool closed);
  void SetPeriod(int i, const QDate& first, const QDate& last);
  int Year() const { return year_; }
  void SetYear(int year) { year_ = year; }

 private:
  int year_ = 0;
  std::array<QDate, kPeriods> first_{};
  std::array<QDate, kPeriods> last_{};
  std::array<bool, kPeriods> closed_{};
};

// The ledger's start: StartYear 0 means the general ledger is not started.
struct StartDateInfo {
  QDate StartDate;
  int StartYear = 0;
  int StartPeriod = 0;  // 1..12, 0 when not started
};

struct LoginDateInfo {
  QDate LoginDate;
  int Year = 0;    // fiscal (login) year
  int Period = 0;  // period of the login date, 1..12 (0 outside the year)
};

// Program folders. Every folder ends in "/" when set.
struct PathInfo {
  QString HelpPath;
  QString RepPath;  // print templates: program folder + "rep/"
  QString AccPath;  // folder of the account-set database
  QString ProgPath;
  QString SysPath;   // data folder (system database)
  QString WorkPath;  // folder of the local work database
};

struct ConnInfo {
  QString HelpFile;
  QString SysConnStr;
  QString AccConnStr;
  QString TempDbPath;  // file of the local work database (LedgerEnv::WorkDb)
};

// Fonts and heights of book grids; heights in twips.
struct FontInfo {
  QString HeadFontName;
  double HeadFontSize = 9;
  int HeadHeight = 300;
  int HeadRowHeight = 300;
  QString BodyFontName;
  double BodyFontSize = 9;
  int RowHeight = 285;
};

// Parameters and answers of the reference windows (shared block).
struct ViewPara {
  QString Viewpara1;  // in
  QString Viewpara2;  // in
  bool IsReturn = false;
  QString Viewreturn1;  // code
  QString Viewreturn2;  // name
  QString Viewreturn3;
  QString Viewreturn4;
};

// One account of the chart (table code).
struct KmInfo {
  QString Code;
  QString Name;
  QString NameEngl;
  int Grade = 0;
  bool IsLeaf = false;  // end account (no sub-accounts)
  bool IsDebit = true;  // balance direction
  QString Class;        // account class name (cclass)
  bool IsDept = false;
  bool IsPerson = false;
  bool IsCus = false;
  bool IsSup = false;
  QString ItemClass;  // project class when the account keeps projects, else ""
  QString CassItem;   // cash-flow / item class of the account
  bool IsCash = false;
  bool IsBank = false;
  bool IsBankBook = false;
  QString CurrencyName;  // foreign currency, "" for the home currency only
  QString Measure;       // unit of quantity accounting, "" when none
  QString BookType;
  bool IsSealed = false;
  bool HasAss = false;               // any auxiliary accounting
  bool IsItemOnly = false;           // projects and no other auxiliary item
  std::array<bool, 10> UseDefine{};  // user-defined items 1..10 at index 0..9
};

struct BmInfo {
  QString DeptCode;
  QString DeptName;
  bool IsEnd = false;
  int Grade = 0;
};

struct GrInfo {
  QString PersonCode;
  QString PersonName;
  QString DeptCode;
  QString DeptName;
};

struct CusInfo {
  QString CusCode;
  QString CusName;
  QString CusText;  // short name
};

struct VenInfo {
  QString VenCode;
  QString VenName;
  QString VenText;  // short name
};

struct XmInfo {
  QString ItemCode;
  QString ItemName;
  QString CatCode;  // category of the item
  QString CatName;
  int CatLevel = 0;
  bool Settled = false;
};

// A project class (table fitem) with the names of its item and category
// tables and their code and name columns, as the project books write them
// into their statements (the names are checked identifiers). The category
// code column also holds an item's category in the item table.
struct XmClassInfo {
  QString ClassCode;
  QString ClassName;
  QString CodeRule;  // category coding scheme, e.g. "2-2"
  int Levels = 0;    // grades of the category scheme
  bool Closed = false;
  QString ItemTable, ItemCodeField, ItemNameField;
  QString CatTable, CatCodeField, CatNameField;  // empty when the class keeps no categories
};

// A currency of the account set (table foreigncurrency) with its rule of
// conversion: home amount = foreign x rate when CalcByMul, else foreign /
// rate; rates kept to RateDecDgt decimals; ErrLimit the difference in home
// currency a conversion may show before the user is asked.
struct ExchInfo {
  QString ExchName;
  QString ExchCode;
  bool CalcByMul = true;
  int RateDecDgt = 6;
  int AmountDecDgt = 2;
  double ErrLimit = 0;
};

// A user-defined item (cDefine1..10 of voucher lines).
struct ZdyInfo {
  QString Caption;
  QString DataType;  // "文本", "日期", "整型" or "数字"
  QString Id;        // key of its value list in UserDefine
  int Length = 0;
};

// Account classes of the chart, in their stored order (index from 0).
class KmlxInfo {
 public:
  struct Class {
    QString Name;
    QString EnName;
    bool IsDebit = true;
    bool IsSy = false;  // profit-and-loss class
  };
  int Count() const { return static_cast<int>(classes_.size()); }
  QString Name(int i) const;
  QString EnName(int i) const;
  bool IsDebit(int i) const;
  bool IsSy(int i) const;
  void Clear() { classes_.clear(); }
  void Add(const Class& c) { classes_.push_back(c); }

 private:
  std::vector<Class> classes_;
};

// A balance as the books read it (LedgerEnv::GetKmYe): the opening and the
// closing of a period, each with its direction ("借", "贷" or "平") and its
// figures on that side, the period's movements and those of the year up to
// where the record stands (the period's opening or its closing). Amounts in
// ten-thousandths.
struct YeInfo {
  QString BeginDir = QStringLiteral("平");
  qint64 BeginAmt = 0, BeginFc = 0;
  double BeginQty = 0;
  QString EndDir = QStringLiteral("平");
  qint64 EndAmt = 0, EndFc = 0;
  double EndQty = 0;
  qint64 DebitAmt = 0, CreditAmt = 0, DebitFc = 0, CreditFc = 0;
  double DebitQty = 0, CreditQty = 0;
  qint64 SumDebitAmt = 0, SumCreditAmt = 0, SumDebitFc = 0, SumCreditFc = 0;
  double SumDebitQty = 0, SumCreditQty = 0;
};

// One entry of a saved query condition: the control's number, its text and
// the comparison it stands for ("" when the control needs none).
struct CondItem {
  int ObjectNum = 0;
  QString Value;
  QString Operator;
};
// One entry of a saved condition.
inline CondItem MakeCondItem(int number, const QString& op, const QString& value) {
  CondItem i;
  i.ObjectNum = number;
  i.Operator = op;
  i.Value = value;
  return i;
}

// One merged row of a balance list (LedgerEnv::FillYeRows): the key and name
// columns as the statements gave them, the opening and closing with their
// directions and unsigned figures, the range's and the year's movements.
// Amounts and foreign amounts in ten-thousandths.
struct YeGridRow {
  QStringList Keys;
  QStringList Names;
  QString BeginDir = QStringLiteral("平");
  double BeginQty = 0;
  qint64 BeginFc = 0, BeginAmt = 0;
  double DebitQty = 0;
  qint64 DebitFc = 0, DebitAmt = 0;
  double CreditQty = 0;
  qint64 CreditFc = 0, CreditAmt = 0;
  double SumDebitQty = 0;
  qint64 SumDebitFc = 0, SumDebitAmt = 0;
  double SumCreditQty = 0;
  qint64 SumCreditFc = 0, SumCreditAmt = 0;
  QString EndDir = QStringLiteral("平");
  double EndQty = 0;
  qint64 EndFc = 0, EndAmt = 0;
};
