// The menu tree of the main window: items, captions and the run modes that
// show them.
#include "shell/ui/frmMainMenuTree.h"

namespace frmMainMenuTree {
namespace {

// Run mode codes separated by spaces. ShownIn in frmMainMenus.cpp splits the string at the spaces
// and compares whole codes with the run mode, case included, so the order of the codes is free but
// a comma or a lower-case code would keep the entry hidden.
const QString kAll = QStringLiteral("XJ ZW WL XM");

// A top menu has no parent, and LayoutMenus hangs it on the menu bar. The name is the key under
// which children find their menu, so it has to differ from the name of every other entry.
Entry M(const QString& name, const QString& caption, const QString& modes) {
  return {Kind::Menu, {}, name, caption, modes, {}};
}
// The parent has to stand earlier in the list than the submenu. LayoutMenus looks it up among the
// menus built so far and, if it finds none, puts the submenu on the menu bar instead.
Entry S(const QString& parent, const QString& name, const QString& caption, const QString& modes) {
  return {Kind::Submenu, parent, name, caption, modes, {}};
}
// Gives an item only its place and text. LayoutMenus adds it disabled, and connectMenuHandlers
// enables it when a handler or launcher carries the same name, so renaming an item here cuts it
// off from its window. Unlike a submenu, an item has no fallback for a missing parent: the menu
// pointer is used unchecked, so the parent must already be in the list.
Entry I(const QString& parent, const QString& name, const QString& caption, const QString& modes,
        const QString& shortcut = {}) {
  return {Kind::Item, parent, name, caption, modes, shortcut};
}
// Separators carry a name and modes of their own because each run mode shows different groups. The
// dash only fills the caption field: LayoutMenus calls addSeparator and never puts the caption on
// the action.
Entry Sep(const QString& parent, const QString& name, const QString& modes) {
  return {Kind::Separator, parent, name, QStringLiteral("-"), modes, {}};
}

// A family of numbered items under one submenu: name1..nameN.
void Family(QList<Entry>& out, const QString& parent, const QStringList& captions) {
  // Numbers start at 1 while the list starts at 0: under barDWWLYEB the first caption becomes
  // barDWWLYEB1 and the eighth barDWWLYEB8. The number is the caption's position, so putting a
  // caption in the middle renames all that follow, and handlers bound to those names would open
  // under other captions. An empty list adds nothing.
  for (int n = 1; n <= captions.size(); ++n)
    out << I(parent, parent + QString::number(n), captions[n - 1], QStringLiteral("WL"));
}

// Builds the captions for one kind of partner, as balance tables or as detailed ledgers. Family
// turns the position of each caption into an item name, so the order here is part of the menu's
// naming.
QStringList PartnerBooks(const QString& who, bool ledgers) {
  // The second kind is blank on purpose of the wording: it yields the plain caption, 客户余额表 or
  // 客户明细账. 多栏 has to stay last, since the balance tables leave it out by stopping one short.
  const QStringList kinds = {QStringLiteral("科目"), QString(),
                             QStringLiteral("三栏"), QStringLiteral("部门"),
                             QStringLiteral("项目"), QStringLiteral("业务员"),
                             QStringLiteral("分类"), QStringLiteral("地区分类"),
                             QStringLiteral("多栏")};
  QStringList out;
  // Goes with the length of kinds: 9 takes the whole list, 8 drops 多栏. A kind added above needs
  // both numbers raised, or the end of the list is cut off.
  const int count = ledgers ? 9 : 8;
  // For 客户 without ledgers, i = 0 gives 客户科目余额表 and i = 7 gives 客户地区分类余额表. With ledgers the
  // endings change to 明细账 and i = 8 adds 客户多栏明细账, which Family names barDWWLMXZ9.
  for (int i = 0; i < count; ++i)
    out << who + kinds[i] + (ledgers ? QStringLiteral("明细账") : QStringLiteral("余额表"));
  return out;
}

// Lists the whole tree for all run modes at once. List order is menu order, and a parent comes
// before its children because LayoutMenus makes a single pass. Entries with the empty mode string
// are still created as hidden actions, so code can look them up by name and show them later, as
// AdjustMenusAfterLogin does with barViewItem.
QList<Entry> Build() {
  QList<Entry> e;
  const QString zw = QStringLiteral("ZW"), xj = QStringLiteral("XJ"), wl = QStringLiteral("WL"),
                xm = QStringLiteral("XM"), none;
  // 文件
  e << M("mnuFile", "文件(&F)", kAll) << I("mnuFile", "barClear", "账簿清理(&C)", "XJ ZW")
    << Sep("mnuFile", "barSep1", "XJ ZW") << I("mnuFile", "barCXZC", "重新注册(&R)", kAll)
    << I("mnuFile", "barExit", "退出(&X)", kAll);
  // 编辑: designed, never shown, does nothing.
  e << M("mnuEdit", "编辑(&E)", none) << I("mnuEdit", "barAdd", "增加(&A)", none)
    << I("mnuEdit", "barDel", "删除(&D)", none) << I("mnuEdit", "barSave", "存盘(&S)", none)
    << I("mnuEdit", "barSearch", "查询(&Q)...", none, "Ctrl+K")
    << I("mnuEdit", "barFind", "定位(&F)...", none, "Ctrl+F")
    << I("mnuEdit", "barFilter", "过滤(&L)...", none);
  // 设置
  e << M("mnuInit", "设置(&S)", kAll) << I("mnuInit", "barGrade", "编码方案", none)
    << I("mnuInit", "barKJKM", "会计科目(&K)", zw) << I("mnuInit", "barWBJHL", "外币及汇率(&H)", zw)
    << I("mnuInit", "barQCYE", "期初余额(&I)", zw) << I("mnuInit", "barPZLB", "凭证类别(&P)", zw)
    << I("mnuInit", "barJSFS", "结算方式(&S)", zw) << Sep("mnuInit", "barSep62", zw)
    << S("mnuInit", "barMLDY", "分类定义(&M)", zw) << I("barMLDY", "barDQFL", "地区分类(&D)", zw)
    << I("barMLDY", "barKHFL", "客户分类(&K)", zw) << I("barMLDY", "barGYSFL", "供应商分类(&G)", zw)
    << S("mnuInit", "barBMDA", "编码档案(&C)", zw) << I("barBMDA", "barGRML", "职员档案(&Z)", zw)
    << I("barBMDA", "barKHML", "客户档案(&K)", zw) << I("barBMDA", "barGYSML", "供应商档案(&G)", zw)
    << I("barBMDA", "barBMML", "部门档案(&B)", zw) << I("barBMDA", "barXMML", "项目档案(&X)", zw)
    << I("mnuInit", "barUD", "自定义项(&U)", zw) << Sep("mnuInit", "barSep61", zw)
    << I("mnuInit", "barMXQX", "明细权限(&A)", zw) << I("mnuInit", "barOption", "选项(&O)", zw)
    << I("mnuInit", "barYHDZQC1", "银行对账期初", xj) << I("mnuInit", "barXMDA", "项目档案", xm)
    << I("mnuInit", "barDQFL1", "地区分类", wl) << I("mnuInit", "barKHFL1", "客户分类", wl)
    << I("mnuInit", "barGYSFL1", "供应商分类", wl) << Sep("mnuInit", "barSepWL1", wl)
    << I("mnuInit", "barKH1", "客户档案", wl) << I("mnuInit", "barGYS1", "供应商档案", wl);
  // 凭证
  e << M("mnuVouch", "凭证(&V)", zw) << I("mnuVouch", "barTZPZ", "填制凭证(&A)", zw)
    << I("mnuVouch", "barCNQZ", "出纳签字(&S)", zw) << I("mnuVouch", "barSHPZ", "审核凭证(&C)", zw)
    << Sep("mnuVouch", "barSep12", zw) << I("mnuVouch", "barCXPZ", "查询凭证(&Q)", zw)
    << I("mnuVouch", "barDYPZ", "凭证打印(&P)", zw) << Sep("mnuVouch", "barSep10", zw)
    << I("mnuVouch", "barPZHZ", "科目汇总(&S)", zw) << I("mnuVouch", "barZYHZ", "摘要汇总(&H)", zw)
    << I("mnuVouch", "barJIZ", "记账(&B)", zw) << I("mnuVouch", "barHFJZ", "恢复记账前状态(&U)", zw)
    << Sep("mnuVouch", "barSep11", zw) << I("mnuVouch", "barCYZY", "常用摘要(&Z)", zw)
    << I("mnuVouch", "barCYPZ", "常用凭证(&U)", zw);
  // 出纳 (现金管理 in XJ)
  e << M("mnuBank", "出纳(&B)", xj) << I("mnuBank", "barXJRJZ", "现金日记账(&C)", xj)
    << I("mnuBank", "barYHRJZ", "银行日记账(&B)", xj) << I("mnuBank", "barZJRB", "资金日报表(&R)", xj)
    << Sep("mnuBank", "barSep58", xj) << S("mnuBank", "barYHZZDY", "账簿打印(&P)", xj)
    << I("barYHZZDY", "barDYXJRJZ", "现金日记账", xj) << I("barYHZZDY", "barDYYHRJZ", "银行日记账", xj)
    << Sep("mnuBank", "barSep88", xj) << I("mnuBank", "barZPDJB", "支票登记簿(&Z)", none)
    << S("mnuBank", "barYHDZ", "银行对账(&G)", xj) << I("barYHDZ", "barYHDZQC", "银行对账期初", none)
    << I("barYHDZ", "barYHDZD", "银行对账单", xj) << I("barYHDZ", "barYHDZGD", "银行对账", xj)
    << I("barYHDZ", "barYETJB", "余额调节表", xj) << I("barYHDZ", "barCXDZ", "查询对账勾对情况", xj)
    << I("barYHDZ", "barHXYHZ", "核销银行账", xj) << I("mnuBank", "barCQWDSJ", "长期未达审计(&D)", xj);
  // The same caption as barZPDJB in the menu above, which no mode shows. The trailing 1 keeps the
  // names apart, as actions are stored by name.
  e << M("mnuPJGL", "票据管理(&P)", xj) << I("mnuPJGL", "barZPDJB1", "支票登记簿(&Z)", xj);
  // 账簿
  e << M("mnuBook", "账簿(&G)", zw) << I("mnuBook", "barZZ", "总账(&Z)", zw)
    << I("mnuBook", "barYEB", "余额表(&Y)", zw) << Sep("mnuBook", "barSep16", zw)
    << I("mnuBook", "barMXZ", "明细账(&M)", zw) << I("mnuBook", "barXSZ", "序时账(&X)", zw)
    << I("mnuBook", "barDLZ", "多栏账(&D)", zw) << I("mnuBook", "barZHDLZ", "综合多栏账(&S)", zw)
    << Sep("mnuBook", "barSep15", zw) << I("mnuBook", "barRJZ", "日记账(&R)", zw)
    << I("mnuBook", "barRBB", "日报表(&O)", zw) << Sep("mnuBook", "barSep14", zw)
    << S("mnuBook", "barZBDY", "账簿打印(&P)", zw) << I("barZBDY", "barDYZZ", "总账", zw)
    << I("barZBDY", "barDYYEB", "余额表", zw) << I("barZBDY", "barDYMXZ", "明细账", zw)
    << I("barZBDY", "barDYDLZ", "多栏账", zw) << I("barZBDY", "barDYRJZ", "日记账", zw);
  // 辅助 (账簿 in WL and XM)
  e << M("mnuAssist", "辅助(&A)", "ZW WL XM");
  // The submenu goes in before Family runs, because the generated items name it as their parent.
  e << S("mnuAssist", "barDWWLYEB", "客户往来余额表", wl);
  Family(e, "barDWWLYEB", PartnerBooks("客户", false));
  e << S("mnuAssist", "barDWWLMXZ", "客户往来明细账", wl);
  Family(e, "barDWWLMXZ", PartnerBooks("客户", true));
  e << I("mnuAssist", "barDWWLLQ", "客户往来两清", wl) << I("mnuAssist", "barDWWLCKD", "客户往来催款单", wl)
    << I("mnuAssist", "barDWWLZLFX", "客户往来账龄分析", wl) << Sep("mnuAssist", "barSepI1", wl);
  e << S("mnuAssist", "barGYSYEB", "供应商往来余额表", wl);
  Family(e, "barGYSYEB", PartnerBooks("供应商", false));
  e << S("mnuAssist", "barGYSMXZ", "供应商往来明细账", wl);
  Family(e, "barGYSMXZ", PartnerBooks("供应商", true));
  // barSepI2 stays hidden; in WL the line below this group is barSep30, the next separator that
  // mode shows.
  e << I("mnuAssist", "barGYSLQ", "供应商往来两清", wl) << I("mnuAssist", "barGYSCKD", "供应商往来对账单", wl)
    << I("mnuAssist", "barGYSZLFX", "供应商往来账龄分析", wl) << Sep("mnuAssist", "barSepI2", none);
  e << S("mnuAssist", "barGRWLYEB", "个人往来余额表(&W)", zw)
    << I("barGRWLYEB", "barGRKMYEB", "科目余额表", zw) << I("barGRWLYEB", "barGRBMYEB", "部门余额表", zw)
    << I("barGRWLYEB", "barGRGRYEB", "个人余额表", zw) << I("barGRWLYEB", "barGRSLYEB", "三栏式余额表", zw)
    << S("mnuAssist", "barGRWLMXZ", "个人往来明细账(&G)", zw)
    << I("barGRWLMXZ", "barGRKMMXZ", "科目明细账", zw) << I("barGRWLMXZ", "barGRBMMXZ", "部门明细账", zw)
    << I("barGRWLMXZ", "barGRGRMXZ", "个人明细账", zw) << I("barGRWLMXZ", "barGRSLMXZ", "三栏式明细账", zw)
    << I("barGRWLMXZ", "barGRDLMXZ", "多栏式明细账", zw)
    << I("mnuAssist", "barGRWLQL", "个人往来清理(&Q)", zw)
    << I("mnuAssist", "barGRWLCKD", "个人往来催款单(&K)", zw)
    << I("mnuAssist", "barGRWLZLFX", "个人往来账龄分析(&L)", zw) << Sep("mnuAssist", "barSep32", zw);
  // Captions such as 科目明细账 recur under the personal, department and project submenus. Only the
  // names tell these items apart, so look them up by name, not by text.
  e << S("mnuAssist", "barBMZZ", "部门总账(&A)", zw) << I("barBMZZ", "barBMKMZZ", "科目总账", zw)
    << I("barBMZZ", "barBMBMZZ", "部门总账", zw) << I("barBMZZ", "barBMSLZZ", "三栏式总账", zw)
    << S("mnuAssist", "barBMMXZ", "部门明细账(&B)", zw) << I("barBMMXZ", "barBMKMMXZ", "科目明细账", zw)
    << I("barBMMXZ", "barBMBMMXZ", "部门明细账", zw) << I("barBMMXZ", "barBMSLMXZ", "三栏式明细账", zw)
    << I("barBMMXZ", "barBMDLMXZ", "多栏式明细账", zw) << I("mnuAssist", "barBMSZFX", "部门收支分析(&S)", zw)
    << Sep("mnuAssist", "barSep31", none);
  e << S("mnuAssist", "barXMZZ", "项目总账(&Z)", xm) << I("barXMZZ", "barXMKMZZ", "科目总账", xm)
    << I("barXMZZ", "barXMXMZZ", "项目总账", xm) << I("barXMZZ", "barXMSLZZ", "三栏式总账", xm)
    << I("barXMZZ", "barBMXMZZ", "部门项目总账", xm) << I("barXMZZ", "barXMFLZZ", "分类总账", xm)
    << S("mnuAssist", "barXMMXZ", "项目明细账(&X)", xm) << I("barXMMXZ", "barXMKMMXZ", "科目明细账", xm)
    << I("barXMMXZ", "barXMXMMXZ", "项目明细账", xm) << I("barXMMXZ", "barXMSLMXZ", "三栏式明细账", xm)
    << I("barXMMXZ", "barBMXMMXZ", "部门项目明细账", xm) << I("barXMMXZ", "barXMFLMXZ", "分类明细账", xm)
    << I("barXMMXZ", "barXMDLMXZ", "多栏式明细账", xm) << I("mnuAssist", "barXMTJB", "项目统计表(&T)", xm);
  // The special reports: shown after login only when the account set asks.
  e << Sep("mnuAssist", "barStepBY", none) << I("mnuAssist", "barViewItem", "在建工程项目开支情况表", none)
    << I("mnuAssist", "barItemZC", "项目资产明细表", none) << Sep("mnuAssist", "barSep30", "ZW WL XM");
  // Shown in three modes while each child belongs to one: WL sees four items, ZW three and XM two.
  // A submenu's modes must cover those of its children, since a hidden submenu takes them out of
  // reach.
  e << S("mnuAssist", "barFZZBDY", "辅助账簿打印(&P)", "ZW WL XM")
    << I("barFZZBDY", "barDYDWWLMXZ", "客户往来明细账", wl)
    << I("barFZZBDY", "barDYDWWLDLZ", "客户往来多栏账", wl)
    << I("barFZZBDY", "barDYGYSMXZ", "供应商往来明细账", wl)
    << I("barFZZBDY", "barDYGYSDLZ", "供应商往来多栏账", wl)
    << I("barFZZBDY", "barDYGRMXZ", "个人往来明细账", zw)
    << I("barFZZBDY", "barDYBMSLMXZ", "部门三栏明细账", zw)
    << I("barFZZBDY", "barDYBMDLMXZ", "部门多栏明细账", zw)
    << I("barFZZBDY", "barDYXMSLMXZ", "项目三栏明细账", xm)
    << I("barFZZBDY", "barDYXMDLMXZ", "项目多栏明细账", xm);
  // 期末
  e << M("mnuEnd", "期末(&D)", zw) << S("mnuEnd", "barZZDY", "转账定义(&Z)", zw)
    << I("barZZDY", "barZDYJZ", "自定义结转", zw) << I("barZZDY", "barDYJZ1", "对应结转", zw)
    << I("barZZDY", "barXSCBJZ", "销售成本结转", zw)
    << I("barZZDY", "barSJXSCBJZ", "售价(计划价)销售成本结转", zw) << I("barZZDY", "barHLSY", "汇兑损益", zw)
    << I("barZZDY", "barQJSJ", "期间损益", zw) << I("mnuEnd", "barZZSC", "转账生成(&S)", zw)
    << Sep("mnuEnd", "barSep50", zw) << I("mnuEnd", "barDUIZ", "对账(&D)", zw)
    << I("mnuEnd", "barJIEZ", "结账(&J)", zw);
  // 工具: F7 and F9 are shown here but served by the program-wide pad
  // shortcuts (see frmMain::LayoutMenus).
  e << M("mnuTool", "工具(&T)", kAll) << I("mnuTool", "barJSB", "记事簿", kAll, "F11")
    << I("mnuTool", "barJSQ", "计算器", kAll, "F9") << I("mnuTool", "barKJRL", "会计日历", kAll, "F7")
    << Sep("mnuTool", "barSepB", kAll) << I("mnuTool", "barCustom", "账表管理", kAll)
    << I("mnuTool", "barPMBH", "屏幕保护(&P)", none);
  // 窗口
  e << M("mnuWindow", "窗口(&W)", kAll) << I("mnuWindow", "barTileHor", "水平平铺(&H)", kAll)
    << I("mnuWindow", "barTileVer", "垂直平铺(&V)", kAll) << I("mnuWindow", "barCascade", "层叠(&C)", kAll)
    << I("mnuWindow", "barArrange", "排列图标(&A)", kAll) << Sep("mnuWindow", "barSep70", kAll)
    << I("mnuWindow", "barDeskTop", "显示桌面(&D)", kAll) << I("mnuWindow", "barStatus", "状态栏(&S)", kAll);
  // 帮助
  e << M("mnuHelp", "帮助(&H)", kAll) << I("mnuHelp", "barHelp", "帮助", kAll)
    << Sep("mnuHelp", "barSep64", none) << I("mnuHelp", "barContents", "目录与索引(&C)", none)
    << I("mnuHelp", "barOnWeb", "网上岚禾", kAll) << Sep("mnuHelp", "barSep7", kAll)
    << I("mnuHelp", "barAbout", "关于", kAll);
  return e;
}

}  // namespace

// The list is built on the first call and then shared, so the reference stays valid until the
// program ends and a repeated LayoutMenus reads the same entries. Mode-dependent text is not
// stored here but comes from CaptionFor.
const QList<Entry>& Entries() {
  static const QList<Entry> entries = Build();
  return entries;
}

// Keeps the Alt key marker in the result; LayoutMenus strips it when the mode hides the entry.
// mnuAssist gives 账簿(&G) in XM and 辅助(&A) in ZW; in XJ it also gives 辅助(&A), which is then cut to
// 辅助 because the menu is hidden.
QString CaptionFor(const Entry& entry, const QString& runMode) {
  const bool bookMode = runMode == QLatin1String("WL") || runMode == QLatin1String("XM");
  if (entry.name == QLatin1String("mnuBank") && runMode == QLatin1String("XJ"))
    return QStringLiteral("现金管理(&B)");
  // Takes over the G key of mnuBook, which only ZW shows, so the two never compete for Alt+G.
  if (entry.name == QLatin1String("mnuAssist") && bookMode) return QStringLiteral("账簿(&G)");
  // In ZW the longer design caption stays, which sets this submenu apart from barZBDY, already
  // called 账簿打印(&P) there.
  if (entry.name == QLatin1String("barFZZBDY") && bookMode) return QStringLiteral("账簿打印(&P)");
  return entry.caption;
}

}  // namespace frmMainMenuTree
