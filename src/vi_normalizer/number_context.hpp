// What the words around a number say it is: a label («phòng 05», «lớp 12»),
// the number of a model («iPhone 13», «Core Ultra 7»), or a count («03
// ngày», «02 bản sao», «01h»).
//
//   follows_label_word("lớp 12 345", 4)       // true
//   follows_model_name("Core Ultra 7 155H", 11)  // true
//   counted_word_end("03 ngày làm việc", 2)   // 8, the end of «ngày»
//
// Each looks at a bounded stretch of text around the position it is given,
// so a pass may ask at every number. Stateless and thread safe.
#pragma once

#include <cstddef>
#include <string_view>

namespace vyr::vi_normalizer {

// Whether a label word (NUMBER_LABEL_WORDS) or a numbering word
// (NUMBERING_WORDS), in any case, and white space stand right before byte
// `pos`.
bool follows_label_word(std::string_view text, size_t pos);

// Whether the name of a model or product stands right before byte `pos`,
// white space between: a word of ASCII letters with a capital after a small
// letter («iPhone», «MacBook»), or a capitalised one that is no Vietnamese
// syllable written without marks («Ultra», «Galaxy»; not «Trong», «Theo»).
bool follows_model_name(std::string_view text, size_t pos);

// Where the counted word after the number that ends at byte `pos` ends, or
// npos when none follows. The word may be glued to the number or follow white
// space, with a number spelled out in brackets between («03 (ba) ngày»); it is
// a word of COUNTED_WORDS (one or two words, any case) or a unit of the
// tables («05 kg», «01h»). A day, month or year word followed by a date
// («01 ngày 15/3/2024») counts nothing.
size_t counted_word_end(std::string_view text, size_t pos);

}  // namespace vyr::vi_normalizer
