// Chemical formulas and ions, read with one set of letter names.
//
//   std::string out;
//   read_chemical_formulas("2H₂ + O₂ → 2H₂O", out);
//   // "hai hát hai + ô hai → hai hát hai ô"
//   read_chemical_formulas("Fe³⁺ và SO₄²⁻", out);
//   // "ép e ba cộng và ét ô bốn hai trừ"
//
// A pass of the pipeline: true, with the new text in `out`, when something
// changed; false with `out` untouched otherwise. Pure and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// A formula is a word of element symbols (a capital and at most one small
// letter), groups in round brackets and subscript digits, with an optional
// number before it and an optional charge after it; it holds a subscript
// digit or a charge. Its letters are read by their Vietnamese names, its
// subscripts and the number before it as numbers, its brackets silently; a
// charge is its superscript digits and «cộng» for «⁺» or «trừ» for «⁻».
bool read_chemical_formulas(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
