// Whether a run of Latin letters can be said as a word rather than spelled
// letter by letter: its consonants stand in clusters that open or close a
// syllable, between vowels a syllable can hold.
//
//   is_pronounceable_word("BLACKPINK");  // true
//   is_pronounceable_word("UBND");       // false: «bnd» closes no syllable
//   is_pronounceable_word("USA");        // false: too short to tell
//
// Stateless and thread safe.
#pragma once

#include <string_view>

namespace vyr::vi_normalizer {

// The fewest letters a run needs before it is taken for a word: shorter runs
// («USA», «CEO», «NAM») are read as the abbreviations they mostly are.
inline constexpr size_t kFewestWordLetters = 4;

// Whether `letters`, ASCII letters in any case, are kFewestWordLetters or
// more and spell a word: every consonant cluster opens or closes a syllable
// (or both, split between two), every vowel group is short and of kinds words
// hold, and there is a vowel. «SAMSUNG», «GNOME», «MoMo», «HIGHLANDS» →
// true; «HTML», «OECD», «IEEE», «UUID», «NVME» → false. Linear in the length.
bool is_pronounceable_word(std::string_view letters);

}  // namespace vyr::vi_normalizer
