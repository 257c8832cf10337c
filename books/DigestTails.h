// The digest of a voucher line with its auxiliary items appended, each
// after "_": department, person, project, customer, supplier, settlement
// style, bill number, bill date, salesman and the user items. A book's
// options (table GL_DigestDisp) choose the items; the chronological ledger
// appends every item the line's account keeps. Names are read once per
// book, not once per line.
#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

#include "books/BookRow.h"

class DbConnection;
class LedgerEnv;

namespace books {

class DigestTails {
 public:
  // The options stored for `book` ("明细账" ...); a book without rows
  // composes plain digests.
  static std::shared_ptr<const DigestTails> ForBook(LedgerEnv& env, const QString& book);
  // Every item the account keeps; the department alone only when the line
  // names no person.
  static std::shared_ptr<const DigestTails> All(LedgerEnv& env);

  enum Item { kDept, kPerson, kItem, kCus, kSup, kSettle, kBillNo, kBillDate, kSalesman, kDefine1, kItems = kDefine1 + 10 };
  using Options = std::array<bool, kItems>;
  // The caption of an item: "部门" ... "业务员", "自定义1" ... "自定义10".
  static QString ItemName(int item);
  // The stored options of a book (items without a row are off), and storing
  // them: the rows of the book are updated in one transaction, all or none
  // (throws DbError); items without a row stay as they are.
  static Options LoadOptions(DbConnection& conn, const QString& book);
  static void SaveOptions(DbConnection& conn, const QString& book, const Options& options);
  // A composer with the given options. With `accountsUnder`, the items the
  // accounts keep are read at once of the accounts at or under those codes
  // alone (the book's scope, one bound list): a line of another account
  // shows no item an account keeps.
  static std::shared_ptr<const DigestTails> WithOptions(LedgerEnv& env, const Options& options,
                                                        const QStringList& accountsUnder = {});

  // The line's digest (without the unposted mark) with its tails.
  QString Compose(const BookRow& row) const;
  // Reads now what the lines of the accounts at or under `accountsUnder`
  // will need (the items those accounts keep, the name tables the items on
  // show, the names of the projects of the accounts' classes), for a run
  // that composes its lines while they stream: no look-up then comes
  // between them. Accounts read ahead before are not read again, so that
  // a run of many ledgers may ask ledger by ledger.
  void ReadAhead(const QStringList& accountsUnder) const;

  bool On(int item) const { return on_[static_cast<size_t>(item)]; }

  // Rows of the chart read so far (the accounts the lines met and the
  // accounts under their ledgers), for a look at what a book costs.
  qint64 ChartRowsRead() const { return chartRowsRead_; }

 private:
  struct Account {
    bool dept = false, person = false, cus = false, sup = false;
    QString itemClass;
    std::array<bool, 10> defines{};
  };
  explicit DigestTails(LedgerEnv& env) : env_(env) {}
  // Reads the accounts at or under `under` into accounts_.
  void ReadAccounts(const QStringList& under) const;
  // The account of a line, its ledger's accounts read at its first need.
  const Account& AccountOf(const BookRow& row) const;
  // Whether the line shows an item whose showing depends on its account.
  bool NeedsAccount(const BookRow& row) const;
  // The name of `code` in one of the name tables, the table read at its
  // first need.
  enum NameTable { kDepts, kPersons, kCustomers, kSuppliers, kNameTables };
  QString NameOf(NameTable table, const QString& code) const;
  // The name of a project of `itemClass`, the class's projects read at
  // their first need (one statement a class).
  QString ProjectName(const QString& itemClass, const QString& code) const;
  // Whether an item on shows something the line's account decides.
  bool NeedsAccounts() const;

  LedgerEnv& env_;
  bool all_ = false;
  bool closed_ = false;  // the accounts were read at once: no more are read
  std::array<bool, kItems> on_{};
  mutable QHash<QString, Account> accounts_;  // an account the chart lacks as keeping nothing
  mutable qint64 chartRowsRead_ = 0;
  // Ledgers read one by one before a book's lines are taken as of many
  // ledgers, and then the top accounts whose accounts were read whole.
  static constexpr int kLedgerReads = 4;
  mutable int ledgerReads_ = 0;
  mutable int topLen_ = 0;
  mutable QSet<QString> topsRead_;
  mutable std::array<std::optional<QHash<QString, QString>>, kNameTables> names_;
  mutable QHash<QString, QHash<QString, QString>> projects_;  // class -> project code -> name
  mutable QSet<QString> readAhead_;  // the codes ReadAhead read the accounts at or under
};

}  // namespace books
