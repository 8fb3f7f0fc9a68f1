// The mask table: keys that stand for protected spans while the passes run,
// spelled so that no text of the caller and no pass can imitate one.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/no_destructor.hpp"
#include "text/bytes.hpp"
#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/misc.hpp"
#include "vi_normalizer/normalizer.hpp"

namespace vyr::vi_normalizer {

namespace {

// ---------------------------------------------------------------------------
// Mask keys

constexpr std::string_view kMaskPrefix = "mask";
constexpr size_t kShortKeys = 10000;  // "mask" + four digit letters
constexpr size_t kShortKeyLength = 8;
constexpr char kWideMark = 'k';        // opens and closes the digits of a wide key
constexpr size_t kMaxWideDigits = 19;  // keeps the index inside 64 bits

bool is_digit_letter(char c) { return c >= 'a' && c <= 'j'; }

void append_digit_letters(std::string& out, std::string_view digits) {
  for (char d : digits) out += static_cast<char>('a' + (d - '0'));
}

// The ASCII letter c lower-cased, or 0. Letters beyond ASCII that the passes
// spell in ASCII (the Kelvin sign as «K») are spelled so before the search.
char lower_ascii_letter(char c) {
  if (c >= 'a' && c <= 'z') return c;
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return 0;
}

// Where each "mask" of the text, in any letter case, ends.
std::vector<size_t> mask_word_ends(std::string_view text) {
  std::vector<size_t> ends;
  for (size_t pos = text::find_any_byte(text, "mM");
       pos != std::string_view::npos && pos + kMaskPrefix.size() <= text.size();
       pos = text::find_any_byte(text, "mM", pos + 1)) {
    size_t i = 0;
    while (i < kMaskPrefix.size() && lower_ascii_letter(text[pos + i]) == kMaskPrefix[i]) ++i;
    if (i == kMaskPrefix.size()) ends.push_back(pos + i);
  }
  return ends;
}

// The `length` letters at text[pos], lower-cased, if all are ASCII letters.
bool letters_at(std::string_view text, size_t pos, size_t length, std::string& out) {
  out.clear();
  if (pos + length > text.size()) return false;
  for (size_t i = pos; i < pos + length; ++i) {
    const char c = lower_ascii_letter(text[i]);
    if (c == 0) return false;
    out += c;
  }
  return true;
}

// The ASCII spelling that the passes before the restore may give the
// character c beyond ASCII, for judging which letters can come to stand after
// a "mask": a Vietnamese letter stays as it is and white space stays space
// (both a space here: no key holds them); another Latin letter its ASCII
// letters (the stray-character step spells «ä» as «a», «ſ» as «s», «Ｋ» as
// «K»); anything else nothing, since some passes delete characters between
// letters (curly quotes, marks on letters). Erring towards joining letters
// only lengthens the salt.
std::string_view spelling_for_keys(char32_t c, std::string& scratch) {
  if (is_kept_non_ascii(c) || text::is_white_space(c)) return " ";
  if (!text::is_latin_letter(c)) return "";
  scratch = text::latin_ascii_fold(c);
  return scratch.empty() ? std::string_view(" ") : std::string_view(scratch);
}

// True when no character of `text` can change on the way to the restore in
// a way that joins or spells letters: ASCII, Vietnamese letters and spaces.
bool spelled_as_written(std::string_view text) {
  // Every such character beyond ASCII lies below U+0800 or in U+1E00..U+1FFF.
  static const runtime::NoDestructor<std::vector<bool>> kAsWritten = [] {
    std::vector<bool> table(0x2000, false);
    for (char32_t c = 0x80; c < 0x2000; ++c) {
      table[c] = is_kept_non_ascii(c) || text::is_white_space(c);
    }
    return table;
  }();
  for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      next = pos + 1;
      continue;
    }
    const char32_t c = text::char_at(text, pos, &next);
    if (c >= kAsWritten->size() || !(*kAsWritten)[c]) return false;
  }
  return true;
}

// `text` as the letters after a "mask" are judged: every character beyond
// ASCII replaced by spelling_for_keys.
std::string spelled_for_keys(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::string scratch;
  for (size_t pos = 0, next = 0; pos < text.size(); pos = next) {
    if (static_cast<unsigned char>(text[pos]) < 0x80) {
      out += text[pos];
      next = pos + 1;
      continue;
    }
    out += spelling_for_keys(text::char_at(text, pos, &next), scratch);
  }
  return out;
}

// The salt of the key prefix for `text`: "" when no "mask" of the text comes
// before a letter a key could go on with (a digit letter or "k"); otherwise
// the first string of letters from "l" to "z", as short as can be, that no
// "mask" of the text comes before. A text of n bytes needs at most
// log15(n) letters.
std::string key_salt(std::string_view entering) {
  // Most texts are judged as written, without a copy.
  std::string spelled;
  std::string_view text = entering;
  if (!spelled_as_written(entering)) {
    spelled = spelled_for_keys(entering);
    text = spelled;
  }
  const std::vector<size_t> ends = mask_word_ends(text);
  std::string next;
  const bool clash = std::any_of(ends.begin(), ends.end(), [&](size_t end) {
    return letters_at(text, end, 1, next) && next[0] <= kWideMark;
  });
  if (!clash) return "";
  constexpr char kFirst = 'l';
  for (size_t length = 1;; ++length) {
    std::set<std::string> taken;
    for (size_t end : ends) {
      if (letters_at(text, end, length, next)) taken.insert(next);
    }
    // Fewer strings are taken than there are "mask"s, so one of the first
    // ends.size() + 1 candidates is free.
    std::string candidate(length, kFirst);
    for (size_t tries = 0; tries <= ends.size(); ++tries) {
      if (taken.count(candidate) == 0) return candidate;
      // the next candidate, counting in base 15
      size_t i = length;
      while (i > 0 && candidate[i - 1] == 'z') candidate[--i] = kFirst;
      if (i == 0) break;  // all of this length tried
      ++candidate[i - 1];
    }
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Mask table

MaskTable::MaskTable(std::string_view text) : prefix_(std::string(kMaskPrefix) + key_salt(text)) {}

namespace {

// The prefix followed by the index of entry n in letters.
std::string key_with_prefix(std::string_view prefix, size_t n) {
  std::string digits = std::to_string(n);
  std::string key(prefix);
  if (n < kShortKeys) {
    key.append(4 - digits.size(), 'a');
    append_digit_letters(key, digits);
  } else {
    key += kWideMark;
    append_digit_letters(key, digits);
    key += kWideMark;
  }
  return key;
}

}  // namespace

std::string MaskTable::key(size_t n) const { return key_with_prefix(prefix_, n); }

std::string MaskTable::protect_segment(std::string value) {
  std::string k = key(values_.size());
  values_.push_back(std::move(value));
  return k;
}

size_t MaskTable::key_at(std::string_view text, size_t pos, size_t* index) const {
  if (text.compare(pos, prefix_.size(), prefix_) != 0) return 0;
  const size_t body = pos + prefix_.size();
  if (body < text.size() && text[body] == kWideMark) {
    // the prefix + «k» + letters + «k»: an index of five digits or more, no
    // leading zero.
    size_t i = body + 1;
    uint64_t value = 0;
    while (i < text.size() && is_digit_letter(text[i]) && i - body - 1 < kMaxWideDigits) {
      value = value * 10 + static_cast<uint64_t>(text[i] - 'a');
      ++i;
    }
    size_t digits = i - body - 1;
    if (i >= text.size() || text[i] != kWideMark || digits < 5 || text[body + 1] == 'a' ||
        value >= values_.size())
      return 0;
    *index = static_cast<size_t>(value);
    return i + 1 - pos;
  }
  const size_t end = body + kShortKeyLength - kMaskPrefix.size();
  if (end > text.size()) return 0;
  size_t value = 0;
  for (size_t i = body; i < end; ++i) {
    if (!is_digit_letter(text[i])) return 0;
    value = value * 10 + static_cast<size_t>(text[i] - 'a');
  }
  if (value >= values_.size()) return 0;
  *index = value;
  return end - pos;
}

std::vector<std::pair<size_t, size_t>> MaskTable::key_spans(std::string_view text) const {
  std::vector<std::pair<size_t, size_t>> spans;
  if (values_.empty()) return spans;
  for (size_t hit = text.find(prefix_); hit != std::string_view::npos;
       hit = text.find(prefix_, hit + 1)) {
    size_t index = 0;
    const size_t length = key_at(text, hit, &index);
    if (length == 0) continue;
    spans.emplace_back(hit, hit + length);
    hit += length - 1;
  }
  return spans;
}

std::string MaskTable::protect_apart(std::string value, std::string before, std::string after) {
  if (!before.empty() || !after.empty()) {
    beside_.resize(values_.size());
    beside_.push_back({std::move(before), std::move(after)});
  }
  return protect_segment(std::move(value));
}

bool MaskTable::restore(std::string_view text, std::string& out) const {
  const auto spans = key_spans(text);
  if (spans.empty()) return false;
  out.clear();
  out.reserve(text.size() + 16 * values_.size());
  size_t copied = 0;
  for (size_t i = 0; i < spans.size(); ++i) {
    const auto [start, end] = spans[i];
    size_t index = 0;
    key_at(text, start, &index);
    size_t copy_to = start;
    size_t resume = end;
    if (index < beside_.size()) {
      // A space the key was written with goes where the word beside it is
      // still the word it touched; words reach no further than the next keys.
      const Beside& beside = beside_[index];
      const size_t floor = i > 0 ? spans[i - 1].second : 0;
      const size_t ceiling = i + 1 < spans.size() ? spans[i + 1].first : text.size();
      if (!beside.before.empty() && start > copied && text[start - 1] == ' ' &&
          text::word_ending_at(text, start - 1, floor) == beside.before)
        copy_to = start - 1;
      if (!beside.after.empty() && end < ceiling && text[end] == ' ' &&
          text::word_starting_at(text, end + 1, ceiling) == beside.after)
        resume = end + 1;
    }
    out.append(text.data() + copied, copy_to - copied);
    out += values_[index];
    copied = resume;
  }
  out.append(text.data() + copied, text.size() - copied);
  return true;
}

}  // namespace vyr::vi_normalizer
