// What a book shows: which accounts, which months, which voucher lines, and
// which stages run over them. Every ledger is one of these with its own
// values; the engine turns them into bound SQL, never into spliced text.
#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "outside/DbKeyList.h"
#include "outside/Money.h"

namespace books {

// How the lines are gathered into ledgers.
enum class BookGrouping {
  // One ledger for each account of the range that has lines or an opening:
  // the detail ledger of a leaf, or each leaf under a parent in turn.
  EachAccount,
  // One ledger for `mergedAccount`: the lines of it and every sub-account
  // in one date order, under its own code and name.
  Merged,
  // One list of lines in date order without ledgers or balances (the
  // chronological ledger).
  List,
};

// An auxiliary item of a voucher line that a ledger can be kept by, and
// whose balances GL_accass keeps per account.
enum class AuxItem {
  Dept,       // cdept_id
  Person,     // cperson_id
  Customer,   // ccus_id
  Supplier,   // csup_id
  ItemClass,  // citem_class
  Item,       // citem_id
  // The partner books' statistic items that have no column of their own in
  // the balance rows: the salesman (cname of the lines) and the partner's
  // class and district (columns of the partner's archive). A ledger keyed by
  // the class or the district joins the lines and the balances to the
  // partner's archive (BookCondition::partner names which) and breaks on
  // its attribute; one keyed by the salesman is refused, as the balances
  // keep no salesman to open its ledgers with.
  Salesman,
  PartnerClass,
  District,
};

// Whose archive a key of the partner's class or district reads: the line's
// customer or its supplier.
enum class PartnerKind { Customer, Supplier };

// The column of GL_accvouch and GL_accass that holds `item`; empty for the
// items that have none there (Salesman answers "cname", which only the
// lines hold).
QString AuxColumnOf(AuxItem item);

// "The line has the item" or "the line has none": IS NOT NULL / IS NULL on
// the item's column, for lines and for the balances the openings come from.
struct AuxPresence {
  AuxItem item = AuxItem::Dept;
  bool present = true;
};

// Conditions on the voucher lines themselves, each left out when empty.
// Texts are compared as given (codes resolved by the dialog beforehand).
struct LineFilter {
  QDate dateFrom, dateTo;
  QString csign;
  int noFrom = 0, noTo = 0;  // voucher numbers, 0 = open
  QString digestContains;
  QString accountPrefix;  // the account and its sub-accounts
  // A line qualifies when its voucher holds, on the other side, a line of
  // this account or of one of its sub-accounts.
  QString counterAccount;
  std::optional<Money> amountFrom, amountTo;    // md + mc
  std::optional<Money> foreignFrom, foreignTo;  // md_f + mc_f; the upper bound skips zero
  std::optional<double> quantityFrom, quantityTo;
  QString currency;  // code.cexch_name of the line's account
  QString dept, person, customer, supplier, itemClass, item;
  // Departments from deptFrom up to deptTo, where deptTo takes its
  // sub-departments in ("01" reaches "0199"); an empty bound is open.
  QString deptFrom, deptTo;
  QString settle, billNo, salesman;
  QDate billDate;
  std::array<QString, 10> defines;
  std::vector<AuxPresence> presence;

  bool IsEmpty() const;
};

// What a book read of its ledgers before the run, in the same statement as
// it found them: the run takes these in place of its own reads of the
// chart, of the key's names and of the openings (the unposted lines before
// the first month it still reads itself). Each query reads them anew.
struct BookPreRead {
  struct Account {
    QString code, name, engl, currency, measure;
    bool leaf = true;
  };
  // The figures of sql::OpeningsSelect's row of (account, key values).
  struct Opening {
    QString code;
    QStringList key;
    Money ob, obForeign, yearDebit, yearCredit, yearDebitForeign, yearCreditForeign;
    double obQuantity = 0, yearDebitQuantity = 0, yearCreditQuantity = 0;
  };
  // Every account the run's ledgers and lines can meet.
  QList<Account> chart;
  // The names of key items by value; an item not here is read by the run.
  // The projects' names (AuxItem::Item) are those of the line filter's class.
  QList<std::pair<AuxItem, QHash<QString, QString>>> names;
  QList<Opening> openings;
  // The chart's codes of the run's scope, as the run would resolve them
  // (BookCondition::scopeCodes): its reads ask the scope as these codes.
  std::optional<QStringList> scopeCodes;
};

struct BookCondition {
  BookGrouping grouping = BookGrouping::EachAccount;

  // Account range of EachAccount: codes from `codeFrom` up to `codeTo`,
  // where `codeTo` takes its sub-accounts in ("1002" reaches "100299");
  // an empty bound is open. With leafOnly only end accounts get ledgers.
  QString codeFrom, codeTo;
  bool leafOnly = true;
  // The account of Merged.
  QString mergedAccount;
  // EachAccount (or List): several accounts, each with its sub-accounts, as
  // one scope; when not empty it takes the place of codeFrom..codeTo.
  // Merged: the accounts under mergedAccount that the ledger keeps.
  QStringList accountPrefixes;

  // The ledger key after the account: one ledger for each (account, key
  // values...) that has lines or an opening, in the order of the key. Lines
  // without one of the key's items belong to no ledger. Openings then come
  // from the auxiliary balances, narrowed by the line filter's auxiliary
  // conditions. Empty: one ledger per account, openings from the account
  // balances.
  std::vector<AuxItem> key;
  // The departments of the key come in the order of their names (by
  // pinyin, then by code) instead of their codes; departments missing from
  // the archive come first, by code.
  bool deptsByName = false;
  // The line filter asks every item of the key as one value (lines.dept,
  // lines.person...): the lines' read neither says the items are present
  // (the equalities imply it) nor orders by them (each is one value), a
  // shorter statement for the engine to prepare.
  bool keyOfOneValue = false;
  // The lines' read as lean as the condition allows (opt-in: the other
  // books' statements stay as they were): a key item that is a line's own
  // column (department, person, partner, project class or project) is read
  // from that column instead of again after the line's columns, and the
  // order leaves out the account when the scope is one code and a project
  // class or project the line filter asks as one value. Each term left out
  // is a comparison less in every step of the sort, and each column a value
  // less in every row it sorts, for the same lines in the same order.
  bool leanLinesRead = false;
  // The partner of the key's PartnerClass and District items.
  PartnerKind partner = PartnerKind::Customer;

  // Periods 1..12; monthFrom 0 reads the opening detail lines of period 0
  // as lines in place of an opening balance (no opening row, no month rows
  // for period 0, not counted in the year's sums).
  int monthFrom = 1, monthTo = 12;
  bool includeUnposted = false;

  // The key values every ledger of the run is shown under, one per item of
  // the key: the lines and balances of all the values the line filter lets
  // through (an upper-level department with its sub-departments) make one
  // ledger per account under these values, in date order. Empty: each
  // value its own ledger. An empty entry (or one past the list's end)
  // leaves that item to the lines: with a key of (department, project) and
  // keyAs {"03"} each project is one ledger under "03" that takes in the
  // lines of 03's sub-departments.
  QStringList keyAs;

  LineFilter lines;

  // Operator whose per-account query rights restrict the book (the option
  // 明细账查询权限控制到科目 is on and the operator is no supervisor); empty
  // = no restriction. Accounts and lines of accounts not granted are left
  // out, also the sub-accounts merged into a parent.
  QString rightsUser;

  // First day shown (a range starting inside the first month): the earlier
  // lines of that month go into the opening and into the month's totals,
  // not into rows. Invalid = from the first day of the first month.
  QDate startDate;
  // Text of the opening row; empty = OpeningText(monthFrom).
  QString openingLabel;
  // Each line that is alone on its side of its voucher (the only line of
  // its account there) shows as the lines of the other side, one row each
  // with its figures mirrored.
  bool expandCounter = false;
  // Each line keeps its own foreign amount and quantity (where its own
  // account keeps a currency or unit), whatever the ledger account keeps:
  // for a stage that spreads the lines into columns of their own accounts.
  // The running balance then adds them as they are.
  bool lineTwins = false;

  // Stages of a ledger (ignored by List, which keeps no balance).
  bool openingRow = true;
  bool dayTotals = false;  // "本日合计" after the lines of each day
  bool monthTotals = true;
  bool yearTotals = true;
  // List: close with a debit and a credit total row ("合计").
  bool listTotals = true;
  // Within each month of a ledger the debit lines (md not zero) before the
  // credit lines, each side in date order.
  bool debitFirst = false;

  // The chart's codes within the account scope, read by the run
  // (sql::ResolveScope) where the reads ask the scope as codes; unset: as
  // ranges.
  std::optional<QStringList> scopeCodes;
  // The engine the run's statements are phrased for (sql::ResolveScope sets
  // it): a scope of more accounts or codes than DbKeyList::kListedKeys is
  // then bound as one list, of any length. Unset: each one bound on its own,
  // within the engines' limits for some thousands only.
  std::optional<DbDialect> dialect;

  // Set: the run reads no chart, no names of the items given and no
  // openings of its own, but takes these.
  std::shared_ptr<const BookPreRead> preRead;
};

}  // namespace books
