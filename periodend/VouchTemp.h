// The generated-voucher work table of this station (VouchTemp + station) and
// its hand-over to the voucher component: every transfer generator writes
// the vouchers it made here, as lines, and hands the table over; the user
// reviews and saves them in the component, which numbers them and marks
// their rows. Nothing here writes to the voucher lines themselves.
#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include "outside/Money.h"

class DbConnection;
class DbRecordset;
class LedgerEnv;
class VoucherLogin;
class VoucherMessages;

// One line of a generated voucher as a generator hands it in. Lines with the
// same business type and number make one voucher; the header values are
// taken from the voucher's first line.
struct GeneratedLine {
  QString csign;      // voucher type (dsign.csign)
  QString coutsign;   // business type, shown as 业务类型 ("自定义转账" ...)
  QString coutno_id;  // business number, shown as 业务号 ("0001" ...)
  int idoc = 0;       // attached documents
  int iType = 0;      // profit-and-loss table only: 1 P&L line, 2 profit line
  QString cdigest, ccode, cexch_name;
  Money md, mc, md_f, mc_f;  // two decimals: see VouchTemp::Amount
  double nfrat = 0;
  double nd_s = 0, nc_s = 0;
  QString cdept_id, cperson_id, ccus_id, csup_id, citem_id, citem_class;
};

class VouchTemp {
 public:
  // The profit-and-loss generator keeps the kind of each line (iType) and
  // finds its profit lines by a second index.
  enum class Variant { Plain, ProfitLoss };

  // Writes on env.Conn(), the connection the voucher component shares, as
  // the operator on the login date. `env` must outlive this object.
  explicit VouchTemp(LedgerEnv& env);

  // "VouchTemp" + the station's name, the table the component reads.
  static QString TableName();
  // A computed amount as a line carries it: rounded once, to two decimals,
  // halves away from zero. False (and `out` untouched) for a value that is
  // not finite or larger than a line can carry (AmountLimits::FitsLine).
  static bool Amount(double value, Money& out);

  // Drops whatever an earlier run on this station left (saved or not, of
  // any kind) and creates the table empty: a TEMP table, so that it lives
  // on this connection only. Throws DbError.
  void Rebuild(Variant variant = Variant::Plain);
  Variant variant() const { return variant_; }

  // Writes one voucher: the lines in the order given, numbered inid 1..n,
  // with the header of a ledger transfer (maker, login date and its period,
  // system "GL", voucher rights off, line rights on). All lines or none:
  // one transaction. Throws DbError (nothing written then) or
  // std::invalid_argument for lines without business keys or of several
  // vouchers.
  void AddVoucher(const QList<GeneratedLine>& lines);

  // Number of lines and of vouchers in the table.
  int RowCount();
  int VoucherCount();

  // The lines of one voucher in inid order, as stored (for the generators'
  // trial tables and for tests).
  QList<GeneratedLine> Voucher(const QString& coutsign, const QString& coutno_id);

  // Hands the table to the voucher component in its transfer style under
  // `funcId` ("GL1502" …): the component shows the vouchers and stores
  // those the user saves. Returns when its window closes. The caller holds
  // the function id; `messages` carries the component's messages. Nothing
  // is handed over (false) when the table is empty.
  bool HandOver(const QString& funcId, VoucherLogin& login, VoucherMessages& messages);

 private:
  LedgerEnv& env_;
  Variant variant_ = Variant::Plain;
};
