// The digest a clearing list and a dunning letter show for a voucher line:
// the line's digest followed by its settlement, bill number, bill date,
// name and the free items its account keeps.
#pragma once

#include <QString>
#include <array>

class DbRecordset;

namespace GrClear {

// Columns the composer reads, for a SELECT list.
QString DigestColumns();
// `rs` stands on a row holding DigestColumns(); useDefine are the account's
// free items 1..10 (KmInfo::UseDefine). Each part after the digest is
// joined by "_" and only when not NULL; dates read "yyyy.mm.dd".
QString ComposeDigest(const DbRecordset& rs, const std::array<bool, 10>& useDefine);

}  // namespace GrClear
