// The abbreviations of addresses and the titles written with a dot before a
// name.
//
//   std::string out;
//   read_address_abbreviations("ở Q.3, P.4", out);      // "ở quận 3, phường 4"
//   read_address_abbreviations("TX. Sơn Tây", out);     // "thị xã Sơn Tây"
//   read_address_abbreviations("TS. Nguyễn Văn A", out);  // "TS Nguyễn Văn A"
//
// A pass of the pipeline: true, with the new text in `out`, when something
// changed; false with `out` untouched otherwise. Pure and thread safe.
#pragma once

#include <string>
#include <string_view>

namespace vyr::vi_normalizer {

// In an address, «Q.» and «Q» before a number are quận, «P.» phường, «TX.»
// thị xã, «TT.» thị trấn, «H.» huyện, «Tp.» thành phố, «QL» before a number
// quốc lộ; the numbers stay digits for the number passes. «Q.» before a
// number or a name, «TX.», «Tp.» and «QL» are read so wherever they stand;
// the others only where an address surrounds them: after a comma, after «ở»,
// «tại», «khu vực» and the like, beside another part of an address. The dot
// after a title or a place abbreviation of the tables that a name follows is
// silent: «TP. Đà Lạt», «GS.TSKH Nguyễn Văn A». «Q1/2024», «Q1 tăng» and
// «quý 1» stay.
bool read_address_abbreviations(std::string_view text, std::string& out);

}  // namespace vyr::vi_normalizer
