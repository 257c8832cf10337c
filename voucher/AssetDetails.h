// Project asset details of the voucher on screen: the per-task copy that the
// asset window edits, loaded from and stored into GL_XmZcDetail with the voucher.
#pragma once

#include <QList>
#include <QString>

#include "outside/Money.h"

class DbConnection;
class VoucherEnv;
class VoucherMessages;
struct VoucherTask;
struct VouchHead;

// One asset row of an entry (a building, or equipment, tools, utensils, furniture).
struct AssetRow {
  QString cStructure, cArea;
  Money curBuildCost;
  QString cName, cType, cUnit;
  double iNumber = 0;
  Money curInstall, curEquipment;
  bool bIfInstall = false;

  bool IsEmpty() const;
  // The row's contribution to the total: cost + installation + equipment.
  Money Total() const { return curBuildCost + curInstall + curEquipment; }
};

// Auxiliary codes of the entry, copied onto its asset rows.
struct AssetCodes {
  QString cCode, cDept_id, cPerson_id, cCus_id, cSup_id, cItem_id, cItem_class;
};

class AssetDetails {
 public:
  AssetDetails(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task);

  // True when the account keeps asset details (code.bGCJS).
  bool GetGCJS(const QString& code);
  // Replaces the copy by the stored rows of the voucher (date, type, number).
  void Load(const VouchHead& head);
  // Empties the copy (a new voucher is begun).
  void Clear();
  QList<AssetRow> EntryRows(int inid);
  // Stores the rows of entry `inid` in one transaction. An empty row is
  // refused ("第n行不能为空！", nothing written); a failing statement rolls
  // everything back and says so. True when stored.
  bool SaveEntryRows(int inid, const QList<AssetRow>& rows, const AssetCodes& codes);
  // The entry's rows take the codes confirmed in the auxiliary-item dialog.
  // False (with a message) when the update fails.
  bool UpdateCodes(int inid, const AssetCodes& codes);
  // An entry inserted before `inid` (delta 1) or deleted at `inid` (delta -1,
  // its rows go): the following rows move with their entries.
  void ShiftEntries(int inid, int delta);

  // "#,###.00" of the rows' total (".00" for none).
  static QString TotalText(const QList<AssetRow>& rows);

  // The first text of `rows` (as stored: trimmed) wider than its column,
  // in bytes with a double-byte character counting two, or holding a
  // control character, as the message to show after `prefix` and the
  // row's number: "第2行: 名称超过50个字节(现有52个字节)", "第1行: 结构含有
  // 控制字符"; empty when every text may be stored.
  static QString TextRefusal(const QList<AssetRow>& rows, const QString& prefix = {});
  // The same over every row of the copy `table`, as the voucher's store
  // checks them before it files them with the voucher: "第 2 条分录: 资产
  // 明细第1行: 结构含有控制字符", the entry counted from 1 by the place of
  // its inid in `inids` (the voucher's order).
  static QString StoredTextRefusal(DbConnection& conn, const QString& table, const QList<int>& inids);

 private:
  QString table() const;
  VoucherEnv& env_;
  VoucherMessages& msg_;
  const VoucherTask& task_;
};
