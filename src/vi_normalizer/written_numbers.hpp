// Numbers as people write them in running text: a sign after the word «âm»,
// counts padded with zeros, «tr» for triệu, thousands commas before counts.
//
//   std::string out;
//   drop_sign_after_am("âm -2,1%", out);            // out = "âm 2,1%"
//   read_zero_padded_counts("nghỉ 03 ngày", out);   // out = "nghỉ 3 ngày"
//   read_million_shorthands("giá 1tr2", out);       // out = "giá 1 triệu hai"
//   read_thousands_commas_before_counts("1,500 người", out);  // out = "1500 người"
//
// Each returns true with the rewritten text in `out`, or false, leaving
// `out` alone, when nothing changes. Each scans the text once, looking at a
// bounded stretch around every number it meets. Stateless and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// A minus sign right after the word «âm» (in any case, white space between
// or none, blanks before the digits or none) is that word written again: it
// goes, so that the sign is read once. «âm -5» → «âm 5», «âm-5» → «âm 5»,
// «âm – 5» → «âm  5»; «âm (-5)» and «Tâm -5» stay.
bool drop_sign_after_am(std::string_view text, std::string& out);

// A number of two or three digits padded with zeros, right before what it
// counts (counted_word_end), is a count: its zeros go, so that it reads as
// its value. «03 ngày» → «3 ngày», «01h» → «1h», «từ 01-05 năm» → «từ 1-5
// năm». After a label word or a code in capitals the number is a code and
// keeps them («Mẫu số 01 ngày …», «phòng 05 tầng 2», «VN 001 cất cánh»), as
// does a number that counts nothing («mã 007», «007 là»).
bool read_zero_padded_counts(std::string_view text, std::string& out);

// «tr» glued to a number is triệu: «15tr» → «15 triệu», «1,5tr» → «1,5
// triệu». Digits glued after it are the next places, read as people say
// them: «1tr2» → «1 triệu hai», «1tr25» → «1 triệu hai lăm», «4tr690» → «4
// triệu sáu trăm chín mươi». The number stays in digits for the passes that
// read it with what follows.
bool read_million_shorthands(std::string_view text, std::string& out);

// One comma before exactly three digits in a number of people, things or
// money (counts_people_or_things) groups its thousands: the comma goes, so
// that the number reads whole. «1,500 người» → «1500 người», «1,500 đến
// 2,000 đô la» → «1500 đến 2000 đô la»; «1,250 mét», «0,500 người» and «1,5
// người» stay, for the decimal reading.
bool read_thousands_commas_before_counts(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
