// Dots and slashes that join two parts of one token.
//
//   std::string out;
//   read_dots_in_tokens("Mục II.3, cao tốc CT.01, Node 20.x", out);
//   // "Mục II chấm 3, cao tốc CT 01, Node 20 chấm x"
//   read_slashes_between_words("workshop UI/UX, 3 lần/ngày", out);
//   // "workshop UI, UX, 3 lần/ngày"
//
// Passes of the pipeline: true, with the new text in `out`, when something
// changed; false with `out` untouched otherwise. Pure and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// A dot between two parts of one token never stays a stop: after a code of
// capitals it is silent («CT.01», «ĐT.741»), after a Roman numeral
// (a heading: «II.3») and between a number and a letter («20.x», «v2.x»,
// «1.a») it
// reads «chấm». The digits stay for the number passes.
bool read_dots_in_tokens(std::string_view text, std::string& out);

// A slash between two words or acronyms divides nothing: it reads as a short
// pause («UI/UX», «anh/chị», «HIV/AIDS»). «Đ/c» before a name is «đồng chí»,
// elsewhere «địa chỉ». A slash of a rate after a number or before a unit
// stays for «trên» («3 lần/ngày», «99k/suất», «đồng/kg»), and so does one
// between two single letters («a/b»).
bool read_slashes_between_words(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
