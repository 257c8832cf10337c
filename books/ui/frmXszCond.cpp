// The chronological ledger's condition dialog; see frmXszCond.h.
#include "books/ui/frmXszCond.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>

#include "books/BookEngine.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/frmZYX_Yj.h"
#include "outside/DbConnection.h"
#include "outside/DbRecordset.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/BmXmRefs.h"
#include "outside/ui/CalendarPad.h"
#include "outside/ui/CyPzZyDlg.h"
#include "outside/ui/EntRefDlg.h"
#include "outside/ui/KmRefDlg.h"
#include "outside/ui/ZwMainUi.h"

namespace books {

namespace {

// Fills the combo with an empty entry, then "first second" of each row of
// `sql`, the first field as data; a failure is logged and leaves the empty
// entry alone.
void FillPairs(LedgerEnv& env, QComboBox* combo, const QString& sql) {
  combo->addItem(QString());
  try {
    for (auto rs = env.Conn().OpenRecordset(sql); !rs->Eof(); rs->MoveNext())
      combo->addItem(rs->Fields(0).toString().trimmed() + QLatin1Char(' ') + rs->Fields(1).toString().trimmed(),
                     rs->Fields(0).toString().trimmed());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

// "2025.03.01" from any accepted date form; "" for an empty box.
QString Dotted(LedgerEnv& env, const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return {};
  return env.DateToStr(env.StrToDate(t));
}

// F2 in `box` runs its reference.
class F2Filter : public QObject {
 public:
  F2Filter(QObject* parent, std::function<void()> ref) : QObject(parent), ref_(std::move(ref)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyRelease && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      ref_();
      return true;
    }
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> ref_;
};

}  // namespace

QToolButton* frmXszCond::RefButton(QLineEdit* box, bool f2, const std::function<void()>& ref) {
  auto* b = new QToolButton(this);
  b->setText(QStringLiteral("..."));
  b->setFocusPolicy(Qt::NoFocus);
  connect(b, &QToolButton::clicked, this, [box, ref] {
    ref();
    box->setFocus();
  });
  if (f2) box->installEventFilter(new F2Filter(box, ref));
  return b;
}

frmXszCond::frmXszCond(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("序时账查询条件"));
  auto* form = new QFormLayout;
  auto line = [this](QLineEdit*& edit, int limit) {
    edit = new QLineEdit(this);
    if (limit > 0) edit->setMaxLength(limit);
    return edit;
  };
  auto withRef = [this](QLineEdit* box, bool f2, const std::function<void()>& ref) {
    auto* row = new QHBoxLayout;
    row->addWidget(box, 1);
    row->addWidget(RefButton(box, f2, ref));
    return row;
  };
  // The bill date's calendar opens above its box (the dialog's foot).
  auto calendar = [this](QLineEdit* box, bool above = false) {
    return [this, box, above] {
      CalendarPad pad;
      pad.Left = box->x();
      pad.Top = box->y() + box->height();
      if (above) pad.Top = box->y() - pad.Height() > 0 ? box->y() - pad.Height() : box->y();
      pad.Separator = QStringLiteral(".");
      pad.DateText = box->text();
      box->setText(pad.Show(this));
    };
  };
  auto pair = [](QLayout* a, QLayout* b) {
    auto* row = new QHBoxLayout;
    row->addLayout(a);
    row->addLayout(b);
    return row;
  };

  const int p = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  line(txtBeginDate, 0)->setText(env.DateToStr(env.Periods().PeriodDate(p - 1, 0)));
  line(txtEndDate, 0)->setText(env.DateToStr(env.Periods().PeriodDate(p - 1, 1)));
  form->addRow(QStringLiteral("日期"), pair(withRef(txtBeginDate, true, calendar(txtBeginDate)),
                                           withRef(txtEndDate, true, calendar(txtEndDate))));
  cboSign = new QComboBox(this);
  FillSignCombo(env, cboSign);
  form->addRow(QStringLiteral("类别"), cboSign);
  form->addRow(QStringLiteral("凭证号"), BoxPair(this, txtNo, txtNo2));
  for (QLineEdit* no : {txtNo, txtNo2}) {
    no->setMaxLength(5);
    no->setValidator(new QIntValidator(0, 99999, no));
  }
  line(txtDigest, 30);
  form->addRow(QStringLiteral("摘要"), withRef(txtDigest, true, [this] {
                 env_.RefPara() = ViewPara{};
                 env_.RefPara().Viewpara1 = txtDigest->text();
                 if (CallCyPzZy::CallCyZy(this, env_.Conn(), env_.RefPara()))
                   txtDigest->setText(env_.RefPara().Viewreturn2);
                 env_.RefPara() = ViewPara{};
               }));
  auto account = [this](QLineEdit* box) {
    return [this, box] {
      KmRefDlg ref;
      ref.Env = &env_;
      ref.Init();
      ViewPara para;
      para.Viewpara1 = box->text();
      ref.SetPara(para);
      if (!ref.Show(this)) return;
      ref.GetReturn(para);
      if (para.IsReturn) box->setText(para.Viewreturn1);
    };
  };
  line(txtKm1, 20);
  line(txtKm2, 20);
  form->addRow(QStringLiteral("科目"), withRef(txtKm1, true, account(txtKm1)));
  form->addRow(QStringLiteral("对方科目"), withRef(txtKm2, true, account(txtKm2)));
  form->addRow(QStringLiteral("金额"), BoxPair(this, txtM1, txtM2));
  cbowb = new QComboBox(this);
  FillPairs(env, cbowb, QStringLiteral("SELECT cexch_name, cexch_code FROM foreigncurrency ORDER BY cexch_code"));
  form->addRow(QStringLiteral("外币名称"), cbowb);
  form->addRow(QStringLiteral("外币"), BoxPair(this, txtF1, txtF2));
  form->addRow(QStringLiteral("数量"), BoxPair(this, txtS1, txtS2));
  for (QLineEdit* m : {txtM1, txtM2, txtF1, txtF2, txtS1, txtS2}) m->setMaxLength(16);
  for (QLineEdit* s : {txtS1, txtS2}) s->setValidator(new QDoubleValidator(s));

  auto archive = [this](QLineEdit* box, EntRefDlg::Kind kind, int value, bool emptyOnCancel) {
    return [this, box, kind, value, emptyOnCancel] {
      EntRefDlg ref;
      ref.SetPara(0, &env_.Conn());
      ref.SetPara(1, static_cast<int>(kind));
      ref.SetPara(2, box->text());
      ref.SetPara(3, true);
      const bool chosen = ref.Show(this);
      if (chosen || !emptyOnCancel) box->setText(ref.GetReturn(value));
      else box->clear();
      if (kind == EntRefDlg::kPerson && chosen) txtDept->setText(ref.GetReturn(3));
    };
  };
  line(txtDept, 20);
  line(txtPerson, 10);
  line(txtKh, 60);
  line(txtGys, 30);
  // A department or person reference closed without a choice leaves the
  // boxes as they were: the typed text stays rather than being wiped.
  form->addRow(QStringLiteral("部门"), withRef(txtDept, true, archive(txtDept, EntRefDlg::kDepartment, 2, false)));
  form->addRow(QStringLiteral("个人"), withRef(txtPerson, true, archive(txtPerson, EntRefDlg::kPerson, 2, false)));
  form->addRow(QStringLiteral("客户"), withRef(txtKh, false, archive(txtKh, EntRefDlg::kCustomer, 4, true)));
  form->addRow(QStringLiteral("供应商"), withRef(txtGys, false, archive(txtGys, EntRefDlg::kVendor, 4, true)));

  cboXmClass = new QComboBox(this);
  FillPairs(env, cboXmClass, QStringLiteral("SELECT citem_text, citem_class FROM fitem ORDER BY citem_class"));
  // The class shows by its name alone; its code is the data.
  for (int i = 1; i < cboXmClass->count(); ++i) {
    const QString shown = cboXmClass->itemText(i);
    const QString name = shown.left(shown.lastIndexOf(QLatin1Char(' ')));
    const QString code = shown.mid(shown.lastIndexOf(QLatin1Char(' ')) + 1);
    cboXmClass->setItemText(i, name);
    cboXmClass->setItemData(i, code);
  }
  form->addRow(QStringLiteral("项目大类"), cboXmClass);
  line(txtItem, 60);
  auto* itemRow = withRef(txtItem, true, [this] {
    if (!txtItem->isEnabled()) return;
    env_.RefPara() = ViewPara{};
    env_.RefPara().Viewpara1 = cboXmClass->currentData().toString();
    env_.RefPara().Viewpara2 = txtItem->text();
    mdlBmXm::RefXm(env_, nullptr, this);
    if (env_.RefPara().IsReturn) txtItem->setText(env_.RefPara().Viewreturn2);
    else txtItem->clear();
  });
  cmdItem = qobject_cast<QToolButton*>(itemRow->itemAt(1)->widget());
  form->addRow(QStringLiteral("项目"), itemRow);
  connect(cboXmClass, &QComboBox::currentIndexChanged, this, [this] { ClassChosen(); });
  cboXmClass->setCurrentIndex(0);
  ClassChosen();

  cboJsfs = new QComboBox(this);
  FillPairs(env, cboJsfs, QStringLiteral("SELECT cSSCode, cSSName FROM SettleStyle ORDER BY cSSCode"));
  form->addRow(QStringLiteral("结算方式"), cboJsfs);
  line(txtBillDate, 0);
  form->addRow(QStringLiteral("票据日期"), withRef(txtBillDate, true, calendar(txtBillDate, true)));
  form->addRow(QStringLiteral("票据号"), line(txtBill, 10));
  form->addRow(QStringLiteral("业务员"), line(txtywPer, 10));
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    // Quotes and bars have no place in codes, names or digests.
    const bool noDouble = box == txtKm1 || box == txtKm2;
    connect(box, &QLineEdit::textEdited, box, [box, noDouble](const QString& t) {
      QString clean = t;
      clean.remove(QLatin1Char('\'')).remove(QLatin1Char('|'));
      if (noDouble) clean.remove(QLatin1Char('"'));
      if (clean != t) box->setText(clean);
    });
  }
  // A date box left for another box says at once when it holds no date.
  for (QLineEdit* box : {txtBeginDate, txtEndDate, txtBillDate}) {
    connect(box, &QLineEdit::editingFinished, this, [this, box] {
      const QWidget* next = focusWidget();
      if (qobject_cast<const QPushButton*>(next)) return;  // 确认 and 取消 check for themselves
      if (!box->text().trimmed().isEmpty() && !env_.CheckDate(box->text().trimmed()))
        ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("非法日期！"), ZwMain::kCaptionInfo, this);
    });
  }
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  cmdZyx = new QPushButton(QStringLiteral("自定义项..."), this);
  connect(cmdZyx, &QPushButton::clicked, this, [this] {
    frmZYX_Yj dlg(env_, sDefine, this);
    dlg.exec();
  });
  auto* last = new QHBoxLayout;
  last->addWidget(chkInclude, 1);
  last->addWidget(cmdZyx);
  form->addRow(last);
  AddConfirmButtons(this, form, [this] { return Confirm(); });
}

void frmXszCond::ClassChosen() {
  txtItem->clear();
  const bool chosen = !cboXmClass->currentText().trimmed().isEmpty();
  txtItem->setEnabled(chosen);
  cmdItem->setEnabled(chosen);
}

bool frmXszCond::Refuse(QLineEdit* box, const QString& text, const QString& caption, bool error) {
  ZwMain::MsgBox(error ? QMessageBox::Critical : QMessageBox::Information, text,
                 caption.isEmpty() ? ZwMain::kCaptionInfo : caption, this);
  if (box) {
    box->setFocus();
    box->selectAll();
  }
  return false;
}

QString frmXszCond::DateLine() const { return dateLine_; }

bool frmXszCond::Confirm() {
  BookCondition c;
  c.grouping = BookGrouping::List;
  c.includeUnposted = chkInclude->isChecked();
  c.rightsUser = RightsUserOf(env_);
  LineFilter& f = c.lines;
  const QDate start = env_.StartDate().StartDate;
  for (auto [box, date] : {std::pair{txtBeginDate, &f.dateFrom}, std::pair{txtEndDate, &f.dateTo}}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    if (!env_.CheckDate(t)) return Refuse(box, QStringLiteral("非法日期！"), {}, true);
    *date = env_.StrToDate(t);
    if (start.isValid() && *date < start) return Refuse(box, QStringLiteral("查询日期不能小于启用日期！"));
  }
  if (f.dateFrom.isValid() && f.dateTo.isValid() && f.dateFrom > f.dateTo)
    return Refuse(nullptr, QStringLiteral("终止日期不能小于起始日期！"));
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    const QString code = env_.FindKm(t, 2, false);
    if (code.isEmpty()) return Refuse(box, QStringLiteral("科目输入非法！"), {}, true);
    box->setText(code);
  }
  for (auto [box, no] : {std::pair{txtNo, &f.noFrom}, std::pair{txtNo2, &f.noTo}}) {
    *no = box->text().trimmed().toInt();
    if (*no > 32767) return Refuse(box, QStringLiteral("凭证号超出限制范围<32767"), QStringLiteral("凭证"), true);
  }
  if (!ReadMoney(this, txtM1, f.amountFrom) || !ReadMoney(this, txtM2, f.amountTo)) return false;
  if (f.amountFrom && f.amountTo && *f.amountTo < *f.amountFrom)
    return Refuse(nullptr, QStringLiteral("起始金额不能大于终止金额。"));
  if (!ReadMoney(this, txtF1, f.foreignFrom) || !ReadMoney(this, txtF2, f.foreignTo)) return false;
  if (f.foreignFrom && f.foreignTo && *f.foreignTo < *f.foreignFrom)
    return Refuse(nullptr, QStringLiteral("起始外币不能大于终止外币。"));
  for (auto [box, qty] : {std::pair{txtS1, &f.quantityFrom}, std::pair{txtS2, &f.quantityTo}}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    bool ok = false;
    *qty = t.toDouble(&ok);
    if (!ok) return Refuse(box, QStringLiteral("数量输入非法！"));
  }
  if (f.quantityFrom && f.quantityTo && *f.quantityTo < *f.quantityFrom)
    return Refuse(nullptr, QStringLiteral("起始数量不能大于终止数量。"));
  const struct {
    QLineEdit* box;
    QString* code;
    std::function<QString(const QString&, int)> find;
    const char* what;
  } archives[] = {
      {txtKh, &f.customer, [this](const QString& t, int m) { return env_.FindCus(t, m); }, "客户"},
      {txtGys, &f.supplier, [this](const QString& t, int m) { return env_.FindVen(t, m); }, "供应商"},
      {txtDept, &f.dept, [this](const QString& t, int m) { return env_.FindBm(t, m); }, "部门"},
      {nullptr, nullptr, nullptr, "项目"},
      {txtPerson, &f.person, [this](const QString& t, int m) { return env_.FindGr(t, m); }, "个人"},
  };
  for (const auto& a : archives) {
    if (!a.box) {
      // The project: the class chosen, then the item typed within it.
      if (cboXmClass->currentText().trimmed().isEmpty()) continue;
      f.itemClass = cboXmClass->currentData().toString();
      const QString t = txtItem->text().trimmed();
      if (t.isEmpty()) continue;
      try {
        const QString name = env_.FindXm(f.itemClass, t, 1);
        if (name.isEmpty()) return Refuse(txtItem, QStringLiteral("项目输入非法！"));
        txtItem->setText(name);
        f.item = env_.FindXm(f.itemClass, name, 0);
      } catch (const DbError& e) {
        Log::Failure(glBooks, e);
        return Refuse(txtItem, QStringLiteral("项目输入非法！"));
      }
      continue;
    }
    const QString t = a.box->text().trimmed();
    if (t.isEmpty()) continue;
    const QString name = a.find(t, 1);
    if (name.isEmpty()) return Refuse(a.box, QString::fromUtf8(a.what) + QStringLiteral("输入非法！"));
    a.box->setText(name);
    *a.code = a.find(name, 0);
  }
  const QString bill = txtBillDate->text().trimmed();
  if (!bill.isEmpty()) {
    if (!env_.CheckDate(bill)) return Refuse(nullptr, QStringLiteral("非法日期！"));
    f.billDate = env_.StrToDate(bill);
  }
  const UserItemCheck items = CheckUserItems(env_, sDefine);
  if (items.bad >= 0) return Refuse(nullptr, items.message, items.caption);
  f.csign = cboSign->currentData().toString();
  f.digestContains = txtDigest->text();
  f.accountPrefix = txtKm1->text();
  f.counterAccount = txtKm2->text();
  f.currency = cbowb->currentData().toString();
  f.settle = cboJsfs->currentData().toString();
  f.billNo = txtBill->text().trimmed();
  f.salesman = txtywPer->text().trimmed();
  f.defines = sDefine;
  // The months the dates reach; without dates the whole year.
  if (f.dateFrom.isValid()) c.monthFrom = qMax(1, env_.GetPeriod(f.dateFrom));
  if (f.dateTo.isValid() && env_.GetPeriod(f.dateTo) > 0) c.monthTo = env_.GetPeriod(f.dateTo);
  if (c.monthFrom > c.monthTo) c.monthTo = c.monthFrom;
  dateLine_ = QStringLiteral("日期：") + Dotted(env_, txtBeginDate->text()) + QLatin1Char('-') +
              Dotted(env_, txtEndDate->text());
  cond_ = c;
  return true;
}

}  // namespace books
