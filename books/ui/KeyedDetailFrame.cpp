// The frame of the auxiliary detail-ledger windows; see KeyedDetailFrame.h.
#include "books/ui/KeyedDetailFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/LedgerWindows.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/frmQuickSeekRow.h"
#include "bookframe/ui/rMenu.h"
#include "books/ui/BookDialogs.h"
#include "books/ui/FrozenColumns.h"
#include "books/ui/KeyedDetailRun.h"
#include "books/ui/frmDigestOpt.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/WidgetReporter.h"
#include "outside/ZwMainCommon.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/TablePrintControl.h"

namespace books {

namespace {

// A toolbar caption's usual tip ("": the caption) and its keyword in the
// right-click menu ("": none).
struct ToolText {
  // ToolOf compares this after reading it as UTF-8, so it has to match the word a book passes to
  // AddTools character for character.
  const char* caption;
  const char* tip;
  const char* keyword;
};
// An empty tip falls back to the caption: 打印 shows "打印". An empty keyword, as for 摘要, matches
// nothing in a menu line, because Words drops empty parts. 退出 has no row here; it takes its
// caption as tip.
constexpr ToolText kTools[] = {
    {"设置", "打印设置", "setup"},
    {"打印", "", "print"},
    {"预览", "打印预览", "preview"},
    {"输出", "数据输出", "dataout"},
    {"查询", "", "search"},
    {"定位", "", "find"},
    {"摘要", "摘要选择", ""},
    {"转换", "中英文科目转换", "code"},
    {"锁定", "锁定摘要列", "lock"},
    {"还原", "还原默认列宽", "restore"},
    {"凭证", "联查凭证", "drillpz"},
    {"总账", "联查总账", "drillzz"},
    {"帮助", "", "help"},
};

// Gives a pointer into the static table, or null for a caption without a row such as 退出, so
// callers test it before reading a field.
const ToolText* ToolOf(const QString& caption) {
  for (const ToolText& t : kTools)
    if (caption == QString::fromUtf8(t.caption)) return &t;
  return nullptr;
}

}  // namespace

// Windows stand here in the order they were built, and OpenFrame takes the first that matches, so
// the oldest matching window wins.
QList<KeyedDetailFrame*>& KeyedDetailFrame::Open() {
  static QList<KeyedDetailFrame*> open;
  return open;
}

// Builds the whole window but neither fills the format box nor lays out the grid. That happens
// with the first RefillFormats, until when styleShown_ stays empty and SaveWidths does nothing.
KeyedDetailFrame::KeyedDetailFrame(LedgerEnv& env, Keys keys, KeyedDetailRows* model, GridRule grid,
                                   const QString& funcId, QWidget* parent)
    : QWidget(parent),
      env_(env),
      keys_(std::move(keys)),
      funcId_(funcId),
      model_(model),
      gridRule_(std::move(grid)) {
  // Print reads this name back as the window name of its texts.
  setObjectName(keys_.windowName);
  setWindowTitle(keys_.title);
  // Has to come before the tails are loaded below, which look the book up by this name.
  if (keys_.digestBook.isEmpty()) keys_.digestBook = keys_.title;
  // The frame takes the model over as a child: it is deleted with the window, and the caller must
  // not delete it.
  model_->setParent(this);
  model_->SetDigestTails(DigestTails::ForBook(env, keys_.digestBook));
  auto* layout = new QVBoxLayout(this);
  toolbar_ = new QToolBar(this);
  if (!keys_.toolbarName.isEmpty()) toolbar_->setObjectName(keys_.toolbarName);
  // Only created here. Without the picker strip it joins the info row below; with it, AddTools
  // puts it on the toolbar, so such a book has to call AddTools or the box belongs to no layout.
  cboStyle = new QComboBox(this);
  cboStyle->setObjectName(QStringLiteral("cboStyle"));
  layout->addWidget(toolbar_);
  lblHead_ = new QLabel(keys_.head, this);
  lblHead_->setObjectName(keys_.headName);
  lblHead_->setAlignment(Qt::AlignCenter);
  QFont head = lblHead_->font();
  head.setPointSize(head.pointSize() + 6);
  head.setBold(true);
  lblHead_->setFont(head);
  layout->addWidget(lblHead_);
  info_ = new QHBoxLayout;
  lblMonth_ = new QLabel(this);
  lblMonth_->setObjectName(keys_.monthName);
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  // In both arrangements the widgets added here come after the pickers, since AddInfo inserts from
  // index 0 upwards.
  if (keys_.pickerStrip) {
    info_->addStretch(1);
    for (QWidget* w : {lblsl_, lblwb_, lblMonth_}) info_->addWidget(w);
  } else {
    // Exists only without the picker strip; KeyLabel() answers null for a book that has the strip.
    lblKey_ = new QLabel(this);
    lblKey_->setObjectName(QStringLiteral("lblKm"));
    info_->addWidget(lblKey_, 1);
    for (QWidget* w : {static_cast<QWidget*>(lblMonth_), static_cast<QWidget*>(lblsl_),
                       static_cast<QWidget*>(lblwb_), static_cast<QWidget*>(cboStyle)})
      info_->addWidget(w);
  }
  layout->addLayout(info_);
  grid_ = MakeKeyedGrid(
      this, model_, [this] { DrillVoucher(); }, [this] { ShowMenu(); });
  grid_->setObjectName(keys_.gridName);
  layout->addWidget(grid_, 1);
  auto* status = new QHBoxLayout;
  lblMsg = new QLabel(this);
  lblMsg->setObjectName(keys_.messageName);
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  cmdStop_->hide();
  // The click only raises the flag. RunCountingRows receives stop_ along with the run, and
  // RunIntoGrid clears it before the next one.
  connect(cmdStop_, &QPushButton::clicked, this, [this] { stop_ = true; });
  if (keys_.pickerStrip) status->addWidget(cmdStop_);
  status->addWidget(lblMsg, 1);
  if (!keys_.pickerStrip) status->addWidget(cmdStop_);
  layout->addLayout(status);
  // A format change keeps the rows: it saves the widths of the format it
  // leaves and lays the grid out for the new one.
  connect(cboStyle, &QComboBox::currentTextChanged, this, [this](const QString& text) {
    // The empty text belongs to a box being cleared, and the shown format needs no new layout.
    // With formatWaits a change during a run is passed over here; the next Layout reads the box's
    // text itself.
    if (text.isEmpty() || text == styleShown_ || (keys_.formatWaits && running_)) return;
    // Must precede Layout, which replaces styleShown_, the format the widths are stored under.
    SaveWidths();
    Layout(false);
  });
  // A right mouse-up on the title or the message pane shows the menu too.
  QList<QWidget*> panes{lblHead_, lblMsg};
  if (lblKey_) panes << lblKey_ << lblMonth_;
  for (QWidget* pane : panes) pane->installEventFilter(this);
  // F7 (calendar) and F9 (calculator) from anywhere in the window.
  ZwMain::AddPadKeys(this);
  // Print turns the key down itself while a run goes or the grid is empty. AskConditions is left
  // to each book, so the next shortcut tests running_ before calling it.
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+P")), this), &QShortcut::activated, this,
          [this] { Print(false); });
  connect(new QShortcut(QKeySequence(QStringLiteral("Ctrl+K")), this), &QShortcut::activated, this, [this] {
    if (!running_) AskConditions();
  });
  Open() << this;
}

KeyedDetailFrame::~KeyedDetailFrame() {
  // Keeps OpenFrame from handing out a window that is going away.
  Open().removeAll(this);
  // A login that has ended gave every function back itself: nothing failed.
  if (funcId_.isEmpty() || !ZwMain::gLoginSession) return;
  // CheckTask stands first on purpose: it gives the function back whatever tellReleaseFailure
  // says. With the operands swapped, a book that keeps quiet about failures would never release
  // its function.
  if (ZwMain::CheckTask(funcId_, 0) || !keys_.tellReleaseFailure) return;
  // Told once this window is gone: a box's event loop inside a destructor
  // would run the deferred delete of this window's own frame under it.
  QTimer::singleShot(0, qApp, [] {
    // The box has no parent and the lambda captures nothing, since the window no longer exists
    // when this runs.
    ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("功能释放失败"), ZwMain::kCaptionInfo, nullptr);
  });
}

// Turns a caption into the slot its button runs. The slots are called through member pointers, so
// a book's override of rLock, rFind or rDrillZZ is the one reached. running_ is tested at each
// press, not when the button is made.
std::function<void()> KeyedDetailFrame::CommandOf(const QString& caption) {
  static const QHash<QString, void (KeyedDetailFrame::*)()> commands{
      {QStringLiteral("设置"), &KeyedDetailFrame::rSetup},
      {QStringLiteral("打印"), &KeyedDetailFrame::rPrint},
      {QStringLiteral("预览"), &KeyedDetailFrame::rPreview},
      {QStringLiteral("输出"), &KeyedDetailFrame::rDataOut},
      {QStringLiteral("查询"), &KeyedDetailFrame::rSearch},
      {QStringLiteral("定位"), &KeyedDetailFrame::rFind},
      {QStringLiteral("摘要"), &KeyedDetailFrame::rDigest},
      {QStringLiteral("转换"), &KeyedDetailFrame::rCode},
      {QStringLiteral("锁定"), &KeyedDetailFrame::rLock},
      {QStringLiteral("还原"), &KeyedDetailFrame::rRestore},
      {QStringLiteral("凭证"), &KeyedDetailFrame::rDrillPZ},
      {QStringLiteral("总账"), &KeyedDetailFrame::rDrillZZ},
      {QStringLiteral("帮助"), &KeyedDetailFrame::rHelp},
      {QStringLiteral("退出"), &KeyedDetailFrame::rExit},
  };
  // A caption not in the table yields a null pointer, and its button then does nothing.
  const auto command = commands.value(caption);
  // 锁定 answers a press during a run itself (the button goes back).
  const bool always = caption == QStringLiteral("锁定");
  return [this, command, always] {
    if (command && (always || !running_)) (this->*command)();
  };
}

// A separator follows a group that showed at least one caption and is not the last: "打印 预览|帮助"
// gives two buttons, a separator and one button. With 打印 and 预览 both hidden, only 帮助 is left,
// without a separator.
void KeyedDetailFrame::AddTools(const QString& groups, const QStringList& hidden,
                                const QHash<QString, QString>& tips) {
  // Kept for MenuKeywords, which leaves the same tools out of the right-click menu.
  hiddenTools_ = hidden;
  const QStringList parts = groups.split(QLatin1Char('|'));
  for (int g = 0; g < parts.size(); ++g) {
    const QStringList shown = Words(parts[g], hidden);
    for (const QString& caption : shown) {
      QAction* a = toolbar_->addAction(caption);
      a->setObjectName(caption);
      const ToolText* tool = ToolOf(caption);
      // The book's own tip goes first, then the table's, then the caption itself.
      a->setToolTip(tips.value(caption, tool && *tool->tip ? QString::fromUtf8(tool->tip) : caption));
      connect(a, &QAction::triggered, this, CommandOf(caption));
      if (caption == QStringLiteral("锁定")) {
        a->setCheckable(true);
        // Stays null in a book without the button; Layout, FreezeColumns and rLock test for that.
        lock_ = a;
      }
      if (caption == QStringLiteral("转换"))
        connect(new QShortcut(QKeySequence(Qt::Key_F8), this), &QShortcut::activated, this,
                [this] { rCode(); });
    }
    if (!shown.isEmpty() && g + 1 < parts.size()) toolbar_->addSeparator();
  }
  if (keys_.pickerStrip) {
    // The format box goes onto the toolbar (and has the focus when the
    // window first shows, see FillBook).
    toolbar_->addWidget(cboStyle);
  }
}

QStringList KeyedDetailFrame::Words(const QString& line, const QStringList& hidden) {
  QStringList words;
  for (const QString& w : line.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    if (!hidden.contains(w)) words << w;
  return words;
}

// Translates hidden captions to menu keywords: with 总账 hidden, "drillzz" drops out of keys_.menu.
// A caption without a table row hides nothing in the menu.
QStringList KeyedDetailFrame::MenuKeywords() const {
  QStringList hidden;
  for (const QString& caption : hiddenTools_)
    if (const ToolText* tool = ToolOf(caption)) hidden << QString::fromUtf8(tool->keyword);
  return Words(keys_.menu, hidden);
}

// The index grows with each widget: the first goes to 0, the second to 1, so they keep their order
// and stay left of what the constructor put into the row.
void KeyedDetailFrame::AddInfo(QWidget* w) { info_->insertWidget(infoAdded_++, w); }

// The picker keeps bare pointers to the dialog's widgets, so the dialog has to live as long as the
// pickers are used.
QComboBox* KeyedDetailFrame::AddPickerCombo(const QString& name, const QString& caption,
                                            const QString& captionName, QComboBox* dialogBox,
                                            std::function<void()> accepted) {
  auto* label = new QLabel(caption, this);
  if (!captionName.isEmpty()) label->setObjectName(captionName);
  auto* box = new QComboBox(this);
  box->setObjectName(name);
  for (int i = 0; i < dialogBox->count(); ++i) box->addItem(dialogBox->itemText(i));
  // activated comes from the user's choice only. The setCurrentIndex calls in ShowPicked and
  // Rechoose therefore start no run of their own.
  connect(box, &QComboBox::activated, this, [this] { Rechoose(); });
  AddInfo(label);
  AddInfo(box);
  // A null `box` marks a combo picker; the loops over pickers_ tell the two kinds apart by it
  // alone.
  pickers_.append({box, nullptr, dialogBox, nullptr, std::move(accepted), {}});
  return box;
}

QLineEdit* KeyedDetailFrame::AddPickerBox(const QString& name, const QString& caption,
                                          const QString& captionName, QLineEdit* dialogBox,
                                          std::function<QString()> accepted) {
  auto* label = new QLabel(caption, this);
  if (!captionName.isEmpty()) label->setObjectName(captionName);
  auto* box = new QLineEdit(this);
  box->setObjectName(name);
  box->setMaximumWidth(160);
  // Typed text goes over to the dialog on Enter; until then only this box holds it, which is why
  // BoxesToDialog exists.
  connect(box, &QLineEdit::returnPressed, this, [this] { Rechoose(); });
  AddInfo(label);
  AddInfo(box);
  pickers_.append({nullptr, box, nullptr, dialogBox, {}, std::move(accepted)});
  return box;
}

void KeyedDetailFrame::ShowPicked() {
  for (const Picker& p : pickers_) {
    if (p.box) {
      p.box->setText(p.accepted());
      continue;
    }
    // The dialog's entries (a project class lists its own accounts).
    p.combo->clear();
    for (int i = 0; i < p.dialogCombo->count(); ++i) p.combo->addItem(p.dialogCombo->itemText(i));
    // Index i means the same entry in both combos only because the list was just copied in the
    // dialog's order.
    p.combo->setCurrentIndex(p.dialogCombo->currentIndex());
    p.combo->setToolTip(p.combo->currentText());
  }
}

void KeyedDetailFrame::BoxesToDialog() {
  for (const Picker& p : pickers_)
    if (p.box) p.dialogBox->setText(p.box->text());
}

// Hands every picker over, not just the one touched, so that the dialog checks the choice as a
// whole. On refusal both the dialog's boxes and the window's return to the accepted condition.
void KeyedDetailFrame::Rechoose() {
  if (running_) return;
  for (const Picker& p : pickers_) {
    if (p.box)
      p.dialogBox->setText(p.box->text());
    else
      p.dialogCombo->setCurrentIndex(p.combo->currentIndex());
  }
  Picked();
  if (ConfirmChoice()) {
    Query();
    return;
  }
  // A refused choice leaves the book as it was shown.
  for (const Picker& p : pickers_) {
    if (p.box) {
      p.dialogBox->setText(p.accepted());
      p.box->setText(p.accepted());
    } else {
      // The dialog's combo has to go back first, because the window's combo then copies its index.
      p.selectAccepted();
      p.combo->setCurrentIndex(p.dialogCombo->currentIndex());
    }
  }
}

// Formats and layout come first, then pickers and captions, then the rows, so the rows arrive in a
// grid already laid out for the account.
BookResult KeyedDetailFrame::FillBook(
    const QString& account, const std::function<void()>& captions,
    const std::function<BookResult(BookSink& sink, const std::function<bool(qint64)>& progress)>& run) {
  // Tested before anything is touched: RunIntoGrid would refuse a second run too, but only after
  // the labels and the layout of the running book had been changed.
  if (running_) return {RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  RefillFormats(account);
  // The format box on the toolbar came last into the focus chain: it has
  // the focus of a window the book first fills, the pickers and the grid
  // following it.
  if (keys_.pickerStrip && !focusWidget()) cboStyle->setFocus();
  ShowPicked();
  captions();
  return RunIntoGrid(run);
}

void KeyedDetailFrame::ShowMonths(const QString& from, const QString& to) {
  // With the default prefix, "1" and "3" read "月份:1-3". Print takes its period line from this
  // label.
  lblMonth_->setText(keys_.monthPrefix + from + QLatin1Char('-') + to);
}

void KeyedDetailFrame::ShowMonthCaption(const QString& caption) { lblMonth_->setText(caption); }

void KeyedDetailFrame::ShowMonthRange(int m1, int m2) {
  // MonthText counts from 0 here: months 3 to 5 ask for entries 2 and 4.
  ShowMonths(env_.Periods().MonthText(m1 - 1), env_.Periods().MonthText(m2 - 1));
}

void KeyedDetailFrame::ShowUnits(const QString& account) {
  LedgerEnvWidgets::ShowKmUnits(env_, account, lblsl_, lblwb_);
}

// The fields are set before exec(), which returns only when the seek dialog is closed.
void KeyedDetailFrame::SeekRow(int type, int line, const QString& itemClass) {
  frmQuickSeekRow seek(&env_, this);
  seek.SetForm = this;
  seek.Kvgrd = grid_;
  seek.iType = type;
  seek.iLine = line;
  seek.XmClassID = itemClass;
  seek.exec();
}

QVariantMap KeyedDetailFrame::GeneralArgs(int m1, int m2, bool include) const {
  return {{QStringLiteral("m1"), m1},
          {QStringLiteral("m2"), m2},
          {QStringLiteral("Include"), include},
          {QStringLiteral("bookFormat"), cboStyle->currentText()}};
}

void KeyedDetailFrame::Layout(bool defaults) {
  // A box without any entry is laid out as 金额式.
  const QString style =
      cboStyle->currentText().isEmpty() ? QStringLiteral("金额式") : cboStyle->currentText();
  // Stays empty when `defaults` is set or nothing could be loaded, and an empty list tells
  // gridRule_ to use its default widths.
  QList<int> saved;
  QList<qint16> pixels;
  // Widths are stored in pixels per widthId and book format, while the layout rule works in twips,
  // hence the factor. 还原 skips only the loading; the next SaveWidths then stores the widths the
  // grid shows by that time.
  if (!defaults && env_.LoadColWidths(keys_.widthId, static_cast<int>(BookFormatOf(style)), pixels))
    for (qint16 px : pixels) saved << px * kTwipsPerPixel;
  const mdlBmXm::PrnGridLayout layout = gridRule_(style, saved);
  model_->SetLayout(layout);
  // The screen font is wider than the print's: a default date column
  // still shows a whole date.
  QHash<int, int> least;
  // Only default widths are raised; a date column the user made narrower stays as saved.
  if (keys_.wideDateCol >= 0 && saved.isEmpty())
    least.insert(keys_.wideDateCol,
                 grid_->fontMetrics().horizontalAdvance(QStringLiteral("0000.00.00")) + 12);
  ApplyGridWidths(grid_, layout, least);
  // From here on the widths on screen belong to this format; SaveWidths files them under it even
  // after the box has changed.
  styleShown_ = style;
  // The frozen columns follow the 锁定 button whatever the format or widths.
  if (frozen_) frozen_->SetCount(lock_ && lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

void KeyedDetailFrame::FreezeColumns(int unlocked, int locked) {
  unlockedCols_ = unlocked;
  lockedCols_ = locked;
  // Made on the first call only; later calls just change the counts.
  if (!frozen_) frozen_ = new FrozenColumns(grid_);
  // FreezeColumns(2, 4) keeps two columns in view, four while 锁定 is pressed; without the button
  // the first number holds.
  frozen_->SetCount(lock_ && lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

void KeyedDetailFrame::rLock() {
  if (!frozen_ || !lock_) return;
  if (running_) {
    lock_->setChecked(false);
    return;
  }
  // A checkable action changes its state before it reports the press, so isChecked() is already
  // the new state.
  frozen_->SetCount(lock_->isChecked() ? lockedCols_ : unlockedCols_);
}

void KeyedDetailFrame::RefillFormats(const QString& account) {
  // The widths the user gave the columns stay for the next layout.
  SaveWidths();
  const QString keep = cboStyle->currentText();
  // Clearing and refilling would otherwise fire the format handler for passing texts, each saving
  // widths and laying out the grid. The one Layout at the end replaces all that.
  cboStyle->blockSignals(true);
  cboStyle->clear();
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle, account);
  // If the account lacks the former format, the box stays as FillBookStyleCombo left it.
  if (cboStyle->findText(keep) >= 0) cboStyle->setCurrentIndex(cboStyle->findText(keep));
  cboStyle->blockSignals(false);
  Layout(false);
}

void KeyedDetailFrame::SaveWidths() {
  // Before the first Layout the grid's widths belong to no format, so there is nothing to store.
  if (styleShown_.isEmpty()) return;
  SaveViewWidths(env_, keys_.widthId, static_cast<int>(BookFormatOf(styleShown_)), grid_, keys_.cols.count);
}

QList<int> KeyedDetailFrame::WidthsTwips() const { return GridWidthsTwips(grid_, keys_.cols.count); }

void KeyedDetailFrame::ApplyFormat(const QString& text) {
  const int i = cboStyle->findText(text.trimmed());
  // The change signal does the rest: the handler set up in the constructor saves the old widths
  // and lays out the new format. Choosing the current entry again sends no signal.
  if (i >= 0) cboStyle->setCurrentIndex(i);
}

void KeyedDetailFrame::SwitchNames() {
  // No name column, or both hidden by the current format, leaves nothing to switch.
  if (running_ || keys_.cols.nameCol < 0 ||
      (grid_->isColumnHidden(keys_.cols.nameCol) && grid_->isColumnHidden(keys_.cols.nameEnglCol)))
    return;
  const int from = grid_->isColumnHidden(keys_.cols.nameCol) ? keys_.cols.nameEnglCol : keys_.cols.nameCol;
  const int to = from == keys_.cols.nameCol ? keys_.cols.nameEnglCol : keys_.cols.nameCol;
  // Read before hiding, as a hidden column reports width 0. With column 3 shown at 120 and 4
  // hidden, the result is 3 hidden and 4 shown at 120.
  const int width = grid_->columnWidth(from);
  grid_->setColumnHidden(from, true);
  grid_->setColumnHidden(to, false);
  grid_->setColumnWidth(to, width);
}

// running_ is the gate for the whole window: it is set before anything else happens, and the
// commands, Rechoose and closeEvent look at it while the run keeps the window responsive.
BookResult KeyedDetailFrame::RunIntoGrid(
    const std::function<BookResult(BookSink& sink, const std::function<bool(qint64)>& progress)>& run) {
  if (running_) return {RunStatus::Stopped, QStringLiteral("正在查询"), 0, 0};
  running_ = true;
  // A stop pressed in an earlier run must not end this one.
  stop_ = false;
  lblMsg->setText(keys_.runText);
  cmdStop_->show();
  QList<QWidget*> busy;
  // With the picker strip this covers the format box too, since it sits on the toolbar.
  if (keys_.toolbarWaits) busy << toolbar_;
  if (keys_.pickersWait)
    for (const Picker& p : pickers_) busy << (p.box ? static_cast<QWidget*>(p.box) : p.combo);
  for (QWidget* w : busy) w->setEnabled(false);
  KeyedBookModel::Sink sink(*model_);
  const BookResult r = RunCountingRows(sink, lblMsg, stop_, run);
  // Reset before the end is told and before CloseIfPutOff: closeEvent would otherwise see a run
  // still going and put the close off again.
  running_ = false;
  cmdStop_->hide();
  for (QWidget* w : busy) w->setEnabled(true);
  TellRunEnd(this, lblMsg, r.status, r.message, QStringLiteral("账簿"));
  if (keys_.selectFirstRow && model_->rowCount() > 0) grid_->selectRow(0);
  // Comes last because it may close the window; the result returned after it is a local copy.
  CloseIfPutOff(this, closeAfterRun_);
  return r;
}

bool KeyedDetailFrame::DrillVoucher() {
  const QModelIndex current = grid_->currentIndex();
  // An empty grid has no valid current index and ends here without a message.
  if (!current.isValid() || running_) return false;
  const BookRow row = model_->Row(current.row());
  if (row.kind != RowKind::Line) {
    if (keys_.tellNoLine)
      ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("请把光标定位到有发生的行."),
                     ZwMain::kCaptionInfo, this);
    return false;
  }
  // The opening detail lines of period 0 come from no voucher.
  if (row.period < 1) return false;
  WidgetReporter reporter(this);
  return LedgerWindows::OpenVoucher(LineVoucherKeys(row, keys_.voucherFunc), reporter, this);
}

bool KeyedDetailFrame::Print(bool preview, TablePrintControl* ctl) {
  if (running_ || model_->rowCount() == 0) return false;
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  texts.With(keys_.headPrint, lblHead_->text())
      // The period line reads as the book shows its months, "月份" with them.
      .With(keys_.monthName, lblMonth_->text())
      .With(QStringLiteral("lblsl"), lblsl_->text(), lblsl_->isVisible())
      .With(QStringLiteral("lblwb"), lblwb_->text(), lblwb_->isVisible());
  // The book supplies the arguments, but the last repeated column is then set from its keys,
  // whatever the book put there.
  mdlBmXmPrint::PrintArgs args = PrintArguments();
  args.lastRepeat = keys_.cols.digestCol;
  // The widths are those on screen, so columns the user resized print that way.
  return PrintGrid(env_, *model_, WidthsTwips(), keys_.printKey, texts, cboStyle->currentText(), preview,
                   args, ctl);
}

void KeyedDetailFrame::DataOut(IPrintUi* ui) {
  // Same condition as Print: an empty book is not exported.
  if (running_ || model_->rowCount() == 0) return;
  DataOutGrid(*model_, WidthsTwips(), OutTypes(keys_.cols.count, keys_.cols.figures),
              BookFormatOf(cboStyle->currentText()) == BookFormat::Amount, ui);
}

void KeyedDetailFrame::DigestOptions() {
  if (running_) return;
  frmDigestOpt dlg(env_, keys_.digestBook, model_->Tails(), this);
  // SetDigestTails redraws the rows already loaded, so new options need no new query; a cancelled
  // dialog leaves the tails as they were.
  if (dlg.exec() == QDialog::Accepted) model_->SetDigestTails(DigestTails::WithOptions(env_, dlg.Options()));
}

void KeyedDetailFrame::Setup() {
  if (running_) return;
  // The control lives for this call only. Unlike Print, page setup needs no rows.
  TablePrintControl ctl;
  mdlBmXmPrint::PrnSetup(env_, ctl, keys_.printKey, cboStyle->currentText());
}

void KeyedDetailFrame::ShowMenu() {
  // No command while the book is filled, the menu's neither.
  if (running_) return;
  rMenu::ShowRightMenu(MenuKeywords(), {}, this);
}

// Sees the events of the title and message labels, and of the key and month labels without the
// picker strip. Returning true ends the event here, so the pane does not handle it as well.
bool KeyedDetailFrame::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
    ShowMenu();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

void KeyedDetailFrame::rHelp() {
  ZwMain::MsgBox(QMessageBox::Information, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"),
                 ZwMain::kCaptionInfo, this);
}

void KeyedDetailFrame::rExit() { ZwMain::CloseWindow(this); }

void KeyedDetailFrame::closeEvent(QCloseEvent* e) {
  // During a run the close is only noted in closeAfterRun_; RunIntoGrid carries it out at its end
  // through CloseIfPutOff.
  if (PutOffClose(e, running_, stop_, closeAfterRun_)) return;
  // The last chance to keep the widths, as the destructor does not save them.
  SaveWidths();
  QWidget::closeEvent(e);
}

}  // namespace books
