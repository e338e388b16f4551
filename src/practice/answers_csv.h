#pragma once

// The records' answers as a spreadsheet's CSV, so that the desktop and the browser write the
// same bytes. Plain C++ without Qt: the browser's core builds it as it is.

#include <string>
#include <vector>

#include "recorded_answer.h"

namespace pelworth {

// The CSV of the answers: a header row (名前,レベル,問題,答え,正解,秒,日時,回目) and one row
// per answer, CRLF line ends, RFC 4180 quoting, formulas made text; UTF-8 without the
// byte-order mark, which the file writer puts first.
std::string answersCsv(const std::vector<RecordedAnswer>& answers);
// Seconds as the CSV shows them: one decimal, "12.5".
std::string secondsText(double seconds);

}  // namespace pelworth
