#include "vi_normalizer/word_shapes.hpp"

#include <algorithm>
#include <string>

#include "text/char_classes.hpp"

namespace vyr::vi_normalizer {
namespace {

// The consonant clusters that open a syllable, in English spelling and in
// Vietnamese («kh», «ng», «ngh», «nh» before a vowel). «qu» holds the u that
// goes with the q.
constexpr std::string_view kOnsets[] = {
    "b",   "c",   "d",   "f",   "g",   "h",   "j",   "k",   "l",   "m",   "n",  "p",
    "r",   "s",   "t",   "v",   "w",   "x",   "y",   "z",   "bl",  "br",  "ch", "cl",
    "cr",  "dr",  "dw",  "fl",  "fr",  "gh",  "gl",  "gn",  "gr",  "kh",  "kl", "kn",
    "kr",  "ng",  "nh",  "ph",  "pl",  "pr",  "ps",  "qu",  "sc",  "sh",  "sk", "sl",
    "sm",  "sn",  "sp",  "st",  "sw",  "th",  "tr",  "tw",  "wh",  "wr",  "zh", "chr",
    "ngh", "phr", "sch", "scr", "shr", "sph", "spl", "spr", "squ", "str", "thr"};

// The consonant clusters that close a syllable; any of them may take an «s»
// after it at the end of a word («hands», «rocks»).
constexpr std::string_view kCodas[] = {
    "b",   "c",   "d",   "f",   "g",   "k",   "l",   "m",  "n",  "p",  "q",  "r",   "s",
    "t",   "v",   "x",   "z",   "ch",  "ck",  "ct",  "ff", "ft", "gh", "ld", "lf",  "lk",
    "ll",  "lm",  "lp",  "ls",  "lt",  "mb",  "mp",  "nc", "nd", "ng", "nk", "ns",  "nt",
    "ph",  "pt",  "rb",  "rc",  "rd",  "rf",  "rg",  "rk", "rl", "rm", "rn", "rp",  "rs",
    "rt",  "sh",  "sk",  "sp",  "ss",  "st",  "th",  "tt", "tz", "xt", "zz", "lch", "nch",
    "rch", "tch", "ght", "lth", "nth", "rth", "rst", "rld"};

// The longest consonant cluster a word holds between two vowels: a coda and
// an onset of at most two letters each, or one of three and one letter.
constexpr size_t kLongestInnerCluster = 4;

bool holds(std::string_view cluster, const std::string_view* first, const std::string_view* last) {
  return std::find(first, last, cluster) != last;
}

bool is_onset(std::string_view cluster) {
  return holds(cluster, std::begin(kOnsets), std::end(kOnsets));
}

bool is_coda(std::string_view cluster) {
  return holds(cluster, std::begin(kCodas), std::end(kCodas));
}

bool is_final_cluster(std::string_view cluster) {
  if (cluster.empty() || is_coda(cluster)) return true;
  return cluster.size() >= 2 && cluster.back() == 's' &&
         is_coda(cluster.substr(0, cluster.size() - 1));
}

// Whether the cluster between two vowels splits into a coda and an onset,
// either of them empty.
bool is_inner_cluster(std::string_view cluster) {
  if (cluster.size() > kLongestInnerCluster) return false;
  for (size_t cut = 0; cut <= cluster.size(); ++cut) {
    const std::string_view coda = cluster.substr(0, cut);
    const std::string_view onset = cluster.substr(cut);
    if ((coda.empty() || is_coda(coda)) && (onset.empty() || is_onset(onset))) return true;
  }
  return false;
}

// A vowel group of one to three letters, no letter doubled but «ee» and «oo»
// («aa», «ii», «uu» are letters to spell).
bool is_vowel_group(std::string_view group) {
  if (group.empty() || group.size() > 3) return false;
  for (size_t i = 1; i < group.size(); ++i) {
    if (group[i] == group[i - 1] && group[i] != 'e' && group[i] != 'o') return false;
  }
  return true;
}

bool is_plain_vowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// Which letters of the lower-case word act as vowels. «y» is a consonant
// before a vowel at the start or after a vowel («yamaha», «toyota»), a vowel
// elsewhere («sony», «hyundai»); «w» after a vowel and not before one ends the
// vowel («show»); the «u» after «q» belongs to the consonant.
std::string vowel_marks(std::string_view w) {
  std::string vowel(w.size(), 0);
  for (size_t i = 0; i < w.size(); ++i) {
    const char c = w[i];
    const bool vowel_before = i > 0 && vowel[i - 1] != 0;
    const bool vowel_after = i + 1 < w.size() && is_plain_vowel(w[i + 1]);
    bool is_vowel = is_plain_vowel(c);
    if (c == 'u' && i > 0 && w[i - 1] == 'q') is_vowel = false;
    if (c == 'y') is_vowel = !(vowel_after && (i == 0 || vowel_before));
    if (c == 'w') is_vowel = vowel_before && !vowel_after;
    vowel[i] = is_vowel ? 1 : 0;
  }
  return vowel;
}

}  // namespace

bool is_pronounceable_word(std::string_view letters) {
  if (letters.size() < kFewestWordLetters) return false;
  std::string w;
  w.reserve(letters.size());
  for (char c : letters) {
    if (!text::is_ascii_letter(static_cast<unsigned char>(c))) return false;
    w += static_cast<char>(c | 0x20);
  }
  const std::string vowel = vowel_marks(w);
  bool any_vowel = false;
  for (size_t start = 0; start < w.size();) {
    size_t end = start;
    const bool vowels = vowel[start] != 0;
    while (end < w.size() && (vowel[end] != 0) == vowels) ++end;
    const std::string_view group = std::string_view(w).substr(start, end - start);
    if (vowels) {
      if (!is_vowel_group(group)) return false;
      any_vowel = true;
    } else if (start == 0) {
      if (!is_onset(group)) return false;
    } else if (end == w.size()) {
      if (!is_final_cluster(group)) return false;
    } else if (!is_inner_cluster(group)) {
      return false;
    }
    start = end;
  }
  return any_vowel;
}

}  // namespace vyr::vi_normalizer
