#include "vi_normalizer/signs_between_words.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/byte_rewriter.hpp"
#include "vi_normalizer/num2vi.hpp"
#include "vi_normalizer/vietnamese_labels.hpp"

namespace vyr::vi_normalizer {
namespace {

constexpr std::string_view kArrow = "→";

// The words that open a menu path: «vào Cài đặt → Chung».
constexpr std::array<std::string_view, 10> kMenuWords = {"vào", "chọn", "mở",  "nhấn",  "bấm",
                                                         "mục", "menu", "tab", "click", "cập"};

// How far before an arrow a word that opens its path is looked for.
constexpr size_t kMenuReach = 160;

// A placeholder in angle brackets is at most this long: «<số CCCD>».
constexpr size_t kLongestPlaceholder = 64;

// Digits after «#» from which they are a code, read one by one.
constexpr size_t kCodeDigits = 4;

bool is_word_char(char32_t c) { return c == '_' || text::is_alphanumeric(c) || text::is_mark(c); }
bool is_letter(char32_t c) { return text::is_alphabetic(c) || text::is_mark(c); }
bool is_space(char32_t c) { return text::is_space_class(c); }

// Quotes that may stand around an item of a menu path.
bool is_quote(char32_t c) {
  return c == '"' || c == '\'' || c == U'“' || c == U'”' || c == U'«' || c == U'»' || c == U'‘' ||
         c == U'’';
}

// Whether a word of two letters or more ends at `end`, past white space and
// quotes.
bool word_ends_before(std::string_view text, size_t end) {
  while (end > 0) {
    const char32_t c = text::char_before(text, end);
    if (!is_space(c) && !is_quote(c)) break;
    end = text::char_start_before(text, end);
  }
  size_t start = end;
  size_t letters = 0;
  while (start > 0 && is_letter(text::char_before(text, start))) {
    start = text::char_start_before(text, start);
    ++letters;
  }
  if (letters < 2) return false;
  return start == 0 || !is_word_char(text::char_before(text, start));
}

// Whether a word of two letters or more starts at `start`, past white space
// and quotes; with `item`, a word in capitals or in quotes, as the items of a
// menu are written («> Cài đặt», «> "Đơn mua"»), not a word of a comparison
// («> mức 0,25»).
bool word_starts_after(std::string_view text, size_t start, bool item) {
  size_t next = 0;
  bool quoted = false;
  while (start < text.size()) {
    const char32_t c = text::char_at(text, start, &next);
    if (!is_space(c) && !is_quote(c)) break;
    quoted = quoted || is_quote(c);
    start = next;
  }
  if (item && !quoted &&
      (start >= text.size() || !text::is_uppercase(text::char_at(text, start, &next)))) {
    return false;
  }
  size_t letters = 0;
  while (start < text.size() && is_letter(text::char_at(text, start, &next))) {
    start = next;
    ++letters;
  }
  if (letters < 2) return false;
  return start == text.size() || !is_word_char(text::char_at(text, start, &next));
}

// Where the word that ends at `end` begins (`end` when none does).
size_t run_start_of_word(std::string_view text, size_t end) {
  size_t start = end;
  while (start > 0 && is_word_char(text::char_before(text, start))) {
    start = text::char_start_before(text, start);
  }
  return start;
}

// Whether a word that opens a menu path stands in the same sentence within
// kMenuReach bytes before `pos`.
bool follows_menu_word(std::string_view text, size_t pos) {
  size_t from = pos > kMenuReach ? pos - kMenuReach : 0;
  while (from < pos && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
  const std::string window = text::to_lower(text.substr(from, pos - from));
  size_t start = window.size();
  size_t end = window.size();
  // Words from the arrow back, up to the end of the sentence before it.
  while (end > 0) {
    const char c = window[end - 1];
    if (c == '.' || c == '!' || c == '?' || c == ';' || c == '\n') return false;
    start = run_start_of_word(window, end);
    if (start == end) {
      end = text::char_start_before(window, end);
      continue;
    }
    const std::string_view word = std::string_view(window).substr(start, end - start);
    for (std::string_view menu : kMenuWords) {
      if (word == menu) return true;
    }
    end = start;
  }
  return false;
}

// «<số CCCD>» at `open`: the end of the placeholder, or nothing. It holds
// words and spaces only and stands apart from the words around it.
std::optional<size_t> placeholder_end(std::string_view text, size_t open) {
  if (open > 0 && is_word_char(text::char_before(text, open))) return std::nullopt;
  size_t next = 0;
  if (open + 1 >= text.size() || !is_letter(text::char_at(text, open + 1, &next))) {
    return std::nullopt;
  }
  const size_t limit = std::min(text.size(), open + kLongestPlaceholder);
  for (size_t pos = open + 1; pos < limit; pos = next) {
    const char32_t c = text::char_at(text, pos, &next);
    if (c == '>') {
      if (!is_letter(text::char_before(text, pos))) return std::nullopt;
      if (next < text.size() && is_word_char(text::char_at(text, next, &next))) {
        return std::nullopt;
      }
      return pos + 1;
    }
    if (!is_word_char(c) && c != ' ') return std::nullopt;
  }
  return std::nullopt;
}

// «#45821» → «số bốn năm tám hai một»; «#7» → «số 7»; «#DH2409» → «DH2409»;
// «#dulich» → «du lich». Nothing for a «#» after a word («C#») or before
// anything else.
std::optional<std::string> read_number_sign(std::string_view text, size_t hash, size_t* end) {
  if (hash > 0 && is_word_char(text::char_before(text, hash))) return std::nullopt;
  size_t pos = hash + 1;
  size_t next = 0;
  if (pos >= text.size() || !is_word_char(text::char_at(text, pos, &next))) return std::nullopt;
  size_t digits_end = pos;
  while (digits_end < text.size() &&
         text::is_ascii_digit(static_cast<unsigned char>(text[digits_end]))) {
    ++digits_end;
  }
  size_t word_end = pos;
  while (word_end < text.size() && is_word_char(text::char_at(text, word_end, &next))) {
    word_end = next;
  }
  if (digits_end == word_end) {
    *end = word_end;
    const std::string_view digits = text.substr(pos, word_end - pos);
    return "số " + (digits.size() >= kCodeDigits ? n2w_single(digits) : std::string(digits));
  }
  *end = pos;
  const std::string_view tag = text.substr(pos, word_end - pos);
  if (is_surely_vietnamese(tag)) {
    *end = word_end;
    return syllable_reading(tag).value_or(std::string(tag));
  }
  return std::string();
}

// The bytes that may begin a sign this pass reads: "<", ">", "#" and the
// first byte of «→».
constexpr std::array<bool, 256> kSignBytes = [] {
  std::array<bool, 256> signs{};
  for (unsigned char c : std::string_view("<>#\xE2")) signs[c] = true;
  return signs;
}();

// The first byte at or after `from` that may begin a sign, or npos.
size_t next_sign(std::string_view text, size_t from) {
  for (size_t pos = from; pos < text.size(); ++pos) {
    if (kSignBytes[static_cast<unsigned char>(text[pos])]) return pos;
  }
  return std::string_view::npos;
}

}  // namespace

bool read_signs_between_words(std::string_view text, std::string& out) {
  // Most texts hold none of the signs: four vectorised searches say so.
  if (text.find('<') == std::string_view::npos && text.find('>') == std::string_view::npos &&
      text.find('#') == std::string_view::npos && text.find(kArrow) == std::string_view::npos) {
    return false;
  }
  ByteRewriter rewriter(text, out);
  for (size_t pos = next_sign(text, 0); pos != std::string_view::npos;
       pos = next_sign(text, pos + 1)) {
    if (pos < rewriter.copied()) continue;
    const char c = text[pos];
    if (c == '<') {
      if (const std::optional<size_t> end = placeholder_end(text, pos)) {
        rewriter.replace(pos, pos + 1, " ");
        rewriter.replace(*end - 1, *end, " ");
        pos = *end - 1;
      }
    } else if (c == '>') {
      const bool arrow_part = pos > 0 && (text[pos - 1] == '-' || text[pos - 1] == '=');
      const bool double_sign =
          pos + 1 < text.size() && (text[pos + 1] == '=' || text[pos + 1] == '>');
      if (!arrow_part && !double_sign && word_ends_before(text, pos) &&
          word_starts_after(text, pos + 1, true)) {
        rewriter.replace(pos, pos + 1, ",");
      }
    } else if (c == '#') {
      size_t end = 0;
      if (const std::optional<std::string> reading = read_number_sign(text, pos, &end)) {
        rewriter.replace(pos, end, *reading);
        pos = end - 1;
      }
    } else if (text.compare(pos, kArrow.size(), kArrow) == 0) {
      if (word_ends_before(text, pos) && word_starts_after(text, pos + kArrow.size(), false) &&
          follows_menu_word(text, pos)) {
        rewriter.replace(pos, pos + kArrow.size(), ",");
      }
      pos += kArrow.size() - 1;
    }
  }
  return rewriter.finish();
}

}  // namespace vyr::vi_normalizer
