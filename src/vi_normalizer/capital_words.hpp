// Words written in capitals: whether a sentence is all capitals (a
// headline), and which runs of capital words are Vietnamese words rather than
// acronyms.
//
//   is_all_capitals("ĐẠI HỘI ĐOÀN");                 // true
//   vietnamese_capital_runs("chú ý: ĐƯỜNG ĐANG SỬA");  // {{8, 30}}
//
// Stateless and thread safe, but for a CapitalWordRuns object, which one
// thread uses.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "text/regex.hpp"

namespace vyr::vi_normalizer {

// «ĐẠI HỘI ĐOÀN» → true; «COVID-19 LAN RỘNG», «Tôi yêu NASA», «» → false.
// Every word must hold a letter and nothing but capitals.
bool is_all_capitals(std::string_view sentence);

using ByteRange = std::pair<size_t, size_t>;

// The runs of words in capitals, joined by white space alone, that are
// Vietnamese words: a run that holds «Đ» or a vowel with a mark («đội ĐÔNG
// NAM Á vô địch» → «ĐÔNG NAM Á»), and, as messages without marks write them,
// a run that holds two or more words of two letters or more spelled as
// Vietnamese syllables, unless all of those are English words read as such
// («ND: CHUYEN TIEN AN TRUA» → «CHUYEN TIEN AN TRUA»; «NOT IN» → none). A
// number that stands as a word of its own does not part a run («THANG 10 MA
// KH» is one). «Giá USD giảm» → none.
std::vector<ByteRange> vietnamese_capital_runs(std::string_view sentence);

// Whether an acronym match is an unmarked Vietnamese word in capitals:
// capitals spelled as a syllable, inside a run of Vietnamese words in
// capitals («NAM» of «ĐÔNG NAM Á», «CHO» of «GIẢM GIÁ CHO KHÁCH», «ĐI» of
// «QUÁ ĐI MẤT», «TIEN» of «CHUYEN TIEN»).
class CapitalWordRuns {
 public:
  explicit CapitalWordRuns(std::string_view sentence) : sentence_(sentence) {}

  // Matches are asked about left to right.
  bool holds_word(const text::Captures& m);

 private:
  std::string_view sentence_;
  std::optional<std::vector<ByteRange>> runs_;  // found on first need
  size_t next_ = 0;                             // matches come left to right
};

}  // namespace vyr::vi_normalizer
