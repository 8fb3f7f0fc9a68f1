/*
 * Tests the passes that rewrite written numbers in Vietnamese text, and the context predicates
 * from number_context. Each pass takes the text and an output string and returns whether it
 * rewrote anything. expect_cases runs a table of input and expected text through one pass, and the
 * NumberContext test calls the predicates directly at positions found by first_digit and
 * first_number_end. The cases that must stay unchanged list the codes, dates, decimals, measures
 * and glued words that each pass leaves alone.
 */
#include "vi_normalizer/written_numbers.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "vi_normalizer/number_context.hpp"

namespace vyr::vi_normalizer {
namespace {

using Pass = bool (*)(std::string_view, std::string&);

// One input for a pass and the text expected afterwards; for a case the pass must leave alone,
// expected equals text.
struct Case {
  std::string_view text;
  std::string_view expected;
};

// out is seeded with "untouched" so that a pass returning false but still writing to out fails.
// For "Tâm -5", drop_sign_after_am must return false and leave out as it was.
void expect_cases(Pass pass, std::initializer_list<Case> cases) {
  for (const Case& c : cases) {
    std::string out = "untouched";
    const bool changed = pass(c.text, out);
    // out is compared only when the pass reports a change; otherwise the input itself must equal
    // expected, so a wrongly skipped rewrite shows up as a mismatch.
    EXPECT_EQ(changed ? out : std::string(c.text), c.expected) << "text «" << c.text << "»";
    if (!changed) {
      EXPECT_EQ(out, "untouched") << "text «" << c.text << "»";
    }
  }
}

// The sign goes only after «âm» as a word of its own, and only before a number. A spaced dash
// loses just the dash, so "âm - 5,5%" keeps both spaces. An em dash glued to the word becomes a
// space, while a no-break space before an en dash stays.
TEST(WrittenNumbers, SignAfterAm) {
  expect_cases(drop_sign_after_am, {
                                       {"âm -2,1%", "âm 2,1%"},
                                       {"ÂM\u00A0\u20135", "ÂM\u00A05"},
                                       {"Âm—5", "Âm 5"},
                                       {"âm -1 và âm -2", "âm 1 và âm 2"},
                                       {"âm \u2013 5", "âm  5"},
                                       {"âm - 5,5%", "âm  5,5%"},
                                       // no word «âm», or no number after the sign
                                       {"Tâm -5", "Tâm -5"},
                                       {"âmx -5", "âmx -5"},
                                       {"âm (-5)", "âm (-5)"},
                                       {"âm -x", "âm -x"},
                                       {"âm - x", "âm - x"},
                                       {"âm -", "âm -"},
                                   });
}

// A zero-padded number loses its leading zeros when it counts a word that follows, even with a
// unit such as kg or km³ glued on. It stays after a label or capitals, before a name, a function
// word, a date or a year, as a time like 01h30, or inside a larger number. "002" becomes 2, but
// "0005" is kept.
TEST(WrittenNumbers, ZeroPaddedCounts) {
  expect_cases(read_zero_padded_counts, {
                                            {"nghỉ 03 ngày", "nghỉ 3 ngày"},
                                            {"gồm 02 bản sao", "gồm 2 bản sao"},
                                            {"cử 01 cán bộ", "cử 1 cán bộ"},
                                            {"lúc 01h.", "lúc 1h."},
                                            {"05kg", "5kg"},
                                            {"002 m2", "2 m2"},
                                            {"02 m\u00B2", "2 m\u00B2"},
                                            {"05km\u00B3", "5km\u00B3"},
                                            {"00 giờ", "0 giờ"},
                                            {"từ 01-05 năm", "từ 1-5 năm"},
                                            {"01 đến 010 người", "1 đến 10 người"},
                                            {"03 hay 05 ngày", "3 hay 5 ngày"},
                                            {"03 (ba) ngày", "3 (ba) ngày"},
                                            {"01 ngày 02 giờ", "1 ngày 2 giờ"},
                                            // what it counts need not be a word of any list
                                            {"02 ảnh 3x4", "2 ảnh 3x4"},
                                            {"05 ngàyx", "5 ngàyx"},
                                            // codes: after a label or capitals, or counting nothing
                                            {"phòng 05 ngày", "phòng 05 ngày"},
                                            {"mã số 007 người", "mã số 007 người"},
                                            {"Tài khoản 012 lần", "Tài khoản 012 lần"},
                                            {"chuyến VN 001 cất cánh", "chuyến VN 001 cất cánh"},
                                            {"Mẫu 01", "Mẫu 01"},
                                            {"007 là", "007 là"},
                                            {"01 Hà Nội", "01 Hà Nội"},
                                            {"01 ngày 15/3/2024", "01 ngày 15/3/2024"},
                                            {"01 năm 2024", "01 năm 2024"},
                                            {"01h30", "01h30"},
                                            // not numbers of their own
                                            {"0005 ngày", "0005 ngày"},
                                            {"1,05 ngày", "1,05 ngày"},
                                            {"8:05 giờ", "8:05 giờ"},
                                            {"1/05 ngày", "1/05 ngày"},
                                            {"A05 ngày", "A05 ngày"},
                                            {"100 005 ngày", "100 005 ngày"},
                                            {"05,5 ngày", "05,5 ngày"},
                                        });
}

// «tr» glued after an integer becomes «triệu», and up to three digits after it are read as what
// follows the millions: "1tr2" gives «hai», "1tr25" «hai lăm», "4tr690" is spelled in full, and an
// all-zero tail vanishes. After a decimal such as 1,5 only a bare «tr» is read. A «k» amount after
// it is split off, but a glued word such as «kg» or four digits block the whole rewrite.
TEST(WrittenNumbers, MillionShorthands) {
  expect_cases(read_million_shorthands, {
                                            {"15tr", "15 triệu"},
                                            {"20tr/tháng", "20 triệu/tháng"},
                                            {"1tr2", "1 triệu hai"},
                                            {"1TR25 ", "1 triệu hai lăm "},
                                            {"1tr00", "1 triệu"},
                                            {"4tr690", "4 triệu sáu trăm chín mươi"},
                                            {"1tr050", "1 triệu không trăm năm mươi"},
                                            {"1tr000", "1 triệu"},

                                            {"1,5tr", "1,5 triệu"},
                                            {"2tr đến 5tr", "2 triệu đến 5 triệu"},
                                            // thousands after it, an amount of their own
                                            {"2tr100k", "2 triệu 100k"},
                                            {"5TR5K.", "5 triệu 5K."},
                                            {"2tr/1 người", "2 triệu/1 người"},
                                            // no number glued before, or a word goes on
                                            {"tr 15", "tr 15"},
                                            {"A5tr", "A5tr"},
                                            {"1.2.3tr", "1.2.3tr"},
                                            {"5triệu", "5triệu"},
                                            {"5trx", "5trx"},
                                            {"1tr2345", "1tr2345"},
                                            {"1tr2,5", "1tr2,5"},
                                            {"1,5tr250", "1,5tr250"},
                                            {"1,5tr2", "1,5tr2"},
                                            {"2tr100kg", "2tr100kg"},
                                            {"2tr100kx", "2tr100kx"},
                                            {"1tr2/3", "1tr2/3"},
                                            {"1,5tr100k", "1,5tr100k"},
                                        });
}

// A comma grouping thousands is dropped only before words counting people, things or money, in one
// word or two, or after a spelled number in brackets. Measures and time, a zero or a group of
// other than three digits, more than three leading digits, a trailing decimal, a glued word or
// «nghìn» keep it. A decimal earlier in a range, as in "1,5 đến 2,500", keeps both numbers.
TEST(WrittenNumbers, ThousandsCommasBeforeCounts) {
  expect_cases(read_thousands_commas_before_counts,
               {
                   {"1,500 người", "1500 người"},
                   {"có 12,300 học sinh.", "có 12300 học sinh."},
                   {"2,500 Đô la", "2500 Đô la"},
                   {"1,500 (một nghìn năm trăm) người", "1500 (một nghìn năm trăm) người"},
                   {"1,500 đến 2,000 người", "1500 đến 2000 người"},
                   {"1,500 - 2,000 vé", "1500 - 2000 vé"},
                   {"900 đến 1,200 chiếc", "900 đến 1200 chiếc"},
                   // measures and time, decimals, and no thousands grouping
                   {"1,250 mét", "1,250 mét"},
                   {"1,500 năm", "1,500 năm"},
                   {"1,500 lần", "1,500 lần"},
                   {"1,500 học kỳ", "1,500 học kỳ"},
                   {"0,500 người", "0,500 người"},
                   {"1,50 người", "1,50 người"},
                   {"1,5 đến 2,500 người", "1,5 đến 2,500 người"},
                   {"1234,500 người", "1234,500 người"},
                   {"1,500.5 người", "1,500.5 người"},
                   {"1.1,500 người", "1.1,500 người"},
                   {"A1,500 người", "A1,500 người"},
                   {"1,500người", "1,500người"},
                   {"1,500 nghìn người", "1,500 nghìn người"},
               });
}

// Where the first digit of `text` stands.
size_t first_digit(std::string_view text) { return text.find_first_of("0123456789"); }

// Where the first number of `text` ends.
size_t first_number_end(std::string_view text) {
  // With no digit, first_digit is npos and so is this. For "03" the digits run to the end, so it
  // is npos too, which counted_word_end and counts_people_or_things must treat as nothing after
  // the number.
  return text.find_first_not_of("0123456789", first_digit(text));
}

// Label and model checks take the position of the first digit. A label word must be separated from
// the number: "lớp12" fails, a double space inside "Tài  khoản" still passes, and in "khối lượng
// 2" the word before the number is «lượng», not «khối».
TEST(NumberContext, LabelsModelsAndCounts) {
  for (std::string_view text : {"lớp 12", "Tài  khoản 0123", "chương 3", "khối 10", "Quận 3"}) {
    EXPECT_TRUE(follows_label_word(text, first_digit(text))) << text;
  }
  for (std::string_view text : {"có 12", "lớp12", "khối lượng 2"}) {
    EXPECT_FALSE(follows_label_word(text, first_digit(text))) << text;
  }
  for (std::string_view text : {"iPhone 13", "Core Ultra 7"}) {
    EXPECT_TRUE(follows_model_name(text, first_digit(text))) << text;
  }
  // a Vietnamese syllable, a code in capitals, the tail of a Vietnamese word,
  // a name on the line before
  for (std::string_view text : {"Trong 2", "USD 1", "Việt 2", "Ultra\n7"}) {
    EXPECT_FALSE(follows_model_name(text, first_digit(text))) << text;
  }
  // counted holds the text up to where the counted word ends, so its size is the index
  // counted_word_end must return.
  const struct {
    std::string_view text;
    std::string_view counted;  // the text up to the end of the counted word
  } counted[] = {
      {"03 ngày làm", "03 ngày"}, {"02 ảnh màu", "02 ảnh"},         {"05kg.", "05kg"},
      {"05 KG", "05 KG"},         {"03 (ba) ngày", "03 (ba) ngày"}, {"01 năm 06 tháng", "01 năm"},
  };
  // Only the first counted word is taken, so "01 năm 06 tháng" ends after «năm». A spelled number
  // in brackets is passed over, but "03 (3) ngày" is not.
  for (const auto& c : counted) {
    EXPECT_EQ(counted_word_end(c.text, first_number_end(c.text)), c.counted.size()) << c.text;
  }
  // a function word, a name, a word glued on, a date, a bracket of digits
  for (std::string_view text :
       {"007 là", "03 Hà Nội", "05ngày", "01 năm 2024", "01 ngày 15 tháng 3", "01 tháng 3 năm 2024",
        "01 ngày 15/3", "03 (3) ngày", "03"}) {
    // npos means the number counts nothing.
    EXPECT_EQ(counted_word_end(text, first_number_end(text)), std::string_view::npos) << text;
  }
  // people, things and money, in one word or two, a spelled number between
  for (std::string_view text : {"1500 người", "1500 Học  Sinh", "1500 đô la", "1500 (một) vé"}) {
    // A double space inside "Học  Sinh" still reads as one counted word.
    EXPECT_TRUE(counts_people_or_things(text, first_number_end(text))) << text;
  }
  // measures, time, words glued on or on the next line, words it does not hold
  for (std::string_view text :
       {"1500 mét", "1500 năm", "1500người", "1500\nngười", "1500 học", "1500 cây số", "1500"}) {
    // "1500 học" fails while "1500 học kỳ" is counted above, so a two-word noun must appear in
    // full.
    EXPECT_FALSE(counts_people_or_things(text, first_number_end(text))) << text;
  }
  // The position given is the first digit, after a space. Two capitals such as "VN" pass; a lone
  // "V" or a mixed "Vn" does not.
  EXPECT_TRUE(follows_capitals("VN 001", 3));
  EXPECT_FALSE(follows_capitals("V 001", 2));
  EXPECT_FALSE(follows_capitals("Vn 001", 3));
}

}  // namespace
}  // namespace vyr::vi_normalizer
