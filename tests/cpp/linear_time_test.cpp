// The linear scans that stand in for patterns the engine would run in
// quadratic time, each against the engine's own matches on random texts made
// of the characters that decide them, and on the hostile shapes: each of
// those would take minutes if the search were quadratic, so finishing under
// the test timeout is the check.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/panic.hpp"
#include "vi_normalizer/en_tags.hpp"
#include "vi_normalizer/normalizer.hpp"
#include "vi_normalizer/num2vi.hpp"
#include "vi_normalizer/number_led_search.hpp"

namespace vyr::vi_normalizer {
namespace {

using Spans = std::vector<std::pair<size_t, size_t>>;

Spans engine_spans(const text::Regex& re, std::string_view s) {
  Spans out;
  re.for_each(s, [&](const text::Captures& m) { out.emplace_back(m.start(0), m.end(0)); });
  return out;
}

std::string repeat(std::string_view piece, size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (size_t i = 0; i < times; ++i) out += piece;
  return out;
}

struct XorShift {
  uint64_t state = 0x2545F4914F6CDD1Du;
  uint64_t operator()() {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  }
};

TEST(FindEnSpans, AgreeWithTheEngineOnRandomTexts) {
  XorShift next;
  const std::vector<std::string_view> pieces = {
      "<en>",         "</en>",       "<EN>",         "</En>",        "<e",
      "n>",           "<",           "/",            ">",            "a",
      " ",            "\n",          "é",            "_",            "__",
      "__start_en__", "__end_en__",  "__START_EN__", "__End_En__",   "__\u017Ftart_en__",
      "__start",      "_en__",       "__end_",       "<en",          "</en",
  };
  for (int round = 0; round < 30000; ++round) {
    std::string text;
    const size_t length = next() % 16;
    for (size_t i = 0; i < length; ++i) text += pieces[next() % pieces.size()];
    ASSERT_EQ(find_en_chunks(text), engine_spans(RE_EN_TAG(), text)) << text;
    ASSERT_EQ(find_internal_en_spans(text), engine_spans(RE_INTERNAL_EN_TAG(), text)) << text;
  }
}

TEST(FindEnSpans, UnclosedTagsFinish) {
  const size_t n = 100000;
  for (std::string_view open : {"<en>a ", "<En>b ", "__start_en__ ", "__Start_En__ "}) {
    SCOPED_TRACE(std::string(open));
    const std::string unclosed = repeat(open, n);
    EXPECT_TRUE(find_en_chunks(unclosed).empty());
    EXPECT_TRUE(find_internal_en_spans(unclosed).empty());
  }
  // A closing tag at the very end, after a line break: both patterns read
  // across lines, so the first opening tag takes everything.
  const std::string late = repeat("<en>a ", n) + "\n</EN>";
  EXPECT_EQ(find_en_chunks(late), (Spans{{0, late.size()}}));
  EXPECT_EQ(find_internal_en_spans(late), (Spans{{0, late.size()}}));
  const std::string late_marker = repeat("__start_en__ ", n) + "\n__end_en__";
  EXPECT_EQ(find_internal_en_spans(late_marker), (Spans{{0, late_marker.size()}}));
  // Closed spans one after another: one match each.
  EXPECT_EQ(find_internal_en_spans(repeat("__start_en__x__end_en__<en>y</en>", n)).size(), 2 * n);
}

// --- Patterns led by a number ------------------------------------------------------

// The stored text of a pattern, from the conformance vectors.
std::string stored_pattern(std::string_view name) {
  std::ifstream in(std::string(VYR_TEST_DATA_DIR) + "/patterns.jsonl");
  std::string line;
  while (std::getline(in, line)) {
    const nlohmann::json row = nlohmann::json::parse(line);
    if (row["name"] == name) return row["pattern"];
  }
  ADD_FAILURE() << "no pattern " << name;
  return "x";
}

using Groups = std::vector<std::vector<std::pair<size_t, size_t>>>;

Groups groups_of(const std::vector<text::Captures>& matches) {
  Groups out;
  for (const text::Captures& m : matches) {
    out.emplace_back();
    for (size_t i = 0; i < m.size(); ++i) out.back().emplace_back(m.start(i), m.end(i));
  }
  return out;
}

struct NumberLedCase {
  std::string_view name;
  NumberTail tail;
  friend void PrintTo(const NumberLedCase& c, std::ostream* os) { *os << c.name; }
};

class NumberLed : public ::testing::TestWithParam<NumberLedCase> {
 protected:
  void SetUp() override {
    re_ = std::make_unique<text::Regex>(stored_pattern(GetParam().name),
                                        text::Engine::kBacktracking);
    search_ = std::make_unique<NumberLedSearch>(*re_, GetParam().tail);
  }
  std::unique_ptr<text::Regex> re_;
  std::unique_ptr<NumberLedSearch> search_;
};

TEST_P(NumberLed, AgreesWithTheEngineOnRandomTexts) {
  XorShift next;
  const std::vector<std::string_view> pieces = {
      "1",  "23", "\u0663", ".",     ",",   " ",     "\u00a0", "\n", "$",   "€",    "¥",
      "£",  "₩",  "%",       " tỷ",   "tỷ",  " triệu", "TRIỆU", "nghìn", "Ngàn", "t",  "n",
      "a",  "é",  "x",       ". ",    ",5",  "1.",    "ngà",   " km", "kg", "m",   "G",
      "đ",  "gallon", "\u212A", "mbps", "v n đ", "_",
  };
  for (int round = 0; round < 30000; ++round) {
    std::string text;
    const size_t length = next() % 14;
    for (size_t i = 0; i < length; ++i) text += pieces[next() % pieces.size()];
    std::vector<text::Captures> engine;
    re_->for_each(text, [&](const text::Captures& m) { engine.push_back(m); });
    ASSERT_EQ(groups_of(search_->all(text)), groups_of(engine)) << text;
  }
}

TEST_P(NumberLed, LongNumbersFinish) {
  const size_t n = 200000;
  const NumberTail tail = GetParam().tail;
  const std::string sign = tail == NumberTail::kPercentSign ? "%"
                           : tail == NumberTail::kUnitWord  ? "kg"
                                                            : "$";
  // A long dotted number the tail does not follow, then a short match.
  const std::string text = repeat("1.", n) + "1 x 2" + sign;
  const auto matches = search_->all(text);
  ASSERT_EQ(matches.size(), 1u);
  EXPECT_EQ(matches[0].str(), "2" + sign);
  // A long number the tail follows: one match over all of it.
  const std::string whole = repeat("1,", n) + "1" + sign;
  const auto one = search_->all(whole);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].end(0), whole.size());
}

INSTANTIATE_TEST_SUITE_P(Patterns, NumberLed,
                         ::testing::Values(NumberLedCase{"RE_CURRENCY_SUFFIX_SYMBOL",
                                                         NumberTail::kCurrencySymbol},
                                           NumberLedCase{"RE_PERCENTAGE",
                                                         NumberTail::kPercentSign},
                                           NumberLedCase{"RE_UNITS_WITH_NUM",
                                                         NumberTail::kUnitWord}),
                         [](const auto& info) { return std::string(info.param.name); });

// The hand-written scans for telephone numbers, thousands groups, heights,
// decimal points and superscripts on their hostile shapes, through the whole
// pipeline.
TEST(NormalizeNumbersAsTyped, HostileShapesFinish) {
  const size_t n = 200000;
  const std::string texts[] = {
      repeat("+84 ", n / 4),        repeat("(+", n / 2),        "0" + repeat(" 12", n / 3),
      repeat("1900-", n / 5),       "1" + repeat(" 000", n / 4) + " kg",
      "1" + repeat(" 000", n / 4) + ".5",                       repeat("1m", n / 2),
      "a" + repeat("1.", n / 2),    repeat("\u00b9", n),        repeat("đồng/m2", n / 7),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    EXPECT_FALSE(Normalizer::normalize(text).empty());
  }
}

// The scans for address abbreviations, dots and slashes inside tokens,
// formulas, signs between words and Vietnamese labels on their hostile
// shapes, through the whole pipeline.
TEST(NormalizeAbbreviationsSigns, HostileShapesFinish) {
  const size_t n = 200000;
  const std::string texts[] = {
      repeat("Q.1, ", n / 5),          repeat("ở Q1, ", n / 6),
      "P. " + repeat("Bến ", n / 4),   repeat("Lê Lợi, P", n / 9),
      repeat("TS.", n / 3),            repeat("a.b.", n / 4),
      repeat("II.", n / 3) + "3",      repeat("CT.", n / 3) + "1",
      repeat("1.x", n / 3),            repeat("x/y/", n / 4),
      repeat("anh/", n / 4) + "chị",   "3 " + repeat("lần/", n / 4) + "ngày",
      repeat("CO₂", n / 4),            repeat("Fe(", n / 3),
      repeat("H₂ Zn ", n / 8),         repeat("Fe³", n / 4) + "⁺",
      repeat("Cài > ", n / 6),         repeat("vào A → ", n / 10),
      repeat("<a ", n / 3),            repeat("#", n),
      repeat("#ab", n / 3),            "http://" + repeat("minhphat.", n / 9) + "vn",
      repeat("nguyen.", n / 7) + "a@b.vn", "a@" + repeat("ab", n / 2) + ".vn",
      "a@" + repeat("nguyen", n / 6) + ".vn", repeat("hotro@minhphat.vn ", n / 18),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    EXPECT_FALSE(Normalizer::normalize(text).empty());
  }
}

// The scans for card groups, plates, starred digits, list bullets, mixed
// fractions, pairs that count things, signs of expressions and signs
// between quantities, on their hostile shapes, through the whole pipeline.
TEST(NormalizeQuantitiesAsTyped, HostileShapesFinish) {
  const size_t n = 200000;
  const std::string texts[] = {
      repeat("1234 ", n / 5),
      repeat("2019 ", n / 5),
      repeat("1234 ", n / 5) + "12345",
      repeat("**** ", n / 5) + "1234",
      repeat("1***", n / 4),
      repeat("51B-123.45 ", n / 11),
      repeat("51B-", n / 4),
      repeat("\n-3 quả", n / 7),
      repeat("-3 ", n / 3),
      repeat("1 1/2 ", n / 6),
      repeat("1 1/", n / 4),
      repeat("1-2 ", n / 4),
      repeat("ngày 1-2 lần ", n / 13),
      repeat("đêm, 1/2 quả ", n / 13),
      repeat("x ", n / 2),
      repeat("1 x ", n / 4),
      repeat("1 gói x ", n / 8),
      repeat("2X ", n / 3),
      repeat("1 - ", n / 4),
      repeat("1 + 1 - ", n / 8),
      repeat("x = 1 : ", n / 8),
      repeat("UTC-", n / 4),
      repeat("1p1s", n / 4),
      repeat("đồng/m²", n / 8),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    EXPECT_FALSE(Normalizer::normalize(text).empty());
  }
}

// The steps that read letters as words, codes and numerals on their hostile
// shapes, through the whole pipeline: long runs of capitals, of capital words
// spelled as syllables (numerals and numbers among them), of letters glued to
// digits on either side, of table keys and parts of codes joined by hyphens
// after a document number, of numerals joined to parts of codes or before
// numbers.
TEST(NormalizeLettersAndCodes, HostileShapesFinish) {
  const size_t n = 200000;
  const std::string texts[] = {
      "x " + repeat("A", n),         "x " + repeat("BA", n / 2),    "x " + repeat("AB1", n / 3),
      "x " + repeat("1AB", n / 3),   "x " + repeat("1A", n / 2),    repeat("CHUYEN TIEN ", n / 12),
      repeat("ĐANG ", n / 6),        repeat("TIEN ĐƯỜNG ", n / 12), "1/" + repeat("UBND-", n / 5),
      repeat("UBND-", n / 5),        repeat("MX-", n / 3),          repeat("DCI Master ", n / 11),
      repeat("vùng I ", n / 7),      repeat("5 V-", n / 4),         repeat("MoMo", n / 4),
      "x " + repeat("AB1c ", n / 5), "x " + repeat("A", n) + "1b",  repeat("DI ", n / 3),
      repeat("XI MĂNG ", n / 9),     repeat("TIEN 10 ", n / 8),     "x VP" + repeat("BA", n / 2),
      repeat("LX 5 ", n / 5),        repeat("DVI-D-", n / 6),       "5 V." + repeat("A", n),
      repeat("hạng I/4 ", n / 10),   "1/" + repeat("KH-", n / 3),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    EXPECT_FALSE(Normalizer::normalize(text).empty());
  }
}

// The scans for sums with a sign, counts padded with zeros, «tr» for triệu,
// a sign after «âm», groups after labels and names, decimal commas before
// units and thousands commas before counts, on their hostile shapes.
TEST(NormalizeAmountsCounts, HostileShapesFinish) {
  const size_t n = 200000;
  const std::string texts[] = {
      repeat("+1.000.000 ", n / 11),
      repeat("+1 000 000 VND ", n / 15),
      repeat("01 01 ", n / 6),
      repeat("01-", n / 3) + "01 ngày",
      repeat("01 đến ", n / 8) + "01 ngày",
      repeat("1tr1", n / 4),
      repeat("1", n) + "tr2",
      repeat("1,234 ", n / 6),
      repeat("1,234 km ", n / 9),
      repeat("âm -1 ", n / 7),
      "âm" + repeat(" ", n) + "-1",
      repeat("lớp 1 000 ", n / 11),
      repeat("Ultra 1 000 ", n / 12),
      repeat("1 000GB ", n / 8),
      "01 (" + repeat("a", n),
      repeat("5 \u00b5g ", n / 6),
      repeat("1,500 đến ", n / 13) + "1,500 người",
      repeat("1,500 - ", n / 8) + "1,500 vé",
      repeat("1,500 (một) ", n / 14),
      repeat("1,5 ", n / 4) + "người",
      "âm -" + repeat(" ", n) + "1",
      repeat("âm - ", n / 7),
      repeat("1tr1-", n / 5) + "1tr1",
      repeat("1tr100k", n / 7),
      repeat("01 hay ", n / 7) + "01 ngày",
      repeat("02 m\u00b2 ", n / 7),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 12));
    EXPECT_FALSE(Normalizer::normalize(text).empty());
  }
}

TEST(NumberLedSearch, RefusesPatternsNotLedByANumber) {
  const text::Regex re(R"re(\s*%)re", text::Engine::kBacktracking);
  EXPECT_THROW({ NumberLedSearch search(re, NumberTail::kPercentSign); }, vyr::Panic);
}

}  // namespace
}  // namespace vyr::vi_normalizer
