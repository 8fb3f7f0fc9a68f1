#include "vi_normalizer/capital_words.hpp"

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/acronyms.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {
namespace {

// An ASCII capital or a non-ASCII character with the Uppercase property.
bool is_capital(char32_t c) {
  if (c < 0x80) return c >= 'A' && c <= 'Z';
  return text::is_uppercase(c);
}

bool is_letter(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  return text::is_alphabetic(c);
}

// Where a number that stands as a word of its own among capital words ends,
// its digits perhaps grouped and followed by capitals («10», «100.000D»); npos
// when none starts at byte `pos`. Such a number does not part the words of a
// message («THANG 10 MA KH»).
size_t number_word_end(std::string_view sentence, size_t pos) {
  if (pos > 0 && !text::is_white_space(text::char_before(sentence, pos))) {
    return std::string_view::npos;
  }
  const auto digit_at = [&](size_t i) {
    return i < sentence.size() && sentence[i] >= '0' && sentence[i] <= '9';
  };
  if (!digit_at(pos)) return std::string_view::npos;
  size_t end = pos;
  while (digit_at(end) || ((sentence[end] == '.' || sentence[end] == ',') && digit_at(end + 1))) {
    ++end;
  }
  while (end < sentence.size() && sentence[end] >= 'A' && sentence[end] <= 'Z') ++end;
  size_t next = 0;
  if (end < sentence.size() && !text::is_white_space(text::char_at(sentence, end, &next))) {
    return std::string_view::npos;
  }
  return end;
}

}  // namespace

bool is_all_capitals(std::string_view sentence) {
  bool any_word = false;
  bool word_has_letter = false;
  bool in_word = false;
  size_t pos = 0;
  while (pos < sentence.size()) {
    const char32_t c = text::decode_utf8(sentence, pos);
    if (text::is_white_space(c)) {
      if (in_word && !word_has_letter) return false;
      in_word = false;
      continue;
    }
    if (!in_word) {
      in_word = true;
      any_word = true;
      word_has_letter = false;
    }
    if (!is_capital(c)) return false;
    word_has_letter = word_has_letter || is_letter(c);
  }
  if (in_word && !word_has_letter) return false;
  return any_word;
}

std::vector<ByteRange> vietnamese_capital_runs(std::string_view sentence) {
  std::vector<ByteRange> runs;
  size_t run_start = 0;
  size_t last_end = 0;        // of the last word of the open run
  bool open = false;          // a run of capital words is open
  bool marked = false;        // and holds a Vietnamese one
  size_t syllable_words = 0;  // of two letters or more
  bool only_english = true;   // and each of those an English word
  const auto close = [&] {
    if (open && (marked || (syllable_words >= 2 && !only_english))) {
      runs.emplace_back(run_start, last_end);
    }
    open = marked = false;
    syllable_words = 0;
    only_english = true;
  };
  size_t pos = 0;
  while (pos < sentence.size()) {
    size_t next = pos;
    const char32_t c = text::decode_utf8(sentence, next);
    if (!is_letter(c)) {
      if (const size_t end = number_word_end(sentence, pos); end != std::string_view::npos) {
        pos = end;
        continue;
      }
      if (!text::is_white_space(c)) close();
      pos = next;
      continue;
    }
    const size_t start = pos;
    bool capitals = true;
    bool beyond = false;
    size_t letters = 0;
    for (char32_t l = c; is_letter(l);) {
      capitals = capitals && is_capital(l);
      beyond = beyond || l >= 0x80;
      ++letters;
      pos = next;
      if (pos >= sentence.size()) break;
      l = text::decode_utf8(sentence, next);
    }
    if (!capitals) {
      close();
      continue;
    }
    if (!open) {
      open = true;
      run_start = start;
    }
    last_end = pos;
    marked = marked || beyond;
    const std::string_view word = sentence.substr(start, pos - start);
    if (letters >= 2 && is_unmarked_syllable(word)) {
      ++syllable_words;
      only_english = only_english && WORD_LIKE_ACRONYMS().contains(word);
    }
  }
  close();
  return runs;
}

bool CapitalWordRuns::holds_word(const text::Captures& m) {
  if (!is_unmarked_syllable(m.str())) return false;
  if (!runs_) runs_ = vietnamese_capital_runs(sentence_);
  while (next_ < runs_->size() && (*runs_)[next_].second < m.end(0)) ++next_;
  return next_ < runs_->size() && (*runs_)[next_].first <= m.start(0);
}

}  // namespace vyr::vi_normalizer
