// 项目资产明细表's window; see frmItemZc.h.
#include "project/ui/frmItemZc.h"

#include <QLabel>

#include "bookframe/LedgerWindows.h"
#include "bookframe/PubMod1Prn.h"
#include "outside/EngineReporter.h"
#include "outside/LedgerEnv.h"
#include "outside/ui/ReVivo.h"
#include "outside/ui/WindowBusy.h"
#include "project/ui/frmItemZCCon.h"

namespace {

// Shows the asset detail table in a grid of fixed columns and opens the voucher behind a line. The
// constructor builds the headings from kSpecs once; Load then runs the query and adds one grid row
// per table row, in the same order. RowAt relies on that order to get from a grid row back to its
// record, for the colours as well as for the drill. rSearch shows the owned dialog again and
// reloads from its condition.
const QString kCaption = QStringLiteral("提示信息");
// Also the length of kSpecs. With fewer entries the rest would be zeroed, and InitItemZcGrid would
// dereference their null captions.
constexpr int kCols = 19;

// The position of an entry is its grid column. Code that names columns by number, such as the
// hidden column 3 and the joined headings, has to follow when entries move.
struct ColSpec {
  const char* upper;  // "" for a column whose caption spans both rows
  const char* lower;
  int twips;  // -1: an amount column
  int align;
  int type;  // export field type
};
// 序号 .. 审核人; the 合同号 column is kept hidden.
const ColSpec kSpecs[kCols] = {
    {"", "序号", 800, ReVivo::kAlignNumber, 10},
    {"", "日期", 1000, ReVivo::kAlignDirection, 10},
    {"", "凭证号", 900, ReVivo::kAlignDirection, 10},
    {"", "合同号", 0, ReVivo::kAlignDirection, 10},
    {"", "项目编码", 1500, ReVivo::kAlignText, 10},
    {"", "项目名称", 2500, ReVivo::kAlignText, 10},
    {"建筑工程", "结构", 1000, ReVivo::kAlignText, 10},
    {"建筑工程", "面积", 1000, ReVivo::kAlignText, 10},
    {"建筑工程", "建筑造价", -1, ReVivo::kAlignNumber, 5},
    {"设备    工具    器具    家具", "名称", 1000, ReVivo::kAlignText, 10},
    {"设备    工具    器具    家具", "规格型号", 800, ReVivo::kAlignText, 10},
    {"设备    工具    器具    家具", "单位", 800, ReVivo::kAlignText, 10},
    {"设备    工具    器具    家具", "数量", -1, ReVivo::kAlignNumber, 7},
    {"设备    工具    器具    家具", "安装费", -1, ReVivo::kAlignNumber, 5},
    {"设备    工具    器具    家具", "设备价格", -1, ReVivo::kAlignNumber, 5},
    {"设备    工具    器具    家具", "设备成本合计", -1, ReVivo::kAlignNumber, 5},
    {"", "是否安装", 500, ReVivo::kAlignDirection, 10},
    {"", "录入人", 800, ReVivo::kAlignText, 10},
    {"", "审核人", 800, ReVivo::kAlignText, 10},
};

// A configured width of zero or less falls back to 1530, so amount columns cannot vanish.
int MoneyTwips() { return zwconst::gMnyWidth > 0 ? zwconst::gMnyWidth : 1530; }

}  // namespace

frmItemZc::frmItemZc(LedgerEnv& env, frmItemZCCon* dialog, QWidget* parent)
    : XmZjReport(env, QStringLiteral("项目资产明细表"), QStringLiteral("ItemZC"), QStringLiteral("单位：元"),
                 QStringLiteral("正在调入数据..."), 4, parent),
      dialog_(dialog) {
  setObjectName(QStringLiteral("frmItemZc"));
  if (dialog_) dialog_->MeUsedFlag = true;
  connect(grid_, &ReVivo::cellActivated, this, [this](int, int) { Command([this] { rDrillPZ(); }); });
  // The hidden 合同号 column neither shows nor prints.
  connect(
      grid_, &ReVivo::columnQuery, this,
      [](int col, bool* allowed) {
        // Columns count from 0, so 3 is 合同号. The answer goes back through the pointer, so the slot
        // must run before the signal returns; hence the direct connection.
        if (col == 3) *allowed = false;
      },
      Qt::DirectConnection);
  connect(
      grid_, &ReVivo::cellColorQuery, this,
      [this](int row, int, const QString&, QColor* color) {
        // Headings have no record and keep their colour. The grand total gets the strong green,
        // other total rows the pale one, and plain lines stay as they are.
        const project::ItemZcRow* r = RowAt(row);
        if (!r) return;
        if (r->type == project::ItemZcRow::Type::GrandTotal)
          *color = QColor(0, 255, 0);
        else if (r->type != project::ItemZcRow::Type::Line)
          *color = QColor(192, 255, 192);
      },
      Qt::DirectConnection);
  InitItemZcGrid();
}

// The dialog belongs to this window; deleting a null one does nothing.
frmItemZc::~frmItemZc() { delete dialog_; }

const project::ItemZcRow* frmItemZc::RowAt(int gridRow) const {
  // With 2 heading rows, grid row 5 is table row 3. Headings give a negative index and, like rows
  // past the end, answer null.
  const int i = gridRow - grid_->FixedRows();
  if (i < 0 || i >= static_cast<int>(table_.rows.size())) return nullptr;
  return &table_.rows[static_cast<size_t>(i)];
}

void frmItemZc::InitItemZcGrid() {
  ReVivo* g = grid_;
  g->SetRedraw(false);
  g->SetFixedCols(0);
  g->SetCols(kCols);
  g->SetRows(2);
  g->SetFixedRows(2);
  g->SetDefaultRowHeight(env_.Fonts().RowHeight);
  g->SetHeadFont(QFont(env_.Fonts().HeadFontName, static_cast<int>(env_.Fonts().HeadFontSize)));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < kCols; ++c) g->SetJoinCells(r, c, r, c, false);
  for (int c = 0; c < kCols; ++c) {
    const ColSpec& s = kSpecs[c];
    const QString lower = QString::fromUtf8(s.lower);
    // An empty upper caption means one caption over both rows: the lower text is written twice and
    // the two cells are joined below.
    const QString upper = *s.upper ? QString::fromUtf8(s.upper) : lower;
    g->SetTextMatrix(0, c, upper);
    g->SetTextMatrix(1, c, lower);
    if (!*s.upper) g->SetJoinCells(0, c, 1, c, true);
    g->SetColWidth(c, s.twips < 0 ? MoneyTwips() : s.twips);
    g->SetColAlignment(c, s.align);
  }
  // These spans repeat the caption groups of kSpecs: 6 to 8 for the building work, 9 to 15 for the
  // equipment.
  g->SetJoinCells(0, 6, 0, 8, true);
  g->SetJoinCells(0, 9, 0, 15, true);
  g->SetFixedCols(4);
  g->SetRedraw(true);
}

void frmItemZc::LoadData() {
  if (dialog_) Load(dialog_->cond);
}

bool frmItemZc::Load(const project::ItemZcCond& cond) {
  lblDate_->setText(cond.date.toString(QStringLiteral("yyyy年MM月dd日")));
  lblMsg_->setText(QStringLiteral("正在调入数据..."));
  // Records and grid rows are emptied together, so RowAt cannot match a row to a record of the
  // previous run.
  table_ = {};
  grid_->ClearToHeadings(4);
  return Run(
      [this, &cond]() -> QString {
        table_ = project::RunItemZc(env_, cond, [this](const QString& text) { return Progress(text); });
        // A stopped run shows no rows at all: the partial records are dropped before the grid is
        // filled, and the returned text says why.
        if (table_.stopped) {
          table_.rows.clear();
          return QStringLiteral("调入已停止，表中数据不完整");
        }
        const int decimals = env_.Options().QuanDecDgt();
        grid_->SetRedraw(false);
        for (const project::ItemZcRow& r : table_.rows)
          grid_->AddItem(project::ItemZcRowTexts(r, decimals).join(QLatin1Char('\t')));
        grid_->SetRedraw(true);
        return {};
      },
      QStringLiteral("项目资产明细表未完成："));
}

// A column outside the table counts as type 10, the type its text columns use.
int frmItemZc::OutType(int col) const { return col >= 0 && col < kCols ? kSpecs[col].type : 10; }

void frmItemZc::rSearch() {
  if (dialog_ && dialog_->exec() == QDialog::Accepted) LoadData();
}

void frmItemZc::rDrillPZ() {
  const project::ItemZcRow* r = RowAt(grid_->Row());
  // Total rows sum up several lines and have no voucher of their own, so only a Line record can be
  // opened.
  if (!r || r->type != project::ItemZcRow::Type::Line) {
    Reporter().Info(kCaption, QStringLiteral("请把光标定位到有发生的行."));
    return;
  }
  // The voucher window shows the vouchers of the year logged into only.
  if (r->line.year != env_.LoginDate().Year) {
    Reporter().Info(kCaption, QStringLiteral("该行是%1年度的凭证，请登录%1年度查询。").arg(r->line.year));
    return;
  }
  LedgerWindows::VoucherKeys keys;
  // Vouchers are looked up by their posting state too: 1 for a posted line, 0 for one not yet
  // posted.
  keys.ibook = r->line.posted ? 1 : 0;
  keys.iperiod = r->line.iperiod;
  keys.csign = r->line.csign;
  keys.inoId = r->line.inoId;
  WindowBusy busy(this);
  LedgerWindows::OpenVoucher(keys, Reporter(), this);
}
