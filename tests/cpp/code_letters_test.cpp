#include "vi_normalizer/code_letters.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {
namespace {

// The text after the step; the text itself when nothing changes.
std::string Spelled(std::string_view text) {
  std::string out = "untouched";
  if (!spell_letters_after_digits(text, out)) {
    EXPECT_EQ(out, "untouched") << "«" << text << "»";
    return std::string(text);
  }
  return out;
}

TEST(SpellLettersAfterDigits, CapitalRunsAfterADigit) {
  const struct {
    std::string_view text;
    std::string_view expected;
  } cases[] = {
      {"2PN", "2 __start_en__p n__end_en__"},
      // Digits found at any place of a longer text.
      {"Căn hộ loại 12PN", "Căn hộ loại 12 __start_en__p n__end_en__"},
      {"abcdefgh9XY-abcdef7KQ",
       "abcdefgh9 __start_en__x y__end_en__-abcdef7 __start_en__k q__end_en__"},
      {"Căn hộ 2PN 2WC", "Căn hộ 2 __start_en__p n__end_en__ 2 __start_en__w c__end_en__"},
      // The digits after a run stay apart from its reading.
      {"230915KJ9PQR", "230915 __start_en__k j__end_en__ 9 __start_en__p q r__end_en__"},
      {"__start_en__w h__end_en__-1000XM5",
       "__start_en__w h__end_en__-1000 __start_en__x m__end_en__ 5"},
      // The other letters of the code stand one by one: Vietnamese names.
      {"1C24TAA", "1C24 tê a a"},
      {"A1BC", "A1 bê xê"},
      // Read as an acronym alone would be: a word, a Vietnamese word, «Đ».
      {"4ROOMS", "4 __start_en__rooms__end_en__"},
      {"10ĐIỂM", "10 điểm"},
      {"2ĐT", "2 đê tê"},
      {"5NASA.", "5 __start_en__nasa__end_en__."},
      // One capital, small letters after the run, or no digit before it.
      {"3D", "3D"},
      {"14T Pro", "14T Pro"},
      {"25GbE", "25GbE"},
      {"3DMark", "3DMark"},
      {"5GHz", "5GHz"},
      {"AB CD", "AB CD"},
      {"x2 AB", "x2 AB"},
      {"", ""},
      {"9", "9"},
  };
  for (const auto& c : cases) EXPECT_EQ(Spelled(c.text), c.expected) << "«" << c.text << "»";
}

}  // namespace
}  // namespace vyr::vi_normalizer
