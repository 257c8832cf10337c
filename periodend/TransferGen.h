// What every transfer generator shares: the months the generation window
// offers, the question about unposted vouchers before balances are read,
// and the caption of their messages.
#pragma once

#include <QString>

class DbConnection;
class EngineReporter;
class LedgerEnv;

namespace TransferGen {

// Caption of the generators' messages.
inline const QString kCaption = QStringLiteral("转账");

// The function ids generation takes through the task gate, by kind.
inline const QString kCustomId = QStringLiteral("GL1502");
inline const QString kCorrespondingId = QStringLiteral("GL1504");
inline const QString kCostOfSalesId = QStringLiteral("GL1506");
inline const QString kExchangeId = QStringLiteral("GL1508");
inline const QString kProfitLossId = QStringLiteral("GL1510");

// The first month the generation window offers: 1 in a later year than the
// ledger's start or when it started in month 1, else the start month.
int FirstPeriod(LedgerEnv& env);

// Whether a voucher line of months 1 up to `month` is not posted yet (void
// vouchers, which are never posted, left out).
// Throws DbError.
bool UnpostedUpTo(DbConnection& conn, int month);

// Asks whether to go on when months 1 up to `month` hold unposted lines;
// true to go on (also when there are none). Throws DbError.
bool ConfirmUnposted(DbConnection& conn, EngineReporter& reporter, int month);

}  // namespace TransferGen
