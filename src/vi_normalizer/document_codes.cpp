/*
 * Walks the span once, tracking whether the next byte must open a new part, and rejects it at the
 * first byte that breaks the pattern.
 */
#include "vi_normalizer/document_codes.hpp"

#include "text/char_classes.hpp"

namespace vyr::vi_normalizer {

bool is_document_code(std::string_view text, size_t start, size_t end) {
  // start < 2 also guarantees that text[start - 2] exists for the digit check.
  if (start < 2 || end > text.size() || text[start - 1] != '/') return false;
  if (!text::is_ascii_digit(static_cast<unsigned char>(text[start - 2]))) return false;
  // True at the start and after each hyphen, so «BH-2024-VN» fails at "2".
  bool part_start = true;
  for (size_t i = start; i < end; ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '-') {
      if (part_start) return false;  // an empty part
      part_start = true;
    } else if (part_start) {
      if (c < 'A' || c > 'Z') return false;
      part_start = false;
    } else if (!text::is_ascii_letter(c)) {
      return false;
    }
  }
  // Rejects an empty span and one ending in a hyphen.
  return !part_start;
}

}  // namespace vyr::vi_normalizer
