// The code of a document after its number and "/": «15/KH-UBND-VX»,
// «02/2015/TTLT-BTNMT-BNV». Its parts are the abbreviations of the kind and
// the issuers of the document, each read as it would be alone, so no step
// reads it whole as an identifier.
//
//   is_document_code("Kế hoạch 15/KH-UBND-VX", 14, 24);  // true
//
// Stateless and thread safe.
#pragma once

#include <cstddef>
#include <string_view>

namespace vyr::vi_normalizer {

// Whether text[start, end) follows a digit and "/" and is parts of ASCII
// letters joined by hyphens, each opened by a capital («KH-UBND-VX»,
// «TTr-UBND-VP»; not «app-config-v2», «BH-2024-VN»). Linear in end - start.
bool is_document_code(std::string_view text, size_t start, size_t end);

}  // namespace vyr::vi_normalizer
