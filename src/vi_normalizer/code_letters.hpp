// The letters of codes that stand glued after a digit, which the acronym
// step does not reach (no word boundary opens them).
//
//   std::string out;
//   spell_letters_after_digits("Căn hộ 2PN", out);  // "Căn hộ 2 __start_en__p n__end_en__"
//
// Stateless and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// Every run of two or more capitals right after a digit, not going on in
// small letters, read as an acronym of its own would be («ROOMS» as a word,
// «ĐT» by Vietnamese names) and otherwise spelled in the letter names of the
// rest of its code: English ones («2PN» → «2 __start_en__p n__end_en__»,
// «WH-1000XM5» → «WH-1000 __start_en__x m__end_en__ 5»), or Vietnamese ones
// where the code's other letters stand one by one, read by their Vietnamese
// names («1C24TAA» → «1C24 tê a a»). The digits stay for the number pass,
// apart from the reading. True with the result in `out`; false, with `out`
// untouched, when there is no such run. Linear in the length of `text`.
bool spell_letters_after_digits(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
