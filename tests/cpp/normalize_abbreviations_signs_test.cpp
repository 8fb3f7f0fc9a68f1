// Whole-pipeline readings of the short forms people write between words:
// the abbreviations of addresses, dots and slashes inside a token, chemical
// formulas and ions, signs between words and before codes, and Vietnamese
// words written without marks inside web and e-mail addresses.
#include <gtest/gtest.h>

#include "normalize_cases.hpp"

namespace vyr::vi_normalizer {
namespace {

// In an address «Q.» and «Q» before a number are quận, «P.» phường, «TX.» thị
// xã, «TT.» thị trấn, «H.» huyện, «Tp.» thành phố, «QL» quốc lộ; the dot
// after a place or a title that a name follows is silent.
TEST(NormalizeAbbreviationsSigns, AddressAbbreviations) {
  expect_normalized({
      {"cửa hàng ở Q.3, P.4", "cửa hàng ở quận ba, phường bốn"},
      {"ở Q1, TP.HCM", "ở quận một, thành phố hồ chí minh"},
      {"P.Bến Nghé, Q.1", "phường bến nghé, quận một"},
      {"TX. Sơn Tây", "thị xã sơn tây"},
      {"giao tới P. 7, Q. 3, TP.HCM", "giao tới phường bảy, quận ba, thành phố hồ chí minh"},
      {"123 Lê Lợi, Q1, TP.HCM", "một trăm hai mươi ba lê lợi, quận một, thành phố hồ chí minh"},
      {"khu vực P.12 Q.Tân Bình", "khu vực phường mười hai quận tân bình"},
      {"H. Cần Giờ, TT. Cần Thạnh", "huyện cần giờ, thị trấn cần thạnh"},
      {"TT. Đông Anh, H. Đông Anh, Hà Nội", "thị trấn đông anh, huyện đông anh, hà nội"},
      {"Tp. Đà Lạt", "thành phố đà lạt"},
      {"TP. Đà Lạt", "thành phố đà lạt"},
      {"TS. Nguyễn Văn A", "tiến sĩ nguyễn văn a"},
      {"GS.TSKH Nguyễn Văn A", "giáo sư <en>t s k h</en> nguyễn văn a"},
      {"ThS.BS Lê Văn C", "thạc sĩ bác sĩ lê văn xê"},
      // A road number keeps its letter as a letter.
      {"theo QL1A rồi QL14B", "theo quốc lộ một a rồi quốc lộ mười bốn bê"},
      {"trên QL1A.", "trên quốc lộ một a."},
      {"theo QL.1A", "theo quốc lộ một a"},
      // Not addresses: quarters, a room, an initial, a page.
      {"doanh thu Q1/2024", "doanh thu quý một hai không hai bốn"},
      {"quý 1", "quý một"},
      {"Q1 doanh thu tăng, Q2 giảm", "qui một doanh thu tăng, qui hai giảm"},
      {"Doanh thu Q1, Q2 và Q3 đều tăng", "doanh thu qui một, qui hai và qui ba đều tăng"},
      {"P.401, tầng 4", "pê bốn trăm lẻ một, tầng bốn"},
      {"Nguyễn H. Nam", "nguyễn hát nam"},
      {"Xem mục P.3", "xem mục pê ba"},
      // Keys of the tables with their own dots read as before.
      {"TP.HCM", "thành phố hồ chí minh"},
      {"PGS.TS Trần Văn B", "phó giáo sư tiến sĩ trần văn bê"},
  });
}

// A dot between two parts of one token never stays a stop: silent after a
// code of capitals, «chấm» after a Roman numeral of a heading and between a
// number and a letter.
TEST(NormalizeAbbreviationsSigns, DotsInsideTokens) {
  expect_normalized({
      {"Node.js 20.x.", "<en>node</en> chấm <en>j s</en> hai mươi chấm ích."},
      {"Mục II.3", "mục hai chấm ba"},
      {"Chương I.2", "chương một chấm hai"},
      {"Phần IV.1 và mục 1.a", "phần bốn chấm một và mục một chấm a"},
      {"v2.x và Python3.x", "vê hai chấm ích và python ba chấm ích"},
      {"cao tốc CT.01", "cao tốc <en>c t</en> không một"},
      {"đường ĐT.769", "đường đê tê bảy trăm sáu mươi chín"},
      {"Ref MBVCB.123456789", "ref <en>m b v c b</en> một hai ba bốn năm sáu bảy tám chín"},
      {"chạy ./cfg/dev.yaml", "chạy chấm gạch <en>cfg</en> gạch <en>dev</en> chấm <en>yaml</en>"},
      // Numbers and sentences as before.
      {"Điều 3.1", "điều ba chấm một"},
      {"phiên bản 1.2.3", "phiên bản một chấm hai chấm ba"},
      {"Giá 5.000đ. Hết.", "giá năm nghìn đồng. hết."},
      {"đĩa CD.", "đĩa <en>c d</en>."},
  });
}

// A slash between two words or acronyms is a short pause; a rate after a
// number or before a unit keeps «trên».
TEST(NormalizeAbbreviationsSigns, SlashesBetweenWords) {
  expect_normalized({
      {"workshop UI/UX", "workshop <en>u i</en>, <en>u x</en>"},
      {"CMND/CCCD", "<en>c m n d</en>, <en>c c c d</en>"},
      {"HIV/AIDS", "<en>h i v</en>, <en>aids</en>"},
      {"máy ATM/POS", "máy <en>a t m</en>, <en>p o s</en>"},
      {"anh/chị vui lòng", "anh, chị vui lòng"},
      {"Trả hàng/Hoàn tiền", "trả hàng, hoàn tiền"},
      {"ngày/tháng/năm", "ngày, tháng, năm"},
      {"Đ/c Nguyễn Văn B", "đồng chí nguyễn văn bê"},
      {"Đ/c: 12 Lê Lợi", "địa chỉ, mười hai lê lợi"},
      {"mang theo CMND/Hộ chiếu", "mang theo <en>c m n d</en>, hộ chiếu"},
      // Rates, units, codes and fractions as before.
      {"3 lần/ngày", "ba lần trên ngày"},
      {"giá 50k/người", "giá năm mươi ca trên người"},
      {"25 triệu hành khách/năm", "hai mươi lăm triệu hành khách trên năm"},
      {"~20 giọt/phút", "khoảng hai mươi giọt trên phút"},
      {"đơn giá đồng/kg", "đơn giá đồng trên ki lô gam"},
      {"giá VND/KG", "giá việt nam đồng trên ki lô gam"},
      {"tỷ giá USD/VND", "tỷ giá <en>u s d</en> trên việt nam đồng"},
      {"60 km/h", "sáu mươi ki lô mét trên giờ"},
      {"a/b", "a trên bê"},
      {"Chỉ thị 05-CT/TW", "chỉ thị không năm <en>c t</en> trên trung ương"},
      {"1/2", "một trên hai"},
  });
}

// A formula with subscripts is read with the Vietnamese letter names
// throughout, and so is an element named by its symbol beside it; a
// superscript number before «⁺» or «⁻» is a charge.
TEST(NormalizeAbbreviationsSigns, FormulasAndIons) {
  expect_normalized({
      {"H₂O và CO₂", "hát hai ô và xê ô hai"},
      {"2H₂ + O₂ → 2H₂O", "hai hát hai cộng ô hai đến hai hát hai ô"},
      {"H₂SO₄ và CH₃COOH", "hát hai ét ô bốn và xê hát ba xê ô ô hát"},
      {"glucose C₆H₁₂O₆", "glucose xê sáu hát mười hai ô sáu"},
      {"kết tủa Fe(OH)₃", "kết tủa ép e ô hát ba"},
      {"Fe³⁺ và Ba²⁺", "ép e ba cộng và bê a hai cộng"},
      {"Na⁺, Cl⁻ và SO₄²⁻", "nờ a cộng, xê lờ trừ và ét ô bốn hai trừ"},
      {"cho Zn vào HCl tạo ZnCl₂", "cho dét nờ vào hát xê lờ tạo dét nờ xê lờ hai"},
      // Not formulas: powers, a symbol without a formula beside it, a word.
      {"x² + y²", "ích bình phương cộng y bình phương"},
      {"10⁻³", "mười mũ trừ ba"},
      {"Cho Fe vào nước.", "cho fe vào nước."},
      {"Ba chất H₂, O₂ và N₂", "ba chất hát hai, ô hai và nờ hai"},
  });
}

// «>» between words, the next in capitals or quotes, and «→» in a menu path
// are pauses; «<…>» around words is a placeholder; «#» before a number is
// «số», before a code or a tag silent, after a note «thăng».
TEST(NormalizeAbbreviationsSigns, SignsBetweenWords) {
  expect_normalized({
      {"Cài đặt > Cập nhật phần mềm > Tải về", "cài đặt, cập nhật phần mềm, tải về"},
      {"vào mục \"Đơn mua\" > \"Trả hàng\"", "vào mục đơn mua, trả hàng"},
      {"Vào Cài đặt → Quyền riêng tư → Vị trí", "vào cài đặt, quyền riêng tư, vị trí"},
      {"nhắn DOISIM <số CCCD> gửi", "nhắn <en>doisim</en> số <en>c c c d</en> gửi"},
      {"Đơn hàng #DH240915", "đơn hàng đê hát hai bốn không chín một năm"},
      {"thẻ vàng #7", "thẻ vàng số bảy"},
      {"vé #45821", "vé số bốn năm tám hai một"},
      {"#phuquoc #dulich", "phu quoc du lich"},
      // Relations between quantities and notes as before.
      {"x > 5 và a > b", "ích lớn hơn năm và a lớn hơn bê"},
      {"khí thở > mức cho phép", "khí thở lớn hơn mức cho phép"},
      {"cấm xe tải > 1,5 tấn", "cấm xe tải lớn hơn một phẩy năm tấn"},
      {"Hà Nội → Hải Phòng", "hà nội đến hải phòng"},
      {"C# và F#", "xê thăng và ép thăng"},
  });
}

// A label of a web or e-mail address that splits wholly into Vietnamese
// syllables, in a name that holds a word only Vietnamese spells so, is read
// as those syllables without English markers; other labels keep theirs.
TEST(NormalizeAbbreviationsSigns, VietnameseLabelsInAddresses) {
  expect_normalized({
      {"Truy cập dichvucong.gov.vn", "truy cập dich vu cong chấm gờ o vê chấm <en>v n</en>"},
      {"cskh@minhphat.vn", "<en>cskh</en> a còng minh phat chấm <en>v n</en>"},
      {"nguyen.van.a@gmail.com", "nguyen chấm van chấm a a còng <en>g mail</en> chấm com"},
      {"hotro@vyrshop.vn", "ho tro a còng <en>vyrshop</en> chấm <en>v n</en>"},
      {"https://track.giaohang.vn/DH8812",
       "<en>https</en> <en>track</en> chấm giao hang chấm <en>v n</en> gạch <en>d h</en> tám tám "
       "một hai"},
      {"benhvien.vn/datlich", "benh vien chấm <en>v n</en> gạch dat lich"},
      {"snv@hanoi.gov.vn", "<en>snv</en> a còng ha noi chấm gờ o vê chấm <en>v n</en>"},
      {"www.muabanhang.vn", "<en>www</en> chấm mua ban hang chấm <en>v n</en>"},
      // The other labels of an address that holds one follow it, save an
      // English word with a silent «e».
      {"thuvienphapluat.vn/van-ban",
       "thu vien phap luat chấm <en>v n</en> gạch van gạch ngang ban"},
      {"dichvucong.gov.vn/p/home",
       "dich vu cong chấm gờ o vê chấm <en>v n</en> gạch <en>p</en> gạch <en>home</en>"},
      {"C:\\HopDong_2024.docx",
       "<en>c</en> hai chấm gạch hop dong gạch dưới hai không hai bốn "
       "chấm <en>docx</en>"},
      // English names keep their markers.
      {"web www.vyr-demo.com.vn",
       "web <en>www</en> chấm <en>vyr</en> gạch ngang <en>demo</en> chấm com chấm <en>v n</en>"},
      {"support@google.com", "<en>support</en> a còng <en>google</en> chấm com"},
      {"sales@phone.vn", "<en>sales</en> a còng <en>phone</en> chấm <en>v n</en>"},
      {"https://x.vn/docs#intro",
       "<en>https</en> <en>x</en> chấm <en>v n</en> gạch <en>docs</en> thăng <en>intro</en>"},
      {"docs.python.org", "<en>docs</en> chấm <en>python</en> chấm o rờ gờ"},
      {"max_retry_count", "<en>max</en> gạch dưới <en>retry</en> gạch dưới <en>count</en>"},
  });
}

}  // namespace
}  // namespace vyr::vi_normalizer
