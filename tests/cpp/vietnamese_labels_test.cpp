// The syllables of Vietnamese words written without marks, and which names
// of an address are Vietnamese.
#include "vi_normalizer/vietnamese_labels.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace vyr::vi_normalizer {
namespace {

struct SplitCase {
  std::string_view word;
  std::optional<std::string> syllables;  // joined by spaces; nothing: no split
};

TEST(SplitSyllables, FewestSyllablesConsonantsOpeningTheNext) {
  const SplitCase cases[] = {
      {"dichvucong", "dich vu cong"},
      {"minhphat", "minh phat"},
      {"hotro", "ho tro"},  // «tr» opens the second syllable, not «t» closing the first
      {"hanoi", "ha noi"},
      {"banhang", "ban hang"},  // a lone «n» before «h» closes the syllable
      {"giaohang", "giao hang"},
      {"nguyen", "nguyen"},
      {"khuyenmai", "khuyen mai"},
      {"thegioididong", "the gioi di dong"},
      {"xekhachsapa", "xe khach sa pa"},
      {"HopDong", "hop dong"},
      {"gin", "gin"},  // «gi» lends its «i» to the rhyme
      {"quyen", "quyen"},
      // Spellings Vietnamese does not have.
      {"shop", std::nullopt},
      {"google", std::nullopt},
      {"try", std::nullopt},     // «tr» before a lone «y»
      {"python", std::nullopt},  // «p» only before «a» and «i»
      {"king", std::nullopt},    // «ng» never after «i»
      {"ke", "ke"},
      {"ka", std::nullopt},  // «k» only before e, i, y
      {"ghe", "ghe"},
      {"gha", std::nullopt},
      {"", std::nullopt},
      {"a1", std::nullopt},
  };
  for (const SplitCase& c : cases) {
    EXPECT_EQ(syllable_reading(c.word), c.syllables) << "word «" << c.word << "»";
  }
}

TEST(SplitSyllables, LongWordsAreNoWords) {
  EXPECT_FALSE(split_syllables(std::string(65, 'a')).has_value());
  EXPECT_TRUE(split_syllables(std::string(64, 'a')).has_value());
}

TEST(IsSurelyVietnamese, NeedsASpellingOnlyVietnameseHas) {
  for (std::string_view word : {"minhphat", "hanoi", "dienmaysao", "nguyen", "hotro", "datlich",
                                "thu", "baomoi", "tuoitre"}) {
    EXPECT_TRUE(is_surely_vietnamese(word)) << word;
  }
  // They split, but English spells them so too; or they do not split.
  for (std::string_view word : {"demo", "data", "home", "team", "video", "phone", "intro", "doe",
                                "van", "ha", "shop", "admin"}) {
    EXPECT_FALSE(is_surely_vietnamese(word)) << word;
  }
}

TEST(LabelSyllables, EnglishWordsWithASilentEStay) {
  EXPECT_EQ(label_syllables("van"), "van");
  EXPECT_EQ(label_syllables("tinhte"), "tinh te");
  EXPECT_EQ(label_syllables("home"), std::nullopt);
  EXPECT_EQ(label_syllables("code"), std::nullopt);
  EXPECT_EQ(label_syllables("nghe"), "nghe");  // «ngh» is only Vietnamese
}

TEST(VietnameseName, LabelsOfOneNameAreJudgedTogether) {
  const VietnameseName person("nguyen.van.a");
  EXPECT_TRUE(person.is_vietnamese());
  EXPECT_EQ(person.syllables("van"), "van");
  EXPECT_EQ(person.syllables("a"), "a");
  EXPECT_EQ(person.syllables("xyz"), std::nullopt);
  const VietnameseName demo("vyr-demo");
  EXPECT_FALSE(demo.is_vietnamese());
  EXPECT_EQ(demo.syllables("demo"), std::nullopt);
}

}  // namespace
}  // namespace vyr::vi_normalizer
