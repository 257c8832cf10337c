// The auxiliary general ledgers' frame; see KeyedGeneralFrame.h.
#include "books/ui/KeyedGeneralFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "bookframe/mdlBmXm.h"
#include "bookframe/mdlBmXmDataOut.h"
#include "bookframe/mdlBmXmPrintStep.h"
#include "bookframe/ui/mdlDrillDownZzMxzUi.h"
#include "bookframe/ui/rMenu.h"
#include "books/BookColumns.h"
#include "books/ZzLayout.h"
#include "books/ui/KeyedDetailForm.h"
#include "outside/DbConnection.h"
#include "outside/LedgerEnv.h"
#include "outside/Log.h"
#include "outside/ui/LedgerEnvWidgets.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/ZwMainPads.h"
#include "outside/ui/ZwMainTasks.h"
#include "outside/ui/ZwMainUi.h"
#include "printctl/MemoryPrintGrid.h"
#include "printctl/TablePrintControl.h"

namespace {
// Runs a ledger window around one grid: toolbar and menu commands, column layout, filling,
// printing and export. A fill goes through BeginFill, AppendRow for each row and EndFill;
// bInthread is set in between, and commands, closing and key changes test it because events are
// still handled while rows arrive. The stop button only sets bShutDown, which AppendRow reads.
// Column widths are stored per window key and book format, and shownFormat_ remembers the format
// the grid is laid out in after the style box has moved on. A change of account or format saves
// the widths first, then lays out the columns again.
const QString kCaption = QStringLiteral("提示信息");
const QString kLoading = QStringLiteral("正在调入数据,请稍候...");
// Events are handled after every 200th row, so a click on the stop button takes effect within 200
// rows of a fill.
constexpr int kRowsPerBreath = 200;

int FormatIndex(const QString& format) { return static_cast<int>(books::BookFormatOf(format.trimmed())); }
}  // namespace

namespace books {

// `funcId` serves only as the key of the stored widths here. The function id given back on closing
// is a separate one, set by HoldFunction.
KeyedGeneralFrame::KeyedGeneralFrame(LedgerEnv& env, const QString& caption, const QString& funcId,
                                     const QString& printKey, QWidget* parent)
    : QWidget(parent), env_(env), widthKey_(funcId), printKey_(printKey) {
  setWindowTitle(caption);
  bar_ = new QToolBar(this);
  bar_->setObjectName(QStringLiteral("Toolbar1"));
  cboStyle_ = new QComboBox(this);
  cboStyle_->setObjectName(QStringLiteral("cboStyle"));
  lblHead_ = new QLabel(this);
  lblHead_->setObjectName(QStringLiteral("lblHead"));
  lblHead_->setAlignment(Qt::AlignCenter);
  QFont tf = lblHead_->font();
  tf.setPointSize(tf.pointSize() + 6);
  tf.setBold(true);
  lblHead_->setFont(tf);
  lblMonth_ = new QLabel(this);
  lblMonth_->setObjectName(QStringLiteral("lblMonth"));
  lblBm_ = new QLabel(this);
  lblBm_->setObjectName(QStringLiteral("lblBm"));
  lblsl_ = new QLabel(this);
  lblsl_->setObjectName(QStringLiteral("lblsl"));
  lblwb_ = new QLabel(this);
  lblwb_->setObjectName(QStringLiteral("lblwb"));
  grid_ = new ReVivo(this);
  grid_->setObjectName(QStringLiteral("ReVivo1"));
  grid_->SetDefaultRowHeight(env_.Fonts().RowHeight);
  lblMsg_ = new QLabel(kLoading, this);
  lblMsg_->setObjectName(QStringLiteral("lblMsg"));
  cmdStop_ = new QPushButton(QStringLiteral("停止处理"), this);
  cmdStop_->setObjectName(QStringLiteral("cmdStop"));
  lblMsg_->hide();
  cmdStop_->hide();
  connect(cmdStop_, &QPushButton::clicked, this, [this] { bShutDown = true; });
  // The grid asks through a pointer and reads the answer as soon as the signal returns, so the
  // handler has to run directly; a queued call would answer too late.
  connect(
      grid_, &ReVivo::columnQuery, this, [this](int col, bool* allowed) { *allowed = ColumnAllowed(col); },
      Qt::DirectConnection);
  connect(
      grid_, &ReVivo::cellColorQuery, this,
      [](int row, int, const QString&, QColor* color) {
        if (row < 2) *color = Qt::white;
      },
      Qt::DirectConnection);
  connect(grid_, &ReVivo::rightClicked, this, [this] { ShowMenu(); });
  connect(grid_, &ReVivo::cellActivated, this, [this] { rDrillMXZ(); });
}

KeyedGeneralFrame::~KeyedGeneralFrame() = default;

// Without a `release` of its own the window gives the id back through ZwMain::CheckTask.
// closeEvent makes that call, and only when an id is held.
void KeyedGeneralFrame::HoldFunction(const QString& id, std::function<void(const QString&)> release) {
  funcId_ = id;
  release_ = release ? std::move(release) : [](const QString& f) { ZwMain::CheckTask(f, 0); };
}

// Services set on the window take precedence over the standard ones.
mdlDrillDownZzMxz::DrillServices KeyedGeneralFrame::Services() const {
  return services_ ? *services_ : mdlDrillDownZzMxz::WindowServices();
}

QString KeyedGeneralFrame::Format() const { return cboStyle_->currentText(); }

// Null when the window has no such tool. Windows choose their own tools, so callers must test the
// result.
QAction* KeyedGeneralFrame::Tool(const QString& key) const {
  for (QAction* a : bar_->actions())
    if (a->objectName() == key) return a;
  return nullptr;
}

QString KeyedGeneralFrame::Caption(const QString& control) const {
  if (auto* l = findChild<QLabel*>(control)) return l->text();
  return {};
}

void KeyedGeneralFrame::rView2() {
  // The flag flips first and the button is then set from it, so both agree even when the command
  // comes from the menu and not from the button.
  LjFlag = !LjFlag;
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(Cumulative());
  SaveWidths();
  Relayout(false);
}

// LjFlag is the opposite of what the columns show: if one of the columns `first` to `last` is put
// out, the flag is false and 累计 is checked.
void KeyedGeneralFrame::CumulativeFromColumns(int first, int last) {
  const bool shown = mdlBmXm::HasMyOutput(env_, widthKey_, Format(), first, last);
  LjFlag = !shown;
  if (QAction* a = Tool(QStringLiteral("累计"))) a->setChecked(shown);
}

void KeyedGeneralFrame::AddTools(const QStringList& keys) {
  // Maps a tool's caption to the name of the method it calls. The call goes by name through Qt's
  // meta-object, so a renamed method must be renamed here too, and it must stay invokable. A
  // caption not in the table gives a null command and a button that does nothing.
  static const QHash<QString, const char*> kCommands{
      {QStringLiteral("设置"), "rSetup"},    {QStringLiteral("打印"), "rPrint"},
      {QStringLiteral("预览"), "rPreview"},  {QStringLiteral("输出"), "rDataOut"},
      {QStringLiteral("查询"), "rSearch"},   {QStringLiteral("定位"), "rFind"},
      {QStringLiteral("转换"), "rCode"},     {QStringLiteral("还原"), "rRestore"},
      {QStringLiteral("明细"), "rDrillMXZ"}, {QStringLiteral("累计"), "rView2"},
      {QStringLiteral("帮助"), "rHelp"},     {QStringLiteral("退出"), "rExit"},
      {QStringLiteral("列示"), "rList"},     {QStringLiteral("详细"), "rDetail1"}};
  for (const QString& key : keys) {
    if (key == QLatin1String("|")) {
      bar_->addSeparator();
      continue;
    }
    QAction* a = bar_->addAction(key);
    a->setObjectName(key);
    a->setCheckable(key == QStringLiteral("累计") || key == QStringLiteral("列示"));
    const char* command = kCommands.value(key);
    connect(a, &QAction::triggered, this, [this, a, command] {
      // The toolbar is inert while a fill runs; 累计 only springs back.
      if (bInthread) {
        if (a->isCheckable()) a->setChecked(false);
        return;
      }
      if (command) QMetaObject::invokeMethod(this, command, Qt::DirectConnection);
    });
  }
}

void KeyedGeneralFrame::Finish(QHBoxLayout* keys, const QStringList& menuKeywords) {
  menuKeywords_ = menuKeywords;
  bar_->addSeparator();
  bar_->addWidget(cboStyle_);
  // FillStyles rebuilds the list under styleGuard_. Without the guard each step of the rebuild
  // would count as a format chosen by the user and lay out the grid again.
  connect(cboStyle_, &QComboBox::currentTextChanged, this, [this] {
    if (!styleGuard_) FormatChanged();
  });
  auto* units = new QHBoxLayout;
  units->addWidget(lblMonth_);
  units->addWidget(lblBm_);
  units->addStretch();
  units->addWidget(lblsl_);
  units->addWidget(lblwb_);
  auto* status = new QHBoxLayout;
  status->addWidget(lblMsg_);
  status->addStretch();
  status->addWidget(cmdStop_);
  auto* top = new QVBoxLayout(this);
  top->addWidget(bar_);
  top->addWidget(lblHead_);
  top->addLayout(keys);
  top->addLayout(units);
  top->addWidget(grid_, 1);
  top->addLayout(status);
}

// The tools go first because Finish appends the separator and the style box to the end of the same
// toolbar.
void KeyedGeneralFrame::Build(const QStringList& tools, QHBoxLayout* keys, const QStringList& menuKeywords) {
  AddTools(tools);
  Finish(keys, menuKeywords);
}

const QStringList& KeyedGeneralFrame::MonthLedgerTools() {
  static const QStringList tools{"设置", "打印", "预览", "输出", "|",    "查询", "|",
                                 "还原", "|",    "明细", "|",    "帮助", "退出"};
  return tools;
}

const QStringList& KeyedGeneralFrame::MonthLedgerMenu() {
  static const QStringList menu{"setup", "print",   "preview", "dataout",  "se1", "search",
                                "se5",   "restore", "se8",     "drillmxz", "se9", "help"};
  return menu;
}

QComboBox* KeyedGeneralFrame::MakeAccountBox() {
  cboKm_ = new QComboBox(this);
  cboKm_->setObjectName(QStringLiteral("cboKm"));
  cboKm_->setMinimumContentsLength(24);
  // The activated signal comes only from the user's choice, not from a selection made in code, but
  // it also comes when the same item is chosen again; SelectAccount filters that out.
  connect(cboKm_, &QComboBox::activated, this, [this](int i) { SelectAccount(i); });
  return cboKm_;
}

// Works on the box from MakeAccountBox, which must have been called before.
void KeyedGeneralFrame::ListAccounts(int kind, const QString& itemClass) {
  cboKm_->clear();
  LedgerEnvWidgets::FillKmCombo(env_, cboKm_, kind, itemClass);
}

// Shows an account without loading it: the cleared flag makes SelectAccount return at once, and
// the remembered index makes a later choice of the same item count as no change.
void KeyedGeneralFrame::ShowAccount(const QString& code) {
  cboKmFlag = false;
  SelectAccountCode(cboKm_, code);
  cboKmListIndex = cboKm_->currentIndex();
  cboKmFlag = true;
}

void KeyedGeneralFrame::SelectAccount(int index) {
  if (!cboKm_ || !cboKmFlag || bInthread || index < 0 || index == cboKmListIndex) return;
  cboKmListIndex = index;
  // The item text is code, space, name, and the part before the first space is the code: "1221
  // 备用金" gives "1221".
  SelKmCode = cboKm_->itemText(index).section(QLatin1Char(' '), 0, 0);
  AccountChosen(index);
  // The old widths are saved while the grid still has its old columns; then the formats of the new
  // account are listed, the columns laid out, and the rows read into them last.
  FormatsOf(SelKmCode);
  Relayout(false);
  Reload();
}

QComboBox* KeyedGeneralFrame::MakeDeptBox(bool all, std::function<void(const QString& code)> pick) {
  auto* box = new QComboBox(this);
  box->setObjectName(QStringLiteral("RefGridBm"));
  box->setMinimumContentsLength(16);
  // The blank first entry carries an empty code, which `pick` receives when no single department
  // is wanted.
  if (all) box->addItem(QString(), QString());
  for (const QStringList& r : env_.BmListRows()) box->addItem(r.value(1), r.value(0));
  connect(box, &QComboBox::activated, this, [box, pick](int i) { pick(box->itemData(i).toString()); });
  return box;
}

// The list starts empty; FillProjects fills it and can be called again whenever the item class
// changes.
QComboBox* KeyedGeneralFrame::MakeProjectBox(std::function<void(const QString& code)> pick) {
  auto* box = new QComboBox(this);
  box->setObjectName(QStringLiteral("RefGridXm"));
  box->setMinimumContentsLength(16);
  connect(box, &QComboBox::activated, this, [box, pick](int i) { pick(box->itemData(i).toString()); });
  return box;
}

void KeyedGeneralFrame::FillProjects(QComboBox* box, const QString& itemClass) {
  box->clear();
  // The rows are read before the first one is added, so a failed read leaves the box empty. It is
  // only logged.
  try {
    for (const QStringList& r : env_.XmListRows(itemClass)) box->addItem(r.value(1), r.value(0));
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

QHBoxLayout* KeyedGeneralFrame::KeyRow(const QList<QPair<QString, QWidget*>>& keys) {
  auto* row = new QHBoxLayout;
  for (int i = 0; i < keys.size(); ++i) {
    if (i > 0) row->addSpacing(12);
    if (!keys[i].first.isEmpty()) row->addWidget(new QLabel(keys[i].first, this));
    row->addWidget(keys[i].second);
  }
  row->addStretch();
  return row;
}

// Saves under the old format before the style box changes. FillStyles keeps FormatChanged quiet,
// so shownFormat_ is updated here, and the caller lays out the grid itself.
void KeyedGeneralFrame::FormatsOf(const QString& account) {
  SaveWidths(shownFormat_);
  FillStyles(account);
  shownFormat_ = Format();
}

// A fill handles events, so the user could otherwise choose another key while rows of the old one
// still arrive.
void KeyedGeneralFrame::WithKeysLocked(const QList<QWidget*>& keys, const std::function<void()>& fill) {
  for (QWidget* k : keys) k->setEnabled(false);
  fill();
  for (QWidget* k : keys) k->setEnabled(true);
  if (cboKm_ && keys.contains(cboKm_)) cboKm_->setToolTip(cboKm_->currentText());
}

// A drill may handle events while it opens a window; a second double click in that time is dropped
// instead of starting another drill.
void KeyedGeneralFrame::RunDrill(const std::function<void()>& run) {
  if (drilling_ || bInthread) return;
  drilling_ = true;
  run();
  drilling_ = false;
}

// `widths` decides the number of columns; shorter caption or alignment lists leave the rest at
// their defaults. With an unchanged column count the data rows stay and only headings, widths and
// alignments are set again. With another count all rows go and must be loaded anew. A width of 0
// stays 0 and hides the column, while a visible one gets at least 420: 300 becomes 420, 900 stays.
void KeyedGeneralFrame::ApplyLayout(const QStringList& top, const QStringList& bottom,
                                    const QList<int>& widths, const QList<int>& alignments, int frozen) {
  const int cols = static_cast<int>(widths.size());
  const bool keepRows = grid_->Cols() == cols;
  if (!keepRows) {
    // The fixed counts go to zero before rows and columns change, and the two heading rows are
    // fixed again once they exist.
    grid_->SetFixedCols(0);
    grid_->SetFixedRows(0);
    grid_->SetRows(0);
    grid_->SetCols(cols);
    grid_->SetRows(2);
    grid_->SetFixedRows(2);
  }
  for (int c = 0; c < cols; ++c) {
    // Takes apart joins left by the previous layout, which could otherwise cover captions of the
    // new one.
    grid_->SetJoinCells(0, c, 1, c, false);
    grid_->SetTextMatrix(0, c, top.value(c));
    grid_->SetTextMatrix(1, c, bottom.value(c));
    // A direction column of the layouts is too narrow for its caption on screen.
    grid_->SetColWidth(c, widths[c] > 0 ? std::max(widths[c], 420) : 0);
    grid_->SetColAlignment(c, alignments.value(c));
  }
  // A caption over both rows, and a group caption over its neighbours.
  for (int c = 0; c < cols; ++c)
    if (top.value(c) == bottom.value(c)) grid_->SetJoinCells(0, c, 1, c, true);
  // Walks the upper captions in runs. With upper A, G, G, H over lower A, x, y, H, column 0 stands
  // alone, columns 1 and 2 are joined under G, and the walk goes on at column 3.
  for (int c = 0; c < cols;) {
    int e = c;
    // Only the columns with a lower caption of their own share the group's.
    auto grouped = [&](int i) { return top.value(i) != bottom.value(i); };
    while (grouped(c) && e + 1 < cols && top.value(e + 1) == top.value(c) && grouped(e + 1)) ++e;
    if (e > c) grid_->SetJoinCells(0, c, 0, e, true);
    c = e + 1;
  }
  // On screen no heading is cut (a column's caption such as "备用金(122101)").
  QList<int> all;
  for (int c = 0; c < cols; ++c) all << c;
  grid_->FitColumnTexts(all, 2);
  grid_->SetFixedCols(frozen);
}

// Widths are stored as 16-bit numbers, so a column must not be wider than 32767.
QList<qint16> KeyedGeneralFrame::Widths() const {
  QList<qint16> out;
  for (int c = 0; c < grid_->Cols(); ++c) out << static_cast<qint16>(grid_->ColWidth(c));
  return out;
}

// An empty `format` means the one the style box shows now. A grid without columns has not been
// laid out yet, and saving it would store an empty list. A failure is only logged, so it cannot
// hold up a close or a change of format.
void KeyedGeneralFrame::SaveWidths(const QString& format) {
  if (grid_->Cols() == 0) return;
  try {
    env_.SaveColWidths(widthKey_, FormatIndex(format.isEmpty() ? Format() : format), Widths());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
  }
}

// Widths count only when there is one for each column of the grid. After false, `widths` may still
// have been filled, so the caller must not use it.
bool KeyedGeneralFrame::LoadWidths(const QString& format, QList<qint16>& widths) {
  try {
    return env_.LoadColWidths(widthKey_, FormatIndex(format), widths) && widths.size() == grid_->Cols();
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    return false;
  }
}

void KeyedGeneralFrame::FillStyles(const QString& code) {
  const QString before = Format();
  styleGuard_ = true;
  LedgerEnvWidgets::FillBookStyleCombo(env_, cboStyle_, code);
  // The format chosen before stays chosen if the new account offers it too; otherwise the
  // selection made by the refill stands.
  const int i = cboStyle_->findText(before);
  if (i >= 0) cboStyle_->setCurrentIndex(i);
  styleGuard_ = false;
  // Without an account the unit labels keep their texts.
  if (!code.isEmpty()) LedgerEnvWidgets::ShowKmUnits(env_, code, lblsl_, lblwb_);
}

// The style box already shows the new format when this runs, so the widths on screen are saved
// under shownFormat_: on leaving 金额式 they go to 金额式, not to the format just chosen.
void KeyedGeneralFrame::FormatChanged() {
  SaveWidths(shownFormat_);
  shownFormat_ = Format();
  Relayout(false);
}

// With `defaults` the stored widths are not even read, and the null pointer makes the layout use
// its own.
void KeyedGeneralFrame::MonthRelayout(bool defaults) {
  QList<qint16> saved;
  const bool has = !defaults && LoadWidths(Format(), saved);
  const ZzLayout::Layout layout =
      ZzLayout::InitSlGrid(Format(), env_.LoginDate().Year, has ? &saved : nullptr);
  ColumnLists lists = ListsOf(layout.columns);
  // The month key stays in the grid as a column of width 0, so it is there to be read but not
  // seen.
  lists.widths[ZzLayout::kMonthKey] = 0;
  ApplyLayout(lists, 3);
}

// If another fill is running, this returns with `rows` untouched. A failed load clears `rows` and
// is reported. A load that ended early for another reason keeps its rows in `rows` but puts none
// of them into the grid. In each of these cases after BeginFill, EndFill still runs and shows the
// note on incomplete data.
void KeyedGeneralFrame::FillMonths(const std::function<books::BookResult(std::vector<books::BookRow>&)>& load,
                                   std::vector<books::BookRow>& rows) {
  if (!BeginFill(3)) return;
  rows.clear();
  const books::BookResult r = load(rows);
  bool complete = r.IsComplete();
  if (r.status == books::RunStatus::Failed) {
    rows.clear();
    Reporter().Error(kCaption, r.message);
  }
  const int decimals = env_.Options().QuanDecDgt();
  for (size_t i = 0; complete && i < rows.size(); ++i)
    complete = AppendRow(ZzLayout::Cells(rows[i], decimals), static_cast<int>(i));
  EndFill(complete);
}

// False means a fill is already running: the caller must then neither append rows nor call
// EndFill. After true, EndFill is required on every path, because until then the window refuses to
// close and its commands do nothing.
bool KeyedGeneralFrame::BeginFill(int frozen) {
  if (bInthread) return false;
  bInthread = true;
  bShutDown = false;
  incomplete_ = false;
  lblMsg_->setText(kLoading);
  lblMsg_->show();
  cmdStop_->show();
  grid_->ClearToHeadings(frozen);
  grid_->SetRedraw(false);
  return true;
}

// The row is added before the stop flag is read, so the row at which a stop is noticed stays in
// the grid. Events are handled after index 199, 399 and so on. False tells the caller to end its
// loop.
bool KeyedGeneralFrame::AppendRow(const QStringList& cells, int index) {
  grid_->AddItem(cells.join(QLatin1Char('\t')));
  if (index % kRowsPerBreath == kRowsPerBreath - 1) QApplication::processEvents();
  if (bShutDown) incomplete_ = true;
  return !bShutDown;
}

void KeyedGeneralFrame::EndFill(bool complete) {
  // A fill counts as incomplete if either the caller says so or AppendRow saw a stop. The message
  // line then stays visible with the warning; after a complete fill it is hidden.
  if (!complete) incomplete_ = true;
  grid_->SetRedraw(true);
  bInthread = false;
  bShutDown = false;
  cmdStop_->hide();
  lblMsg_->setVisible(incomplete_);
  if (incomplete_) lblMsg_->setText(QStringLiteral("查询未完成，账中数据不完整"));
  // Rows 0 and 1 are headings, so the cursor goes to row 2, in the first column that is not
  // frozen: column 3 with 3 frozen of 10. If all columns are frozen, it takes the last one.
  if (grid_->HasDataRows()) {
    grid_->SetRow(2);
    grid_->SetCol(std::min(grid_->FixedCols(), grid_->Cols() - 1));
  }
}

void KeyedGeneralFrame::PrintProcess(int action) {
  if (bInthread || !grid_->HasDataRows()) return;
  // The grid as shown: the window's texts, hidden columns zero wide.
  MemoryPrintGrid print(grid_->Cols(), grid_->FixedRows());
  print.SetFixedCols(grid_->FixedCols());
  print.SetFont(grid_->font());
  // Both heading rows print, a group's caption over its columns: printed
  // from the lower row alone, the figure columns of different groups read
  // the same ("本币", "本币" ...).
  print.SetJoinedHeader(true);
  for (int c = 0; c < grid_->Cols(); ++c) {
    print.SetColWidth(c, grid_->ColWidth(c));
    // A joined header prints as an extended grid, which reads the report
    // grid's codes: 0 left, 1 right, 2 centred.
    const int a = grid_->ColAlignment(c);
    print.SetColAlignment(c, a == ReVivo::kAlignNumber ? 1 : (a == ReVivo::kAlignDirection ? 2 : 0));
  }
  // The heading rows are copied together with the data, since the loop starts at row 0 and the
  // print grid was told how many rows are fixed.
  for (int r = 0; r < grid_->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid_->Cols(); ++c) cells << grid_->ShownText(r, c);
    print.AddRow(cells);
  }
  mdlBmXmPrint::WindowTexts texts;
  texts.windowName = objectName();
  // The last argument marks a label as present only if it exists and has text. These entries must
  // be in before two of them are copied under other names further down.
  for (const char* name : {"lblHead", "lblMonth", "lblBm", "lblsl", "lblwb"}) {
    const QString n = QString::fromLatin1(name);
    auto* l = findChild<QLabel*>(n);
    texts.With(n, l ? l->text() : QString(), l && !l->text().isEmpty());
  }
  TablePrintControl ctl;
  if (printUi_) ctl.SetUi(printUi_);
  if (!pdf_.isEmpty()) ctl.SetPdfOutput(pdf_);
  // The target points to the local control and grid, so both must stay alive until PrintProcess
  // returns.
  mdlBmXmPrint::PrintTarget target{&ctl, &print};
  target.ui = printUi_;
  mdlBmXmPrint::PrintArgs args;
  args.account = PrintAccount();
  args.dept = PrintDept();
  args.person = PrintPerson();
  // The individual books' header reads the title and the months (as the
  // book shows them, "月份" with them) under their own names.
  texts.With(QStringLiteral("lblHeader"), texts.Caption(QStringLiteral("lblHead")))
      .With(QStringLiteral("lblDate"), texts.Caption(QStringLiteral("lblMonth")));
  args.item = PrintItem();
  args.itemClass = PrintItemClass();
  try {
    mdlBmXmPrint::PrintProcess(env_, printKey_, texts, Format(), action, args, target, 0,
                               QDate::currentDate());
  } catch (const DbError& e) {
    Log::Failure(glBooks, e);
    Reporter().Error(kCaption, e.Text());
  }
}

void KeyedGeneralFrame::rSetup() {
  TablePrintControl ctl;
  if (printUi_) ctl.SetUi(printUi_);
  // The settings go by the same print key and format that PrintProcess uses, so each format has
  // its own.
  mdlBmXmPrint::PrnSetup(env_, ctl, printKey_, Format());
}

// Exports the texts as shown, headings included. Column widths are copied too, so a hidden column
// arrives with width 0.
void KeyedGeneralFrame::rDataOut() {
  if (!grid_->HasDataRows()) return;
  MemoryPrintGrid out(grid_->Cols(), grid_->FixedRows());
  for (int c = 0; c < grid_->Cols(); ++c) out.SetColWidth(c, grid_->ColWidth(c));
  for (int r = 0; r < grid_->Rows(); ++r) {
    QStringList cells;
    for (int c = 0; c < grid_->Cols(); ++c) cells << grid_->ShownText(r, c);
    out.AddRow(cells);
  }
  TablePrintControl ctl;
  if (printUi_) ctl.SetUi(printUi_);
  const QList<mdlBmXmPrint::OutputField> fields =
      mdlBmXmPrint::GridFields(out, ExportTypes(), Format() == QStringLiteral("金额式"));
  mdlBmXmPrint::DataOut(ctl, &out, nullptr, fields, printUi_);
}

void KeyedGeneralFrame::rSearch() {
  // The menu shows the conditions again over an open window: not during a
  // fill, whose rows the new conditions would replace half-way.
  if (bInthread) return;
  // A window without a condition dialog answers null, and the command then does nothing.
  QDialog* d = Conditions();
  // The dialog's own event loop may end the window meanwhile (its delete
  // after a close was still to run): nothing is loaded into a window gone.
  QPointer<KeyedGeneralFrame> self(this);
  if (d && d->exec() == QDialog::Accepted && self) LoadFromConditions();
}

// Asks for the default layout, so stored widths are passed over, as in MonthRelayout.
void KeyedGeneralFrame::rRestore() { Relayout(true); }

void KeyedGeneralFrame::rHelp() {
  Reporter().Info(kCaption, QStringLiteral("F1：") + windowTitle() + QStringLiteral("的帮助"));
}

void KeyedGeneralFrame::rExit() { ZwMain::CloseWindow(this); }

void KeyedGeneralFrame::ShowMenu() {
  if (bInthread) return;
  rMenu::ShowRightMenu(menuKeywords_, {}, this);
}

void KeyedGeneralFrame::closeEvent(QCloseEvent* event) {
  // The fill works on the grid and the boxes: the window stays until it ends.
  if (bInthread) {
    event->ignore();
    return;
  }
  SaveWidths();
  // The id is cleared after its release, so a second close of the same window does not give it
  // back twice.
  if (!funcId_.isEmpty() && release_) release_(funcId_);
  funcId_.clear();
  event->accept();
}

void KeyedGeneralFrame::keyPressEvent(QKeyEvent* event) {
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  if (ctrl && event->key() == Qt::Key_P) {
    // The key calls the command directly and not through the toolbar, whose handler blocks
    // commands during a fill, so the test is repeated here and for Ctrl+K.
    if (!bInthread) rPrint();
  } else if (ctrl && event->key() == Qt::Key_K) {
    if (!bInthread) rSearch();
  } else if (event->key() == Qt::Key_F7) {
    ZwMain::ShowKJYL(window());
  } else if (event->key() == Qt::Key_F9) {
    ZwMain::ShowCalc(window());
  } else {
    QWidget::keyPressEvent(event);
  }
}

void KeyedGeneralFrame::mouseReleaseEvent(QMouseEvent* event) {
  // Covers right clicks outside the grid; the grid reports its own through rightClicked, and both
  // open the same menu.
  if (event->button() == Qt::RightButton) ShowMenu();
  QWidget::mouseReleaseEvent(event);
}

}  // namespace books
