// Common digests (GL_bdigest: a short code for a digest text) and common
// vouchers (GL_bfreq, stored from voucher entry): what the common digest and
// common voucher window lists, adds, changes and deletes. Every value is
// bound; each change is one transaction.
#pragma once

#include <QList>
#include <QString>

#include "outside/Money.h"

class DbConnection;

namespace CyPzZy {

struct Digest {
  QString code;  // cid
  QString text;  // ctext
};

// One common voucher: its first line's type, attachments and description,
// the number of its lines and its debit total.
struct CommonVoucher {
  QString code;  // c_id
  QString text;  // ctext
  QString sign;  // csign
  int lines = 0;
  Money debit;
};

// One line of a common voucher, for looking at before it is picked.
struct CommonLine {
  int inid = 0;
  QString digest;
  QString account;
  Money md;
  Money mc;
};

// Creates GL_bdigest in an account set made before it existed.
void EnsureTables(DbConnection& conn);

// Digests ordered by code; those whose code or text contains `filter`
// (trimmed) when it is not empty.
QList<Digest> Digests(DbConnection& conn, const QString& filter = {});
// The digest text of a code, "" when there is none.
QString DigestText(DbConnection& conn, const QString& code);

// Adds a digest, or changes the one stored under `oldCode` (code and text,
// both trimmed). Answers "" when done, else the refusal: "摘要代号不能为空",
// "摘要代号已存在", "摘要内容不能为空", "该常用摘要已不存在" (changed or
// deleted meanwhile). Database failures throw DbError.
QString AddDigest(DbConnection& conn, const QString& code, const QString& text);
QString ChangeDigest(DbConnection& conn, const QString& oldCode, const QString& code, const QString& text);
// False when there was no such digest.
bool DeleteDigest(DbConnection& conn, const QString& code);

QList<CommonVoucher> Vouchers(DbConnection& conn, const QString& filter = {});
QList<CommonLine> VoucherLines(DbConnection& conn, const QString& code);
// Renames a common voucher and changes its description on every line.
// Refusals: "常用凭证代号不能为空", "常用凭证代号已存在", "常用凭证说明不能为空",
// "该常用凭证已不存在".
QString ChangeVoucher(DbConnection& conn, const QString& oldCode, const QString& code, const QString& text);
// Deletes every line of the common voucher; false when there was none.
bool DeleteVoucher(DbConnection& conn, const QString& code);

}  // namespace CyPzZy
