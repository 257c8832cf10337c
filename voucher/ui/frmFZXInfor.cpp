// The auxiliary-item dialog over the AuxInput engine.
#include "voucher/ui/frmFZXInfor.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "outside/DbConnection.h"
#include "outside/Log.h"
#include "outside/ui/ZwMainUi.h"
#include "voucher/VoucherEnv.h"
#include "voucher/ui/frmFZXLR.h"

namespace {
// Edits the auxiliary items of one voucher entry in up to 21 boxes, where a single index ties
// together caption, width, visibility, lock and field: 0 to 10 are fixed items, 11 to 20 are
// user-defined ones. AuxInput decides which boxes show, supplies their texts and checks them on
// confirmation; the dialog's entry changes only when that check passes. Asset details are
// optional: they need SetAssetDetails first, and their button runs the same confirmation without
// closing.
const char* const kCaptions[] = {"数    量", "单    价", "部    门", "个    人", "",        "客    户",
                                 "供 应 商", "业 务 员", "结算方式", "票    号", "发生日期"};
const int kWidths[] = {1776, 1776, 2028, 2028, 2964, 2964, 2964, 2028, 1452, 1776, 1488};  // twips
constexpr int kDefineWidth = 3288;
constexpr int kLabelWidth = 1956;
}  // namespace

// The entry is copied, so the caller's own stays as it was whatever is typed here. The
// environment, messages and task are used again at each confirmation and must live as long as the
// dialog.
frmFZXInfor::frmFZXInfor(VoucherEnv& env, VoucherMessages& msg, const VoucherTask& task,
                         const AuxAccount& account, const BillCells::ExchRule& exch,
                         const VoucherEntry& entry, bool reopened, const VoucherEntry* above,
                         const QDate& billDate, bool isNew, QWidget* parent)
    : QDialog(parent),
      env_(env),
      msg_(msg),
      task_(task),
      account_(account),
      exch_(exch),
      entry_(entry),
      billDate_(billDate),
      isNew_(isNew) {
  setWindowTitle(QStringLiteral("辅助项"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  AuxInput input(env_, msg_, task_);
  shown_ = AuxInput::ShownBoxes(account_);
  readOnly_ = input.ReadOnlyBoxes(account_, entry_);
  const AuxTexts texts = input.LoadTexts(account_, entry_, reopened, above, billDate_);
  // Converts twips to pixels: at 96 dpi the width 1776 becomes 118.
  const double px = logicalDpiX() / 1440.0;

  auto* grid = new QGridLayout;
  int row = 0;
  for (int i = 0; i < 21; ++i) {
    QString caption;
    if (i == 4) {
      // Box 4 has no fixed caption, because it is named after the item class of the account.
      caption = env_.NameOf(QStringLiteral("itemclass"), account_.km.ItemClass, account_.km.ItemClass);
    } else if (i > 10) {
      int length = 0;
      // Box indexes 11 to 20 map to definitions 1 to 10, whose types are stored from 0: box 13
      // reads definition 3 into defineType_[2].
      env_.DefineInfo(i - 10, defineType_[i - 11], length, caption);
    } else {
      caption = QString::fromUtf8(kCaptions[i]);
    }
    labfzx_[i] = new QLabel(caption, this);
    labfzx_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    labfzx_[i]->setFixedWidth(int(kLabelWidth * px));
    txtFZX_[i] = new QLineEdit(texts[i], this);
    txtFZX_[i]->setFixedWidth(int((i > 10 ? kDefineWidth : kWidths[i]) * px));
    txtFZX_[i]->setReadOnly(readOnly_[i]);
    labfzx_[i]->setEnabled(!readOnly_[i]);
    txtFZX_[i]->installEventFilter(this);
    // A hidden box is still created, since the tab order, confirm and the Enter walk go through
    // all 21. Skipping row as well leaves no gap in the grid.
    if (!shown_[i]) {
      labfzx_[i]->hide();
      txtFZX_[i]->hide();
      continue;
    }
    grid->addWidget(labfzx_[i], row, 0);
    // The box with its button or unit beside it.
    auto* line = new QHBoxLayout;
    line->addWidget(txtFZX_[i]);
    grid->addLayout(line, row, 1);
    if (i <= 1) {
      // Label slots 21 and 22 lie past the captions and hold the unit beside the quantity and the
      // currency beside the price.
      labfzx_[21 + i] = new QLabel(i == 0 ? account_.Measure : account_.CurrencyName, this);
      line->addWidget(labfzx_[21 + i]);
    } else if (hasLookup(i)) {
      auto* button = new QToolButton(this);
      button->setText(QStringLiteral("..."));
      button->setToolTip(i == 10 || (i > 10 && defineType_[i - 11] == QStringLiteral("日期"))
                             ? QStringLiteral("日历")
                             : QStringLiteral("参照"));
      // The keyboard walks the boxes; the buttons are for the mouse (F2).
      button->setFocusPolicy(Qt::NoFocus);
      button->setEnabled(!readOnly_[i]);
      connect(button, &QToolButton::clicked, this, [this, i] { lookup(i); });
      cmdCZ_[i] = button;
      line->addWidget(button);
    }
    line->addStretch();
    ++row;
  }
  // Tab order follows the index order, so Enter walks the boxes in order.
  QWidget* previous = nullptr;
  for (QLineEdit* box : txtFZX_) {
    if (previous) setTabOrder(previous, box);
    previous = box;
  }

  cmdOK_ = new QPushButton(QStringLiteral("确认"), this);
  Command2_ = new QPushButton(QStringLiteral("取消"), this);
  cmdDetail_ = new QPushButton(QStringLiteral("资料"), this);
  cmdDetail_->hide();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  for (QPushButton* b : {cmdDetail_, cmdOK_, Command2_}) {
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addStretch();
  layout->addLayout(buttons);
  setMinimumHeight(int(1692 * logicalDpiY() / 1440.0));

  // A changed customer or supplier brings its contact person as salesman.
  for (int i : {5, 6}) {
    if (!shown_[i] || !shown_[7]) continue;
    // Connected only after the boxes got their loaded texts, so opening the dialog does not
    // overwrite a stored salesman. The signal also fires when code sets the text, not just on
    // typing.
    connect(txtFZX_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      txtFZX_[7]->setText(AuxInput(env_, msg_, task_).ContactPerson(i == 5, text));
    });
  }
  connect(cmdOK_, &QPushButton::clicked, this, [this] { Confirm(); });
  connect(cmdDetail_, &QPushButton::clicked, this, [this] { showDetail(); });
  connect(Command2_, &QPushButton::clicked, this, [this] {
    dlgCancel_ = true;
    reject();
  });
}

// Call this before showing the dialog if asset details are wanted. A null engine keeps the button
// hidden, and testing it first keeps GetGCJS from being called on null. The engine is kept as a
// pointer and must stay alive while the dialog is in use.
void frmFZXInfor::SetAssetDetails(AssetDetails* engine, const QString& csign, int ino_id, int inid) {
  assets_ = engine;
  csign_ = csign;
  ino_id_ = ino_id;
  inid_ = inid;
  cmdDetail_->setVisible(engine && csign == QStringLiteral("结") && task_.iZBMsg == 1 &&
                         engine->GetGCJS(entry_.ccode));
}

// The confirmation comes first because it refreshes codes_ and itemName_, which the detail window
// takes over. If it is refused, the detail window does not open.
void frmFZXInfor::showDetail() {
  if (!assets_) return;
  FlagDispZL = true;
  try {
    if (confirm(false)) {
      frmFZXLR detail(*assets_, billDate_, csign_, ino_id_, inid_, codes_, itemName_, this);
      detail.exec();
    }
  } catch (const DbError& e) {
    // The click ends; the entry itself is untouched.
    Log::Failure(glVoucher, e);
    ZwMain::MsgBox(QMessageBox::Warning, QStringLiteral("读取资产明细失败：") + e.Text(), ZwMain::kCaptionInfo, this);
  }
  FlagDispZL = false;
}

bool frmFZXInfor::Confirm() { return confirm(true); }

// Both buttons come through here. With close false the entry and codes are updated but the asset
// rows are not, and the dialog stays open; with close true UpdateCodes must succeed before accept.
bool frmFZXInfor::confirm(bool close) {
  AuxFields fields;
  for (int i = 0; i < 21; ++i) {
    // AuxInput must tell three cases apart: a hidden box gives an empty field, a read-only one is
    // marked as locked, and any other passes its text, even when blank.
    if (!shown_[i])
      fields[i] = AuxField{};
    else if (readOnly_[i])
      fields[i] = AuxField::Locked();
    else
      fields[i] = AuxField::Of(txtFZX_[i]->text());
  }
  AuxInput input(env_, msg_, task_);
  // The check works on a copy, so a refusal halfway leaves entry_ as it was.
  VoucherEntry result = entry_;
  const QString billDate = billDate_.toString(QStringLiteral("yyyy.MM.dd"));
  if (!input.Confirm(fields, account_, exch_, billDate, isNew_, result)) {
    // The index may name no box, so the range is tested before the cursor is put there.
    const int i = input.FailedIndex();
    if (i >= 0 && i < 21) {
      txtFZX_[i]->setFocus();
      txtFZX_[i]->selectAll();
    }
    return false;
  }
  entry_ = result;
  priceText_ = input.PriceText();
  // Only codes written in this confirmation go to the asset rows.
  auto written = [&fields](int i, const QString& code) {
    return fields[i].state == AuxField::Value ? code : QString();
  };
  codes_.cCode = entry_.ccode;
  codes_.cDept_id = written(2, entry_.cdept_id);
  codes_.cPerson_id = written(3, entry_.cperson_id);
  codes_.cItem_id = written(4, entry_.citem_id);
  // The class has no box of its own and follows box 4: if that box is locked, both the item and
  // its class go out blank.
  codes_.cItem_class = written(4, entry_.citem_class);
  codes_.cCus_id = written(5, entry_.ccus_id);
  codes_.cSup_id = written(6, entry_.csup_id);
  itemName_ = codes_.cItem_id.isEmpty()
                  ? QString()
                  : env_.NameOf(QStringLiteral("item"), codes_.cItem_id, codes_.cItem_class);
  if (!close) return true;
  // A failed update keeps the dialog open (the message says why), so that
  // the details are not left with the old codes unnoticed.
  if (assets_ && !assets_->UpdateCodes(inid_, codes_)) return false;
  dlgCancel_ = false;
  accept();
  return true;
}

bool frmFZXInfor::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<QLineEdit*>(watched);
  const auto at = std::find(txtFZX_.begin(), txtFZX_.end(), box);
  if (!box || at == txtFZX_.end()) return QDialog::eventFilter(watched, event);
  const int i = static_cast<int>(at - txtFZX_.begin());
  if (event->type() == QEvent::FocusIn) {
    // Typing replaces what the box held; after the focus has settled, so
    // that a mouse click does not undo the selection.
    QTimer::singleShot(0, box, [box] {
      if (box->hasFocus()) box->selectAll();
    });
    return QDialog::eventFilter(watched, event);
  }
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // On to the next box that takes input; Enter in the last one confirms,
      // so the dialog never needs the mouse.
      for (int next = i + 1; next < static_cast<int>(txtFZX_.size()); ++next) {
        QLineEdit* b = txtFZX_[next];
        if (b && b->isVisibleTo(this) && b->isEnabled() && !b->isReadOnly()) {
          b->setFocus();
          return true;
        }
      }
      cmdOK_->click();
      return true;
    }
    case Qt::Key_Escape:
      // Goes through the button so that dlgCancel_ is set; the Escape handling of QDialog would
      // reject without it.
      Command2_->click();
      return true;
    case Qt::Key_F2:
      lookup(i);
      return true;
    case Qt::Key_F9:
      calculate(i);
      return true;
    default:
      break;
  }
  // Keys not handled above are judged by filterKey, whose answer decides whether the box receives
  // them.
  return filterKey(box, i, key);
}
