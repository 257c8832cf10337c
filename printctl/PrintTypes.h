// Enumerations and result codes of the table print control, numbered as the
// hosts pass and test them.
#pragma once

enum enmrtpPRINTTYPE : int {
  enmrtpNonuse = 0,
  enmrtpAccount = 1,
  enmrtpProof = 2,
  enmrtpRateNotify = 3,
  enmrtpFixedAsset = 4,
  enmrtpWageBar = 5,
  enmrtpSlfDefTbl = 6,
  enmrtpBill = 7,
};
enum enmrtpFITPAPERSTYLE : int { enmrtpFitPaper = 0, enmrtpPaped = 1 };
enum enmrtpBORDERSTYLE : int { enmrtpSingleLine = 0, enmrtpDoubleLine = 1 };
enum enmrtpPAPERORIENT : int { enmrtpLandscape = 0, enmrtpPortrait = 1 };
enum enmrtpPRINTORIENT : int { enmrtpHorizontal = 0, enmrtpVertical = 1 };
enum enmrtpPAPERSIZE : int {
  PAPER_LETTER = 1,
  PAPER_LEGAL = 5,
  PAPER_A3 = 8,
  PAPER_A4 = 9,
  PAPER_A5 = 11,
  PAPER_B5 = 13,
  PAPER_FANFOLD_US = 39,
  PAPER_A2 = 66,
  PAPER_SELF_DEFINED = 256,
};

// Result codes shared by every method (0 is success).
namespace RtpCode {
constexpr int kOk = 0;
constexpr int kNoPrinter = -1;
constexpr int kSetupFailed = 1;
constexpr int kNoPreviewDc = 2;
constexpr int kStartDocFailed = 5;
constexpr int kStartPageFailed = 6;
constexpr int kEndPageFailed = 7;
constexpr int kNoMemory = 9;
constexpr int kAttachFailed = 13;
constexpr int kBadPrintType = 15;
constexpr int kBadPaperSize = 21;
constexpr int kBadOrient = 22;
constexpr int kBadBorder = 23;
constexpr int kBadRows = 24;
constexpr int kBadPagedFlag = 25;
constexpr int kBadRepeatBegin = 26;
constexpr int kBadRepeatEnd = 27;
constexpr int kNoPrinterDc = 31;
constexpr int kPreviewCreateFailed = 33;
constexpr int kRepeatTooWide = 36;
constexpr int kComponentFailed = 37;
constexpr int kDrawFailed = 40;
constexpr int kTypeNotSupported = 46;
constexpr int kNoGridForType = 48;
constexpr int kOverlayCompressed = 49;
constexpr int kPaperTooLow = 50;
constexpr int kBadMargins = 53;
constexpr int kColumnTooWide = 54;
constexpr int kPreviewPartsFailed = 55;
constexpr int kWageBarNoSource = 60;
constexpr int kWageBarOverlay = 61;
constexpr int kExportNotDeclared = 62;
constexpr int kExportNoGrid = 64;
constexpr int kExportTooManyColumns = 65;
constexpr int kExportBadType = 66;
constexpr int kNoDataRows = 67;
constexpr int kPlainWithoutGrid = 68;
constexpr int kExportIndexBeyond = 69;
constexpr int kNoHeader = 70;
// An export that reached the file dialog but could not write its file. The
// control reports this as a failure instead of success.
constexpr int kExportFailed = 71;
constexpr int kWageBarCompressed = 72;
constexpr int kUserStopped = 1000;
constexpr int kFirstPageBeyondLast = 1001;
constexpr int kPageSetupCancelled = 1002;
constexpr int kPrintDialogCancelled = 1003;
}  // namespace RtpCode
