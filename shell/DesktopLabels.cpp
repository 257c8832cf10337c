// The desktop's labels and lists of the four run modes.
#include "shell/DesktopLabels.h"

#include <QHash>
#include <QStringList>

namespace DesktopLabels {
namespace {

// A label made here has a bar text of its own and no items; one made by Lists has items and an
// empty bar text. Every label in Build comes from one of the two, so whether the item list is
// empty tells them apart.
Label Starts(int index, const QString& caption, const QString& bar) { return {index, caption, bar, {}}; }
Label Lists(int index, const QString& caption, const QList<Item>& items) {
  return {index, caption, {}, items};
}

// Numbered items of one family: captions[n-1] starts prefix + n.
QList<Item> Family(const QString& prefix, const QStringList& captions) {
  // The number comes from the position, so inserting or moving a caption shifts the bar text of
  // those after it. With prefix barDWWLYEB the first caption gets barDWWLYEB1 and the eighth
  // barDWWLYEB8.
  QList<Item> out;
  for (int n = 1; n <= captions.size(); ++n) out << Item{captions[n - 1], prefix + QString::number(n)};
  return out;
}

QStringList PartnerBooks(const QString& who, const QString& book, int count) {
  // The empty second kind is deliberate in effect: 客户 + "" + 余额表 gives the plain 客户余额表 as number
  // 2. Since Family numbers by position, new kinds belong at the end.
  const QStringList kinds = {"科目", "", "三栏", "部门", "项目", "业务员", "分类", "地区分类", "多栏"};
  QStringList out;
  // Takes the first count kinds, so count must not exceed 9. The balance books pass 8 and thereby
  // leave out 多栏, which the detail books include by passing 9.
  for (int i = 0; i < count; ++i) out << who + kinds[i] + book;
  return out;
}

QHash<QString, QList<Label>> Build() {
  QHash<QString, QList<Label>> m;
  // The index is a label's identity within its mode, not its place in the list: this mode has no
  // 4, so 账簿 with index 5 is the fifth entry, at position 4. Look labels up with Find instead of
  // subscripting the list.
  m.insert("ZW",
           {Lists(0, "系统初始化",
                  {{"会计科目", "barKJKM"},
                   {"外币汇率", "barWBJHL"},
                   {"凭证类别", "barPZLB"},
                   {"结算方式", "barJSFS"},
                   {"部门档案", "barBMML"},
                   {"职员档案", "barGRML"},
                   {"地区分类", "barDQFL"},
                   {"客户分类", "barKHFL"},
                   {"客户档案", "barKHML"},
                   {"供应商分类", "barGYSFL"},
                   {"供应商档案", "barGYSML"},
                   {"项目档案", "barXMML"},
                   {"自定义项", "barUD"},
                   {"录入期初余额", "barQCYE"},
                   {"明细权限", "barMXQX"}}),
            Starts(1, "填制凭证", "barTZPZ"),
            Lists(2, "审核凭证", {{"出纳签字", "barCNQZ"}, {"审核凭证", "barSHPZ"}, {"科目汇总", "barPZHZ"}}),
            Starts(3, "记账", "barJIZ"),
            Lists(5, "账簿",
                  {{"总账查询", "barZZ"},
                   {"余额表查询", "barYEB"},
                   {"明细账查询", "barMXZ"},
                   {"序时账查询", "barXSZ"},
                   {"多栏账查询", "barDLZ"},
                   {"日记账查询", "barRJZ"},
                   {"日报表查询", "barRBB"}}),
            Lists(6, "个人往来",
                  {{"科目余额表", "barGRKMYEB"},
                   {"部门余额表", "barGRBMYEB"},
                   {"个人余额表", "barGRGRYEB"},
                   {"三栏式余额表", "barGRSLYEB"},
                   {"科目明细账", "barGRKMMXZ"},
                   {"部门明细账", "barGRBMMXZ"},
                   {"个人明细账", "barGRGRMXZ"},
                   {"三栏式明细账", "barGRSLMXZ"},
                   {"多栏式明细账", "barGRDLMXZ"}}),
            Lists(7, "部门管理",
                  {{"科目总账", "barBMKMZZ"},
                   {"部门总账", "barBMBMZZ"},
                   {"三栏式总账", "barBMSLZZ"},
                   {"科目明细账", "barBMKMMXZ"},
                   {"部门明细账", "barBMBMMXZ"},
                   {"三栏式明细账", "barBMSLMXZ"},
                   {"多栏式明细账", "barBMDLMXZ"}}),
            Lists(8, "打印",
                  {{"凭证", "barDYPZ"},
                   {"总账", "barDYZZ"},
                   {"余额表", "barDYYEB"},
                   {"明细账", "barDYMXZ"},
                   {"多栏账", "barDYDLZ"},
                   {"日记账", "barDYRJZ"},
                   {"个人往来明细账", "barDYGRMXZ"},
                   {"部门三栏明细账", "barDYBMSLMXZ"},
                   {"部门多栏明细账", "barDYBMDLMXZ"}}),
            Starts(9, "自动转账", "barZZSC"),
            Lists(10, "期末处理", {{"试算并对账", "barDUIZ"}, {"月末结账", "barJIEZ"}})});
  // Captions are not unique: 现金日记账 stands under both 日记账 and 打印, with barXJRJZ and barDYXJRJZ.
  // Only the bar text tells the two apart, so code that reacts to a choice should go by it.
  m.insert("XJ", {Starts(0, "银行对账期初", "barYHDZQC1"),
                  Lists(1, "日记账",
                        {{"现金日记账", "barXJRJZ"}, {"银行日记账", "barYHRJZ"}, {"资金日报表", "barZJRB"}}),
                  Lists(2, "银行对账",
                        {{"银行对账单", "barYHDZD"},
                         {"银行对账", "barYHDZGD"},
                         {"余额调节表", "barYETJB"},
                         {"查询对账勾对情况", "barCXDZ"},
                         {"核销银行账", "barHXYHZ"}}),
                  Starts(3, "长期未达审计", "barCQWDSJ"), Starts(4, "支票登记簿", "barZPDJB1"),
                  Lists(5, "打印", {{"现金日记账", "barDYXJRJZ"}, {"银行日记账", "barDYYHRJZ"}})});
  // Indexes start again at 0 in each mode, so an index means something only together with its run
  // mode: 0 is 项目档案 here and 系统初始化 in ZW.
  m.insert("XM",
           {Starts(0, "项目档案", "barXMDA"),
            Lists(1, "项目总账",
                  {{"科目总账", "barXMKMZZ"},
                   {"项目总账", "barXMXMZZ"},
                   {"三栏式总账", "barXMSLZZ"},
                   {"部门项目总账", "barBMXMZZ"},
                   {"分类总账", "barXMFLZZ"}}),
            Lists(2, "项目明细账",
                  {{"科目明细账", "barXMKMMXZ"},
                   {"项目明细账", "barXMXMMXZ"},
                   {"三栏式明细账", "barXMSLMXZ"},
                   {"部门项目明细账", "barBMXMMXZ"},
                   {"多栏式明细账", "barXMDLMXZ"},
                   {"分类明细账", "barXMFLMXZ"}}),
            Starts(3, "项目统计表", "barXMTJB"),
            Lists(4, "打印", {{"项目三栏明细账", "barDYXMSLMXZ"}, {"项目多栏明细账", "barDYXMDLMXZ"}})});
  // The archives that ZW lists too have their own bar texts here, such as barKHFL1 beside barKHFL.
  // The four balance and detail lists are generated; the others are written out.
  m.insert("WL", {Lists(0, "基础设置",
                        {{"地区分类档案", "barDQFL1"},
                         {"客户分类档案", "barKHFL1"},
                         {"供应商分类档案", "barGYSFL1"},
                         {"客户档案", "barKH1"},
                         {"供应商档案", "barGYS1"}}),
                  Lists(1, "客户余额表", Family("barDWWLYEB", PartnerBooks("客户", "余额表", 8))),
                  Lists(2, "客户明细账", Family("barDWWLMXZ", PartnerBooks("客户", "明细账", 9))),
                  Lists(3, "供应商余额表", Family("barGYSYEB", PartnerBooks("供应商", "余额表", 8))),
                  Lists(4, "供应商明细账", Family("barGYSMXZ", PartnerBooks("供应商", "明细账", 9))),
                  Lists(5, "往来管理",
                        {{"客户往来两清", "barDWWLLQ"},
                         {"供应商往来两清", "barGYSLQ"},
                         {"客户往来催款单", "barDWWLCKD"},
                         {"供应商往来对账单", "barGYSCKD"},
                         {"客户往来账龄分析", "barDWWLZLFX"},
                         {"供应商往来账龄分析", "barGYSZLFX"}}),
                  Lists(6, "打印",
                        {{"客户往来明细账", "barDYDWWLMXZ"},
                         {"客户往来多栏账", "barDYDWWLDLZ"},
                         {"供应商往来明细账", "barDYGYSMXZ"},
                         {"供应商往来多栏账", "barDYGYSDLZ"}})});
  return m;
}

}  // namespace

const QList<Label>& ForMode(const QString& runMode) {
  // Built once, on the first call, and never changed afterwards, so the references returned here
  // and the pointers from Find stay valid while the program runs. An unknown mode gets a reference
  // to a shared empty list, so callers can loop without a check.
  static const QHash<QString, QList<Label>> all = Build();
  static const QList<Label> none;
  const auto it = all.find(runMode);
  return it == all.end() ? none : *it;
}

const Label* Find(const QString& runMode, int index) {
  // The loop variable has to be a reference: the address returned must be that of the stored
  // label, not of a copy that ends with the loop.
  for (const Label& l : ForMode(runMode))
    if (l.index == index) return &l;
  // Reached for an unknown mode and for an index the mode does not use, such as 4 in ZW, so the
  // caller must test the pointer.
  return nullptr;
}

// Captions are joined by tabs in item order, so the nth part belongs to the nth item: label 10 of
// ZW gives 试算并对账, a tab, 月末结账. A label without items gives an empty text.
QString ListText(const Label& label) {
  QStringList captions;
  for (const Item& i : label.items) captions << i.caption;
  return captions.join(QLatin1Char('\t'));
}

}  // namespace DesktopLabels
