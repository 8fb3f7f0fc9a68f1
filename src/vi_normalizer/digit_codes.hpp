// Numbers that people read digit by digit and that are no telephone numbers:
// card and account numbers in groups of four, digits around masking stars,
// and licence plates.
//
//   find_digit_codes("STK 1234 5678 9012")[0].reading
//   // "một hai ba bốn, năm sáu bảy tám, chín không một hai"
//   find_digit_codes("thẻ ****5678")[0].reading  // "sao sao sao sao năm sáu bảy tám"
//   find_digit_codes("biển số 51B-123.45")[0].reading
//   // "năm mốt bê, một hai ba bốn lăm"
//
// The shapes: three or more groups of four digits (or masking stars) parted
// by single spaces, with a shorter last group of digits allowed; groups that
// all look like years («2019 2020 2021») are a list of years. A run of digits
// and three or more stars in a row, with three digits at least («****8899»,
// «0938***321»). A plate: two digits, a letter and an optional digit, a dash,
// then four or five digits, or three, a dot and two («29A-123.45»,
// «30E-12345», «29A-1234»), read as people read plates: the province
// number as one short number, the series by name, the rest digit by digit.
// None glued to a letter, a digit or a sign that makes it part of something
// longer. The pipeline masks each reading (no later pass reads it again).
// Linear in the text; stateless and thread safe.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vyr::vi_normalizer {

// One code: its bytes [start, end) and its reading.
struct DigitCode {
  size_t start;
  size_t end;
  std::string reading;
};

// The digit codes of `text`, left to right.
std::vector<DigitCode> find_digit_codes(std::string_view text);

}  // namespace vyr::vi_normalizer
