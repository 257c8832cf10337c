// Writes archive records into an account set after checking them: codes by
// their coding scheme, no duplicates, every reference to an existing record.
// A refusal is an ArchiveError with a Chinese text for the operator.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <stdexcept>
#include <utility>

#include "outside/ArchiveRecords.h"
#include "outside/ArchiveTables.h"
#include "outside/CodeScheme.h"

class DbConnection;
class DbError;
struct ArchiveBatch;

class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

// A record held for a batch that its statement refused: Tag() is the tag
// it was added under (ArchiveWriter::SetBatchTag), the text the kit's words
// for the engine's refusal. Duplicate(): the engine refused its key as one
// stored already (by another station since the checks read the table).
class ArchiveRowError : public ArchiveError {
 public:
  ArchiveRowError(int tag, const QString& text) : ArchiveError(text), tag_(tag) {}
  ArchiveRowError(int tag, const DbError& e);
  int Tag() const { return tag_; }
  bool Duplicate() const { return duplicate_; }

 private:
  int tag_;
  bool duplicate_ = false;
};

class ArchiveWriter {
 public:
  // Coding schemes of the archives that have grades.
  struct Schemes {
    CodeScheme accounts = CodeScheme::Parse(QStringLiteral("4-2-2-2"));
    CodeScheme departments = CodeScheme::Parse(QStringLiteral("2-2"));
    CodeScheme settleStyles = CodeScheme::Parse(QStringLiteral("1-2"));
    // The class kinds are coded by a scheme only where the set keeps one;
    // without (IsValid false) a class's upper class is the longest stored
    // class code that begins its own (ClassGrades).
    CodeScheme customerClasses, vendorClasses, districts;
  };

  // No transaction of its own: callers wrap a batch in one.
  ArchiveWriter(DbConnection& conn, Schemes schemes);

  void AddAccount(const AccountRecord& rec);
  // Changes the account `code` (its code and grade stay) with the same
  // checks as a new one.
  void UpdateAccount(const QString& code, const AccountRecord& rec);
  void AddVoucherType(const VoucherTypeRecord& rec);
  void AddDepartment(const DepartmentRecord& rec);
  void AddPerson(const PersonRecord& rec);
  // A class gets its grade from its code and makes its upper class no end
  // class; one whose upper class is missing (by a scheme), or that would be
  // the upper class of one stored before it, is refused.
  void AddCustomerClass(const PartnerClassRecord& rec);
  void AddVendorClass(const PartnerClassRecord& rec);
  void AddDistrict(const PartnerClassRecord& rec);
  void AddCustomer(const PartnerRecord& rec);
  void AddVendor(const PartnerRecord& rec);
  // Refuses a customer's (or supplier's) class or district that is missing
  // or no end class, and a department or salesman that is missing. Throws
  // ArchiveError.
  void CheckPartnerReferences(const PartnerRecord& rec, bool customer);
  // Also creates the class's item and category tables.
  void AddProjectClass(const ProjectClassRecord& rec);
  void AddProjectCategory(const ProjectCategoryRecord& rec);
  void AddProject(const ProjectRecord& rec);
  void AddSettleStyle(const SettleStyleRecord& rec);
  void AddCurrency(const CurrencyRecord& rec);
  // Sets the fixed rate of a period (1..12) of an existing currency.
  void SetRate(const QString& currency, int period, double rate);

  const Schemes& CodingSchemes() const { return schemes_; }

  // Batch mode, for many records of one kind in one transaction (the import
  // of a file): each table the checks ask about (codes, parents, the
  // records referred to) is read once and then known in memory together
  // with the records added since, and the records go to the database many
  // rows a statement. Held records are written when `rowsPerFlush` have
  // gathered and by FlushBatch(), which must come before the transaction
  // commits; a held record that its statement refuses is named by the tag
  // it was added under (ArchiveRowError). While batching, the writer must
  // be the only one changing the archive tables.
  void BeginBatch(int rowsPerFlush = 5000);
  // The tag of the records added from now on (the import: the file's line).
  void SetBatchTag(int tag);
  // Writes what is held. Throws ArchiveRowError or DbError.
  void FlushBatch();
  // Leaves batch mode; records still held are dropped unwritten (their
  // transaction is being rolled back).
  void EndBatch();

  // Widest unit of measure of an account (计量单位), as the voucher
  // summary's data output gives it, and widest manager of a department
  // (负责人), a person's name.
  static constexpr int kUnitBytes = 6;
  static constexpr int kManagerBytes = 20;

  // Refuses an empty name of a record of `kind` and one wider than its
  // table gives it (ArchiveTable::nameBytes); for a currency the name is its
  // sign (币符). Throws ArchiveError.
  static void CheckName(ArchiveKind kind, const QString& name);
  // Refuses a text wider than `bytes`, named by `caption`. Throws ArchiveError.
  static void CheckWidth(const QString& caption, const QString& text, int bytes);
  // Refuses a rate that is not above zero. Throws ArchiveError.
  static void CheckRate(double rate);

 private:
  // Whether `table` holds a record whose `column` is `value` and, when
  // `endColumn` is given, whose end flag there is 1.
  bool has(const QString& table, const QString& column, const QString& value, const QString& endColumn = {});
  // The values of `columns` of the record of `table` whose `key` is
  // `value`; empty when there is none.
  QVariantList rowOf(const QString& table, const QString& key, const QVariant& value, const QStringList& columns);
  // The greatest value of the whole-number column `column` of `table`; 0
  // when it has none.
  qint64 maxOf(const QString& table, const QString& column);
  // Stores a record: `columns` comma-separated, the first the record's code.
  void insert(const QString& table, const QString& columns, const QVariantList& values);
  // Stores a record in place of any with the same values of its first
  // `keys` columns.
  void replace(const QString& table, const QString& columns, int keys, const QVariantList& values);
  // The record `code` of a graded archive has a child now: no end record.
  void clearEnd(const QString& table, const QString& codeColumn, const QString& endColumn, const QString& code);
  // Refuses an empty, duplicate or ill-graded code; answers its grade.
  // The table and columns are the kind's (ArchiveTables); projectClass picks
  // the table of the per-class kinds.
  int checkGradedCode(ArchiveKind kind, const QString& code, const CodeScheme& scheme,
                      const QString& projectClass = {});
  void checkNew(ArchiveKind kind, const QString& code, const QString& projectClass = {});
  void addPartner(const PartnerRecord& rec, bool customer);
  void addClass(ArchiveKind kind, const PartnerClassRecord& rec, const CodeScheme& scheme);
  // Without a scheme: the upper class of a new class code and its grade
  // (empty and 0 for none); refuses a code that begins a stored one.
  std::pair<QString, int> upperClass(ArchiveKind kind, const QString& code);
  // Class, direction (the class's when empty), currency, project class and
  // customer/supplier checks of an account; answers the direction.
  QString checkAccountFacts(const QString& className, QString direction, const AccountRecord& rec);

  DbConnection& conn_;
  Schemes schemes_;
  std::shared_ptr<ArchiveBatch> batch_;  // set in batch mode
};
