// The partner books' views of the account set as statements of the
// database layer: the auxiliary balances (GL_accass) and the voucher lines
// (GL_accvouch) of the customers or suppliers, each row with its partner's
// class (cDwCCode) and district (cDwDCode) from the archive, the lines with
// cbook set exactly on posted lines. Each text is one SELECT that a caller
// places as a source, "FROM (" + text + ") a"; it takes no parameters.
#pragma once

#include <QString>
#include <QStringList>

#include "partner/PartnerBooks.h"

namespace partner {

// Ap_GlSumCust / Ap_GlSumVend: every GL_accass row with a partner of the side.
QString ApGlSum(Side side);
// Ap_GlDetailCust / Ap_GlDetailVend: every GL_accvouch line with a partner of
// the side; its bookkeeper cbook is set ("" when the line names none) on a
// posted line and null on any other.
QString ApGlDetail(Side side);
// The columns the views add to the table's own.
QStringList ApGlExtraColumns();

}  // namespace partner
