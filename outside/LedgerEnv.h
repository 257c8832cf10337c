// The ledger environment: the account-set connection, the local work
// database, the options, the operator, the calendar and the shared look-up,
// date, text-width and print-setting services every subsystem reads through.
// One instance per process (a re-login makes a new one); no window code here.
#pragma once

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

#include "outside/AccOptions.h"
#include "outside/AuxKeyWhere.h"
#include "outside/DbConnection.h"
#include "outside/LedgerRecords.h"
#include "outside/Money.h"
#include "outside/ProgramState.h"

class LedgerEnv {
 public:
  class TempTableGuard;
  LedgerEnv();
  ~LedgerEnv();
  LedgerEnv(const LedgerEnv&) = delete;
  LedgerEnv& operator=(const LedgerEnv&) = delete;

  // ---- binding -------------------------------------------------------
  // Binds the environment to a logged-in account set: keeps sysConn (owned
  // by the login object, must outlive this object), opens accConnStr as
  // Conn(), opens or creates the work database, and fills Options, User,
  // Periods, StartDate, LoginDate, Paths, DbInfo, Fonts and KmClasses.
  // year is the fiscal year; loginDate the business date. envParam is kept
  // as given. Throws DbError when a database cannot be opened or read.
  void Init(DbConnection* sysConn, const QString& accConnStr, const QString& accId, int year,
            const QString& userId, const QDate& loginDate, const QString& envParam = {});
  bool IsBound() const { return bound_; }
  // Closes the account-set connection and the work database.
  void Close();

  DbConnection& Conn();
  DbConnection& SysConn();
  // Local work database of this station and user (a SQLite file).
  DbConnection& WorkDb();
  const QString& EnvParam() const { return envParam_; }

  // ---- records (references: a change is seen by the whole program) ----
  AccOptions& Options() { return options_; }
  UserInfo& User() { return user_; }
  KjqjInfo& Periods() { return periods_; }
  StartDateInfo& StartDate() { return startDate_; }
  LoginDateInfo& LoginDate() { return loginDate_; }
  PathInfo& Paths() { return paths_; }
  ConnInfo& DbInfo() { return dbInfo_; }
  FontInfo& Fonts() { return fonts_; }
  const KmlxInfo& KmClasses() const { return kmClasses_; }
  int KmClassCount() const { return kmClasses_.Count(); }
  // The parameter block shared with the reference windows.
  ViewPara& RefPara() { return refPara_; }
  void SetRefPara(const ViewPara& p) { refPara_ = p; }
  // What the shared services remember while the program runs (run mode,
  // paper family, first open month ...); tests set it directly.
  ProgramState& State() { return state_; }
  const ProgramState& State() const { return state_; }
  // 1 = Chinese (report tails use UnitName), otherwise English (UnitEnName).
  int Language() const { return 1; }

  // ---- options (table AccInformation) --------------------------------
  // The stored text of option `name` of system `sysId` ("GL", "AA"); ""
  // when there is no row.
  QString GetOption(const QString& sysId, const QString& name);
  // Stores the text (inserting the row, cID = numeric maximum + 1, when it
  // is missing) and updates the matching Options() property.
  void SetOption(const QString& sysId, const QString& name, const QString& value);
  // Writes the option row alone, on `conn` (inside the caller's transaction
  // when there is one); the caller brings Options() up to date after its
  // commit, so that the program never sees a value that was rolled back.
  static void StoreOptionRow(DbConnection& conn, const QString& sysId, const QString& name,
                             const QString& value);

  // ---- look-ups: "" / false for a text or code that names nothing ------
  // mode 0 and 2: the code of the account whose code or name is `text`;
  // mode 1: its name. showMessage is accepted for callers' sake: the
  // environment never shows a window.
  QString FindKm(const QString& text, int mode = 0, bool showMessage = true);
  // mode 0: code, 1: name of the department / project / project category
  // whose code or name is `text`.
  QString FindBm(const QString& text, int mode = 0);
  QString FindGr(const QString& text, int mode = 0);
  QString FindCus(const QString& text, int mode = 0);
  QString FindVen(const QString& text, int mode = 0);
  // itemClass must be an identifier ([A-Za-z0-9_]); throws DbError otherwise.
  QString FindXm(const QString& itemClass, const QString& text, int mode = 0);
  QString FindXmFl(const QString& itemClass, const QString& text, int mode = 0);

  // style 4: full name, the names of the account's grades from the top
  // joined by "/"; style 5: short full name, top grade "/" own name; any
  // other style: the account's own name. flag is accepted for callers' sake.
  QString GetKmName(const QString& code, int style = 0, bool flag = false);
  // Fills `rec` and answers true when the account exists.
  bool GetKmInfo(const QString& code, KmInfo& rec);
  // The same with only the properties of `properties` filled (the indexes of
  // GetKmAttr: 0 class, 3 name, 6 grade, 7 debit side, 8 book format,
  // 10 currency, 12 unit, 18/19 project class, 29 end account, 32 cash or
  // bank, 34 bank); Code is always filled, every other field keeps its
  // default. An index outside that list raises DbError.
  bool GetKmInfo(const QString& code, KmInfo& rec, const QList<int>& properties);
  // The currency named `name` (foreigncurrency): false, with `rec` reset,
  // when the name is empty or names no currency.
  bool GetExchInfo(const QString& name, ExchInfo& rec);
  // The currency a cell shows, by its name or else by its code.
  bool GetExchInfoByText(const QString& text, ExchInfo& rec);
  // The rate of currency `name`: kind 1 in force on `date`, 2 the fixed rate
  // of `period`, 3 the adjustment rate of `period`'s end (its fixed rate
  // where none is kept); 0 when none is recorded.
  double GetExchRate(const QString& name, int kind, const QDate& date, int period);
  // Attributes of an account: 0 class, 3 name, 6 grade, 7 debit side, 8 book
  // format, 10 currency, 12 unit, 18/19 project class, 29 end account,
  // 32 cash or bank, 34 bank. An unknown account answers false / "" / 0;
  // an unknown attribute a null QVariant.
  QVariant GetKmAttr(const QString& code, int attr);
  bool GetBmInfo(const QString& code, BmInfo& rec);
  bool GetGrInfo(const QString& code, GrInfo& rec);
  bool GetCusInfo(const QString& code, CusInfo& rec);
  bool GetVenInfo(const QString& code, VenInfo& rec);
  // Throws DbError for a class that is no identifier or has no item table.
  bool GetXmInfo(const QString& itemClass, const QString& code, XmInfo& rec);
  QString GetXmFlName(const QString& itemClass, const QString& code);
  // field "cDefine" + n or "define" + n, n 1..10.
  bool GetZdyInfo(const QString& field, ZdyInfo& rec);
  // Display name of a function id (UA_Auth), "" when unknown.
  QString GetFuncName(const QString& functionId);

  // Entries "code name" of the accounts of an auxiliary kind, by code, for
  // account lists: 11 and 17 department, 14 person, 15 customer,
  // 16 supplier, 18 project, 20 customer and project, 21 supplier and
  // project, 22 department and project, 23 customer and department,
  // 24 supplier and department, 33 cash, 34 bank; the project kinds keep
  // the accounts of itemClass when it is given. Any other kind (0, 35, 44,
  // 100 ...) lists every account. endOnly keeps end accounts only.
  QStringList KmComboItems(int kind = 0, const QString& itemClass = {}, bool endOnly = false);
  // Project classes: false for an unknown class. ByName takes the class's
  // name or a list entry "code name".
  bool GetXmClass(const QString& classCode, XmClassInfo& rec);
  bool GetXmClassByName(const QString& name, XmClassInfo& rec);
  // Entries of the project-class list: the class names by code.
  QStringList XmClassComboItems();
  // The rows (code, name) of the department and the project reference
  // lists, by code; the period is kept for callers' sake.
  QList<QStringList> BmListRows(int period = 0);
  QList<QStringList> XmListRows(const QString& itemClass, int period = 0);
  // The book formats an account supports ("金额式", "外币金额式",
  // "数量金额式", "数量外币式"); all four for an empty code.
  QStringList BookStyleItems(const QString& code = {});
  // Unit captions of an account: quantity ("计量单位：吨") and currency
  // ("币种：美元"), each "" when the account keeps none.
  QPair<QString, QString> KmUnitTexts(const QString& code);

  // Coding scheme: number of grades, and the cumulative code length of grade
  // index g (0 = first grade; 0 for an index outside the scheme).
  int GradeCount();
  int GradeLen(int g);
  // flag = -1 when the account classes of the chart are those the industry
  // type expects, else 0.
  // The rule: every class of the account set's class list (KmClasses) and
  // every class its accounts carry (code.cclass) is one of
  // IndustryClasses(IndustryType) ("所有者权益" counts as "权益"; the
  // off-balance class "表外科目" is always allowed).
  void CheckIndustry(int& flag);
  // The account classes an industry type uses, in display order (the
  // industry table of Industry.h); empty for an unknown type, whose account
  // sets are held to their own class list.
  static QList<KmlxInfo::Class> IndustryClasses(int industryType);

  // ---- dates --------------------------------------------------------
  // The ledger's "no date" value (0100-01-01, shown "0100.01.01").
  static QDate NoDate();
  // -1 when `text` is a date in one of the accepted forms, else 0.
  int CheckDate(const QString& text) const;
  // Accepts "yyyy-m-d", "yyyy.m.d" and "yyyy/m/d" (one separator kind, a
  // time after a blank ignored); NoDate() for anything else.
  QDate StrToDate(const QString& text) const;
  // "yyyy.mm.dd"; an invalid date gives "0100.01.01".
  QString DateToStr(const QDate& date) const;
  // Period 1..12 of the login year's calendar holding `date`, 0 outside it.
  int GetPeriod(const QDate& date);
  // The month (1..12) of a period text of the lists (Periods().MonthText),
  // or of a text ending in its two-digit month; 0 for none.
  int MonthOfText(const QString& text);
  // The twelve period texts, entry n - 1 = month n.
  QStringList MonthComboItems();
  // The texts of the months firstMonth..12: an end-month list that never
  // comes before the start month.
  QStringList MonthRangeItems(int firstMonth);

  // ---- byte widths: a character above U+00FF counts 2 ----------------
  static int TextWidth(const QString& text);
  // The longest head of `text` no wider than `width` (a double-width
  // character that does not fit whole is left out).
  static QString LeftByWidth(const QString& text, int width);
  // The rest of `text` from byte position `pos` (1-based, as Mid); a
  // double-width character split by `pos` is left out. width < 0: to the end.
  static QString MidByWidth(const QString& text, int pos, int width = -1);
  // `text` cut to `width` bytes when it is wider (a double-width character
  // that does not fit whole becomes one blank, so the result is exactly
  // `width` wide); a text that fits is returned unchanged.
  static QString CutToWidth(const QString& text, int width);

  // ---- print settings and column widths per user --------------------
  // Six texts: paper code, "True"/"False" portrait, left, top, right, bottom
  // margin (0.1 mm). Nothing stored: {"9", "True", "", "", "", ""} (A4
  // portrait; entry 2 empty tells that nothing is stored).
  QStringList GetPrnSet(const QString& formatName);
  // settings: six texts as above (missing entries stored empty).
  void SavePrnSet(const QString& formatName, const QStringList& settings);
  // Answers true and fills `widths` (twips) when widths were saved for the
  // user, key and book-format index; leaves `widths` untouched otherwise.
  bool LoadColWidths(const QString& key, int formatIndex, QList<qint16>& widths);
  // An empty list stores nothing.
  void SaveColWidths(const QString& key, int formatIndex, const QList<qint16>& widths);

  // ---- the books -------------------------------------------------------
  // Balance of `code` (with its sub-accounts) in period 1..12: opening,
  // the period's movements, closing and the year's movements up to where the
  // record stands; posted lines only unless includeUnposted. (p, false)
  // stands at the opening of p, its year sums the months before p, so that
  // (1, false) is the year's opening with nothing of period 1; (p, true)
  // stands at the closing of p, its year sums through p. The opening, the
  // period's movements and the closing are filled either way. Directions
  // "借", "贷" or "平", amounts unsigned on that side, in ten-thousandths. A
  // balance row without a direction counts on the debit side. Foreign
  // amounts and quantities of sub-accounts count only in the account's own
  // currency and unit. False for an account that does not exist or a period
  // outside 1..12.
  bool GetKmYe(const QString& code, int period, YeInfo& ye, bool atEnd = false, bool includeUnposted = false);
  // The same narrowed to one auxiliary object (from the auxiliary balances):
  // a department (with its sub-departments); a project of the account's
  // class; a department (with its sub-departments) and a project; a person
  // (and the person's department when given); a customer; a supplier. A key
  // without rows answers true with "平" and zeros.
  bool GetBmYe(const QString& code, int period, YeInfo& ye, const QString& dept, bool atEnd = false,
               bool includeUnposted = false);
  bool GetXmYe(const QString& code, int period, YeInfo& ye, const QString& item, bool atEnd = false,
               bool includeUnposted = false);
  bool GetBmXmYe(const QString& code, int period, YeInfo& ye, const QString& dept, const QString& item,
                 bool atEnd = false, bool includeUnposted = false);
  bool GetGrYe(const QString& code, int period, YeInfo& ye, const QString& person, const QString& dept = {},
               bool atEnd = false, bool includeUnposted = false);
  bool GetCusYe(const QString& code, int period, YeInfo& ye, const QString& cus, bool atEnd = false,
                bool includeUnposted = false);
  bool GetVenYe(const QString& code, int period, YeInfo& ye, const QString& ven, bool atEnd = false,
                bool includeUnposted = false);
  // Opening (Qc) and closing (Qm) of `period` (1..12) of `code` with its
  // sub-accounts, from the posted balances, on one side: the balance when it
  // lies on that side (debit when `debitSide`), else zero, so that Qc(p, c,
  // true, ...) - Qc(p, c, false, ...) is the signed balance. aux1 and aux2
  // narrow it to the auxiliary items the account keeps, in the order
  // department, person, customer, supplier, project: aux1 the first kept
  // item, aux2 the second (a project-only account takes its project as
  // aux1, a department and project account its project as aux2; a
  // department takes its sub-departments in); an empty
  // one narrows nothing, both empty give the whole account. An unknown
  // account or a period outside 1..12 gives zero.
  Money Qc(int period, const QString& code, bool debitSide, const QString& aux1 = {},
           const QString& aux2 = {});
  Money Qm(int period, const QString& code, bool debitSide, const QString& aux1 = {},
           const QString& aux2 = {});

  // Last month (1..12) in which `code` or a sub-account has a valid voucher
  // line (posted or not), 0 when none; narrowed by the kind's keys: 44 the
  // account alone, 17 (department), 18 (project class, item [, department]),
  // 14 (department, person), 15 (customer), 16 (supplier). An empty key
  // narrows nothing.
  int MaxFsMonth(const QString& code, int kind = 44, const QStringList& keys = {});
  // -1 when the keys of `kind` have a balance or a movement (unposted lines
  // too when includeUnposted), else 0. Kinds and keys: "ccode" (account),
  // "dept" (department), "ccode_dept" (account, department), "person"
  // (department, person), "ccode_person" (account, department, person),
  // "item" (class, item), "item_dept" (class, item, department),
  // "ccode_item" (account, class, item); an account counts with its
  // sub-accounts, a department with its sub-departments (but a person's
  // department alone). mode is kept for callers' sake. Missing keys answer
  // 0; an unknown kind raises DbError.
  int HasData(const QString& kind, int mode, bool includeUnposted, const QStringList& keys);
  // Texts of the month-total and year-to-date rows of the books.
  static QString MonthSumDigest(int period);
  static QString YearSumDigest(int period, int maxFsMonth = 0, bool leaf = true);
  // Saved query conditions of the operator per book key ("ZMX" ...): the
  // names by name; the entries of one; storing (an empty name takes the
  // next free "条件N"; an existing name is replaced whole) answers the name.
  // Each entry keeps its comparison (CondItem::Operator).
  QStringList LoadSavedConds(const QString& book);
  QList<CondItem> OpenSavedCond(const QString& book, const QString& name);
  QString SaveCond(const QString& book, const QString& name, const QList<CondItem>& items);
  void DelSavedCond(const QString& book, const QString& name);

  // ---- balance lists ---------------------------------------------------
  // A statement of a balance list and its bound values. Its first keyCols
  // columns are the key, the next nameCols the names, followed by the
  // eighteen sums mbb, mdd, mcc, Sumd, Sumc, mend (amounts, signed debit
  // positive), the same with "_f" (foreign) and nbb_s, ndd_s, ncc_s, Sumd_s,
  // Sumc_s, mend_s (quantities), by name in any letter case.
  struct YeStatement {
    QString sql;
    QVariantList params;
  };
  // Runs the posted and (when its text is not empty) the unposted statement,
  // adds their sums per key and gives each key one row with its directions,
  // in key order. Throws DbError when a statement fails or lacks a sum.
  std::vector<YeGridRow> FillYeRows(const YeStatement& posted, const YeStatement& unposted, int keyCols,
                                    int nameCols);
  // The same rows written into a temporary table of Conn(): the key and name
  // columns under the posted statement's names, then twenty value columns
  // (opening direction; opening quantity, foreign, amount; debit; credit;
  // year's debit; year's credit, each quantity, foreign, amount; closing
  // direction; closing quantity, foreign, amount). Answers the table's name
  // (a fresh one from `base`); nothing is left behind when it fails. The
  // caller drops it (DropTempTable, or a TempTableGuard).
  QString FillYeTable(const YeStatement& posted, const YeStatement& unposted, int keyCols, int nameCols,
                      const QString& base = QStringLiteral("XmTable"));

  // ---- work tables ---------------------------------------------------
  // A table name, base + station + process + counter, not yet used in
  // WorkDb(); the counter keeps two windows of one program apart.
  // base must be an identifier; throws DbError otherwise.
  QString NewTempTable(const QString& base);
  // Drops a work table of `conn` made under a NewTempTable name (checked as
  // an identifier); a missing table is no failure.
  static void DropTempTable(DbConnection& conn, const QString& name);
  // Host name reduced to [A-Za-z0-9_] ("PC" when nothing is left).
  static QString MachineName();

  // ---- Members used by the voucher component ------------------------
  // (added by the voucher component; keep this section)
  // Voucher type of table dsign: name, order number (255 when unknown) and
  // account limit (itype: 0 none, 1 debit must, 2 credit must, 3 must not, 4 must).
  struct PzlbInfo {
    QString TypeName;
    int SignSeq = 255;
    int LimitType = 0;
  };
  bool IsValidPzlb(const QString& csign);
  bool GetPzlbInfo(const QString& csign, PzlbInfo& rec);
  // Settlement styles (SettleStyle): exists; managed as cheques (bssflag).
  bool IsValidJsfs(const QString& code);
  bool IsChequeJsfs(const QString& code);
  // The codes of the account's grades, first grade first, the code last.
  QStringList GetUpperCodes(const QString& code);
  // Next number of a type in a period: one above the stored vouchers and the
  // numbers held by hand; take and funcId are kept for callers' sake.
  int GetNewVouchNo(int period, const QString& csign, bool take, const QString& funcId = {});
  // Voucher lock of a stored voucher while a station changes it (outside
  // vouchers when sys is given): false when another session holds it (a
  // dead program's locks are cleared first). A database failure raises
  // DbError; it is never taken for a lock held by another.
  bool LockVouch(int period, const QString& type, const QString& no, const QString& funcId,
                 const QString& sys = {});
  // After a save (or its rollback) the number and the voucher lock are free
  // again, if this session held them. Raises DbError on failure.
  void LockVouchNo(int period, const QString& type, const QString& no, bool used, const QString& sys = {});
  // Account lock of a station editing an account's openings (and the
  // cashier's): lock -1 takes it for functionId, 0 releases it. False when
  // another session holds it (a dead program's locks are cleared first); a
  // database failure raises DbError, never passes for a refusal.
  bool LockKm(const QString& code, int lock, const QString& functionId = {});
  // Whether this session holds the account's lock.
  bool HoldsKm(const QString& code);
  // Voucher locks of many stored vouchers of one period and type in one
  // statement (batch audit and signature): answers the numbers held after
  // the call; LockVouchNos frees those this session holds.
  QList<int> LockVouchNos(int period, const QString& type, const QList<int>& numbers, const QString& funcId);
  void UnlockVouchNos(int period, const QString& type, const QList<int>& numbers);
  // The session owning this environment's voucher locks (see VoucherLocks).
  const QString& LockSession() const { return lockSession_; }
  // Table of vouchers handed in by outside systems ("" when none).
  const QString& OutVouchTable() const { return outVouchTable_; }
  void SetOutVouchTable(const QString& table) { outVouchTable_ = table; }
  // Closing balance of period `period` (1..12) over posted and unposted
  // lines, of the account and its sub-accounts, restricted to the auxiliary
  // codes given (empty = any): direction "借"/"贷" and amount in ten-thousandths.
  void GetVouchYe(const QString& code, int period, const QStringList& auxCodes, QString& endDir,
                  qint64& endAmt);
  // Debit of the year up to `period`, posted and unposted, of the account
  // (and a department, or a project of a class, when given), in ten-thousandths.
  qint64 GetVouchSumDebit(const QString& code, int period, const QString& dept = {},
                          const QString& itemClass = {}, const QString& item = {});

 private:
  QString outVouchTable_;
  QString lockSession_;

 public:
  // ---- end of the voucher component's members -----------------------

 private:
  void loadOptions();
  void loadUser();
  void loadCalendar();
  void loadStartDate();
  void loadKmClasses();
  void openWorkDb();
  void ensureUserTables();
  // The one balance read behind the getters above: the account balances
  // for an empty key, the auxiliary balances otherwise.
  bool readYe(const QString& code, int period, const AuxKeyValues& key, YeInfo& ye, bool atEnd,
              bool includeUnposted);
  static AuxKeyValues KeyOfKind(int kind, const QStringList& keys);
  // Qc and Qm: one side of the opening or the closing of a period.
  Money sideOfYe(int period, const QString& code, bool debitSide, const QString& aux1, const QString& aux2,
                 bool closing);
  QString lookupCodeOrName(const QString& table, const QString& codeCol, const QString& nameCol,
                           const QString& text, int mode);

  bool bound_ = false;
  DbConnection* sysConn_ = nullptr;
  std::unique_ptr<DbConnection> conn_;
  std::unique_ptr<DbConnection> workDb_;
  QString accId_;
  int year_ = 0;
  QString userId_;
  QString envParam_;
  int tempCounter_ = 0;
  bool userTablesReady_ = false;

  ProgramState state_;
  AccOptions options_;
  UserInfo user_;
  KjqjInfo periods_;
  StartDateInfo startDate_;
  LoginDateInfo loginDate_;
  PathInfo paths_;
  ConnInfo dbInfo_;
  FontInfo fonts_;
  KmlxInfo kmClasses_;
  ViewPara refPara_;
};

// Drops a work table when it goes out of scope, on every path out of the
// code that made it; Release() keeps it for a caller that takes it over.
class LedgerEnv::TempTableGuard {
 public:
  TempTableGuard(DbConnection& conn, QString name) : conn_(conn), name_(std::move(name)) {}
  ~TempTableGuard();
  TempTableGuard(const TempTableGuard&) = delete;
  TempTableGuard& operator=(const TempTableGuard&) = delete;
  const QString& Name() const { return name_; }
  QString Release() { return std::exchange(name_, QString()); }

 private:
  DbConnection& conn_;
  QString name_;
};
