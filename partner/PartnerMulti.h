// The customer and supplier multi-column detail ledgers (客户多栏明细账,
// 供应商多栏明细账): one partner's lines on the sub-accounts of a parent
// account, spread into a column per sub-account by the multi-column engine
// keyed by the partner, with its month and cumulative rows; amount or
// balance analysis. A parent without sub-accounts of the side gives no
// columns and no rows, which the caller says.
#pragma once

#include <QString>
#include <QStringList>

#include "multicol/DlEngine.h"
#include "partner/PartnerQuery.h"

class LedgerEnv;

namespace partner {

// "没有合适的往来科目，不能打印多栏账！" is the batch's; the window says this.
inline const QString kNoColumnsText = QStringLiteral("该科目没有下级往来科目，不能查询多栏明细账！");

// The parent accounts, one grade up, of the side's accounts ("code name",
// each once, by code). Throws DbError.
QStringList MultiParentAccounts(LedgerEnv& env, Side side);

// The engine's mode of a side.
basDLZ::DlMode MultiMode(Side side);

// The engine's query of a multi-column book's query.
basDLZ::DlQuery MultiQuery(const PartnerQuery& q);

// Sets the ledger's columns for the query's parent account (amount analysis
// when the query says so); false when the account has no sub-account of the
// side, and then the ledger must not be run.
bool InitMultiColumns(basDLZ::DlLedger& ledger, const PartnerQuery& q);

}  // namespace partner
