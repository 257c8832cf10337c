// Whole-voucher, header, entry and account checks, and the silent check of a
// stored or outside voucher. Each refusal is one message (title "凭证") and
// the first failing rule ends the check.
#pragma once

#include <QHash>
#include <QString>
#include <optional>

#include "voucher/Voucher.h"
#include "voucher/VoucherTask.h"

class VoucherEnv;
class VoucherMessages;
struct VoucherAccount;

class VoucherValidator {
 public:
  VoucherValidator(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // basValid.Pz_Valid over the voucher's entries. sos: the mark of the save
  // commands of states 5 and 8 (without it those states pass at once).
  bool PzValid(Voucher& v, bool sos = false);
  // Header: type, date, start date, fiscal year, system date, closed month,
  // date order. Rewrites a valid date text "yyyy.mm.dd".
  bool HeadValid(VouchHead& head);
  // One entry. fromEntry: committed from the bill (messages without the entry
  // prefix, both amounts 0 refused); else a work-table row numbered n.
  // fault: 0 digest, 1 account or auxiliary item, 4 amounts.
  bool FlValid(const VoucherEntry& e, const VouchHead& head, int n, bool fromEntry, int* fault = nullptr);
  // Account check; entryNo > 0 prefixes the messages; quiet shows nothing.
  bool KmValid(const QString& accountText, const QString& control, int entryNo, bool quiet = false);
  // Account restriction of the voucher type over the entries.
  bool VouchTypeKmLimit(const QString& csign, const QList<VoucherEntry>& entries, bool quiet = false);
  // True when the archive row has no stop date or the bill date is earlier.
  bool StopDateValid(const QString& code, const QString& dateColumn, const QString& codeColumn,
                     const QString& table, const QDate& billDate);

  // basValid.CPPz_Valid: a stored or outside voucher, silently.
  bool CPPzValid(const Voucher& v);
  // For a batch over many vouchers: the chart's project settings of an
  // account are read once per account for the rest of this validator's life
  // (the chart does not change under a batch). Off by default, so that a
  // long-lived entry window always reads the chart as it stands.
  void KeepChartReads(bool on) {
    keepChart_ = on;
    projectClassMissing_.clear();
  }
  // basValid.CyPz_Valid: the voucher saved as a common voucher.
  bool CyPzValid(const Voucher& v);

 private:
  // The auxiliary-item rules of an entry; "" when they pass.
  QString auxFault(const VoucherEntry& e, const VoucherAccount& km, const QDate& billDate, bool full);
  bool controlStringAllows(const VoucherAccount& km, const QString& control, QString& why);
  bool fail(const QString& text, bool quiet);
  bool flValid(const VoucherEntry& e, const VouchHead& head, int n, bool fromEntry, int* fault);

  // True when the account is a project account without a project class;
  // nullopt when the account is not in the chart.
  std::optional<bool> projectClassMissing(const QString& code);

  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
  bool keepChart_ = false;
  QHash<QString, std::optional<bool>> projectClassMissing_;
};
