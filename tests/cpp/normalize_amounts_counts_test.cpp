// Amounts, counts and measures as people write them, through the whole
// pipeline: sums with a sign, numbers after a model's name or a label, the
// micro prefix, a sign after «âm», counts padded with zeros, «tr» for triệu,
// decimal commas before a unit; and every unit and currency of the tables
// after a number.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "normalize_cases.hpp"
#include "vi_normalizer/resources.hpp"

namespace vyr::vi_normalizer {
namespace {

// A number led by "+" is a telephone number only in a telephone's shape:
// grouped into thousands by dots, or followed by a currency, it is a sum.
TEST(NormalizeAmountsCounts, SignedSums) {
  expect_normalized({
      {"TK 1012345678 +15.000.000 VND",
       "<en>t k</en> một không một hai ba bốn năm sáu bảy tám cộng mười lăm triệu việt nam "
       "đồng"},
      {"+100.000.000 VND", "cộng một trăm triệu việt nam đồng"},
      {"+12.000.000", "cộng mười hai triệu"},
      {"+1.500.000.000 đ", "cộng một tỷ năm trăm triệu đồng"},
      {"+15 000 000 VND", "cộng mười lăm triệu việt nam đồng"},
      {"+250 000 000 USD", "cộng hai trăm năm mươi triệu <en>u s d</en>"},
      {"+2.500.000 đồng", "cộng hai triệu năm trăm nghìn đồng"},
      // telephone numbers as before
      {"+84.912.345.678", "không chín một hai, ba bốn năm, sáu bảy tám"},
      {"+84 912 345 678", "không chín một hai, ba bốn năm, sáu bảy tám"},
      {"+1 202 555 0143", "cộng một, hai không hai, năm năm năm, không một bốn ba"},
      {"+33 1 23 45 67 89", "cộng ba ba, một, hai ba, bốn năm, sáu bảy, tám chín"},
  });
}

// Space-parted groups are one number only as the thousands of an amount or a
// measure; after a model's name or a label word, or when a measure glued to
// the last group is its own, they are numbers of their own.
TEST(NormalizeAmountsCounts, SpacedGroupsApart) {
  expect_normalized({
      {"Giá iPhone 13 128GB", "giá i phone mười ba một trăm hai mươi tám <en>gigabyte</en>"},
      {"Xiaomi 14 512GB", "xiaomi mười bốn năm trăm mười hai <en>gigabyte</en>"},
      {"chip Core Ultra 7 165 mới", "chip core ultra bảy một trăm sáu mươi lăm mới"},
      {"lớp 12 345 học sinh", "lớp mười hai ba trăm bốn mươi lăm học sinh"},
      {"chương 12 345", "chương mười hai ba trăm bốn mươi lăm"},
      {"RAM 8 128GB", "<en>ram</en> tám một trăm hai mươi tám <en>gigabyte</en>"},
      {"khối 12 450 học sinh", "khối mười hai bốn trăm năm mươi học sinh"},
      {"Quận 3 200 người", "quận ba hai trăm người"},
      {"ngõ 12 300 hộ", "ngõ mười hai ba trăm hộ"},
      {"hẻm 51 200 m", "hẻm năm mươi mốt hai trăm mét"},
      {"2 500kg", "hai năm trăm ki lô gam"},
      // one number, as before
      {"100 000đ", "một trăm nghìn đồng"},
      {"2 500 kg", "hai nghìn năm trăm ki lô gam"},
      {"Trong 2 500 kg", "trong hai nghìn năm trăm ki lô gam"},
      {"có 2 100 người", "có hai nghìn một trăm người"},
      {"pin 5 000mAh", "pin năm nghìn mi li am pe giờ"},
      {"$1 500", "một nghìn năm trăm <en>u s d</en>"},
      {"khối lượng 2 500 kg", "khối lượng hai nghìn năm trăm ki lô gam"},
  });
}

// The micro sign U+00B5 and the Greek mu U+03BC before a unit are one prefix.
TEST(NormalizeAmountsCounts, MicroPrefix) {
  expect_normalized({
      {"75 µg/m³", "bảy mươi lăm mic rô gam trên mét lập phương"},
      {"75 μg/m³", "bảy mươi lăm mic rô gam trên mét lập phương"},
      {"100µF", "một trăm mic rô fara"},
      {"10 µs", "mười mic rô giây"},
      {"2 µL", "hai mic rô lít"},
      {"5 μmol/l", "năm mic rô mol trên lít"},
      {"5 µm", "năm mic rô mét"},
      {"Cuộn cảm 100 µH", "cuộn cảm một trăm mic rô hen ri"},
      {"dao động 1 µHz", "dao động một mic rô héc"},
      {"60 μHz", "sáu mươi mic rô héc"},
      {"xung 5 µJ", "xung năm <en>microjoule</en>"},
      {"20 μPa", "hai mươi <en>micropascal</en>"},
      {"điện trở 4,7 µΩ", "điện trở bốn phẩy bảy mic rô ôm"},
      {"3,3 µV", "ba phẩy ba mic rô vôn"},
      {"15 µg/dl", "mười lăm mic rô gam trên đê xi lít"},
      {"50μA–100μA", "năm mươi mic rô am pe đến một trăm mic rô am pe"},
  });
}

// A sign right after the word «âm» is not read again.
TEST(NormalizeAmountsCounts, SignAfterAm) {
  expect_normalized({
      {"âm −2,1%", "âm hai phẩy một phần trăm"},
      {"âm -2,1%", "âm hai phẩy một phần trăm"},
      {"Âm -5 độ", "âm năm độ"},
      {"ÂM -7", "âm bảy"},
      {"âm-5", "âm năm"},
      {"âm –3,5 triệu", "âm ba phẩy năm triệu"},
      {"nhiệt độ âm -15°C", "nhiệt độ âm mười lăm độ xê"},
      {"âm – 5", "âm năm"},
      {"lợi nhuận âm - 3,2 tỷ đồng", "lợi nhuận âm ba phẩy hai tỷ đồng"},
      // no word «âm» right before the sign
      {"Tâm -5", "tâm âm năm"},
      {"âm (-5)", "âm, âm năm"},
      {"âm - x", "âm, ích"},
  });
}

// A count padded with zeros before a counted word or a unit reads as its
// value; a code keeps its zeros.
TEST(NormalizeAmountsCounts, ZeroPaddedCounts) {
  expect_normalized({
      {"nghỉ phép 03 ngày", "nghỉ phép ba ngày"},
      {"phạt tù từ 01 năm đến 05 năm", "phạt tù từ một năm đến năm năm"},
      {"phạt tù 01 năm 06 tháng", "phạt tù một năm sáu tháng"},
      {"Hồ sơ gồm 02 bản sao", "hồ sơ gồm hai bản sao"},
      {"cử 01 cán bộ", "cử một cán bộ"},
      {"phạt 02 lần", "phạt hai lần"},
      {"từ 01-05 ngày", "từ một đến năm ngày"},
      {"gồm 03 (ba) ngày", "gồm ba, ba, ngày"},
      {"lúc 01h", "lúc một giờ"},
      {"01h-05h", "một giờ đến năm giờ"},
      {"05 kg", "năm ki lô gam"},
      {"010 người", "mười người"},
      {"Bản sao CCCD; 02 ảnh 3x4", "bản sao <en>c c c d</en>, hai ảnh ba nhân bốn"},
      {"gồm 03 trọng tài viên", "gồm ba trọng tài viên"},
      {"diện tích 02 m²", "diện tích hai mét bình phương"},
      {"01 m³ nước", "một mét lập phương nước"},
      {"nghỉ 03 hay 05 ngày", "nghỉ ba hay năm ngày"},
      // codes, and numbers that count nothing
      {"mã số 007", "mã số không không bảy"},
      {"Mẫu số 01", "mẫu số không một"},
      {"phòng 05", "phòng không năm"},
      {"tài khoản 0123", "tài khoản không một hai ba"},
      {"Mẫu số 01 ngày 5", "mẫu số không một ngày năm"},
      {"Điều 05 năm", "điều không năm năm"},
      {"chuyến bay VN 001 đã cất cánh", "chuyến bay việt nam không không một đã cất cánh"},
      {"điệp viên 007 là", "điệp viên không không bảy là"},
      {"Nghị quyết 01 ngày 15/3/2024",
       "nghị quyết không một ngày mười lăm tháng ba năm hai nghìn không trăm hai mươi bốn"},
      {"05", "không năm"},
      {"1,05 ngày", "một phẩy không năm ngày"},
  });
}

// «tr» glued to a number is triệu; digits glued after it are the next places.
TEST(NormalizeAmountsCounts, TrForMillion) {
  expect_normalized({
      {"Bàn phím cơ giá 1tr2", "bàn phím cơ giá một triệu hai"},
      {"Thu nhập 15-20tr/tháng", "thu nhập mười lăm đến hai mươi triệu trên tháng"},
      {"2tr-5tr", "hai triệu đến năm triệu"},
      {"hạng thường 800k-1,5tr", "hạng thường tám trăm ca đến một phẩy năm triệu"},
      {"Giá đất 350-400tr/m²", "giá đất ba trăm năm mươi đến bốn trăm triệu trên mét bình phương"},
      {"1tr25", "một triệu hai lăm"},
      {"1tr50", "một triệu năm"},
      {"giá 4tr690", "giá bốn triệu sáu trăm chín mươi"},
      {"1,5tr", "một phẩy năm triệu"},
      {"Lương 12TR", "lương mười hai triệu"},
      {"5tr USD", "năm triệu <en>u s d</en>"},
      // ranges of amounts with the next places
      {"1tr2-1tr5", "một triệu hai đến một triệu năm"},
      {"khoảng 1tr–1tr5", "khoảng một triệu đến một triệu năm"},
      {"1tr5 - 2tr/tháng", "một triệu năm đến hai triệu trên tháng"},
      {"800k-1tr2", "tám trăm ca đến một triệu hai"},
      {"2tr100k", "hai triệu một trăm ca"},
      {"giá 2tr/1 người", "giá hai triệu trên một người"},
      // «k» as before; no number right before «tr»
      {"50k", "năm mươi ca"},
      {"tr. 15", "tr. mười lăm"},
      {"A5tr", "a năm tr"},
      {"giảm 1tr5 -2tr", "giảm một triệu năm âm hai triệu"},
  });
}

// One comma before exactly three digits is a decimal comma before a unit of
// measure or a power of ten; before money, and with more marks, the English
// grouping stays.
TEST(NormalizeAmountsCounts, DecimalCommaInMeasures) {
  expect_normalized({
      {"hoàn thành 42,195 km", "hoàn thành bốn mươi hai phẩy một chín lăm ki lô mét"},
      {"chạy 42,195km", "chạy bốn mươi hai phẩy một chín lăm ki lô mét"},
      {"Mật độ 1,225 kg/m³", "mật độ một phẩy hai hai lăm ki lô gam trên mét lập phương"},
      {"6,022 × 10²³", "sáu phẩy không hai hai nhân mười mũ hai mươi ba"},
      {"3,125 mAh", "ba phẩy một hai lăm mi li am pe giờ"},
      {"1,500 m", "một phẩy năm mét"},
      // as before
      {"2,5 kg", "hai phẩy năm ki lô gam"},
      {"1,500đ", "một nghìn năm trăm đồng"},
      {"1,500 USD", "một nghìn năm trăm <en>u s d</en>"},
      {"$1,500", "một nghìn năm trăm <en>u s d</en>"},
      {"1,500 M", "một nghìn năm trăm triệu"},
      {"1,234,567 km", "một triệu hai trăm ba mươi bốn nghìn năm trăm sáu mươi bảy ki lô mét"},
      {"1,234.5 kg", "một nghìn hai trăm ba mươi bốn phẩy năm ki lô gam"},
      {"1.500 x 10^3", "một nghìn năm trăm nhân mười mũ ba"},
      // counts of people, things and money group their thousands
      {"có 1,500 người", "có một nghìn năm trăm người"},
      {"1,200 học sinh", "một nghìn hai trăm học sinh"},
      {"khoảng 35,000 khán giả", "khoảng ba mươi lăm nghìn khán giả"},
      {"1,500 đồng", "một nghìn năm trăm đồng"},
      {"2,500 đô la", "hai nghìn năm trăm đô la"},
      {"từ 1,500 đến 2,000 người", "từ một nghìn năm trăm đến hai nghìn người"},
      {"1,500-2,000 người", "một nghìn năm trăm đến hai nghìn người"},
      {"1,234,567 người", "một triệu hai trăm ba mươi bốn nghìn năm trăm sáu mươi bảy người"},
      // a zero before the comma: a decimal before money and percentages too
      {"0,125%", "không phẩy một hai lăm phần trăm"},
      {"0,500 USD", "không phẩy năm <en>u s d</en>"},
      // decimals stay: measures, time, magnitudes, times, scores
      {"1,250 mét", "một phẩy hai lăm mét"},
      {"dài 1,250 cây số", "dài một phẩy hai lăm cây số"},
      {"1,500 năm", "một phẩy năm năm"},
      {"1,250 tỷ đồng", "một phẩy hai lăm tỷ đồng"},
      {"gấp 1,250 lần", "gấp một phẩy hai lăm lần"},
      {"8,125 điểm", "tám phẩy một hai lăm điểm"},
      {"0,500 người", "không phẩy năm người"},
  });
}

// ---------------------------------------------------------------------------
// Every unit and currency of the tables after a number.

// Each key of the unit and currency tables as the table writes it, and its
// reading after a number.
constexpr NormalizeCase kUnitReadings[] = {
    {"km", "ki lô mét"},
    {"dm", "đê xi mét"},
    {"cm", "xen ti mét"},
    {"mm", "mi li mét"},
    {"nm", "na nô mét"},
    {"\u00B5m", "mic rô mét"},
    {"\u03BCm", "mic rô mét"},
    {"m", "mét"},
    {"kg", "ki lô gam"},
    {"g", "gam"},
    {"\u00B5g", "mic rô gam"},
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
    {"pa", "<en>pascal</en>"},
    {"kpa", "<en>kilopascal</en>"},
    {"mpa", "<en>megapascal</en>"},
    {"bar", "<en>bar</en>"},
    {"mbar", "<en>millibar</en>"},
    {"atm", "<en>atmosphere</en>"},
    {"psi", "<en>p s i</en>"},
    {"j", "<en>joule</en>"},
    {"kj", "<en>kilojoule</en>"},
    {"cal", "<en>calorie</en>"},
    {"kcal", "<en>kilocalorie</en>"},
    {"h", "giờ"},
    {"p", "phút"},
    {"s", "giây"},
    {"sqm", "mét vuông"},
    {"cum", "mét khối"},
    {"gb", "<en>gigabyte</en>"},
    {"mb", "<en>megabyte</en>"},
    {"kb", "<en>kilobyte</en>"},
    {"tb", "<en>terabyte</en>"},
    {"db", "<en>decibel</en>"},
    {"oz", "<en>ounce</en>"},
    {"lb", "<en>pound</en>"},
    {"lbs", "<en>pounds</en>"},
    {"ft", "<en>feet</en>"},
    {"in", "<en>inch</en>"},
    {"dpi", "<en>d p i</en>"},
    {"ph", "pê hát"},
    {"gbps", "<en>gigabits per second</en>"},
    {"mbps", "<en>megabits per second</en>"},
    {"kbps", "<en>kilobits per second</en>"},
    {"gallon", "<en>gallon</en>"},
    {"mol", "mol"},
    {"mmol", "mi li mol"},
    {"mmhg", "mi li mét thủy ngân"},
    {"kva", "ki lô vôn am pe"},
    {"lm", "lumen"},
    {"cc", "xê xê"},
    {"gsm", "gam trên mét vuông"},
    {"fps", "<en>f p s</en>"},
    {"ppi", "<en>p p i</en>"},
    {"v", "vê"},  // volts only glued to the number: «5v»
    {"ms", "mi li giây"},
    {"M", "triệu"},
    {"B", "tỷ"},
    // symbols read in their written case
    {"W", "oát"},
    {"mW", "mi li oát"},
    {"V", "vôn"},
    {"kV", "ki lô vôn"},
    {"mV", "mi li vôn"},
    {"mA", "mi li am pe"},
    {"A", "a"},  // a current only after a decimal number or volts: «5,5 A»
    {"mAh", "mi li am pe giờ"},
    {"Ah", "am pe giờ"},
    {"kWp", "ki lô oát đỉnh"},
    {"MWp", "mê ga oát đỉnh"},
    {"hPa", "<en>hectopascal</en>"},
    {"Nm", "niu tơn mét"},
    {"N\u00B7m", "niu tơn mét"},
    // the micro prefix, under either character
    {"\u03BCg", "mic rô gam"},
    {"\u00B5l", "mic rô lít"},
    {"\u03BCl", "mic rô lít"},
    {"\u00B5s", "mic rô giây"},
    {"\u03BCs", "mic rô giây"},
    {"\u00B5mol", "mic rô mol"},
    {"\u03BCmol", "mic rô mol"},
    {"\u00B5F", "mic rô fara"},
    {"\u03BCF", "mic rô fara"},
    {"\u00B5A", "mic rô am pe"},
    {"\u03BCA", "mic rô am pe"},
    {"\u00B5V", "mic rô vôn"},
    {"\u03BCV", "mic rô vôn"},
    {"\u00B5W", "mic rô oát"},
    {"\u03BCW", "mic rô oát"},
    {"\u00B5H", "mic rô hen ri"},
    {"\u03BCH", "mic rô hen ri"},
    {"\u00B5Hz", "mic rô héc"},
    {"\u03BCHz", "mic rô héc"},
    {"\u00B5J", "<en>microjoule</en>"},
    {"\u03BCJ", "<en>microjoule</en>"},
    {"\u00B5Pa", "<en>micropascal</en>"},
    {"\u03BCPa", "<en>micropascal</en>"},
    {"\u00B5\u03A9", "mic rô ôm"},
    {"\u03BC\u03A9", "mic rô ôm"},
    // currencies and their signs
    {"usd", "<en>u s d</en>"},
    {"vnd", "việt nam đồng"},
    {"vnđ", "việt nam đồng"},
    {"đ", "đồng"},
    {"v n d", "việt nam đồng"},
    {"v n đ", "việt nam đồng"},
    {"\u20AC", "<en>euro</en>"},
    {"euro", "<en>euro</en>"},
    {"eur", "<en>euro</en>"},
    {"\u00A5", "yên"},
    {"yên", "yên"},
    {"jpy", "yên"},
    {"%", "phần trăm"},
    {"$", "<en>u s d</en>"},
    {"\u00A3", "<en>pound</en>"},
    {"\u20A9", "won"},
};

// «5 km»; a sign without letters is glued to the number, as it is written:
// «5€», «5%».
std::string after_a_number(std::string_view key) {
  const bool letters =
      key.find_first_not_of("$%\u00A3\u00A5\u20AC\u20A9") != std::string_view::npos;
  return (letters ? "5 " : "5") + std::string(key);
}

TEST(UnitAndCurrencyTables, EveryEntryReadsAfterANumber) {
  for (const NormalizeCase& c : kUnitReadings) {
    EXPECT_EQ(Normalizer::normalize(after_a_number(c.input)), "năm " + std::string(c.expected))
        << "unit «" << c.input << "»";
  }
}

// A row added to a table is read here too.
TEST(UnitAndCurrencyTables, EveryEntryIsHeld) {
  std::set<std::string_view> held;
  for (const NormalizeCase& c : kUnitReadings) held.insert(c.input);
  for (const TextMap* table : {&MEASUREMENT_KEY_VI(), &CASED_UNIT_KEY(), &MICRO_UNIT_KEY(),
                               &CURRENCY_KEY(), &CURRENCY_SYMBOL_MAP()}) {
    for (const auto& row : *table) EXPECT_EQ(held.count(row.first), 1u) << "«" << row.first << "»";
  }
}

// Keys matched without regard to case read so as people write them.
TEST(UnitAndCurrencyTables, KeysAsPeopleWriteThem) {
  expect_normalized({
      {"5 kHz", "năm ki lô héc"},
      {"5 pH", "năm pê hát"},
      {"5 JPY", "năm yên"},
      {"5 GB", "năm <en>gigabyte</en>"},
      {"5 KG", "năm ki lô gam"},
      {"5 VND", "năm việt nam đồng"},
  });
}

}  // namespace
}  // namespace vyr::vi_normalizer
