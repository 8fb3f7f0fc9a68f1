// Signs between the terms of a written expression.
//
//   std::string out;
//   read_signs_in_expressions("x² - 5x + 6 = 0", out);  // out = "x² trừ 5x + 6 = 0"
//   read_signs_in_expressions("5,6 : 56 = 0,1", out);   // out = "5,6 chia 56 = 0,1"
//
// An expression is a run of words that are terms (numbers, variables,
// powers, fractions, a coefficient and its variable: «5», «x», «x²», «1/2»,
// «5x», brackets around them) and signs between them. In one that holds a
// relation («=», «≤», «⇔», …) or two signs or more of which one adds,
// multiplies or divides, a dash or a colon standing free between two terms
// is «trừ» or «chia»; anywhere else it stays for the passes of ranges,
// scores and pauses («5 - 10 ngày», «Hà Nội - Hải Phòng», «tỷ số 2 : 1»). An
// offset after «UTC» or «GMT» has its sign read too: «UTC-4» → «UTC trừ 4».
// Returns true with the result in `out`, false (leaving it alone) when
// nothing changed. Linear in the text; stateless and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

bool read_signs_in_expressions(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
