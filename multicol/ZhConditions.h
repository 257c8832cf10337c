// The query conditions of a comprehensive ledger, window-free: the
// auxiliary kind a definition fixes, the checks of OK with their messages,
// the auxiliary text resolved to its code, and the captions the display
// window shows. The conditions window only gathers and shows.
#pragma once

#include <QString>
#include <optional>

#include "multicol/ZhDef.h"
#include "multicol/ZhEngine.h"

class DbConnection;
class LedgerEnv;

namespace basSynDL {

inline const QString kCondCaption = QStringLiteral("提示信息");
inline const QString kDefGone = QStringLiteral("该记录可能已被修改或删除！");
inline const QString kNoRefKind = QStringLiteral("没有选择辅助查询类别，不能参照！");
inline const QString kNoItemClass = QStringLiteral("请定义项目大类！");
inline const QString kBadAssText = QStringLiteral("辅助查询条件输入有误！");

// What a definition fixes, read from its first row (name, 1, 1, 1).
struct SynFixed {
  SynAss ass = SynAss::None;  // None: the query chooses
  QString itemClass;          // cClass, "" for none
};
// nullopt when the definition has no first row any more.
std::optional<SynFixed> FixedAss(DbConnection& conn, const QString& name);

// The item of auxiliary kind `ass` that `text` (code or name) names: its
// code, "" when none (and for SynAss::None).
QString SynAssCode(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& text);
// The name of the item of code `code`, "" when none.
QString SynAssName(LedgerEnv& env, SynAss ass, const QString& itemClass, const QString& code);

// The conditions as the dialog holds them.
struct SynCondInput {
  QString name;
  SynAss ass = SynAss::None;  // the type chosen or fixed
  bool assFixed = false;      // the definition fixes it (the type box is disabled)
  QString itemClass;          // class code, "" for none
  QString itemClassText;      // the class box's text, "无" for none
  QString condText;           // code or name typed
  int startMonth = 1, endMonth = 1;
  QString startText, endText;  // the month boxes' texts
  bool includeUnposted = false;
};

struct SynCondResult {
  QString refusal;         // one of the messages above; "" when accepted
  bool focusCond = false;  // the refusal puts the focus on the auxiliary text
  ZhQuery query;
  // The display window's captions.
  QString lblMonth, lblHeader, lblAssInfo, lblAss1;
};

// The checks of OK in their order and, when they pass, the query with the
// auxiliary text resolved to its code (an empty text needs none) and the
// captions. The definition is checked to still exist.
SynCondResult CheckSynCond(LedgerEnv& env, const SynCondInput& in);

}  // namespace basSynDL
