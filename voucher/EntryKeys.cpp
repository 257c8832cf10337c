// Choice of the auxiliary keys of an entry for its look-ups, by account kind.
#include "voucher/EntryKeys.h"

#include "voucher/VoucherEnv.h"

namespace {

// Turns an entry into the set of auxiliary codes to look up for it, together with a caption or a
// reason for refusing. KindOf sorts the account into one kind; ForBalance and ForDetail then pick
// the codes for that kind, differing in their captions and in what they do with accounts that have
// no single clear key. Matches applies the chosen keys to other entries. An item's class comes
// from the entry, or from the account when the entry has none.
QString ItemClassOf(const VoucherAccount& km, const VoucherEntry& e) {
  return e.citem_class.isEmpty() ? km.ItemClass : e.citem_class;
}

// Holds only a reference to env, so it must not outlive it; both users keep it as a local
// variable.
struct Names {
  const VoucherEnv& env;
  QString dept(const QString& c) const { return env.BmName(c); }
  QString person(const QString& c) const { return env.NameOf(QStringLiteral("person"), c); }
  QString cus(const QString& c) const { return env.NameOf(QStringLiteral("cus"), c); }
  QString ven(const QString& c) const { return env.NameOf(QStringLiteral("ven"), c); }
  // The class goes along with the code, as the item look-up takes both.
  QString item(const QString& cls, const QString& c) const {
    return env.NameOf(QStringLiteral("item"), c, cls);
  }
};

const QString kSep = QStringLiteral("  ");

}  // namespace

// The order of the tests decides, since an account can have several flags. Person comes before
// everything; a partner with a department comes before a partner with an item, so a customer
// account with both is CusDept.
EntryKind KindOf(const VoucherAccount& km) {
  const bool item = !km.ItemClass.isEmpty();
  if (km.IsPerson) return EntryKind::Person;
  if (km.IsCusDept || (km.IsCus && km.IsDept)) return EntryKind::CusDept;
  if (km.IsSupDept || (km.IsSup && km.IsDept)) return EntryKind::SupDept;
  // Either a class of the customer's own or the general item class makes this kind. The item flag
  // above looks at the general class only.
  if (!km.CusItemClass.isEmpty() || (km.IsCus && item)) return EntryKind::CusItem;
  if (!km.SupItemClass.isEmpty() || (km.IsSup && item)) return EntryKind::SupItem;
  if (km.IsDept && item) return EntryKind::DeptItem;
  if (item && !km.IsDept && !km.IsCus && !km.IsSup) return EntryKind::ItemOnly;
  if (km.IsDept && !km.IsCus && !km.IsSup) return EntryKind::DeptOnly;
  if (km.IsCus && !km.IsSup) return EntryKind::CusOnly;
  if (km.IsSup && !km.IsCus) return EntryKind::SupOnly;
  // With the cases above gone, this is left for accounts kept by both customer and supplier,
  // without department or item.
  if (km.IsCus || km.IsSup || km.IsDept || item) return EntryKind::OtherAss;
  return EntryKind::NoAss;
}

// An empty key accepts every value: with only dept set to "01", entries of that department match
// whatever their customer. The item class is compared only when an item is set. With no keys at
// all every entry matches, so refusal must be looked at first; the account is not compared here.
bool EntryKeys::Matches(const VoucherEntry& e) const {
  auto same = [](const QString& key, const QString& value) { return key.isEmpty() || key == value; };
  return same(dept, e.cdept_id) && same(person, e.cperson_id) && same(cus, e.ccus_id) &&
         same(sup, e.csup_id) && same(item, e.citem_id) && (item.isEmpty() || same(itemClass, e.citem_class));
}

// Picks the keys for a balance. A department or item is required where the kind has one, but a
// missing partner is not refused: the balance then covers all partners of that department or item.
EntryKeys EntryKeys::ForBalance(const VoucherEnv& env, const VoucherAccount& km, const VoucherEntry& e) {
  const Names n{env};
  EntryKeys k;
  // The refusal is returned before any key is set, so the caller gets either a reason or usable
  // keys.
  if (e.ccode.isEmpty()) {
    k.refusal = QStringLiteral("请先填写该分录的科目!");
    return k;
  }
  const QString cls = ItemClassOf(km, e);
  auto refuse = [&k](const char* text) {
    k.refusal = QString::fromUtf8(text);
    return k;
  };
  // Sets k in place and also returns a copy of it, so it can end a case or just prepare k for more
  // keys.
  auto deptAlone = [&] {
    k.dept = e.cdept_id;
    k.label = n.dept(e.cdept_id);
    return k;
  };
  auto itemAlone = [&] {
    k.itemClass = cls;
    k.item = e.citem_id;
    k.label = n.item(cls, e.citem_id);
    return k;
  };
  switch (KindOf(km)) {
    case EntryKind::Person:
      // Both codes are needed here; there is no falling back to the department alone.
      if (e.cdept_id.isEmpty() || e.cperson_id.isEmpty()) return refuse("请先填写该分录的部门/个人!");
      k.dept = e.cdept_id;
      k.person = e.cperson_id;
      k.label = n.dept(e.cdept_id) + kSep + n.person(e.cperson_id);
      return k;
    case EntryKind::CusDept:
      if (e.cdept_id.isEmpty()) return refuse("请先填写该分录的部门/客户!");
      // Example: department "01" without a customer gives the balance of "01" over all its
      // customers, labelled with the department name only.
      if (e.ccus_id.isEmpty()) return deptAlone();
      k.dept = e.cdept_id;
      k.cus = e.ccus_id;
      k.label = n.dept(e.cdept_id) + kSep + n.cus(e.ccus_id);
      return k;
    case EntryKind::SupDept:
      if (e.cdept_id.isEmpty()) return refuse("请先填写该分录的部门/供应商!");
      if (e.csup_id.isEmpty()) return deptAlone();
      k.dept = e.cdept_id;
      k.sup = e.csup_id;
      k.label = n.dept(e.cdept_id) + kSep + n.ven(e.csup_id);
      return k;
    case EntryKind::CusItem:
      if (e.citem_id.isEmpty()) return refuse("请先填写该分录的客户/项目!");
      if (e.ccus_id.isEmpty()) return itemAlone();
      // Called for the keys it sets; its result is dropped, and its label is replaced below by one
      // that names the customer too.
      itemAlone();
      k.cus = e.ccus_id;
      k.label = n.cus(e.ccus_id) + kSep + n.item(cls, e.citem_id);
      return k;
    case EntryKind::SupItem:
      if (e.citem_id.isEmpty()) return refuse("请先填写该分录的供应商/项目!");
      if (e.csup_id.isEmpty()) return itemAlone();
      itemAlone();
      k.sup = e.csup_id;
      k.label = n.ven(e.csup_id) + kSep + n.item(cls, e.citem_id);
      return k;
    case EntryKind::DeptItem:
      // No fall-back here: a department's balance over all projects is not
      // what a project account's entry asks for.
      if (e.cdept_id.isEmpty() || e.citem_id.isEmpty()) return refuse("请先填写该分录的部门/项目!");
      itemAlone();
      k.dept = e.cdept_id;
      k.label = n.dept(e.cdept_id) + kSep + n.item(cls, e.citem_id);
      return k;
    case EntryKind::ItemOnly:
      if (e.citem_id.isEmpty()) return refuse("请先填写该分录的项目!");
      return itemAlone();
    case EntryKind::DeptOnly:
      if (e.cdept_id.isEmpty()) return refuse("请先填写该分录的部门!");
      return deptAlone();
    case EntryKind::CusOnly:
      if (e.ccus_id.isEmpty()) return refuse("请先填写该分录的客户!");
      k.cus = e.ccus_id;
      k.label = n.cus(e.ccus_id);
      return k;
    case EntryKind::SupOnly:
      if (e.csup_id.isEmpty()) return refuse("请先填写该分录的供应商!");
      k.sup = e.csup_id;
      k.label = n.ven(e.csup_id);
      return k;
    case EntryKind::OtherAss:
      // Not a refusal: no keys are chosen and the caller is told through noStored.
      k.noStored = true;
      return k;
    case EntryKind::NoAss:
      // The keys stay empty, so the account alone decides and every entry's auxiliary codes match.
      return k;
  }
  return k;
}

// Chooses codes much as ForBalance does, but captions each name in the label. An account without
// auxiliaries is refused here, whereas ForBalance accepts it.
EntryKeys EntryKeys::ForDetail(const VoucherEnv& env, const VoucherAccount& km, const VoucherEntry& e) {
  const Names n{env};
  EntryKeys k;
  if (e.ccode.isEmpty()) {
    k.refusal = QStringLiteral("请先填写该分录的科目!");
    return k;
  }
  const QString cls = ItemClassOf(km, e);
  // Takes a plain string rather than a QString literal because some callers choose between two
  // texts at run time.
  auto refuse = [&k](const char* text) {
    k.refusal = QString::fromUtf8(text);
    return k;
  };
  auto deptLabel = [&] { return QStringLiteral("部门：") + n.dept(e.cdept_id); };
  auto itemLabel = [&] { return QStringLiteral("项目：") + n.item(cls, e.citem_id); };
  // Sets class and item together, since Matches looks at the class only when there is an item.
  auto setItem = [&] {
    k.itemClass = cls;
    k.item = e.citem_id;
  };
  switch (KindOf(km)) {
    case EntryKind::Person:
      if (e.cdept_id.isEmpty() || e.cperson_id.isEmpty()) return refuse("请先填写该分录的部门/个人!");
      k.dept = e.cdept_id;
      k.person = e.cperson_id;
      k.label = deptLabel() + QStringLiteral("  个人：") + n.person(e.cperson_id);
      // A person account may also be kept by item. The item is not demanded: if the entry has
      // none, the key stays empty and Matches ignores it. Its caption goes in front of department
      // and person.
      if (!km.ItemClass.isEmpty()) {
        setItem();
        k.label = itemLabel() + QLatin1Char(' ') + k.label;
      }
      return k;
    case EntryKind::CusDept:
    case EntryKind::SupDept: {
      // Both kinds share this branch; the flag selects the partner's code, key, caption and
      // refusal text, so a change here affects customers and suppliers alike.
      const bool cus = KindOf(km) == EntryKind::CusDept;
      if (e.cdept_id.isEmpty())
        return refuse(cus ? "请先填写该分录的部门/客户!" : "请先填写该分录的部门/供应商!");
      k.dept = e.cdept_id;
      k.label = deptLabel();
      const QString& partner = cus ? e.ccus_id : e.csup_id;
      // Without a partner the department key and its label, both set above, are the whole answer.
      if (partner.isEmpty()) return k;
      (cus ? k.cus : k.sup) = partner;
      k.label +=
          cus ? QStringLiteral("  客户：") + n.cus(partner) : QStringLiteral("  供应商：") + n.ven(partner);
      return k;
    }
    case EntryKind::CusItem:
    case EntryKind::SupItem: {
      const bool cus = KindOf(km) == EntryKind::CusItem;
      if (e.citem_id.isEmpty())
        return refuse(cus ? "请先填写该分录的客户/项目!" : "请先填写该分录的供应商/项目!");
      setItem();
      const QString& partner = cus ? e.ccus_id : e.csup_id;
      // The label is built in each branch because the partner, when present, stands before the
      // item.
      if (partner.isEmpty()) {
        k.label = itemLabel();
        return k;
      }
      (cus ? k.cus : k.sup) = partner;
      k.label =
          (cus ? QStringLiteral("客户：") + n.cus(partner) : QStringLiteral("供应商：") + n.ven(partner)) +
          QStringLiteral("  ") + itemLabel();
      return k;
    }
    case EntryKind::DeptItem:
      if (e.cdept_id.isEmpty() || e.citem_id.isEmpty()) return refuse("请先填写该分录的部门/项目!");
      k.dept = e.cdept_id;
      setItem();
      k.label = deptLabel() + QStringLiteral("  ") + itemLabel();
      return k;
    case EntryKind::ItemOnly:
      if (e.citem_id.isEmpty()) return refuse("请先填写该分录的项目!");
      setItem();
      k.label = itemLabel();
      return k;
    case EntryKind::DeptOnly:
      if (e.cdept_id.isEmpty()) return refuse("请先填写该分录的部门!");
      k.dept = e.cdept_id;
      k.label = deptLabel();
      return k;
    case EntryKind::CusOnly:
      if (e.ccus_id.isEmpty()) return refuse("请先填写该分录的客户!");
      k.cus = e.ccus_id;
      k.label = QStringLiteral("客户：") + n.cus(e.ccus_id);
      return k;
    case EntryKind::SupOnly:
      if (e.csup_id.isEmpty()) return refuse("请先填写该分录的供应商!");
      k.sup = e.csup_id;
      k.label = QStringLiteral("供应商：") + n.ven(e.csup_id);
      return k;
    case EntryKind::OtherAss:
      // No keys, no label and no refusal; unlike ForBalance, noStored is not set here.
      return k;
    case EntryKind::NoAss:
      // There are no auxiliary codes to list details by, so the caller gets a text and a title to
      // show instead of keys.
      k.refusal = QStringLiteral("没有辅助明细！");
      k.refusalTitle = QStringLiteral("提示信息");
      return k;
  }
  return k;
}
