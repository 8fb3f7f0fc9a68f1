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

// Whether a word of two or more ASCII capitals and white space stand right
// before byte `pos`: the code of «VN 001», «QL 01».
bool follows_capitals(std::string_view text, size_t pos);

// Where the word that the number ending at byte `pos` counts ends, or npos
// when none follows. A Vietnamese number stands before what it counts: a
// word of small letters after it («03 ngày», «02 ảnh»), white space between
// and a number spelled out in brackets allowed («03 (ba) ngày»), or a unit of
// the tables, glued or not («05 kg», «01h»). A function word after it («007
// là», «chuyến 001 đã») counts nothing, nor does a day, month or year word
// that opens a date («01 ngày 15/3/2024», «01 năm 2024»).
size_t counted_word_end(std::string_view text, size_t pos);

// Whether the number that ends at byte `pos` counts people, things or money
// (COUNTED_THING_WORDS, one or two words, any case), white space and a
// number spelled out in brackets between or not: «1,500 người», «2,500 đô
// la», «1,500 (một nghìn năm trăm) người»; not «1,250 mét», nor a word glued
// to it.
bool counts_people_or_things(std::string_view text, size_t pos);

}  // namespace vyr::vi_normalizer
