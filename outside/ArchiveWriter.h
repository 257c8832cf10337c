// Writes archive records into an account set after checking them: codes by
// their coding scheme, no duplicates, every reference to an existing record.
// A refusal is an ArchiveError with a Chinese text for the operator.
#pragma once

#include <QString>
#include <stdexcept>

#include "outside/ArchiveRecords.h"
#include "outside/ArchiveTables.h"
#include "outside/CodeScheme.h"

class DbConnection;

class ArchiveError : public std::runtime_error {
 public:
  explicit ArchiveError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
  const QString& Text() const { return text_; }

 private:
  QString text_;
};

class ArchiveWriter {
 public:
  // Coding schemes of the archives that have grades.
  struct Schemes {
    CodeScheme accounts = CodeScheme::Parse(QStringLiteral("4-2-2-2"));
    CodeScheme departments = CodeScheme::Parse(QStringLiteral("2-2"));
    CodeScheme settleStyles = CodeScheme::Parse(QStringLiteral("1-2"));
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
  void AddCustomerClass(const PartnerClassRecord& rec);
  void AddVendorClass(const PartnerClassRecord& rec);
  void AddDistrict(const PartnerClassRecord& rec);
  void AddCustomer(const PartnerRecord& rec);
  void AddVendor(const PartnerRecord& rec);
  // Also creates the class's item and category tables.
  void AddProjectClass(const ProjectClassRecord& rec);
  void AddProjectCategory(const ProjectCategoryRecord& rec);
  void AddProject(const ProjectRecord& rec);
  void AddSettleStyle(const SettleStyleRecord& rec);
  void AddCurrency(const CurrencyRecord& rec);
  // Sets the fixed rate of a period (1..12) of an existing currency.
  void SetRate(const QString& currency, int period, double rate);

  const Schemes& CodingSchemes() const { return schemes_; }

  // Refuses an empty name of a record of `kind` and one wider than its
  // table gives it (ArchiveTable::nameBytes); for a currency the name is its
  // sign (币符). Throws ArchiveError.
  static void CheckName(ArchiveKind kind, const QString& name);
  // Refuses a text wider than `bytes`, named by `caption`. Throws ArchiveError.
  static void CheckWidth(const QString& caption, const QString& text, int bytes);
  // Refuses a rate that is not above zero. Throws ArchiveError.
  static void CheckRate(double rate);

 private:
  bool exists(const QString& sql, const QVariantList& params);
  // Refuses an empty, duplicate or ill-graded code; answers its grade.
  // The table and columns are the kind's (ArchiveTables); projectClass picks
  // the table of the per-class kinds.
  int checkGradedCode(ArchiveKind kind, const QString& code, const CodeScheme& scheme,
                      const QString& projectClass = {});
  void checkNew(ArchiveKind kind, const QString& code, const QString& projectClass = {});
  void addPartner(const PartnerRecord& rec, bool customer);
  // Class, direction (the class's when empty), currency, project class and
  // customer/supplier checks of an account; answers the direction.
  QString checkAccountFacts(const QString& className, QString direction, const AccountRecord& rec);

  DbConnection& conn_;
  Schemes schemes_;
};
