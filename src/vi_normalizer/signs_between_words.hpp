// Signs that stand between words or before a code, where they are no
// relation: the steps of a menu path, a placeholder in angle brackets, the
// number sign before a code or a tag.
//
//   std::string out;
//   read_signs_between_words("Cài đặt > Chung > Giới thiệu", out);
//   // "Cài đặt , Chung , Giới thiệu"
//   read_signs_between_words("đơn hàng #DH2409, vé #45821, #dulich", out);
//   // "đơn hàng DH2409, vé số bốn năm tám hai một, du lich"
//
// A pass of the pipeline: true, with the new text in `out`, when something
// changed; false with `out` untouched otherwise. Pure and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// «>» between two words, the second in capitals or quotes, is a step of a
// menu path, read as a pause; so is «→»
// between words after a word that opens a menu path («vào», «chọn», «mục»).
// Between quantities both keep their readings. «<số CCCD>» is a placeholder:
// its brackets go. «#» before a number is «số» (a code of four digits or more
// is read digit by digit), before a code or a tag it is silent (a tag of
// Vietnamese words read as its syllables); after a note («C#») it stays.
bool read_signs_between_words(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
