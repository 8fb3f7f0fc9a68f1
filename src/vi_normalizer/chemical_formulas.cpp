#include "vi_normalizer/chemical_formulas.hpp"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

#include "text/char_classes.hpp"
#include "text/unicode.hpp"
#include "vi_normalizer/byte_rewriter.hpp"
#include "vi_normalizer/num2vi.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {
namespace {

constexpr char32_t kSuperscriptPlus = U'⁺';
constexpr char32_t kSuperscriptMinus = U'⁻';

// The ASCII digit of a subscript digit («₂» → '2'), or 0.
char subscript_digit(char32_t c) {
  return c >= U'₀' && c <= U'₉' ? static_cast<char>('0' + (c - U'₀')) : 0;
}

// The ASCII digit of a superscript digit («³» → '3'), or 0.
char superscript_digit(char32_t c) {
  if (c == U'¹') return '1';
  if (c == U'²') return '2';
  if (c == U'³') return '3';
  if (c == U'⁰' || (c >= U'⁴' && c <= U'⁹')) return static_cast<char>('0' + (c - U'⁰'));
  return 0;
}

bool is_word_char(char32_t c) { return c == '_' || text::is_alphanumeric(c) || text::is_mark(c); }

bool is_capital(char c) { return c >= 'A' && c <= 'Z'; }
bool is_small(char c) { return c >= 'a' && c <= 'z'; }

void add(std::string& out, std::string_view words) {
  if (!out.empty()) out += ' ';
  out += words;
}

void add_letter(std::string& out, char letter) {
  const char lower = static_cast<char>(letter | 0x20);
  if (const std::string_view* name = VI_LETTER_NAMES().find(std::string_view(&lower, 1))) {
    add(out, *name);
  }
}

// The formula that starts at `start` (a word start): its end and reading.
struct Formula {
  size_t end;
  std::string reading;
};

std::optional<Formula> formula_at(std::string_view text, size_t start) {
  std::string reading;
  size_t pos = start;
  while (pos < text.size() && text::is_ascii_digit(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos > start) add(reading, n2w(text.substr(start, pos - start)));
  bool scripted = false;  // a subscript or a charge
  bool symbol = false;
  int depth = 0;
  size_t next = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (is_capital(c)) {
      add_letter(reading, c);
      ++pos;
      if (pos < text.size() && is_small(text[pos])) add_letter(reading, text[pos++]);
      symbol = true;
    } else if (c == '(' && depth == 0) {
      ++depth;
      ++pos;
    } else if (c == ')' && depth == 1 && symbol) {
      --depth;
      ++pos;
    } else {
      std::string digits;
      const char32_t first = text::char_at(text, pos, &next);
      if (subscript_digit(first) == 0 || !symbol) break;
      while (pos < text.size()) {
        const char d = subscript_digit(text::char_at(text, pos, &next));
        if (d == 0) break;
        digits += d;
        pos = next;
      }
      add(reading, n2w(digits));
      scripted = true;
    }
  }
  if (!symbol || depth != 0) return std::nullopt;
  // A charge: superscript digits, then «⁺» or «⁻».
  std::string charge;
  size_t at = pos;
  while (at < text.size()) {
    const char d = superscript_digit(text::char_at(text, at, &next));
    if (d == 0) break;
    charge += d;
    at = next;
  }
  if (at < text.size()) {
    const char32_t sign = text::char_at(text, at, &next);
    if (sign == kSuperscriptPlus || sign == kSuperscriptMinus) {
      if (!charge.empty()) add(reading, n2w(charge));
      add(reading, sign == kSuperscriptPlus ? "cộng" : "trừ");
      pos = next;
      scripted = true;
    }
  }
  if (!scripted) return std::nullopt;
  if (pos < text.size() && is_word_char(text::char_at(text, pos, &next))) return std::nullopt;
  return Formula{pos, std::move(reading)};
}

struct Rewrite {
  size_t start;
  size_t end;
  std::string reading;
};

bool ends_sentence(char c) { return c == '.' || c == '!' || c == '?' || c == '\n'; }

// The symbols of two letters of the chemical elements.
bool is_element_symbol(std::string_view word) {
  static constexpr std::string_view kSymbols =
      " He Li Be Ne Na Mg Al Si Cl Ar Ca Sc Ti Cr Mn Fe Co Ni Cu Zn Ga Ge As Se Br Kr Rb Sr Zr"
      " Nb Mo Tc Ru Rh Pd Ag Cd In Sn Sb Te Xe Cs Ba La Ce Pr Nd Pm Sm Eu Gd Tb Dy Ho Er Tm Yb"
      " Lu Hf Ta Re Os Ir Pt Au Hg Tl Pb Bi Po At Rn Fr Ra Ac Th Pa Np Pu Am Cm Bk Cf Es Fm Md"
      " No Lr ";
  if (word.size() != 2) return false;
  const size_t at = kSymbols.find(word);
  return at != std::string_view::npos && kSymbols[at - 1] == ' ' && kSymbols[at + 2] == ' ';
}

// In a sentence that holds a formula, an element named by its symbol alone
// is read with the same letter names: «tác dụng với Zn tạo ZnSO₄» → «dét
// nờ». Not the first word of the sentence, which may be a word («Ba chất»).
// `rewrites` holds the formulas in text order and gains the symbols, in
// order too.
void add_element_symbols(std::string_view text, std::vector<Rewrite>& rewrites) {
  std::vector<Rewrite> symbols;
  size_t sentence_end = 0;  // of the last sentence searched
  size_t formula = 0;       // the first formula that may hold the word
  for (const Rewrite& r : rewrites) {
    if (r.start < sentence_end) continue;
    size_t start = r.start;
    while (start > sentence_end && !ends_sentence(text[start - 1])) --start;
    size_t end = r.end;
    while (end < text.size() && !ends_sentence(text[end])) ++end;
    bool first_word = true;
    size_t next = 0;
    for (size_t pos = start; pos < end; pos = next) {
      if (!is_word_char(text::char_at(text, pos, &next))) continue;
      size_t word_end = next;
      while (word_end < end && is_word_char(text::char_at(text, word_end, &next))) word_end = next;
      next = word_end;
      while (formula < rewrites.size() && rewrites[formula].end <= pos) ++formula;
      const bool in_formula = formula < rewrites.size() && rewrites[formula].start <= pos;
      const std::string_view word = text.substr(pos, word_end - pos);
      if (!first_word && !in_formula && is_element_symbol(word)) {
        std::string reading;
        add_letter(reading, word[0]);
        add_letter(reading, word[1]);
        symbols.push_back({pos, word_end, std::move(reading)});
      }
      first_word = false;
    }
    sentence_end = end;
  }
  if (symbols.empty()) return;
  std::vector<Rewrite> all;
  all.reserve(rewrites.size() + symbols.size());
  std::merge(std::make_move_iterator(rewrites.begin()), std::make_move_iterator(rewrites.end()),
             std::make_move_iterator(symbols.begin()), std::make_move_iterator(symbols.end()),
             std::back_inserter(all),
             [](const Rewrite& x, const Rewrite& y) { return x.start < y.start; });
  rewrites.swap(all);
}

// Whether the text holds a subscript digit or a superscript sign, which
// every formula holds: bytes E2 82 80..89 or E2 81 BA/BB.
bool may_hold_formula(std::string_view text) {
  for (size_t pos = text.find('\xE2'); pos != std::string_view::npos && pos + 2 < text.size();
       pos = text.find('\xE2', pos + 1)) {
    const auto b1 = static_cast<unsigned char>(text[pos + 1]);
    const auto b2 = static_cast<unsigned char>(text[pos + 2]);
    if (b1 == 0x82 && b2 >= 0x80 && b2 <= 0x89) return true;
    if (b1 == 0x81 && (b2 == 0xBA || b2 == 0xBB)) return true;
  }
  return false;
}

}  // namespace

bool read_chemical_formulas(std::string_view text, std::string& out) {
  if (!may_hold_formula(text)) return false;
  std::vector<Rewrite> rewrites;
  for (size_t pos = 0; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (!is_capital(c) && !text::is_ascii_digit(static_cast<unsigned char>(c))) continue;
    if (pos > 0 && is_word_char(text::char_before(text, pos))) continue;
    std::optional<Formula> formula = formula_at(text, pos);
    if (!formula) continue;
    rewrites.push_back({pos, formula->end, std::move(formula->reading)});
    pos = formula->end - 1;
  }
  if (rewrites.empty()) return false;
  add_element_symbols(text, rewrites);
  ByteRewriter rewriter(text, out);
  for (const Rewrite& r : rewrites) rewriter.replace(r.start, r.end, r.reading);
  return rewriter.finish();
}

}  // namespace vyr::vi_normalizer
