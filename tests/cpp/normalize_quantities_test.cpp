// Quantities as people write them, through the whole pipeline: units, pairs
// that count things, numbers that are no single value, letters of model
// numbers and the signs of written expressions.
#include <gtest/gtest.h>

#include "normalize_cases.hpp"

namespace vyr::vi_normalizer {
namespace {

// Each unit reads as its unit: after a number, after a word and "/", with a
// power, as the first or second unit of a compound.
TEST(NormalizeQuantities, UnitsReadAsTheirUnits) {
  expect_normalized({
      {"Glucose 7,8 mmol/l", "glucose bảy phẩy tám mi li mol trên lít"},
      {"acid uric 480 µmol/L", "acid uric bốn trăm tám mươi mic rô mol trên lít"},
      {"Huyết áp 120/80mmHg", "huyết áp một trăm hai mươi trên tám mươi mi li mét thủy ngân"},
      {"huyết áp 140/90 mmHg", "huyết áp một trăm bốn mươi trên chín mươi mi li mét thủy ngân"},
      {"bạch cầu 7,2 G/L", "bạch cầu bảy phẩy hai gi ga trên lít"},
      {"hồng cầu 4,5 T/L", "hồng cầu bốn phẩy năm tê ra trên lít"},
      {"pin 38Ah", "pin ba mươi tám am pe giờ"},
      {"máy 5kVA", "máy năm ki lô vôn am pe"},
      {"quang thông 1.800lm", "quang thông một nghìn tám trăm lumen"},
      {"quay 60fps", "quay sáu mươi <en>f p s</en>"},
      {"mật độ 460 ppi", "mật độ bốn trăm sáu mươi <en>p p i</en>"},
      {"xe 50cc", "xe năm mươi xê xê"},
      {"công suất 450MWp", "công suất bốn trăm năm mươi mê ga oát đỉnh"},
      {"giấy 70gsm", "giấy bảy mươi gam trên mét vuông"},
      {"lưu lượng 20 m³/s", "lưu lượng hai mươi mét lập phương trên giây"},
      // a lower-case «v» glued to its number is volts; spaced it is a letter
      {"Điện áp 220v", "điện áp hai trăm hai mươi vôn"},
      {"có 3 v", "có ba vê"},
      {"100 v n d", "một trăm việt nam đồng"},
      // an «A» after a decimal number or after volts is a current
      {"dòng 6,8A", "dòng sáu phẩy tám am pe"},
      {"sạc 5V/2A", "sạc năm vôn trên hai am pe"},
      {"lớp 12A", "lớp mười hai a"},
      {"chính hãng VN/A", "chính hãng việt nam, a"},
      // a small «g» per litre is grams
      {"nồng độ 7 g/L", "nồng độ bảy gam trên lít"},
      // a unit after a word and "/", or after a magnitude, as after a number
      {"65 triệu đồng/m²", "sáu mươi lăm triệu đồng trên mét bình phương"},
      {"2.103,11 đồng/kWh", "hai nghìn một trăm lẻ ba phẩy một một đồng trên ki lô oát giờ"},
      {"6.700 đồng/m³", "sáu nghìn bảy trăm đồng trên mét lập phương"},
      {"688 triệu kWh", "sáu trăm tám mươi tám triệu ki lô oát giờ"},
      // minutes and seconds in one expression
      {"3p20s", "ba phút hai mươi giây"},
      {"chạy 1m30s", "chạy một phút ba mươi giây"},
      {"3p75s", "ba pê bảy mươi lăm ét"},
  });
}

// A pair before a word that says what it counts is a range (or, with "/",
// a fraction), whatever date word stands before it; a date word makes a
// date only in the pair's own clause; a "+" after an amount adds no sum.
TEST(NormalizeQuantities, PairsThatCountThings) {
  expect_normalized({
      {"Mỗi ngày cần ngủ 7-9 tiếng", "mỗi ngày cần ngủ bảy đến chín tiếng"},
      {"Nhỏ mắt: mỗi lần 1-2 giọt, ngày 3-4 lần",
       "nhỏ mắt, mỗi lần một đến hai giọt, ngày ba đến bốn lần"},
      {"hằng ngày, tần suất 8-10 phút", "hằng ngày, tần suất tám đến mười phút"},
      {"lương 7-10 triệu + thưởng", "lương bảy đến mười triệu cộng thưởng"},
      {"mỗi tuần 2-3 ngày", "mỗi tuần hai đến ba ngày"},
      {"ngày uống 2-3 lít nước", "ngày uống hai đến ba lít nước"},
      {"ban ngày 8-10 độ", "ban ngày tám đến mười độ"},
      {"có lúc 2-3 bệnh nhân", "có lúc hai đến ba bệnh nhân"},
      {"hằng ngày, 2-9", "hằng ngày, hai đến chín"},
      {"ngâm qua đêm, 1/2 quả gấc", "ngâm qua đêm, một trên hai quả gấc"},
      {"đường và 1/2 thìa muối", "đường và một trên hai thìa muối"},
      // amounts with the currency sign after them
      {"10$-20$", "mười <en>u s d</en> đến hai mươi <en>u s d</en>"},
      // dates stay dates
      {"vào ngày 2-9", "vào ngày hai tháng chín"},
      {"ngày 2-9 năm 1945", "ngày hai tháng chín năm một nghìn chín trăm bốn mươi lăm"},
      {"Ngày 30-4 người dân", "ngày ba mươi tháng tư người dân"},
      {"ngày 15/8 người dân", "ngày mười lăm tháng tám người dân"},
      {"Ngày 1/2 lần đầu", "ngày một tháng hai lần đầu"},
      {"sáng 5/5 trời", "sáng ngày năm tháng năm trời"},
      // sums stay sums
      {"x = 1 + 1/2", "ích bằng một cộng một trên hai"},
      {"6 + 1/2", "sáu cộng một trên hai"},
  });
}

// A whole number and a proper fraction are one amount.
TEST(NormalizeQuantities, MixedFractions) {
  expect_normalized({
      {"5 1/2 chén bột", "năm và một trên hai chén bột"},
      {"thêm 2 3/4 cốc nước", "thêm hai và ba trên bốn cốc nước"},
      // a day before a date, an improper fraction
      {"Thứ 5 1/2 họp", "thứ năm ngày một tháng hai họp"},
      {"5 3/2", "năm ba trên hai"},
  });
}

// «0.» never leads thousands: its mark is a decimal one.
TEST(NormalizeQuantities, ZeroLedDecimals) {
  expect_normalized({
      {"0.001 kg", "không phẩy không không một ki lô gam"},
      {"0,500 kg", "không phẩy năm ki lô gam"},
      {"0.001", "không phẩy không không một"},
      {"-0.250", "âm không phẩy hai lăm"},
      // as before
      {"1.500 kg", "một nghìn năm trăm ki lô gam"},
      {"0.5 kg", "không chấm năm ki lô gam"},
  });
}

// A month and a year written with a dot need a plausible year.
TEST(NormalizeQuantities, MonthsNeedAPlausibleYear) {
  expect_normalized({
      {"1.2305", "một chấm hai ba không năm"},
      {"3.1416", "ba chấm một bốn một sáu"},
      {"1.2000", "tháng một năm hai nghìn"},
      {"tháng 5.1945", "tháng năm một nghìn chín trăm bốn mươi lăm"},
      {"4/2024", "tháng tư năm hai nghìn không trăm hai mươi bốn"},
  });
}

// Card and account numbers, masked or not, digit by digit, group by group.
TEST(NormalizeQuantities, CardAndAccountNumbers) {
  expect_normalized({
      {"1234 5678 9012 3456",
       "một hai ba bốn, năm sáu bảy tám, chín không một hai, ba bốn năm sáu"},
      {"STK 0123 4567 8910",
       "<en>s t k</en> không một hai ba, bốn năm sáu bảy, tám chín một không"},
      {"Số tài khoản 1903 4567 8901 23.",
       "số tài khoản một chín không ba, bốn năm sáu bảy, tám chín không một, hai ba."},
      {"9704 **** **** 1234",
       "chín bảy không bốn, sao sao sao sao, sao sao sao sao, một hai ba bốn"},
      {"thẻ ****5678", "thẻ sao sao sao sao năm sáu bảy tám"},
      // years, two groups, a power in code: as before
      {"các năm 2019 2020 2021",
       "các năm hai nghìn không trăm mười chín hai nghìn không trăm hai mươi hai nghìn không "
       "trăm hai mươi mốt"},
      {"1234 5678", "một nghìn hai trăm ba mươi bốn năm nghìn sáu trăm bảy mươi tám"},
      {"print(2**10)", "print, hai sao sao mười"},
  });
}

// The trunk zero written after +84 is read once.
TEST(NormalizeQuantities, TrunkZeroAfterTheCountryCode) {
  expect_normalized({
      {"+84 093-655-5449", "không chín ba, sáu năm năm, năm bốn bốn chín"},
      {"+840936555449", "không chín ba sáu năm năm năm bốn bốn chín"},
      {"+84 028-3822-1234", "không hai tám, ba tám hai hai, một hai ba bốn"},
      {"+84 912 345 678", "không chín một hai, ba bốn năm, sáu bảy tám"},
  });
}

// A plate: the province as one short number, the series by name, the rest
// digit by digit.
TEST(NormalizeQuantities, LicencePlates) {
  expect_normalized({
      {"biển số 51B-123.45", "biển số năm mốt bê, một hai ba bốn lăm"},
      {"xe 30E-12345", "xe ba mươi e, một hai ba bốn lăm"},
      {"biển 29B1-123.45", "biển hai chín bê một, một hai ba bốn lăm"},
      {"biển 30A-1234", "biển ba mươi a, một hai ba bốn"},
      // three digits alone, or too many after the dot: no plate
      {"mã 12A-123", "mã mười hai a một trăm hai mươi ba"},
      {"51B-123.456", "năm mươi mốt tỷ một trăm hai mươi ba nghìn bốn trăm năm mươi sáu"},
  });
}

// A dash that opens a line before a count of things is a bullet; before a
// temperature, a percentage, money, points, a measure alone or a sum it is
// a minus sign.
TEST(NormalizeQuantities, ListBullets) {
  expect_normalized({
      {"-3 quả trứng gà", "ba quả trứng gà"},
      {"Nguyên liệu:\n-3 quả trứng gà\n-200g bột mì",
       "nguyên liệu, \n ba quả trứng gà\nhai trăm gam bột mì"},
      {"-2 kg đường", "hai ki lô gam đường"},
      {"-5°C", "âm năm độ xê"},
      {"-2%", "âm hai phần trăm"},
      {"-50.000đ", "âm năm mươi nghìn đồng"},
      {"-3 triệu", "âm ba triệu"},
      {"-0,5 điểm", "âm không phẩy năm điểm"},
      {"-3 kg", "âm ba ki lô gam"},
      {"-3 + 2 = -1", "âm ba cộng hai bằng âm một"},
      {"giảm -3 quả", "giảm âm ba quả"},
  });
}

// A letter glued to a model number is the model's, not a unit.
TEST(NormalizeQuantities, ModelLetters) {
  expect_normalized({
      {"Core i7-13700H", "core i bảy mười ba nghìn bảy trăm hát"},
      {"i7-13700H/32GB", "i bảy mười ba nghìn bảy trăm hát trên ba mươi hai <en>gigabyte</en>"},
      {"pin 100H", "pin một trăm hát"},
      {"Chuột Master 3S", "chuột master ba ét"},
      {"iPhone 6S Plus", "i phone sáu ét plus"},
      {"dầu DO 0,05S", "dầu <en>d o</en> không phẩy không năm ét"},
      {"Full HD 1080p", "full <en>h d</en> một nghìn không trăm tám mươi pê"},
      {"màn hình 2X 6,8 inch", "màn hình hai ích sáu phẩy tám inch"},
      // units as before
      {"trong 12S", "trong mười hai giây"},
      {"Trong 24H qua", "trong hai mươi bốn giờ qua"},
      {"chạy 120h", "chạy một trăm hai mươi giờ"},
      {"trận 90p", "trận chín mươi phút"},
  });
}

// In an expression with a relation or a sum, a free dash between terms is
// «trừ» and a free colon «chia»; elsewhere they stay ranges and pauses.
TEST(NormalizeQuantities, SignsInExpressions) {
  expect_normalized({
      {"x² - 5x + 6 = 0", "ích bình phương trừ năm ích cộng sáu bằng không"},
      {"3x + 5 = 2x - 7", "ba ích cộng năm bằng hai ích trừ bảy"},
      {"x - y = 2, ta được", "ích trừ y bằng hai, ta được"},
      {"x² − 4 = 0", "ích bình phương trừ bốn bằng không"},
      {"(3 + 5) × 2 - 4 : 2 bằng 14", "ba cộng năm, nhân hai trừ bốn chia hai bằng mười bốn"},
      {"5,6 : 56 = 0,1 mol", "năm phẩy sáu chia năm mươi sáu bằng không phẩy một mol"},
      {"5 + 3 - 2", "năm cộng ba trừ hai"},
      {"1/2 - 1/3 = 1/6", "một trên hai trừ một trên ba bằng một trên sáu"},
      {"New York (UTC-4)", "new york, <en>u t c</en> trừ bốn"},
      // no expression: ranges, pauses, scores
      {"5 - 10 ngày", "năm đến mười ngày"},
      {"Hà Nội - Hải Phòng", "hà nội, hải phòng"},
      {"tỷ số 2 : 1", "tỷ số hai, một"},
      {"x - 1", "ích, một"},
      {"9:00 - 17:00", "chín giờ không phút đến mười bảy giờ không phút"},
  });
}

// Every «x» between two numbers, or between a quantity and a number, is
// «nhân».
TEST(NormalizeQuantities, MultiplicationSigns) {
  expect_normalized({
      {"120 x 60 x 75 cm", "một trăm hai mươi nhân sáu mươi nhân bảy mươi lăm xen ti mét"},
      {"1 gói x 2 lần/ngày", "một gói nhân hai lần trên ngày"},
      {"48 hộp x 180ml", "bốn mươi tám hộp nhân một trăm tám mươi mi li lít"},
      {"350.000đ x 12 tháng", "ba trăm năm mươi nghìn đồng nhân mười hai tháng"},
      {"2 viên/lần x 3 lần/ngày", "hai viên trên lần nhân ba lần trên ngày"},
      {"1/2 viên x 2 lần", "một trên hai viên nhân hai lần"},
      // a variable, a model letter
      {"chữ x 2 lần", "chữ ích hai lần"},
      {"LPDDR5X 9.600", "lờ pê đê đê rờ năm ích chín nghìn sáu trăm"},
  });
}

}  // namespace
}  // namespace vyr::vi_normalizer
