#include "vi_normalizer/resources.hpp"

#include "runtime/no_destructor.hpp"

// Every table is a function-local static: built by the first caller (others
// wait), never changed and never freed. Rows stand in a fixed order, which is
// the order the visiting readers see.

namespace vyr::vi_normalizer {

// Lower-case letter to its Vietnamese name; no "ă", "â" or capitals.
const TextMap& VI_LETTER_NAMES() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"a", "a"},
      {"b", "bê"},
      {"c", "xê"},
      {"d", "đê"},
      {"đ", "đê"},
      {"e", "e"},
      {"ê", "ê"},
      {"f", "ép"},
      {"g", "gờ"},
      {"h", "hát"},
      {"i", "i"},
      {"j", "giây"},
      {"k", "ca"},
      {"l", "lờ"},
      {"m", "mờ"},
      {"n", "nờ"},
      {"o", "ô"},
      {"ô", "ô"},
      {"ơ", "ơ"},
      {"p", "pê"},
      {"q", "qui"},
      {"r", "rờ"},
      {"s", "ét"},
      {"t", "tê"},
      {"u", "u"},
      {"ư", "ư"},
      {"v", "vê"},
      {"w", "đắp liu"},
      {"x", "ích"},
      {"y", "y"},
      {"z", "dét"},
  });
  return table;
}

// Operators, currency, Greek, set and logic signs, vulgar fractions: a word with a
// space at each end. Look-alikes are distinct keys ("ε" U+03B5 vs "ϵ" U+03F5).
const CharMap& SYMBOLS_MAP() {
  static const runtime::NoDestructor<CharMap> table = CharMap({
      {U'&', " và "},
      {U'+', " cộng "},
      {U'=', " bằng "},
      {U'#', " thăng "},
      {U'>', " lớn hơn "},
      {U'<', " nhỏ hơn "},
      {U'\u2265', " lớn hơn hoặc bằng "},  // ≥
      {U'\u2264', " nhỏ hơn hoặc bằng "},  // ≤
      {U'\u00B1', " cộng trừ "},  // ±
      {U'\u2248', " xấp xỉ "},  // ≈
      {U'/', " trên "},
      {U'\u2192', " đến "},  // →
      {U'\u00F7', " chia "},  // ÷
      {U'*', " sao "},
      {U'\u00D7', " nhân "},  // ×
      {U'^', " mũ "},
      {U'~', " khoảng "},
      {U'%', " phần trăm "},
      {U'$', " đô la "},
      {U'\u20AC', " ê rô "},  // €
      {U'\u00A3', " bảng "},  // £
      {U'\u00A5', " yên "},  // ¥
      {U'\u20A9', " won "},  // ₩
      {U'\u20AD', " kíp "},  // ₭
      {U'\u20B1', " bê xô "},  // ₱
      {U'\u0E3F', " bạc "},  // ฿
      {U'\u03A9', " ôm "},  // Ω
      {U'@', " a còng "},
      {U'\u2260', " khác "},  // ≠
      {U'\u2200', " với mọi "},  // ∀
      {U'\u220F', " tích "},  // ∏
      {U'\u2208', " thuộc "},  // ∈
      {U'\u2211', " tổng "},  // ∑
      {U'\u2229', " giao "},  // ∩
      {U'\u222A', " hội "},  // ∪
      {U'\u00AC', " phủ định "},  // ¬
      {U'\u221E', " vô cùng "},  // ∞
      {U'\u03B1', " an pha "},  // α
      {U'\u03B2', " bê ta "},  // β
      {U'\u03B3', " ga ma "},  // γ
      {U'\u03B4', " đen ta "},  // δ
      {U'\u03B5', " ép si lon "},  // ε
      {U'\u03F5', " thuộc "},  // ϵ
      {U'\u03B6', " de ta "},  // ζ
      {U'\u03B7', " ê ta "},  // η
      {U'\u03B8', " thê ta "},  // θ
      {U'\u03B9', " i ô ta "},  // ι
      {U'\u03BA', " cáp ba "},  // κ
      {U'\u03BB', " lam đa "},  // λ
      {U'\u1D27', " và "},  // ᴧ
      {U'\u03BC', " muy "},  // μ
      {U'\u0394', " đen ta "},  // Δ
      {U'\u03BD', " nu "},  // ν
      {U'\u03BE', " xi xi "},  // ξ
      {U'\u03BF', " o mi ron "},  // ο
      {U'\u03C0', " pi "},  // π
      {U'\u03C1', " ro "},  // ρ
      {U'\u03C3', " xích ma "},  // σ
      {U'\u03C4', " tao "},  // τ
      {U'\u03C5', " úp si lon "},  // υ
      {U'\u03C6', " phi "},  // φ
      {U'\u03C7', " chi "},  // χ
      {U'\u03C8', " si "},  // ψ
      {U'\u03C9', " ô me ga "},  // ω
      {U'\u00A9', " bản quyền "},  // ©
      {U'\u00BD', " một phần hai "},  // ½
      {U'\u00BC', " một phần tư "},  // ¼
      {U'\u00BE', " ba phần tư "},  // ¾
      {U'\u2153', " một phần ba "},  // ⅓
      {U'\u2154', " hai phần ba "},  // ⅔
      {U'\u2155', " một phần năm "},  // ⅕
      {U'\u2156', " hai phần năm "},  // ⅖
      {U'\u2157', " ba phần năm "},  // ⅗
      {U'\u2158', " bốn phần năm "},  // ⅘
      {U'\u215A', " năm phần sáu "},  // ⅚
      {U'\u2030', " phần nghìn "},  // ‰
      {U'\u2031', " phần vạn "},  // ‱
      {U'\u221A', " căn "},  // √
      {U'\u221B', " căn bậc ba "},  // ∛
      {U'\u221C', " căn bậc bốn "},  // ∜
      {U'\u2206', " đen ta "},  // ∆
      {U'\u222B', " tích phân "},  // ∫
      {U'\u2213', " trừ cộng "},  // ∓
      {U'\u2209', " không thuộc "},  // ∉
      {U'\u2203', " tồn tại "},  // ∃
      {U'\u2205', " rỗng "},  // ∅
      {U'\u2220', " góc "},  // ∠
      {U'\u22A5', " vuông góc "},  // ⊥
      {U'\u2225', " song song "},  // ∥
      {U'\u25B3', " tam giác "},  // △
      {U'\u21D2', " suy ra "},  // ⇒
      {U'\u21D4', " tương đương "},  // ⇔
  });
  return table;
}

// Superscript digits; ² and ³ read as square and cube.
const CharMap& SUPERSCRIPTS_MAP() {
  static const runtime::NoDestructor<CharMap> table = CharMap({
      {U'\u2070', " không "},  // ⁰
      {U'\u00B9', " một "},  // ¹
      {U'\u00B2', " bình phương "},  // ²
      {U'\u00B3', " lập phương "},  // ³
      {U'\u2074', " bốn "},  // ⁴
      {U'\u2075', " năm "},  // ⁵
      {U'\u2076', " sáu "},  // ⁶
      {U'\u2077', " bảy "},  // ⁷
      {U'\u2078', " tám "},  // ⁸
      {U'\u2079', " chín "},  // ⁹
  });
  return table;
}

// Subscript digits: the digit's word.
const CharMap& SUBSCRIPTS_MAP() {
  static const runtime::NoDestructor<CharMap> table = CharMap({
      {U'\u2080', " không "},  // ₀
      {U'\u2081', " một "},  // ₁
      {U'\u2082', " hai "},  // ₂
      {U'\u2083', " ba "},  // ₃
      {U'\u2084', " bốn "},  // ₄
      {U'\u2085', " năm "},  // ₅
      {U'\u2086', " sáu "},  // ₆
      {U'\u2087', " bảy "},  // ₇
      {U'\u2088', " tám "},  // ₈
      {U'\u2089', " chín "},  // ₉
  });
  return table;
}

// Capital Roman numeral letters only.
const CharIntMap& ROMAN_NUMERALS() {
  static const runtime::NoDestructor<CharIntMap> table = CharIntMap({
      {U'I', 1},
      {U'V', 5},
      {U'X', 10},
      {U'L', 50},
      {U'C', 100},
      {U'D', 500},
      {U'M', 1000},
  });
  return table;
}

// Lower-case words that number what follows them, after which a Roman
// numeral is a number even of one letter: «thế kỷ V», «quý I», «chương X».
const TextSet& NUMBERING_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "thế kỷ", "thế kỉ", "chương", "phần", "quý", "học kỳ", "học kì", "kỳ", "kì", "khóa", "khoá",
      "tập", "đại hội", "hội nghị", "điều", "mục", "phụ lục", "giai đoạn", "lần thứ", "thứ",
  });
  return table;
}

// Lower-case words that rank or class what follows them, after which a
// single I, V or X is a number too: «vùng I», «báo động III», «thế chiến I».
// Unlike NUMBERING_WORDS they do not make a number of an abbreviation that
// looks like one («nhóm MC»).
const TextSet& RANKING_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "vùng",     "loại",     "hạng",      "cấp",      "cấp độ",    "bậc",
      "nhóm",     "mức",      "mức độ",    "báo động", "khu vực",   "quân khu",
      "liên khu", "phân khu", "quân đoàn", "sư đoàn",  "thế chiến", "khối",
      "đợt",      "giải",     "tuýp",      "típ",      "type",
  });
  return table;
}

// Abbreviations people write that happen to be Roman numerals in standard
// form; without a numbering word before them they are read as acronyms.
const TextSet& ROMAN_LOOKING_ABBREVIATIONS() {
  static const runtime::NoDestructor<TextSet> table =
      TextSet({"CV", "MC", "MV", "CD", "CI", "CC", "DC", "XL", "MD", "ML"});
  return table;
}

// Words after which a number names something rather than counts it: «phòng
// 05», «lớp 12», «mã số 007». Its zeros are kept, and it leads no thousands
// groups.
const TextSet& NUMBER_LABEL_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "số",     "mã",    "mẫu",     "phòng",     "lớp",       "tầng",     "lô",   "khu",
      "tổ",     "ấp",    "thôn",    "xóm",       "đội",       "nhà",      "căn",  "khoản",
      "biểu",   "bảng",  "hình",    "bài",       "câu",       "tờ",       "thửa", "kênh",
      "tuyến",  "model", "version", "phiên bản", "tài khoản", "báo danh", "khối", "quận",
      "phường", "ngõ",   "ngách",   "hẻm",       "kiệt",
  });
  return table;
}

// People, things and money that a number counts: before them one comma before
// three digits groups thousands («1,500 người», «2,500 đô la»), as a number
// of them has no decimal part. Units of measure and time («1,250 mét»,
// «1,500 năm») are not among them, nor are «lần» and «điểm», which take one.
const TextSet& COUNTED_THING_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      // people
      "người",
      "học sinh",
      "học viên",
      "sinh viên",
      "khách",
      "du khách",
      "hành khách",
      "khán giả",
      "cổ động viên",
      "lao động",
      "công nhân",
      "công chức",
      "viên chức",
      "nhân viên",
      "cán bộ",
      "giáo viên",
      "bác sĩ",
      "bệnh nhân",
      "thí sinh",
      "cử tri",
      "đại biểu",
      "hội viên",
      "thành viên",
      "đoàn viên",
      "đảng viên",
      "chiến sĩ",
      "vận động viên",
      "tình nguyện viên",
      "cổ đông",
      "hộ",
      "trẻ",
      "em",
      "cháu",
      "ca",
      "thuê bao",
      "nông dân",
      // things
      "chiếc",
      "cái",
      "con",
      "căn",
      "căn hộ",
      "ngôi nhà",
      "sản phẩm",
      "đơn",
      "đơn hàng",
      "vé",
      "xe",
      "ô tô",
      "cuốn",
      "quyển",
      "bản",
      "cổ phiếu",
      "cổ phần",
      "lượt",
      "suất",
      "hồ sơ",
      "doanh nghiệp",
      "công ty",
      "trường",
      "dự án",
      "gói",
      "hộp",
      "thùng",
      "chai",
      "bao",
      "tấm",
      "máy",
      "thiết bị",
      "tài khoản",
      "trang",
      "bài",
      "câu",
      "việc làm",
      "phòng",
      "chỗ",
      "ghế",
      "giường",
      "thửa",
      // money
      "đồng",
      "đô",
      "đô la",
      "nhân dân tệ",
      "bảng anh",
      "rúp",
      "bạt",
  });
  return table;
}

// Words that follow a number that names something, never one that counts:
// verbs, links, pointers and the particles that end a sentence («chuyến 001
// đã cất cánh», «007 là», «số 027 ạ»). A number before any other word of
// small letters counts it («02 ảnh»).
const TextSet& FUNCTION_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "là",    "của",  "này",  "đó",  "kia", "đã",  "được", "bị", "thì", "sẽ", "đang", "có",
      "không", "và",   "hoặc", "hay", "với", "cho", "tại",  "ở",  "về",  "từ", "đến",  "tới",
      "theo",  "trên", "dưới", "khi", "nếu", "mà",  "do",   "vì", "nên", "ạ",  "nhé",  "nha",
      "nhá",   "nhỉ",  "ơi",   "à",   "hả",  "đấy", "đây",  "ấy", "rồi",
  });
  return table;
}

// Unit keys as written. Case and look-alikes matter: "M" (million) beside "m",
// "kWh" beside "kwh", "µm" (micro sign U+00B5) beside "μm" (Greek mu U+03BC).
const TextMap& MEASUREMENT_KEY_VI() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"km", "ki lô mét"},
      {"dm", "đê xi mét"},
      {"cm", "xen ti mét"},
      {"mm", "mi li mét"},
      {"nm", "na nô mét"},
      {"\u00B5m", "mic rô mét"},  // µm U+00B5 U+006D
      {"\u03BCm", "mic rô mét"},  // μm U+03BC U+006D
      {"m", "mét"},
      {"kg", "ki lô gam"},
      {"g", "gam"},
      {"\u00B5g", "mic rô gam"},  // µg U+00B5 U+0067
      {"mg", "mi li gam"},
      {"km2", "ki lô mét vuông"},
      {"m2", "mét vuông"},
      {"cm2", "xen ti mét vuông"},
      {"mm2", "mi li mét vuông"},
      {"ha", "héc ta"},
      {"km3", "ki lô mét khối"},
      {"m3", "mét khối"},
      {"cm3", "xen ti mét khối"},
      {"mm3", "mi li mét khối"},
      {"l", "lít"},
      {"dl", "đê xi lít"},
      {"ml", "mi li lít"},
      {"hl", "héc tô lít"},
      {"kw", "ki lô oát"},
      {"mw", "mê ga oát"},
      {"gw", "gi ga oát"},
      {"kwh", "ki lô oát giờ"},
      {"kWh", "ki lô oát giờ"},
      {"mwh", "mê ga oát giờ"},
      {"wh", "oát giờ"},
      {"hz", "héc"},
      {"khz", "ki lô héc"},
      {"mhz", "mê ga héc"},
      {"ghz", "gi ga héc"},
      {"pa", "__start_en__pascal__end_en__"},
      {"kpa", "__start_en__kilopascal__end_en__"},
      {"mpa", "__start_en__megapascal__end_en__"},
      {"bar", "__start_en__bar__end_en__"},
      {"mbar", "__start_en__millibar__end_en__"},
      {"atm", "__start_en__atmosphere__end_en__"},
      {"psi", "__start_en__p s i__end_en__"},
      {"j", "__start_en__joule__end_en__"},
      {"kj", "__start_en__kilojoule__end_en__"},
      {"cal", "__start_en__calorie__end_en__"},
      {"kcal", "__start_en__kilocalorie__end_en__"},
      {"h", "giờ"},
      {"p", "phút"},
      {"s", "giây"},
      {"sqm", "mét vuông"},
      {"cum", "mét khối"},
      {"gb", "__start_en__gigabyte__end_en__"},
      {"mb", "__start_en__megabyte__end_en__"},
      {"kb", "__start_en__kilobyte__end_en__"},
      {"tb", "__start_en__terabyte__end_en__"},
      {"db", "__start_en__decibel__end_en__"},
      {"oz", "__start_en__ounce__end_en__"},
      {"lb", "__start_en__pound__end_en__"},
      {"lbs", "__start_en__pounds__end_en__"},
      {"ft", "__start_en__feet__end_en__"},
      {"in", "__start_en__inch__end_en__"},
      {"dpi", "__start_en__d p i__end_en__"},
      {"ph", "pê hát"},
      {"gbps", "__start_en__gigabits per second__end_en__"},
      {"mbps", "__start_en__megabits per second__end_en__"},
      {"kbps", "__start_en__kilobits per second__end_en__"},
      {"gallon", "__start_en__gallon__end_en__"},
      {"mol", "mol"},
      {"mmol", "mi li mol"},
      {"mmhg", "mi li mét thủy ngân"},
      {"kva", "ki lô vôn am pe"},
      {"lm", "lumen"},
      {"cc", "xê xê"},
      {"gsm", "gam trên mét vuông"},
      {"fps", "__start_en__f p s__end_en__"},
      {"ppi", "__start_en__p p i__end_en__"},
      {"v", "vôn"},  // glued to its number only: «220v»
      {"ms", "mi li giây"},
      {"M", "triệu"},
      {"B", "tỷ"},
  });
  return table;
}

// Unit symbols of spec sheets read only in their written case: where another
// case names another unit («mW» beside «MW», «Nm» beside «nm») or is a word
// or a letter («W», «V»).
const TextMap& CASED_UNIT_KEY() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"W", "oát"},
      {"mW", "mi li oát"},
      {"V", "vôn"},
      {"kV", "ki lô vôn"},
      {"mV", "mi li vôn"},
      {"A", "am pe"},  // after a decimal number only: «6,8A»
      {"mA", "mi li am pe"},
      {"mAh", "mi li am pe giờ"},
      {"Ah", "am pe giờ"},
      {"kWp", "ki lô oát đỉnh"},
      {"MWp", "mê ga oát đỉnh"},
      {"hPa", "__start_en__hectopascal__end_en__"},
      {"Nm", "niu tơn mét"},
      {"N\u00B7m", "niu tơn mét"},  // N·m, U+00B7
  });
  return table;
}

// Units with the micro prefix beyond those of MEASUREMENT_KEY_VI, under the
// micro sign U+00B5 and the Greek mu U+03BC alike: people type either, and
// both are the one prefix.
const TextMap& MICRO_UNIT_KEY() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"\u03BCg", "mic rô gam"},     // μg
      {"\u00B5l", "mic rô lít"},     // µl
      {"\u03BCl", "mic rô lít"},     // μl
      {"\u00B5s", "mic rô giây"},    // µs
      {"\u03BCs", "mic rô giây"},    // μs
      {"\u00B5mol", "mic rô mol"},   // µmol
      {"\u03BCmol", "mic rô mol"},   // μmol
      {"\u00B5F", "mic rô fara"},    // µF
      {"\u03BCF", "mic rô fara"},    // μF
      {"\u00B5A", "mic rô am pe"},   // µA
      {"\u03BCA", "mic rô am pe"},   // μA
      {"\u00B5V", "mic rô vôn"},     // µV
      {"\u03BCV", "mic rô vôn"},     // μV
      {"\u00B5W", "mic rô oát"},     // µW
      {"\u03BCW", "mic rô oát"},     // μW
      {"\u00B5H", "mic rô hen ri"},  // µH
      {"\u03BCH", "mic rô hen ri"},  // μH
      {"\u00B5Hz", "mic rô héc"},    // µHz
      {"\u03BCHz", "mic rô héc"},    // μHz
      {"\u00B5J", "__start_en__microjoule__end_en__"},
      {"\u03BCJ", "__start_en__microjoule__end_en__"},
      {"\u00B5Pa", "__start_en__micropascal__end_en__"},
      {"\u03BCPa", "__start_en__micropascal__end_en__"},
      {"\u00B5\u03A9", "mic rô ôm"},  // µΩ
      {"\u03BC\u03A9", "mic rô ôm"},  // μΩ
  });
  return table;
}

// Currency keys as written; the unit builders skip the "%" row.
const TextMap& CURRENCY_KEY() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"usd", "__start_en__u s d__end_en__"},
      {"vnd", "việt nam đồng"},
      {"vnđ", "việt nam đồng"},
      {"đ", "đồng"},
      {"v n d", "việt nam đồng"},
      {"v n đ", "việt nam đồng"},
      {"\u20AC", "__start_en__euro__end_en__"},  // € U+20AC
      {"euro", "__start_en__euro__end_en__"},
      {"eur", "__start_en__euro__end_en__"},
      {"\u00A5", "yên"},  // ¥ U+00A5
      {"yên", "yên"},
      {"jpy", "yên"},
      {"%", "phần trăm"},
  });
  return table;
}

// Currency signs, one character each.
const TextMap& CURRENCY_SYMBOL_MAP() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"$", "__start_en__u s d__end_en__"},
      {"\u20AC", "__start_en__euro__end_en__"},  // € U+20AC
      {"\u00A5", "yên"},  // ¥ U+00A5
      {"\u00A3", "__start_en__pound__end_en__"},  // £ U+00A3
      {"\u20A9", "won"},  // ₩ U+20A9
  });
  return table;
}

// Words near a day/month form that speak for a date.
const TextSet& DATE_KEYWORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "vào",
      "ngày",
      "hôm",
      "hôm nay",
      "hôm qua",
      "hôm kia",
      "mai",
      "ngày mai",
      "ngày kia",
      "sinh",
      "sinh nhật",
      "kỷ niệm",
      "lễ",
      "tết",
      "diễn ra",
      "tổ chức",
      "thứ",
      "tuần",
      "tháng",
      "năm",
  });
  return table;
}

// Words near a day/month form that speak for a fraction.
const TextSet& MATH_KEYWORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "cộng",
      "trừ",
      "nhân",
      "chia",
      "bằng",
      "sin",
      "cos",
      "tan",
      "log",
      "sqrt",
      "xác suất",
      "tỷ lệ",
      "tỉ lệ",
  });
  return table;
}

// Words before a pair of numbers joined by a dash that make it a score, read
// as two numbers: «tỷ số 2-1», «thắng Indonesia 3-0». Two-word entries match
// two words in a row.
const TextSet& SCORE_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "tỷ số",
      "tỉ số",
      "kết quả",
      "thắng",
      "thua",
      "hòa",
      "hoà",
      "dẫn",
      "gỡ",
      "chung cuộc",
      "cách biệt",
  });
  return table;
}

// Words before a day/month pair written with "/" that make it a date besides
// DATE_KEYWORDS: the parts of the day, the words of a span or a deadline, an
// occasion, and streets named after a date («đường 3/2»).
const TextSet& SLASH_DATE_KEYWORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "sáng",
      "trưa",
      "chiều",
      "tối",
      "đêm",
      "khuya",
      "từ",
      "đến",
      "dịp",
      "hạn",
      "đường",
      "phố",
  });
  return table;
}

// Words that say what the number right after them counts («thứ 2-6», «tháng
// 1-3»): a dash pair after one is a span of those, never a day and month.
const TextSet& COUNTING_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "thứ",
      "tuần",
      "tháng",
      "năm",
      "quý",
  });
  return table;
}

// Words that say what a number right before them counts: durations,
// times, classifiers, measure words and magnitudes. A pair of numbers before
// one counts that many («ngày 2-3 lần», «1/2 quả»), never a day and month.
// «tháng» and «năm» are left out, since a date goes on with them («ngày 2-9
// năm 1945»), and so are words that open a subject after a date («người»,
// «khách», «trẻ»). Two-word entries match two words in a row.
const TextSet& COUNTED_WORDS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "tiếng", "giờ",       "phút",     "giây",      "ngày",      "tuần",   "đêm",   "buổi",
      "lần",   "lượt",      "đợt",      "vòng",      "hiệp",      "trận",   "ván",   "chuyến",
      "cái",   "chiếc",     "con",      "quả",       "trái",      "củ",     "viên",  "gói",
      "hộp",   "chai",      "lọ",       "ly",        "cốc",       "chén",   "bát",   "tô",
      "đĩa",   "thìa",      "muỗng",    "giọt",      "miếng",     "lát",    "nhánh", "tép",
      "bó",    "nắm",       "lon",      "túi",       "thùng",     "bao",    "cây",   "tờ",
      "trang", "cuốn",      "quyển",    "bài",       "câu",       "bước",   "tầng",  "phòng",
      "căn",   "suất",      "món",      "bữa",       "cữ",        "liều",   "độ",    "điểm",
      "tuổi",  "km",        "ký",       "cân",       "lạng",      "lít",    "mét",   "phần trăm",
      "triệu", "tỷ",        "tỉ",       "nghìn",     "ngàn",      "trăm",   "chục",  "vạn",
      "đồng",  "bệnh nhân", "học sinh", "sinh viên", "công nhân", "ca mắc",
  });
  return table;
}

// Vietnamese acronyms ("Đ" is U+0110) to their expansions.
const TextMap& ACRONYMS_EXCEPTIONS_VI() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"CĐV", "cổ động viên"},
      {"HĐND", "hội đồng nhân dân"},
      {"HĐQT", "hội đồng quản trị"},
      {"TAND", "toà án nhân dân"},  // the court: "toà", not "toàn"
      {"BHXH", "bảo hiểm xã hội"},
      {"BHTN", "bảo hiểm thất nghiệp"},
      {"TP.HCM", "thành phố hồ chí minh"},
      {"VN", "việt nam"},
      {"UBND", "uỷ ban nhân dân"},
      {"TP", "thành phố"},
      {"HCM", "hồ chí minh"},
      {"HN", "hà nội"},
      {"BTC", "ban tổ chức"},
      {"CLB", "câu lạc bộ"},
      {"HTX", "hợp tác xã"},
      {"NXB", "nhà xuất bản"},
      {"TW", "trung ương"},
      {"CSGT", "cảnh sát giao thông"},
      {"LHQ", "liên hợp quốc"},
      {"THCS", "trung học cơ sở"},
      {"THPT", "trung học phổ thông"},
      {"ĐH", "đại học"},
      {"HLV", "huấn luyện viên"},
      {"GS", "giáo sư"},
      {"TS", "tiến sĩ"},
      {"TNHH", "trách nhiệm hữu hạn"},
      {"VĐV", "vận động viên"},
      {"TPHCM", "thành phố hồ chí minh"},
      {"PGS", "phó giáo sư"},
      {"SP500", "ét pê năm trăm"},
      {"PGS.TS", "phó giáo sư tiến sĩ"},
      {"GS.TS", "giáo sư tiến sĩ"},
      {"ThS", "thạc sĩ"},
      {"BS", "bác sĩ"},
      {"UAE", "u a e"},
      {"CUDA", "cu đa"},
  });
  return table;
}

// Technical terms and formulas, mostly read in English.
const TextMap& TECHNICAL_TERMS() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"JSON", "__start_en__j son__end_en__"},
      {"VRAM", "__start_en__v ram__end_en__"},
      {"NVIDIA", "__start_en__nvidia__end_en__"},
      {"VN-Index", "__start_en__v n__end_en__ index"},
      {"MS DOS", "__start_en__m s dos__end_en__"},
      {"MS-DOS", "__start_en__m s dos__end_en__"},
      {"B2B", "__start_en__b two b__end_en__"},
      {"MI5", "__start_en__m i five__end_en__"},
      {"MI6", "__start_en__m i six__end_en__"},
      {"2FA", "__start_en__two f a__end_en__"},
      {"TX-0", "__start_en__t x zero__end_en__"},
      {"IPv6", "__start_en__i p v__end_en__ sáu"},
      {"IPv4", "__start_en__i p v__end_en__ bốn"},
      {"Washington D.C", "__start_en__washington d c__end_en__"},
      {"Washington DC", "__start_en__washington d c__end_en__"},
      {"HCN", "hát xê nờ"},
      {"HF", "hát ép"},
      {"KI", "ca i"},
      {"KOH", "ca ô hát"},
  });
  return table;
}

// Every exception row, then every technical term; a key present in both would
// keep the technical reading (the two share none). The rows view the same
// static literals as their sources, so they live as long as the process.
const TextMap& COMBINED_EXCEPTIONS() {
  static const runtime::NoDestructor<TextMap> table = [] {
    const TextMap& acronyms = ACRONYMS_EXCEPTIONS_VI();
    const TextMap& terms = TECHNICAL_TERMS();
    std::vector<TextMap::Row> rows(acronyms.begin(), acronyms.end());
    rows.insert(rows.end(), terms.begin(), terms.end());
    return TextMap(std::move(rows));
  }();
  return table;
}

// Keys of ACRONYMS_EXCEPTIONS_VI that stand for something else in the code
// of a document, after its number: the issuer, not what the key names in
// running text («15/2023/TT-BTC»: the Ministry of Finance, no organising
// committee).
const TextMap& DOCUMENT_CODE_ABBREVIATIONS() {
  static const runtime::NoDestructor<TextMap> table = TextMap(std::vector<TextMap::Row>{
      {"BTC", "bộ tài chính"},
  });
  return table;
}

// Capital words read as English words rather than spelled.
const TextSet& WORD_LIKE_ACRONYMS() {
  static const runtime::NoDestructor<TextSet> table = TextSet({
      "UNESCO",
      "NASA",
      "NATO",
      "ASEAN",
      "OPEC",
      "SARS",
      "FIFA",
      "UNIC",
      "RAM",
      "VRAM",
      "COVID",
      "IELTS",
      "STEM",
      "SWAT",
      "SEAL",
      "WASP",
      "COBOL",
      "BASIC",
      "OLED",
      "COVAX",
      "BRICS",
      "APEC",
      "VUCA",
      "PERMA",
      "DINK",
      "MENA",
      "EPIC",
      "OASIS",
      "BASE",
      "DART",
      "IDEA",
      "CHAOS",
      "SMART",
      "FANG",
      "BLEU",
      "REST",
      "ERROR",
      "SELECT",
      "FROM",
      "WHERE",
      "ORDER",
      "BY",
      "LIMIT",
      "OFFSET",
      "GROUP",
      "HAVING",
      "JOIN",
      "LEFT",
      "RIGHT",
      "INNER",
      "OUTER",
      "ON",
      "AS",
      "AND",
      "OR",
      "NOT",
      "IN",
      "BETWEEN",
      "LIKE",
      "IS",
      "NULL",
      "TRUE",
      "FALSE",
      "CASE",
      "WHEN",
      "THEN",
      "ELSE",
      "END",
      "UNION",
      "INTERSECT",
      "EXCEPT",
      "DESC",
  });
  return table;
}

// Written abbreviations; the first two values begin with a space.
const TextMap& ABBRS() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"v.v", " vân vân"},
      {"v/v", " về việc"},
      {"đ/c", "địa chỉ"},
  });
  return table;
}

// Domain suffixes without their dot.
const TextMap& DOMAIN_SUFFIX_MAP() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"com", "com"},
      {"vn", "__start_en__v n__end_en__"},
      {"net", "nét"},
      {"org", "o rờ gờ"},
      {"edu", "__start_en__edu__end_en__"},
      {"gov", "gờ o vê"},
      {"io", "__start_en__i o__end_en__"},
      {"biz", "biz"},
      {"info", "info"},
  });
  return table;
}

// Whole lower-case domains of widely used mail providers, read in advance:
// the provider in English, then the suffix as the domain reader speaks it.
const TextMap& COMMON_EMAIL_DOMAINS() {
  static const runtime::NoDestructor<TextMap> table = TextMap({
      {"gmail.com", "__start_en__g mail__end_en__ chấm com"},
      {"yahoo.com", "__start_en__yahoo__end_en__ chấm com"},
      {"outlook.com", "__start_en__outlook__end_en__ chấm com"},
      {"hotmail.com", "__start_en__hot mail__end_en__ chấm com"},
      {"icloud.com", "__start_en__i cloud__end_en__ chấm com"},
      {"yahoo.com.vn", "__start_en__yahoo__end_en__ chấm com chấm __start_en__v n__end_en__"},
      {"fpt.vn", "__start_en__f p t__end_en__ chấm __start_en__v n__end_en__"},
      {"vnn.vn", "__start_en__v n n__end_en__ chấm __start_en__v n__end_en__"},
  });
  return table;
}

}  // namespace vyr::vi_normalizer
