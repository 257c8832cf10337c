// The balance table batch print; see ZzYePrnDialog.h.
#include "books/ui/ZzYePrnDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "bookframe/ZwMainBooks.h"
#include "books/PrePrinted.h"
#include "books/YebLayout.h"
#include "books/ZzConditions.h"
#include "books/ui/YebPrint.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/WidgetReporter.h"

namespace {
// Prints or previews the balance table for the account, grade and month ranges entered in the
// dialog. PrintTable does the work: it asks PaperRefusal about the format, resolves the account
// range, loads the rows through yeb_ unless loadedKey_ shows they are already there, and prints on
// pre-printed paper or by the stored page set-up. rows_ and loadedKey_ belong together, as the key
// is set only after a complete load. running_ keeps the buttons from interfering while a table is
// loaded or printed.
const QString kCaption = QStringLiteral("提示信息");
}

ZzYePrnDialog::ZzYePrnDialog(LedgerEnv& env, QWidget* parent) : QDialog(parent), env_(env), yeb_(env) {
  setWindowTitle(QStringLiteral("发生额及余额表打印"));
  setObjectName(QStringLiteral("ZzYePrn"));
  auto* grid = new QGridLayout;
  int row = 0;
  range = AddRangeRows(this, env, grid, row, 1);
  // The print takes a grade range; end accounts only is no choice here.
  range.allEnd->hide();
  AddMonthRow(this, env, grid, row, QStringLiteral("月份范围"), cboMonthStart, cboMonthEnd);
  cboZyStyle = new QComboBox(this);
  // These texts are turned back into formats by BookFormatOf, so their wording has to stay one it
  // recognises.
  for (const char* f : {"金额式", "数量金额式", "外币金额式", "数量外币式"}) cboZyStyle->addItem(QString::fromUtf8(f));
  grid->addWidget(new QLabel(QStringLiteral("账页格式"), this), row, 0);
  grid->addWidget(cboZyStyle, row++, 1, 1, 2);

  auto* prn = new QPushButton(QStringLiteral("打印"), this);
  auto* preview = new QPushButton(QStringLiteral("预览"), this);
  auto* setup = new QPushButton(QStringLiteral("设置"), this);
  auto* cancel = new QPushButton(QStringLiteral("取消"), this);
  connect(prn, &QPushButton::clicked, this, [this] { PrintTable(false); });
  connect(preview, &QPushButton::clicked, this, [this] { PrintTable(true); });
  connect(setup, &QPushButton::clicked, this, [this] {
    // Set-up and cancel are ignored during a run, which still uses this dialog's fields and rows.
    if (!running_) YebPrint::Setup(env_, cboZyStyle->currentText());
  });
  connect(cancel, &QPushButton::clicked, this, [this] {
    if (!running_) reject();
  });
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {prn, preview, setup, cancel}) buttons->addWidget(b);
  lblHint_ = new QLabel(this);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);
  top->addWidget(lblHint_);
}

// Only the reporter made here is deleted; one handed in through SetReporter stays with its owner.
ZzYePrnDialog::~ZzYePrnDialog() { delete ownReporter_; }

EngineReporter& ZzYePrnDialog::Reporter() {
  // A reporter handed in wins; otherwise one is made on first need and reused.
  if (reporter_) return *reporter_;
  if (!ownReporter_) ownReporter_ = new WidgetReporter(this);
  return *ownReporter_;
}

QString ZzYePrnDialog::PaperRefusal() {
  using books::BookFormat;
  const QString none = QStringLiteral("这种账页格式没有套打纸型");
  const BookFormat format = books::BookFormatOf(cboZyStyle->currentText());
  // The paper families 1 and 3 have no balance table in the other formats,
  // whether the set prints on their paper or not.
  const int family = env_.State().tdFormat;
  // These two tests come before the ProofFitPrt check, so they also refuse on plain paper: family
  // 3 turns down the quantity and amount format whether the option is on or off.
  if (family == 1 && format != BookFormat::Amount) return none;
  if (family == 3 && format != BookFormat::Amount && format != BookFormat::ForeignAmount) return none;
  // From here on only pre-printed paper is concerned; without it each format left can be printed.
  if (!env_.Options().ProofFitPrt()) return {};
  if (family == 0 && (format == BookFormat::ForeignAmount || format == BookFormat::QuantityAmount)) return none;
  const int table = books::preprinted::LayoutOf(books::preprinted::Book::Balance, format);
  // Table 0 means there is no layout for the format, and the database is then not asked. Otherwise
  // the layout must also exist in the account set.
  return table != 0 && ZwMain::ExistBookType(env_.Conn(), table) ? QString() : none;
}

int ZzYePrnDialog::PrintTable(bool preview) {
  if (running_) return -1;
  const QString refusal = PaperRefusal();
  if (!refusal.isEmpty()) {
    Reporter().Info(kCaption, refusal);
    return -1;
  }
  QString start = range.kmStart->text(), end = range.kmEnd->text();
  // A range that cannot be resolved ends the call before running_ is set, so there is nothing to
  // undo. On success the resolved codes are written back to the fields.
  if (ResolveAccountRange(env_, start, end, Reporter(), EngineReporter::Icon::Information) != 0) return -1;
  range.kmStart->setText(start);
  range.kmEnd->setText(end);
  // The combos count from 0, the periods from 1: index 2 is month 3.
  const int m1 = cboMonthStart->currentIndex() + 1, m2 = cboMonthEnd->currentIndex() + 1;
  // The key looks like "1001|1999|1|3|1|12". The format is not part of it, so printing the same
  // table in another format loads nothing.
  const QString key = QStringList{start, end, QString::number(range.gradeStart->value()),
                                  QString::number(range.gradeEnd->value()), QString::number(m1), QString::number(m2)}
                          .join(QLatin1Char('|'));
  running_ = true;
  // A table is printed again only when it was loaded to its end under the
  // same conditions; a stopped or failed load is loaded again.
  if (key != loadedKey_) {
    // Cleared before the load, so that a load that does not complete cannot leave the old key
    // standing beside new rows.
    loadedKey_.clear();
    rows_.clear();
    lblHint_->setText(QStringLiteral("正在初始化..."));
    yeb_.StartCode = start;
    // The added character comes after the digits in code point order, so codes that continue the
    // end code stay below the bound: 100201 lies before 1002 with the suffix.
    yeb_.EndCode = end + QStringLiteral("我");
    yeb_.StartPeriod = m1;
    yeb_.EndPeriod = m2;
    // yeb_ is kept between loads, so the conditions this dialog does not offer are set afresh each
    // time as well.
    yeb_.BalanceCond1 = yeb_.BalanceCond2 = Money();
    yeb_.bEnd = false;
    yeb_.GradeCond1 = range.gradeStart->value();
    yeb_.GradeCond2 = range.gradeEnd->value();
    yeb_.sCondWbName.clear();
    yeb_.cKmLx.clear();
    yeb_.bInClude = 1;
    yeb_.bUserStop = false;
    ++loads_;
    // Rows are collected as they arrive, and those of an incomplete load stay in rows_ and are
    // printed too.
    if (yeb_.NewYeToGrid(GetYEBNum(), [this](YebRow&& r) { rows_.push_back(std::move(r)); }, Reporter()) ==
        Yeb::Result::Complete)
      loadedKey_ = key;
  }
  // Stays -1 when there are no rows or reading the paper layout fails.
  int code = -1;
  if (rows_.empty()) {
    Reporter().Info(kCaption, QStringLiteral("没有可供打印的数据！"));
  } else {
    lblHint_->setText(QStringLiteral("正在准备数据..."));
    // The batch layout: default widths with the cumulative columns.
    const YebLayout::Layout layout = YebLayout::YeHeaderInit({.format = cboZyStyle->currentText()});
    const std::vector<bool> none;
    YebPrintGrid grid(rows_, none, layout, font(), env_.Fonts().RowHeight);
    if (env_.Options().ProofFitPrt()) {
      const books::BookFormat format = books::BookFormatOf(cboZyStyle->currentText());
      try {
        const books::preprinted::Layout paper = books::preprinted::ReadLayout(
            env_.Conn(), books::preprinted::Book::Balance,
            books::preprinted::LayoutOf(books::preprinted::Book::Balance, format));
        code = YebPrint::PrintPrePrinted(
            env_, preview ? 2 : 1, rows_, grid, paper,
            books::preprinted::BalanceTitles(cboMonthStart->currentText(), cboMonthEnd->currentText(),
                                             env_.State().tdFormat, ZwMain::GetTdFormat(env_)),
            this, pdf_);
      } catch (const DbError& e) {
        // A database error is logged and shown, and the call still runs through the clean-up at
        // the end.
        Log::Failure(glBooks, e);
        Reporter().Error(kCaption, e.Text());
      }
    } else {
      YebPrintHeader header(layout, font());
      // An empty loadedKey_ tells the print that the rows come from an incomplete load.
      code = YebPrint::Print(env_, preview ? 2 : 1, grid, header, cboZyStyle->currentText(),
                             {QString(),
                              QStringLiteral("月份：") + cboMonthStart->currentText() + QStringLiteral("—") +
                                  cboMonthEnd->currentText(),
                              loadedKey_.isEmpty()},
                             this, pdf_);
    }
  }
  lblHint_->clear();
  // Without this reset the buttons other than preview and print would stay dead too, as each of
  // them tests running_.
  running_ = false;
  return code;
}
