// The detail ledger's batch print; see frmMxzPrn.h.
#include "books/ui/frmMxzPrn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bookframe/PrnBindEnv.h"
#include "bookframe/ZwMainPrn.h"
#include "bookframe/basPrnUse.h"
#include "books/BookEngine.h"
#include "books/PageCarry.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace books {

namespace {

// Fills the last page of each ledger with blank rows, so that the next
// ledger begins on a page of its own.
class PagePadSink : public BookSink {
 public:
  PagePadSink(BookSink& next, int rowsPerPage) : next_(next), rowsPerPage_(rowsPerPage) {}
  void Begin() override { next_.Begin(); }
  bool Row(const BookRow& row) override {
    if (started_ && row.account != account_ && !Pad()) return false;
    started_ = true;
    account_ = row.account;
    ++rows_;
    return next_.Row(row);
  }
  void Finish(const BookResult& result) override {
    if (result.IsComplete()) Pad();
    next_.Finish(result);
  }
  int Ledgers() const { return ledgers_; }

 private:
  bool Pad() {
    ++ledgers_;
    BookRow blank;
    blank.kind = RowKind::Total;
    while (rowsPerPage_ > 0 && rows_ % rowsPerPage_ != 0) {
      ++rows_;
      if (!next_.Row(blank)) return false;
    }
    return true;
  }
  BookSink& next_;
  int rowsPerPage_;
  bool started_ = false;
  QString account_;
  int rows_ = 0;
  int ledgers_ = 0;
};

// Printed column widths in twips.
int PrintWidth(int col) {
  using namespace detail;
  switch (col) {
    case kMonth:
    case kDay:
      return 350;
    case kVoucher:
      return 850;
    case kDigest:
      return 2000;
    case kDir:
      return 300;
    case kDebitFc:
    case kDebitAmt:
    case kCreditFc:
    case kCreditAmt:
    case kBalFc:
    case kBalAmt:
      return 1300;
    default:
      return 900;
  }
}

}  // namespace

int PrintRowsPerPage(LedgerEnv& env, BookFormat format) {
  const AccOptions& o = env.Options();
  int n = 0;
  switch (format) {
    case BookFormat::Amount: n = o.MnyPrtLn(); break;
    case BookFormat::QuantityAmount: n = o.QuanMnyPrnLn(); break;
    case BookFormat::ForeignAmount: n = o.FgnCurPrnLn(); break;
    case BookFormat::QuantityForeign: n = o.QuanFgnCurPrnLn(); break;
  }
  return n >= 3 ? n : 30;
}

BatchPrintResult PrintDetailLedgers(LedgerEnv& env, const BookCondition& range, BookFormat format, int rowsPerPage,
                                    PrintMode mode, QWidget* parent) {
  BatchPrintResult out;
  BookStyle style = StyleOf(env);
  style.tails = DigestTails::ForBook(env, QStringLiteral("明细账"));
  BookModel model(ColumnSet::Detail, std::move(style));
  model.SetFormat(format);
  BookModel::Sink sink(model, 500);
  PagePadSink pad(sink, rowsPerPage);
  PageCarrySink pages(pad, rowsPerPage);
  BookCondition c = range;
  c.grouping = BookGrouping::EachAccount;
  c.leafOnly = true;
  out.run = RunBook(env.Conn(), c, pages);
  out.accounts = pad.Ledgers();
  out.rows = model.rowCount();
  if (!out.run.IsComplete()) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("账簿未查询完整，不能打印！") + out.run.message,
                   ZwMain::kCaptionInfo, parent);
    out.code = -1;
    return out;
  }
  if (model.rowCount() == 0) {
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("所选条件范围内没有可打印的账簿"), ZwMain::kCaptionInfo,
                   parent);
    out.code = -1;
    return out;
  }
  QList<int> cols, widths;
  for (int col = 0; col < detail::kColumns; ++col) {
    if (!DetailColumnShown(col, format, false) || col == detail::kCode || col == detail::kName) continue;
    cols << col;
    widths << PrintWidth(col);
  }
  BookPrintGrid grid(model, cols, widths);
  const TitleTable table(env, QStringLiteral("mxzprn"),
                         {QStringLiteral("明细账"), QStringLiteral("%1月-%2月").arg(range.monthFrom).arg(range.monthTo),
                          BookFormatText(format)});
  TablePrintControl ctl;
  basPrnUse::InitPrnCtl(ctl, table.Name(), &grid, PrintFormatName(QStringLiteral("GLMxz"), format), PrnBindEnv::From(env),
                        &grid, 0, 0);
  ctl.SetlngrtpBorderType(1);
  ctl.SetlngrtpBodyRows(rowsPerPage);
  if (mode == PrintMode::Preview) {
    ctl.rtpSetParent(parent);
    out.code = ctl.rtpPrintPreview();
  } else {
    ctl.SetbrtpUseSetupDialog(true);
    out.code = ctl.rtpPrinting();
  }
  ZwMain::ShowPrnError(out.code, mode == PrintMode::Preview ? PrnAction::Preview : PrnAction::Print);
  return out;
}

frmMxzPrn::frmMxzPrn(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env) {
  setWindowTitle(QStringLiteral("明细账打印"));
  auto* form = new QFormLayout;
  txtKm1 = new QLineEdit(this);
  txtKm2 = new QLineEdit(this);
  form->addRow(QStringLiteral("科目"), txtKm1);
  form->addRow(QStringLiteral("至"), txtKm2);
  cboMonthStart = new QComboBox(this);
  cboMonthEnd = new QComboBox(this);
  for (int m = 1; m <= 12; ++m)
    for (QComboBox* box : {cboMonthStart, cboMonthEnd}) box->addItem(QStringLiteral("%1月").arg(m), m);
  const int login = env.LoginDate().Period >= 1 ? env.LoginDate().Period : 1;
  cboMonthStart->setCurrentIndex(0);
  cboMonthEnd->setCurrentIndex(login - 1);
  form->addRow(QStringLiteral("月份"), cboMonthStart);
  form->addRow(QStringLiteral("至"), cboMonthEnd);
  cboStyle = new QComboBox(this);
  // The batch prints list the formats in this order.
  for (BookFormat f : {BookFormat::Amount, BookFormat::ForeignAmount, BookFormat::QuantityAmount,
                       BookFormat::QuantityForeign})
    cboStyle->addItem(BookFormatText(f), static_cast<int>(f));
  form->addRow(QStringLiteral("账页格式"), cboStyle);
  spnRows = new QSpinBox(this);
  spnRows->setRange(3, 200);
  spnRows->setValue(PrintRowsPerPage(env, BookFormat::Amount));
  connect(cboStyle, &QComboBox::currentIndexChanged, this, [this] {
    spnRows->setValue(PrintRowsPerPage(env_, static_cast<BookFormat>(cboStyle->currentData().toInt())));
  });
  form->addRow(QStringLiteral("每页行数"), spnRows);
  chkInclude = new QCheckBox(QStringLiteral("包含未记账凭证"), this);
  form->addRow(chkInclude);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* print = buttons->addButton(QStringLiteral("打印"), QDialogButtonBox::ActionRole);
  QPushButton* preview = buttons->addButton(QStringLiteral("预览"), QDialogButtonBox::ActionRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  connect(print, &QPushButton::clicked, this, [this] { Run(PrintMode::Print); });
  connect(preview, &QPushButton::clicked, this, [this] { Run(PrintMode::Preview); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addWidget(buttons);
}

BatchPrintResult frmMxzPrn::Run(PrintMode mode) {
  BookCondition c;
  for (QLineEdit* box : {txtKm1, txtKm2}) {
    const QString t = box->text().trimmed();
    if (t.isEmpty()) continue;
    const QString code = env_.FindKm(t, 2, false);
    if (code.isEmpty()) {
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("科目输入非法！"), ZwMain::kCaptionInfo, this);
      box->setFocus();
      return {-1, 0, 0, {}};
    }
    box->setText(code);
  }
  c.codeFrom = txtKm1->text();
  c.codeTo = txtKm2->text();
  c.monthFrom = cboMonthStart->currentData().toInt();
  c.monthTo = qMax(c.monthFrom, cboMonthEnd->currentData().toInt());
  c.includeUnposted = chkInclude->isChecked();
  c.rightsUser = RightsUserOf(env_);
  return PrintDetailLedgers(env_, c, static_cast<BookFormat>(cboStyle->currentData().toInt()), spnRows->value(),
                            mode, this);
}

}  // namespace books
