// The quick class tests and the pre-checks that let passes skip a search:
// a pre-check may say "no match" only where its pattern surely has none.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "text/char_classes.hpp"
#include "text/regex.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/acronyms.hpp"
#include "vi_normalizer/inline_passes.hpp"
#include "vi_normalizer/misc.hpp"
#include "vi_normalizer/normalizer.hpp"
#include "vi_normalizer/number_passes.hpp"
#include "vi_normalizer/rewrite.hpp"
#include "vi_normalizer/roman_primes.hpp"

namespace vyr::vi_normalizer {
namespace {

using text::Engine;
using text::Regex;

// Encodes one code point as a fresh UTF-8 string, so a single character can be matched against a
// pattern on its own.
std::string utf8(char32_t c) {
  std::string s;
  text::append_utf8(s, c);
  return s;
}

// Checks the quick class tests against the \d, \s and \w patterns at every code point. The checks
// are one-sided for digits and words: may_be_digit is tested only where it says no, and
// surely_word only where it says yes. is_space_class must agree with \s both ways.
TEST(CharClasses, AgreeWithThePatternClassesOnEveryCodePoint) {
  const Regex digit(R"(\d)", Engine::kLinear);
  const Regex space(R"(\s)", Engine::kLinear);
  const Regex word(R"(\w)", Engine::kLinear);
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are no Unicode scalar values and have no UTF-8 encoding, so they are skipped.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string s = utf8(c);
    const auto code = static_cast<uint32_t>(c);
    // A wrong "no" here would let a pass skip text that holds a digit; a spare "maybe" costs only
    // a search, so only the "no" side is asserted.
    if (!text::may_be_digit(c)) {
      ASSERT_FALSE(digit.is_match(s)) << std::hex << "U+" << code;
    }
    ASSERT_EQ(text::is_space_class(c), space.is_match(s)) << std::hex << "U+" << code;
    // Only a "yes" from surely_word must be backed by \w; characters it leaves undecided are not
    // checked.
    if (text::surely_word(c)) {
      ASSERT_TRUE(word.is_match(s)) << std::hex << "U+" << code;
    }
  }
  // And they say so where it matters: Vietnamese letters are no digits and
  // sure word characters.
  for (char32_t c : {U'à', U'Đ', U'ư', U'ố', U'ỹ'}) {
    EXPECT_FALSE(text::may_be_digit(c));
    EXPECT_TRUE(text::surely_word(c));
  }
  // An Arabic-Indic digit is a decimal digit too, so may_be_digit must not stop at ASCII.
  EXPECT_TRUE(text::may_be_digit(U'٣'));
}

// char_at must read exactly as decode_utf8 does at every byte offset, including offsets inside a
// code point and in malformed, truncated or overlong sequences. It must agree both in the value
// and in the position it reports next.
TEST(CharClasses, CharAtAndCharBeforeReadAsDecodeUtf8) {
  for (std::string_view s :
       {"aé€😀", "Nguyễn", "\xff", "a\xe1\xba", "\xc3", "\xed\xa0\x80x", "\xe0\x80\x80", "\xf0\x9f",
        "\xc3\xa9\x80", "\xef\xbf\xbd", "\xe0\xa4\x85", "\xc1\xbf", ""}) {
    for (size_t pos = 0; pos < s.size(); ++pos) {
      // decode_utf8 advances its position argument past what it read, so expected_next starts at
      // pos and ends as the reference next position.
      size_t expected_next = pos;
      const char32_t expected = text::decode_utf8(s, expected_next);
      size_t next = 0;
      EXPECT_EQ(text::char_at(s, pos, &next), expected) << "in «" << s << "» at " << pos;
      EXPECT_EQ(next, expected_next) << "in «" << s << "» at " << pos;
    }
    // char_before is checked only on valid strings. Walking forward with decode_utf8 makes each
    // pos a code point boundary, and the character just decoded is the one char_before must return
    // there.
    if (!text::is_valid_utf8(s)) continue;
    for (size_t pos = 0; pos < s.size();) {
      const char32_t c = text::decode_utf8(s, pos);
      EXPECT_EQ(text::char_before(s, pos), c) << "in «" << s << "» before " << pos;
    }
  }
}

// Every hit at every start, for sets of one byte, of a few (compared sixteen
// text bytes at a time) and of many, in texts around block lengths; bytes
// beyond ASCII included. A pair is a byte of the set with one of «. \xA9»
// after it.
TEST(ByteSearch, FindAnyByteAndFindBytePairFindTheFirstHit) {
  // A fixed seed makes every run build the same texts, so a failure message points to a repeatable
  // case.
  std::mt19937 rng(22);
  const std::string_view alphabet = "ab.:-_/ \xC3\xA9\xFF";
  // The empty set must never report a hit; the other sets cover one byte, a few, many, and bytes
  // above ASCII.
  for (std::string_view set : {"", ".", "\xA9", "./:_-", ".:\xFF", "ab./:-_ ", "ab./:-_ \xC3"}) {
    // Lengths around 16, 32 and 48 put hits on block edges and in tails shorter than a block; 70
    // adds several full blocks.
    for (size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 47, 70}) {
      std::string text;
      for (size_t i = 0; i < length; ++i) text += alphabet[rng() % alphabet.size()];
      // from runs to length + 1, so starts at and past the end must give npos rather than fail.
      for (size_t from = 0; from <= length + 1; ++from) {
        size_t expected = std::string_view::npos;
        // The reference answer is a plain scan: the first index at or after from whose byte is in
        // the set.
        for (size_t i = from; i < length && expected == std::string_view::npos; ++i) {
          if (set.find(text[i]) != std::string_view::npos) expected = i;
        }
        ASSERT_EQ(text::find_any_byte(text, set, from), expected)
            << "«" << text << "» from " << from << " for «" << set << "»";
        size_t pair = std::string_view::npos;
        // i + 1 < length keeps the second byte inside the text, so a set byte in the last position
        // is never a pair.
        for (size_t i = from; i + 1 < length && pair == std::string_view::npos; ++i) {
          const bool first = set.find(text[i]) != std::string_view::npos;
          if (first && std::string_view(". \xA9").find(text[i + 1]) != std::string_view::npos) {
            pair = i;
          }
        }
        ASSERT_EQ(text::find_byte_pair(text, set, ". \xA9", from), pair)
            << "«" << text << "» from " << from << " for «" << set << "»";
      }
    }
  }
  // A hit only in the last byte of a block, or only in the tail.
  const std::string plain(40, 'x');
  // Each at leaves room for the tab at at + 1 within the 40 bytes; 38 puts the pair at the very
  // end.
  for (size_t at : {0, 14, 15, 16, 31, 38}) {
    std::string text = plain;
    text[at] = ' ';
    text[at + 1] = '\t';
    // With at = 15 the space is the last byte of the first sixteen-byte block and the tab the
    // first of the next, so the pair straddles two blocks.
    EXPECT_EQ(text::find_byte_pair(text, " ", " \t"), at);
    // Starting at at + 1 skips the space, and the tab is not in the first set, so nothing is left
    // to find.
    EXPECT_EQ(text::find_byte_pair(text, " ", " \t", at + 1), std::string_view::npos);
    // The tab always follows the space, never precedes it, so the reversed pair must not be found.
    EXPECT_EQ(text::find_byte_pair(text, "\t", " "), std::string_view::npos);
  }
  for (size_t at : {0, 15, 16, 31, 32, 39}) {
    std::string text = plain;
    text[at] = ':';
    // at = 39 is the last byte, in the tail after two full blocks; at = 32 starts that tail.
    EXPECT_EQ(text::find_any_byte(text, "./:", 0), at);
    EXPECT_EQ(text::find_any_byte(text, "./:", at + 1), std::string_view::npos);
  }
}

TEST(CharClasses, ByteNeighbourhoods) {
  // The neighbourhood helpers take classifiers as callables, so the same byte search serves
  // digits, white space and letters.
  const auto digit = [](char32_t c) { return text::may_be_digit(c); };
  const auto space = [](char32_t c) { return text::is_space_class(c); };
  const auto letter = [](char32_t c) { return text::is_ascii_letter(c); };
  struct Case {
    std::string_view text;
    bool between, preceded, followed, across, pair;
  };
  // between: "." between digits; preceded: "," after white space; followed:
  // "," before a letter; across: "." then "." past white space; pair: a
  // letter then a digit.
  for (const Case& c : std::initializer_list<Case>{
           {"1.5", true, false, false, false, false},
           {"٣.٤", true, false, false, false, false},
           {".5 1.", false, false, false, false, false},
           {"a ,b", false, true, true, false, false},
           {"a\u00a0,", false, true, false, false, false},
           {"a,\u00a0b", false, false, false, false, false},
           {"a. \u00a0\n.", false, false, false, true, false},
           {"a.x.", false, false, false, false, false},
           {"B52", false, false, false, false, true},
           {"đ5, 5B", false, false, false, false, false},
           {"", false, false, false, false, false},
       }) {
    EXPECT_EQ(text::has_byte_between(c.text, ".", digit, digit), c.between) << c.text;
    EXPECT_EQ(text::has_byte_preceded_by(c.text, ",", space), c.preceded) << c.text;
    EXPECT_EQ(text::has_byte_followed_by(c.text, ",", letter), c.followed) << c.text;
    EXPECT_EQ(text::has_bytes_across_spaces(c.text, ".", "."), c.across) << c.text;
    EXPECT_EQ(text::has_pair(c.text, letter, digit), c.pair) << c.text;
  }
  // may_hold_digit_run counts consecutive digits: "123456 7" has six and then one, so 7 is not
  // reached, while seven Arabic-Indic digits reach it.
  EXPECT_TRUE(text::may_hold_digit_run("số 0901234567", 7));
  EXPECT_TRUE(text::may_hold_digit_run("١٢٣٤٥٦٧", 7));
  EXPECT_FALSE(text::may_hold_digit_run("123456 7 được", 7));
}

// Texts made of pieces that sit at the edges of the classes and of the
// pre-checks: digits of two scripts, letters with and without marks,
// capitals, white space of several kinds, signs and punctuation.
std::vector<std::string> edge_texts() {
  // Pieces sit on class edges: a superscript, a circled-style math digit, a combining accent, a
  // titlecase letter, no-break space and typographic punctuation.
  const std::vector<std::string_view> pieces = {
      "1",  "0", "9", "٣", "12",     "1234567", "٣٣٣٣٣٣٣", "a",    "B", "x",  "Đ",      "đ",
      "ư",  "Ư", "ố", "à", "ABC",    "H2O",     "ThS",     "Ngày", " ", "  ", "\u00a0", "\t",
      "\n", ".", ",", "!", "?",      ";",       ":",       "<",    "'", "’",  "-",      "_",
      "|",  "…", "°", "ǅ", "\u0301", "²",       "€",       "—",    "𝟙", "x.", "1.",     ".5"};
  std::vector<std::string> texts = {"",
                                    "Hà Nội",
                                    "Tôi yêu NASA.",
                                    "vitamin C",
                                    "a .. b",
                                    "x , , y",
                                    "1,234.5",
                                    "1.2.3",
                                    "Ngày 2/9/1945, UBND công bố 12,5%",
                                    "gọi 0901234567 nhé",
                                    "a|b…c",
                                    "3D và B52",
                                    "tiếng Việt chuẩn, không dấu lạ."};
  std::mt19937 rng(2026);
  for (int i = 0; i < 20000; ++i) {
    std::string t;
    // n is 1 to 7, so generated texts are never empty; the empty text is in the fixed list.
    const size_t n = 1 + rng() % 7;
    for (size_t k = 0; k < n; ++k) t += pieces[rng() % pieces.size()];
    texts.push_back(std::move(t));
  }
  return texts;
}

// Pairs each pattern with its pre-check. On every edge text the check says no to, the pattern must
// not match, so skipping the search there never loses a rewrite.
TEST(Prechecks, NeverRuleOutAMatchOfTheirPattern) {
  using Check = std::function<bool(std::string_view)>;
  struct Pair {
    const char* name;
    const Regex& re;
    Check check;
  };
  // Several number patterns share one check, because each needs the separator with a digit on both
  // sides.
  const auto dot = [](std::string_view t) { return rewrite::has_separator_between_digits(t, "."); };
  const auto comma = [](std::string_view t) {
    return rewrite::has_separator_between_digits(t, ",");
  };
  const std::vector<Pair> pairs = {
      {"RE_LONG_NUM", RE_LONG_NUM(),
       [](std::string_view t) { return text::may_hold_digit_run(t, 7); }},
      {"RE_FLOAT_WITH_COMMA", RE_FLOAT_WITH_COMMA(), comma},
      {"RE_MULTI_COMMA", RE_MULTI_COMMA(), comma},
      {"RE_STRIP_DOT_SEP", RE_STRIP_DOT_SEP(), dot},
      {"RE_DOT_BETWEEN_DIGITS", RE_DOT_BETWEEN_DIGITS(), dot},
      {"RE_VERSION", RE_VERSION(), dot},
      {"RE_ALPHANUMERIC", RE_ALPHANUMERIC(), has_digit_before_letter},
      {"RE_LETTER_DIGIT", RE_LETTER_DIGIT(), has_letter_before_digit},
      {"RE_ACRONYM", RE_ACRONYM(), may_hold_acronym},
      {"RE_STANDALONE_LETTER", RE_STANDALONE_LETTER(), may_hold_standalone_letter},
      {"RE_CLEAN_OTHERS", RE_CLEAN_OTHERS(), has_stray_character},
      {"RE_MULTI_DOT", RE_MULTI_DOT(),
       [](std::string_view t) { return text::has_bytes_across_spaces(t, ".", "."); }},
      {"RE_EXTRA_COMMAS", RE_EXTRA_COMMAS(),
       [](std::string_view t) { return text::has_bytes_across_spaces(t, ",", ","); }},
      {"RE_COMMA_BEFORE_PUNCT", RE_COMMA_BEFORE_PUNCT(),
       [](std::string_view t) { return text::has_bytes_across_spaces(t, ",", ".!?;"); }},
      {"RE_SPACE_BEFORE_PUNCT", RE_SPACE_BEFORE_PUNCT(), has_space_before_punct},
      {"RE_MISSING_SPACE_AFTER_PUNCT", RE_MISSING_SPACE_AFTER_PUNCT(), has_punct_before_other},
  };
  const std::vector<std::string> texts = edge_texts();
  for (const Pair& p : pairs) {
    // Counts the texts the check rejects, to show it prunes more than a tenth of them.
    size_t ruled_out = 0;
    for (const std::string& t : texts) {
      const bool may_match = p.check(t);
      ruled_out += !may_match;
      if (!may_match) {
        // ASSERT stops at the first pattern and text that disagree, printing both.
        ASSERT_FALSE(p.re.is_match(t)) << p.name << " matches «" << t << "»";
      }
    }
    // A pre-check that never says no would skip nothing.
    EXPECT_GT(ruled_out, texts.size() / 10) << p.name;
  }
}

// Ordinary accented prose with a comma and a full stop must be ruled out by every letter and
// punctuation pre-check, so a pass skips its search on plain text.
TEST(Prechecks, RuleOutPlainVietnamese) {
  const std::string_view plain = "Người dân Hà Nội đón năm mới, trời ấm.";
  EXPECT_FALSE(has_digit_before_letter(plain));
  EXPECT_FALSE(has_letter_before_digit(plain));
  EXPECT_FALSE(may_hold_acronym(plain));
  EXPECT_FALSE(may_hold_standalone_letter(plain));
  EXPECT_FALSE(has_stray_character(plain));
  EXPECT_FALSE(has_space_before_punct(plain));
  EXPECT_FALSE(has_punct_before_other(plain));
}

// collapse_spaces works in place and must leave the same text as replacing every RE_EXTRA_SPACES
// match with one space.
TEST(CollapseSpaces, ReplacesEveryRunAsThePatternDoes) {
  const std::vector<std::string> texts = edge_texts();
  for (size_t i = 0; i < texts.size(); ++i) {
    // Alone, and joined to others past the sixteen bytes searched at a time.
    for (const std::string& t : {texts[i], texts[i] + texts[(i * 7) % texts.size()] +
                                               texts[(i * 13) % texts.size()] + texts[i]}) {
      // For i = 3 the joined text is texts 3, 21, 39 and 3 again, which spreads space runs across
      // sixteen-byte blocks.
      std::string collapsed = t;
      collapse_spaces(collapsed);
      ASSERT_EQ(collapsed, RE_EXTRA_SPACES().replace_all(t, " ")) << "«" << t << "»";
    }
  }
}

}  // namespace
}  // namespace vyr::vi_normalizer
