#include "vi_normalizer/token_joints.hpp"

#include <cstddef>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/byte_rewriter.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {
namespace {

bool is_word_char(char32_t c) { return c == '_' || text::is_alphanumeric(c) || text::is_mark(c); }

bool is_letter(char32_t c) { return text::is_alphabetic(c) || text::is_mark(c); }

bool is_ascii_digit_at(std::string_view text, size_t pos) {
  return pos < text.size() && text::is_ascii_digit(static_cast<unsigned char>(text[pos]));
}

// Where the run of characters satisfying `in_run` that ends at `end` begins.
template <class F>
size_t run_start(std::string_view text, size_t end, F&& in_run) {
  size_t start = end;
  while (start > 0 && in_run(text::char_before(text, start))) {
    start = text::char_start_before(text, start);
  }
  return start;
}

// Whether a token ends at `start` neither with a word character nor a dot:
// the run that begins there is a whole word.
bool word_starts(std::string_view text, size_t start) {
  if (start == 0) return true;
  const char32_t before = text::char_before(text, start);
  return before != '.' && !is_word_char(before);
}

bool is_capital(char32_t c) { return text::is_uppercase(c) && text::is_alphabetic(c); }

// A Roman numeral in standard form, as a heading writes one: «II», «IV», «X».
bool is_roman_numeral(std::string_view word) {
  static constexpr std::string_view kForms[4][10] = {
      {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
      {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
      {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
      {"", "M", "MM", "MMM", "MMMM", "", "", "", "", ""}};
  if (word.empty()) return false;
  // From the thousands down, each place takes the longest form that fits.
  size_t pos = 0;
  for (int place = 3; place >= 0; --place) {
    size_t best = 0;
    for (std::string_view form : kForms[place]) {
      if (form.size() > best && word.compare(pos, form.size(), form) == 0) best = form.size();
    }
    pos += best;
  }
  return pos == word.size();
}

// «CT.01» → «CT 01»; «II.3» → «II chấm 3»; «20.x» → «20 chấm x».
void read_dot(std::string_view text, size_t dot, ByteRewriter& rewriter) {
  if (dot == 0 || dot + 1 >= text.size()) return;
  const size_t start = run_start(text, dot, is_capital);
  if (start < dot && word_starts(text, start) && is_ascii_digit_at(text, dot + 1)) {
    const std::string_view word = text.substr(start, dot - start);
    const bool heading = is_roman_numeral(word) && !ROMAN_LOOKING_ABBREVIATIONS().contains(word);
    if (heading) {
      rewriter.replace(dot, dot + 1, " chấm ");
    } else if (word.size() >= 2 && COMBINED_EXCEPTIONS().find(word) == nullptr) {
      rewriter.replace(dot, dot + 1, " ");
    }
    return;
  }
  // A number, maybe after the letters of a name («v2», «Python3»), then one
  // small letter that ends the token.
  const size_t digits = run_start(text, dot, [](char32_t c) { return text::is_ascii_digit(c); });
  if (digits == dot) return;
  const size_t name = run_start(text, digits, [](char32_t c) { return text::is_ascii_letter(c); });
  if (!word_starts(text, name)) return;
  const char letter = text[dot + 1];
  if (letter < 'a' || letter > 'z') return;
  size_t next = 0;
  if (dot + 2 < text.size() && is_word_char(text::char_at(text, dot + 2, &next))) return;
  rewriter.replace(dot, dot + 1, " chấm ");
}

// Whether `token` is a quantity: led by a digit («3», «50.000», «18m³»,
// «2.500-3.000»), or a number without letters («~20», «½»).
bool is_number_token(std::string_view token) {
  if (token.empty()) return false;
  if (text::is_ascii_digit(static_cast<unsigned char>(token[0]))) return true;
  bool number = false;
  for (size_t pos = 0; pos < token.size();) {
    const char32_t c = text::decode_utf8(token, pos);
    if (text::is_alphabetic(c)) return false;
    number = number || text::is_ascii_digit(c) || c >= 0x80;
  }
  return number;
}

// The words of numbers as the passes before have read them.
bool is_number_word(std::string_view word) {
  static constexpr std::string_view kWords[] = {
      "không", "một",  "hai",  "ba",   "bốn", "năm",  "sáu",  "bảy",   "tám",
      "chín",  "mười", "mươi", "mốt",  "tư",  "lăm",  "trăm", "nghìn", "ngàn",
      "triệu", "tỷ",   "tỉ",   "linh", "lẻ",  "phẩy", "rưỡi"};
  for (std::string_view w : kWords) {
    if (word == w) return true;
  }
  return false;
}

// Whether the chain of words and slashes that starts at `start` is a rate:
// it follows a number, glued («99k/suất»), as the word before («3
// lần/ngày»), or read in words before («hai mươi lăm nghìn đồng/ly»,
// «mười phần trăm/năm»).
bool is_rate(std::string_view text, size_t start, size_t slash) {
  if (is_number_word(text.substr(start, slash - start))) return true;
  if (start == 0) return false;
  const char32_t before = text::char_before(text, start);
  if (text::is_ascii_digit(before)) return true;
  // A number one or two words before: «3 lần/ngày», «100 hành khách/chuyến».
  size_t end = start;
  for (int words = 0; words < 2; ++words) {
    if (end == 0 || !text::is_space_class(text::char_before(text, end))) return false;
    end = run_start(text, end, [](char32_t c) { return text::is_space_class(c); });
    const size_t token = run_start(text, end, [](char32_t c) { return !text::is_space_class(c); });
    const std::string_view previous = text.substr(token, end - token);
    if (is_number_token(previous) || is_number_word(previous)) return true;
    // «2015 và ISO/IEC»: a word that joins clauses ends the quantity.
    for (std::string_view joiner : {"và", "hoặc", "hay", "với", "của"}) {
      if (previous == joiner) return false;
    }
    end = token;
  }
  return false;
}

// Whether a word is a key of the unit or currency tables («kg», «VND»): a
// slash before it is a rate, read «trên» by the unit passes.
bool is_unit(std::string_view word) {
  const std::string lower = text::to_lower(word);
  return MEASUREMENT_KEY_VI().find(lower) != nullptr || CURRENCY_KEY().find(lower) != nullptr;
}

// Two capitals or more and nothing else: «AI», «CMND».
bool is_acronym(std::string_view word) {
  size_t capitals = 0;
  for (size_t pos = 0; pos < word.size();) {
    if (!text::is_uppercase(text::decode_utf8(word, pos))) return false;
    ++capitals;
  }
  return capitals >= 2;
}

// «Đ/c» before a name: the comrade of an official letter.
bool is_comrade(std::string_view text, size_t slash) {
  if (slash < 2 || text.compare(slash - 2, 2, "Đ") != 0 || slash + 2 > text.size() ||
      (text[slash + 1] != 'c' && text[slash + 1] != 'C')) {
    return false;
  }
  return true;
}

}  // namespace

bool read_dots_in_tokens(std::string_view text, std::string& out) {
  ByteRewriter rewriter(text, out);
  for (size_t dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.', dot + 1)) {
    read_dot(text, dot, rewriter);
  }
  return rewriter.finish();
}

bool read_slashes_between_words(std::string_view text, std::string& out) {
  ByteRewriter rewriter(text, out);
  // The chain of words and slashes that the last slash between letters
  // belongs to («x/y/z»), judged once.
  size_t last_slash = std::string_view::npos;
  bool chain_is_rate = false;
  for (size_t slash = text.find('/'); slash != std::string_view::npos;
       slash = text.find('/', slash + 1)) {
    if (slash == 0 || slash + 1 >= text.size()) continue;
    size_t next = 0;
    if (!is_letter(text::char_before(text, slash)) ||
        !is_letter(text::char_at(text, slash + 1, &next))) {
      continue;
    }
    const size_t word = run_start(text, slash, is_letter);
    const bool chained = last_slash != std::string_view::npos && word == last_slash + 1;
    if (!chained) {
      if (word > 0 && is_word_char(text::char_before(text, word))) continue;  // «99k/suất»
      // A code led by a number: «05-CT/TW».
      const size_t token =
          run_start(text, word, [](char32_t c) { return !text::is_space_class(c); });
      if (text::is_ascii_digit(static_cast<unsigned char>(text[token]))) continue;
      chain_is_rate = is_rate(text, word, slash);
    }
    last_slash = slash;
    if (chain_is_rate) continue;
    size_t end = slash + 1;
    while (end < text.size() && is_letter(text::char_at(text, end, &next))) end = next;
    if (end < text.size() && is_word_char(text::char_at(text, end, &next))) continue;
    // A unit after the slash («đồng/kg», «VND/KG»; not «AI/ML», where both
    // are acronyms), or one letter on each side, is the unit passes'.
    const std::string_view left = text.substr(word, slash - word);
    const std::string_view right = text.substr(slash + 1, end - slash - 1);
    const bool per_unit = is_unit(right) && (is_unit(left) || !is_acronym(left));
    if (per_unit ||
        (text::char_count(left) == 1 && text::char_count(right) == 1 && !is_comrade(text, slash))) {
      continue;
    }
    if (word + 2 == slash && end == slash + 2 && is_comrade(text, slash)) {
      size_t after = end;
      while (after < text.size() && text::is_space_class(static_cast<unsigned char>(text[after]))) {
        ++after;
      }
      const bool name = after > end && after < text.size() &&
                        text::is_uppercase(text::char_at(text, after, &next));
      rewriter.replace(word, end, name ? "đồng chí" : "địa chỉ");
      continue;
    }
    rewriter.replace(slash, slash + 1, ", ");
  }
  return rewriter.finish();
}

}  // namespace vyr::vi_normalizer
