// The PDF read-back helpers of every folder's print tests, under the names
// the book tests use.
#pragma once

#include "support/PdfText.h"

namespace bookstest {
using testpdf::ArtifactFolder;
using testpdf::HavePdfToText;
using testpdf::PdfPageTexts;
}  // namespace bookstest
