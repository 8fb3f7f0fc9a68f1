#include "vi_normalizer/vietnamese_labels.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace vyr::vi_normalizer {
namespace {

// The spellings of Vietnamese syllables with their marks taken off, as
// addresses write them («đ» as «d», «ư» as «u», «ê» as «e»).

// How surely a spelling is Vietnamese.
enum Evidence : int {
  kNone = 0,
  kWeak = 1,    // English opens syllables so too («intro», «chat», «the»)
  kStrong = 2,  // no English word is spelled so
};

// What may follow an onset: «k», «gh», «ngh» only e, i, y; «c», «g», «ng»
// never those; «qu» never u; «p» only the few loanwords «pa», «pi» («Sa
// Pa», «pin»).
enum Before : unsigned char { kAnyVowel, kFrontVowel, kBackVowel, kNotU, kAOrI };

struct Onset {
  std::string_view text;
  Evidence evidence;
  Before before;
  bool lone_y;  // Vietnamese writes «ty», «ly», «quy» but «tri», «chi», «di»
};

constexpr std::array<Onset, 26> kOnsets = {{
    {"ngh", kStrong, kFrontVowel, false}, {"ng", kStrong, kBackVowel, false},
    {"nh", kStrong, kAnyVowel, false},    {"ch", kWeak, kAnyVowel, false},
    {"gh", kStrong, kFrontVowel, false},  {"gi", kStrong, kAnyVowel, false},
    {"kh", kStrong, kAnyVowel, false},    {"ph", kNone, kAnyVowel, false},
    {"qu", kStrong, kNotU, true},         {"th", kWeak, kAnyVowel, true},
    {"tr", kWeak, kAnyVowel, false},      {"b", kNone, kAnyVowel, false},
    {"c", kNone, kBackVowel, false},      {"d", kNone, kAnyVowel, false},
    {"g", kNone, kBackVowel, false},      {"h", kNone, kAnyVowel, true},
    {"k", kNone, kFrontVowel, true},      {"l", kNone, kAnyVowel, true},
    {"m", kNone, kAnyVowel, true},        {"n", kNone, kAnyVowel, false},
    {"p", kNone, kAOrI, false},           {"r", kNone, kAnyVowel, false},
    {"s", kNone, kAnyVowel, true},        {"t", kNone, kAnyVowel, true},
    {"v", kNone, kAnyVowel, true},        {"x", kNone, kAnyVowel, true},
}};

// No onset at all: «anh», «y».
constexpr Onset kNoOnset = {"", kNone, kAnyVowel, true};

// Which finals a vowel group takes.
enum Finals : unsigned {
  kOpen = 1,     // none
  kPalatal = 2,  // «ch», «nh»
  kVelar = 4,    // «c», «ng»
  kOther = 8,    // «m», «n», «p», «t»
};

struct Nucleus {
  std::string_view text;
  unsigned finals;
  bool vietnamese;
};

constexpr unsigned kAny = kOpen | kPalatal | kVelar | kOther;
constexpr unsigned kClosed = kVelar | kOther;

constexpr std::array<Nucleus, 37> kNuclei = {{
    {"oai", kOpen, true},
    {"oay", kOpen, true},
    {"oeo", kOpen, true},
    {"uay", kOpen, true},
    {"uoi", kOpen, true},
    {"uou", kOpen, true},
    {"ieu", kOpen, true},
    {"yeu", kOpen, true},
    {"uya", kOpen, true},
    {"uyu", kOpen, true},
    {"uye", kOther, true},
    {"ai", kOpen, false},
    {"ao", kOpen, true},
    {"au", kOpen, false},
    {"ay", kOpen, false},
    {"eo", kOpen, false},
    {"eu", kOpen, true},
    {"ia", kOpen, false},
    {"iu", kOpen, true},
    {"oi", kOpen, true},
    {"ui", kOpen, true},
    {"uu", kOpen, true},
    {"oa", kAny, true},
    {"oe", kOpen | kOther, false},
    {"ue", kOpen | kPalatal | kOther, false},
    {"uy", kOpen | kPalatal | kOther, true},
    {"ua", kOpen | kClosed, true},
    {"uo", kClosed, true},
    {"ie", kClosed, true},
    {"ye", kOther, true},
    {"oo", kVelar, true},
    {"a", kAny, false},
    {"e", kAny, false},
    {"i", kOpen | kPalatal | kOther, false},
    {"o", kOpen | kClosed, false},
    {"u", kOpen | kClosed, false},
    {"y", kOpen | kPalatal, false},
}};

struct Final {
  std::string_view text;
  Finals kind;
  bool vietnamese;
};

constexpr std::array<Final, 8> kFinals = {{
    {"ch", kPalatal, true},
    {"nh", kPalatal, true},
    {"ng", kVelar, true},
    {"c", kVelar, false},
    {"m", kOther, false},
    {"n", kOther, false},
    {"p", kOther, false},
    {"t", kOther, false},
}};

// The entries of a table that begin with each letter, in table order, so
// that a search at a letter looks at those alone.
template <class Entry, size_t N>
struct ByFirstLetter {
  std::array<std::array<unsigned char, N>, 26> index{};
  std::array<unsigned char, 26> count{};
  constexpr explicit ByFirstLetter(const std::array<Entry, N>& table) {
    for (size_t i = 0; i < N; ++i) {
      const int letter = table[i].text[0] - 'a';
      index[letter][count[letter]++] = static_cast<unsigned char>(i);
    }
  }
};

constexpr ByFirstLetter kOnsetsByLetter(kOnsets);
constexpr ByFirstLetter kNucleiByLetter(kNuclei);
constexpr ByFirstLetter kFinalsByLetter(kFinals);

// Every entry of `table` that begins with the letter c (a-z), given to `f`.
template <class Entry, size_t N, class F>
void for_each_starting(const std::array<Entry, N>& table, const ByFirstLetter<Entry, N>& index,
                       char c, F&& f) {
  if (c < 'a' || c > 'z') return;
  const int letter = c - 'a';
  for (size_t k = 0; k < index.count[letter]; ++k) f(table[index.index[letter][k]]);
}

constexpr size_t kLongestSyllable = 7;  // «nghieng»

bool front_vowel(std::string_view rest) {
  return !rest.empty() && (rest[0] == 'e' || rest[0] == 'i' || rest[0] == 'y');
}

// Whether the onset may stand before `rest` as Vietnamese spells it.
bool onset_fits(const Onset& onset, std::string_view rest) {
  switch (onset.before) {
    case kFrontVowel:
      return front_vowel(rest);
    case kBackVowel:
      return !front_vowel(rest);
    case kNotU:
      return rest.empty() || rest[0] != 'u';
    case kAOrI:
      return !rest.empty() && (rest[0] == 'a' || rest[0] == 'i');
    case kAnyVowel:
      break;
  }
  return true;
}

// One way a syllable can end at `end`.
struct SyllableEnd {
  size_t end;
  int onset_weight;  // how much of the consonants before the vowel it takes
  Evidence evidence;
  bool has_onset;
};

// How much weight an onset carries in choosing a split: its length, except
// that «nh» counts for less than «n» closing the syllable before it and «h»
// opening this one («ban hang» over «ba nhang»).
int onset_weight(std::string_view onset) {
  if (onset.size() == 2 && onset[0] == 'n' && onset[1] == 'h') return 0;
  return static_cast<int>(onset.size());
}

// Every rhyme of `word` from `at` on, with or without its vowel group (after
// «gi» the «i» may be the vowel: «gin», «gi»).
template <class F>
void for_each_rhyme(std::string_view word, size_t at, bool vowel_optional, F&& f) {
  const std::string_view rest = word.substr(at);
  const auto with_finals = [&](size_t after, unsigned finals, bool vietnamese) {
    if ((finals & kOpen) != 0) f(after, vietnamese);
    const std::string_view tail = word.substr(after);
    if (tail.empty()) return;
    for_each_starting(kFinals, kFinalsByLetter, tail[0], [&](const Final& fin) {
      if ((finals & fin.kind) != 0 && tail.starts_with(fin.text)) {
        f(after + fin.text.size(), vietnamese || fin.vietnamese);
      }
    });
  };
  if (!rest.empty()) {
    for_each_starting(kNuclei, kNucleiByLetter, rest[0], [&](const Nucleus& n) {
      if (rest.starts_with(n.text)) with_finals(at + n.text.size(), n.finals, n.vietnamese);
    });
  }
  if (vowel_optional) with_finals(at, kOpen | kPalatal | kOther, false);
}

// Every syllable that starts at `start` in `word`, given to `f` as a
// SyllableEnd.
template <class F>
void for_each_syllable_at(std::string_view word, size_t start, F&& f) {
  const std::string_view rest = word.substr(start);
  const auto add = [&](const Onset& onset) {
    const size_t at = start + onset.text.size();
    if (!onset_fits(onset, word.substr(at))) return;
    const bool gi = onset.text.size() == 2 && onset.text[0] == 'g' && onset.text[1] == 'i';
    for_each_rhyme(word, at, gi, [&](size_t end, bool vietnamese) {
      const std::string_view rhyme = word.substr(at, end - at);
      if (!onset.lone_y && (rhyme == "y" || rhyme == "ynh" || rhyme == "ych")) return;
      if (end > start && end - start <= kLongestSyllable) {
        f(SyllableEnd{end, onset_weight(onset.text), vietnamese ? kStrong : onset.evidence,
                      !onset.text.empty()});
      }
    });
  };
  add(kNoOnset);
  for_each_starting(kOnsets, kOnsetsByLetter, rest[0], [&](const Onset& o) {
    if (rest.starts_with(o.text)) add(o);
  });
}

constexpr size_t kLongestWord = 64;

// The best split of a word, found once: the split with the fewest syllables
// and then the heaviest onsets. Holds no heap memory.
class SyllableChart {
 public:
  explicit SyllableChart(std::string_view word) {
    if (word.empty() || word.size() > kLongestWord) return;
    size_ = word.size();
    bool vowel = false;
    for (size_t i = 0; i < size_; ++i) {
      char c = word[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // Letters Vietnamese does not write, and anything but letters.
      if (c < 'a' || c > 'z' || c == 'f' || c == 'j' || c == 'w' || c == 'z') return;
      vowel = vowel || c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
      lower_[i] = c;
    }
    if (!vowel) return;
    const std::string_view lower(lower_.data(), size_);
    best_[0].reached = true;
    for (size_t start = 0; start < size_; ++start) {
      const Best& from = best_[start];
      if (!from.reached) continue;
      for_each_syllable_at(lower, start, [&](const SyllableEnd& s) {
        const auto count = static_cast<uint8_t>(from.count + 1);
        const auto weight = static_cast<uint8_t>(from.weight + s.onset_weight);
        Best& b = best_[s.end];
        if (b.reached && (b.count < count || (b.count == count && b.weight >= weight))) return;
        b = {true,
             count,
             weight,
             static_cast<uint8_t>(start),
             static_cast<uint8_t>(std::max<int>(from.evidence, s.evidence)),
             from.all_onsets && s.has_onset};
      });
    }
  }

  bool splits() const { return size_ > 0 && best_[size_].reached; }

  // Sure when a syllable is spelled as only Vietnamese spells it, or as
  // English seldom does («tr», «th», «ch» before the vowel) while every
  // syllable opens with a consonant («hotro», not «intro»).
  bool vietnamese() const {
    if (!splits()) return false;
    const Best& whole = best_[size_];
    return whole.evidence == kStrong || (whole.evidence == kWeak && whole.all_onsets);
  }

  std::vector<std::string> syllables() const {
    std::vector<std::string> out;
    if (!splits()) return out;
    for (size_t end = size_; end > 0; end = best_[end].from) {
      out.emplace_back(lower_.data() + best_[end].from, end - best_[end].from);
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  // Small fields: a word is at most kLongestWord letters.
  struct Best {
    bool reached = false;
    uint8_t count = 0;
    uint8_t weight = 0;
    uint8_t from = 0;
    uint8_t evidence = kNone;
    bool all_onsets = true;
  };
  std::array<char, kLongestWord> lower_{};
  std::array<Best, kLongestWord + 1> best_{};
  size_t size_ = 0;
};

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The pairs of letters that every spelling only Vietnamese has holds: the
// onsets «ng», «nh», «ch», «gh», «gi», «kh», «qu», «th», «tr», the finals
// «ng», «nh», «ch», the vowel groups of the table. A word without one is
// never surely Vietnamese, and most English words have none.
constexpr auto kTellingPairs = [] {
  std::array<std::array<bool, 26>, 26> pairs{};
  for (std::string_view pair :
       {"ng", "nh", "ch", "gh", "gi", "kh", "qu", "th", "tr", "ao", "oa", "oi",
        "oe", "ua", "ui", "uu", "iu", "eu", "oo", "uo", "ie", "ye", "uy"}) {
    pairs[pair[0] - 'a'][pair[1] - 'a'] = true;
  }
  return pairs;
}();

bool may_be_surely_vietnamese(std::string_view word) {
  for (size_t i = 0; i + 1 < word.size(); ++i) {
    const int a = (word[i] | 0x20) - 'a';
    const int b = (word[i + 1] | 0x20) - 'a';
    if (a >= 0 && a < 26 && b >= 0 && b < 26 && kTellingPairs[a][b]) return true;
  }
  return false;
}

}  // namespace

std::optional<std::vector<std::string>> split_syllables(std::string_view word) {
  const SyllableChart chart(word);
  if (!chart.splits()) return std::nullopt;
  return chart.syllables();
}

bool is_surely_vietnamese(std::string_view word) {
  return may_be_surely_vietnamese(word) && SyllableChart(word).vietnamese();
}

VietnameseName::VietnameseName(std::string_view name) {
  size_t pos = 0;
  while (pos < name.size() && !vietnamese_) {
    if (!is_ascii_letter(name[pos])) {
      ++pos;
      continue;
    }
    const size_t start = pos;
    while (pos < name.size() && is_ascii_letter(name[pos])) ++pos;
    vietnamese_ = is_surely_vietnamese(name.substr(start, pos - start));
  }
}

std::optional<std::string> VietnameseName::syllables(std::string_view label) const {
  if (!vietnamese_) return std::nullopt;
  return label_syllables(label);
}

namespace {

bool is_vowel(char c) {
  c = static_cast<char>(c | 0x20);
  return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u' || c == 'y';
}

// «home», «game»: a consonant, a vowel, a consonant and a final «e».
bool has_silent_e(std::string_view word) {
  return word.size() == 4 && !is_vowel(word[0]) && is_vowel(word[1]) && !is_vowel(word[2]) &&
         (word[3] | 0x20) == 'e';
}

}  // namespace

std::optional<std::string> label_syllables(std::string_view label) {
  if (has_silent_e(label) && !is_surely_vietnamese(label)) return std::nullopt;
  return syllable_reading(label);
}

std::optional<std::string> syllable_reading(std::string_view word) {
  const std::optional<std::vector<std::string>> split = split_syllables(word);
  if (!split) return std::nullopt;
  std::string out;
  for (const std::string& s : *split) {
    if (!out.empty()) out += ' ';
    out += s;
  }
  return out;
}

}  // namespace vyr::vi_normalizer
