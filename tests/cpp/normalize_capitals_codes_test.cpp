// Whole-pipeline readings of letters as people write them: words in
// capitals, Roman numerals and the abbreviations that look like them, codes
// and addresses with numbers and table abbreviations in them, and the table
// abbreviations inside names.
#include <gtest/gtest.h>

#include "normalize_cases.hpp"

namespace vyr::vi_normalizer {
namespace {

// A run of capitals that holds a vowel only Vietnamese marks (Ă Â Ê Ô Ơ Ư,
// or a tone mark) is a word, read in its lower-case form; abbreviations
// without one are read as before, and so is a headline in capitals.
TEST(NormalizeCapitalsCodes, VietnameseWordsInCapitals) {
  expect_normalized({
      {"Tin nóng: GIÁ XĂNG TĂNG MẠNH từ 15h",
       "tin nóng, giá xăng tăng mạnh từ mười lăm giờ"},
      {"Cảnh báo: ĐƯỜNG TRƠN", "cảnh báo, đường trơn"},
      {"Khuyến mãi SIÊU SỐC", "khuyến mãi siêu sốc"},
      {"Giải thưởng ƯU TÚ nhé", "giải thưởng ưu tú nhé"},
      {"mua ĂN UỐNG", "mua ăn uống"},
      // A word without a mark among such words is one of them, when it is
      // spelled as a Vietnamese syllable.
      {"Đội tuyển ĐÔNG NAM Á vô địch", "đội tuyển đông nam á vô địch"},
      {"Trận CHUNG KẾT ngày mai", "trận chung kết ngày mai"},
      {"GIẢM GIÁ SỐC CHO KHÁCH HÀNG nhé", "giảm giá sốc cho khách hàng nhé"},
      {"Mua NGAY KẺO HẾT nhé", "mua ngay kẻo hết nhé"},
      {"Đội tuyển VIỆT NAM thắng", "đội tuyển việt nam thắng"},
      {"Giá USD TĂNG mạnh", "giá <en>u s d</en> tăng mạnh"},
      {"Chào CEO TÂN nhé", "chào <en>c e o</en> tân nhé"},
      {"VIỆT NAM và USA", "việt nam và <en>u s a</en>"},
      {"Xem TV ĐÊM nay", "xem <en>t v</en> đêm nay"},
      {"Tôi yêu NAM", "tôi yêu <en>n a m</en>"},
      // No such vowel: the abbreviation keeps its reading.
      {"Liên hệ ĐT 0912", "liên hệ đê tê không chín một hai"},
      {"Bộ GD&ĐT thông báo", "bộ <en>g d</en> và đê tê thông báo"},
      {"Ký HCĐ hôm nay", "ký hát xê đê hôm nay"},
      {"Tôi yêu CMND", "tôi yêu <en>c m n d</en>"},
      {"UBND tỉnh", "uỷ ban nhân dân tỉnh"},
      {"Số RTX", "số <en>r t x</en>"},
      // A sentence all in capitals is a headline, as before.
      {"GIÁ VÀNG TĂNG. Giá USD giảm.", "giá vàng tăng. giá <en>u s d</en> giảm."},
  });
}

// After a word that numbers things a Roman numeral is a number, a single I,
// V or X included; without one, the abbreviations that look like numerals are
// read as acronyms, and other numerals of two letters or more as numbers.
TEST(NormalizeCapitalsCodes, RomanNumerals) {
  expect_normalized({
      {"thế kỷ V", "thế kỷ năm"},
      {"Thế kỉ X trước công nguyên", "thế kỉ mười trước công nguyên"},
      {"quý I", "quý một"},
      {"học kỳ I", "học kỳ một"},
      {"Chương X", "chương mười"},
      {"lần thứ V", "lần thứ năm"},
      {"khoá I và khóa V", "khoá một và khóa năm"},
      {"Điều V, mục X", "điều năm, mục mười"},
      {"giai đoạn I", "giai đoạn một"},
      {"Đại hội XIII", "đại hội mười ba"},
      {"phần CD", "phần bốn trăm"},
      {"Chương CC", "chương hai trăm"},
      // A single C, D, L or M stays a letter; a single I, V or X elsewhere too.
      {"phần C", "phần xê"},
      {"tia X", "tia ích"},
      {"vitamin C", "vitamin xê"},
      // Abbreviations, not numbers.
      {"Gửi CV qua email", "gửi <en>c v</en> qua email"},
      {"MC dẫn chương trình", "<en>m c</en> dẫn chương trình"},
      {"MV mới", "<en>m v</en> mới"},
      {"size XL", "size <en>x l</en>"},
      {"CI/CD", "<en>c i</en>, <en>c d</en>"},
      {"Khóa học AI/ML", "khóa học <en>a i</en>, <en>m l</en>"},
      {"Mô hình ML mới", "mô hình <en>m l</en> mới"},
      {"đĩa CC, DC và MD", "đĩa <en>c c</en>, <en>d c</en> và <en>m d</en>"},
      // Numerals in titles and names, as before.
      {"thế kỷ XX", "thế kỷ hai mươi"},
      {"vua Louis XIV", "vua louis mười bốn"},
      {"thứ II", "thứ hai"},
      {"thế kỷ XXI và CV", "thế kỷ hai mươi mốt và <en>c v</en>"},
  });
}

// No number's reading is glued to a letter, and no digit, "//" or "." of a
// code or address reaches the output, whatever table abbreviation it holds.
TEST(NormalizeCapitalsCodes, CodesAndAddressesAreReadWhole) {
  expect_normalized({
      {"tai nghe WH-1000XM5", "tai nghe <en>w h</en> một nghìn <en>x m</en> năm"},
      {"card GTX-1080Ti", "card <en>g t x</en> một nghìn không trăm tám mươi ti"},
      {"mã AB-12CD", "mã <en>a b</en> mười hai <en>c d</en>"},
      {"mã BH-2024-VN-778899",
       "mã <en>b h</en> gạch ngang hai không hai bốn gạch ngang <en>v n</en> gạch ngang bảy "
       "bảy tám tám chín chín"},
      {"mã HN-12-34", "mã <en>h n</en> gạch ngang một hai gạch ngang ba bốn"},
      {"mua ở Shopee.VN", "mua ở <en>shopee</en> chấm <en>v n</en>"},
      {"vào Tiki.VN nhé", "vào <en>tiki</en> chấm <en>v n</en> nhé"},
      {"trang HTTPS://ĐÀ.VN", "trang <en>https</en> đà chấm <en>v n</en>"},
      {"mở NVIDIA.txt nhé", "mở <en>nvidia</en> chấm <en>txt</en> nhé"},
      // The same codes without an abbreviation read the same way.
      {"mã BH-2024-XY-778899",
       "mã <en>b h</en> gạch ngang hai không hai bốn gạch ngang <en>x y</en> gạch ngang bảy "
       "bảy tám tám chín chín"},
      {"mua ở shopee.vn", "mua ở <en>shopee</en> chấm <en>v n</en>"},
  });
}

// A table abbreviation is expanded only as a word of its own: joined to a
// name by a hyphen or glued to a capitalised word, its capitals are read as
// any acronym's are.
TEST(NormalizeCapitalsCodes, AbbreviationsInsideNames) {
  expect_normalized({
      {"TP-Link", "<en>t p</en> link"},
      {"Router TP-Link Archer C6", "router <en>t p</en> link archer xê sáu"},
      {"TPBank", "<en>t p</en> bank"},
      {"Ngân hàng TPBank chi nhánh", "ngân hàng <en>t p</en> bank chi nhánh"},
      {"M-TP", "mờ <en>t p</en>"},
      {"VNExpress đưa tin", "<en>v n</en> express đưa tin"},
      {"VNPay", "<en>v n</en> pay"},
      // As words of their own, or joined to one another or to places.
      {"TP HCM", "thành phố hồ chí minh"},
      {"TP Thủ Đức", "thành phố thủ đức"},
      {"TP.HCM", "thành phố hồ chí minh"},
      {"TP. Hồ Chí Minh", "thành phố hồ chí minh"},
      {"Tuyến HN-HCM", "tuyến hà nội hồ chí minh"},
      {"Tuyến HN-TP.HCM", "tuyến hà nội thành phố hồ chí minh"},
      {"cao tốc TP.HCM-Long Thành-Dầu Giây",
       "cao tốc thành phố hồ chí minh long thành dầu giây"},
      {"HN-Lào Cai", "hà nội lào cai"},
      {"UBND-HĐND", "uỷ ban nhân dân hội đồng nhân dân"},
      {"VN-Index tăng", "<en>v n</en> index tăng"},
  });
}

// After a document's number and its "/", each part of the code of the kind
// and the issuer of the document reads as it would alone: a table
// abbreviation is expanded there, whatever it is joined to. A one-letter unit
// symbol joined to a name is a letter of the name (a Vietnamese word after
// its "." opens a sentence), and no table reading drops a letter of its word.
TEST(NormalizeCapitalsCodes, DocumentCodesUnitLettersAndTableWords) {
  expect_normalized({
      {"Theo báo cáo số 123/BC-UBND",
       "theo báo cáo số một trăm hai mươi ba trên <en>b c</en> uỷ ban nhân dân"},
      {"Thông báo 12/TB-UBND", "thông báo mười hai trên <en>t b</en> uỷ ban nhân dân"},
      {"Kế hoạch 45/KH-UBND", "kế hoạch bốn mươi lăm trên <en>k h</en> uỷ ban nhân dân"},
      {"Nghị quyết 01/2024/NQ-HĐND",
       "nghị quyết không một trên hai nghìn không trăm hai mươi bốn trên <en>n q</en> hội đồng "
       "nhân dân"},
      {"Công văn 1234/UBND-KT",
       "công văn một nghìn hai trăm ba mươi bốn trên uỷ ban nhân dân <en>k t</en>"},
      {"Công văn 56/BHXH-CSYT", "công văn năm mươi sáu trên bảo hiểm xã hội <en>c s y t</en>"},
      // There the ministry, elsewhere the organising committee.
      {"Thông tư 15/2023/TT-BTC",
       "thông tư mười lăm trên hai nghìn không trăm hai mươi ba trên <en>t t</en> bộ tài chính"},
      {"Bộ Tài chính (BTC)", "bộ tài chính, ban tổ chức"},
      // Parts that are no table key read as before.
      {"Quyết định 15/2023/QĐ-TTg",
       "quyết định mười lăm trên hai nghìn không trăm hai mươi ba trên qui đê tê tê gờ"},
      // Codes of three parts or more are codes of documents too, not
      // identifiers read with their hyphens.
      {"Kế hoạch số 15/KH-UBND-VX",
       "kế hoạch số mười lăm trên <en>k h</en> uỷ ban nhân dân <en>v x</en>"},
      {"Công văn 12/UBND-KT-TH",
       "công văn mười hai trên uỷ ban nhân dân <en>k t</en> <en>t h</en>"},
      {"Quyết định 12/QĐ-UBND-HC", "quyết định mười hai trên qui đê uỷ ban nhân dân <en>h c</en>"},
      {"Thông tư liên tịch 02/2015/TTLT-BTNMT-BNV",
       "thông tư liên tịch không hai trên hai nghìn không trăm mười lăm trên <en>t t l t</en> "
       "<en>b t n m t</en> <en>b n v</en>"},
      {"tệp 12/app-config-v2",
       "tệp mười hai trên <en>app</en> gạch ngang <en>config</en> gạch ngang <en>v</en> hai"},
      // Without a document number before it a key joined to a name stays
      // part of the name.
      {"Router TP-Link", "router <en>t p</en> link"},
      {"Giá BC-UBND", "giá <en>b c</en> <en>u b n d</en>"},
      // A unit symbol joined to a capitalised word is a letter.
      {"Vòng 5 V-League", "vòng năm vê league"},
      {"vòng 5 V.League", "vòng năm vê league"},
      {"giải V.League 1", "giải vê league một"},
      {"xe 5 W-Series", "xe năm đắp liu series"},
      {"Giải 5 A-League", "giải năm a league"},
      {"Xe 3 W.Series", "xe ba đắp liu series"},
      {"Xe 2 T-Cross", "xe hai tê cross"},
      // A unit that ends its word, or runs into a reading or a sentence.
      {"điện áp 220 V.", "điện áp hai trăm hai mươi vôn."},
      {"sạc 5 V-2 A", "sạc năm vôn hai a"},
      {"5kg-10%", "năm ki lô gam mười phần trăm"},
      {"Đi 5 m.Sau đó nghỉ", "đi năm mét. sau đó nghỉ"},
      {"Đi 5 V.Sau đó nghỉ", "đi năm vôn. sau đó nghỉ"},
      {"Điện áp 220 V.Tiếp theo là pin", "điện áp hai trăm hai mươi vôn. tiếp theo là pin"},
      {"Card đồ họa NVIDIA GeForce", "card đồ họa <en>nvidia</en> ge force"},
  });
}

// A run of capitals that can be said as a word is the word, in English, and
// so is the word after the letters of an abbreviation; two or more capital
// words spelled as Vietnamese syllables, as messages without marks write
// them, or holding «Đ» or a vowel mark, are Vietnamese words, and so is one
// spelled as only Vietnamese spells. What can be neither is spelled, as
// before.
TEST(NormalizeCapitalsCodes, WordsInCapitalsAreReadAsWords) {
  expect_normalized({
      {"Nhóm nhạc BLACKPINK", "nhóm nhạc <en>blackpink</en>"},
      {"hãng SAMSUNG", "hãng <en>samsung</en>"},
      {"Dynamic AMOLED 2X", "dynamic <en>amoled</en> hai ích"},
      {"GNOME 46", "<en>gnome</en> bốn mươi sáu"},
      {"thành viên ASUS", "thành viên <en>asus</en>"},
      {"quỹ UNICEF hỗ trợ", "quỹ <en>unicef</en> hỗ trợ"},
      {"mua ở HIGHLANDS COFFEE", "mua ở <en>highlands</en> <en>coffee</en>"},
      {"ví MoMo", "ví <en>momo</en>"},
      {"Camera WiFi", "camera <en>wifi</en>"},
      {"nhập mã FREESHIP30", "nhập mã <en>freeship</en> ba mươi"},
      {"Vi-rút SARS-CoV-2", "vi rút <en>sars</en> gạch ngang <en>cov</en> gạch ngang hai"},
      {"Hãng QUALCOMM và PFIZER", "hãng <en>qualcomm</en> và <en>pfizer</en>"},
      {"Hãng BOSCH và SCHNEIDER", "hãng <en>bosch</en> và <en>schneider</en>"},
      // A word after the letters of an abbreviation: the letters, then the word.
      {"Ngân hàng VPBANK và MBBANK", "ngân hàng <en>v p bank</en> và <en>m b bank</en>"},
      {"Đọc VNEXPRESS mỗi sáng", "đọc <en>v n express</en> mỗi sáng"},
      {"Mua ở FPTSHOP", "mua ở <en>f p t shop</en>"},
      {"Trường HCMUTE", "trường <en>h c m u t e</en>"},
      // Alone on a line such words read as before.
      {"UNICEF", "unicef"},
      // Vietnamese without marks.
      {"ND: CHUYEN TIEN AN TRUA", "<en>n d</en>, chuyen tien an trua"},
      {"CANH BAO: Ngan hang KHONG BAO GIO hoi ma OTP",
       "canh bao, ngan hang khong bao gio hoi ma <en>o t p</en>"},
      {"Chuyển cho NGUYEN VAN A nhé", "chuyển cho nguyen van a nhé"},
      {"ND THANH TOAN PHI SMS THANG 6", "<en>n d</en> thanh toan phi <en>s m s</en> thang sáu"},
      {"chú ý: ĐƯỜNG ĐANG SỬA", "chú ý, đường đang sửa"},
      {"đẹp QUÁ ĐI MẤT", "đẹp quá đi mất"},
      {"Trạng thái ĐANG giao", "trạng thái đang giao"},
      // A number among the words does not part them.
      {"ND: NOP TIEN DIEN THANG 10 MA KH PD123",
       "<en>n d</en>, nop tien dien thang mười ma <en>k h</en> pê đê một hai ba"},
      {"QUY KHACH DA NAP 100000 VAO TK cua ban",
       "quy khach da nap một trăm nghìn vao <en>t k</en> cua ban"},
      {"Giá USD 25 TĂNG", "giá <en>u s d</en> hai mươi lăm tăng"},
      // One word spelled as only Vietnamese spells is Vietnamese too.
      {"Điện máy XANH", "điện máy xanh"},
      {"TK cua ban da bi KHOA", "<en>t k</en> cua ban da bi khoa"},
      {"Tuyet doi KHONG cung cap ma", "tuyet doi khong cung cap ma"},
      {"Anh NGUYEN và chị TRUONG", "anh nguyen và chị truong"},
      {"Ứng dụng CHAT mới", "ứng dụng <en>chat</en> mới"},
      {"Mã SALE50 và GIAM30", "mã <en>sale</en> năm mươi và giam ba mươi"},
      // Among Vietnamese capital words a syllable that looks like a numeral
      // is a word, unless a numbering word stands before it.
      {"Công ty THẾ GIỚI DI ĐỘNG", "công ty thế giới di động"},
      {"Công ty XI MĂNG Hà Tiên", "công ty xi măng hà tiên"},
      {"Sản phẩm VI SINH", "sản phẩm vi sinh"},
      {"ND: CHUYEN TIEN DI CHO", "<en>n d</en>, chuyen tien di cho"},
      {"CHO DI CHUYEN", "cho di chuyen"},
      {"ĐẠI HỘI XI", "đại hội mười một"},
      {"QUỐC HỘI KHÓA XI", "quốc hội khóa mười một"},
      // Short runs without the vowels of a word stay abbreviations, and so do
      // runs that spell no word; English words of the table stay English.
      {"Ủy ban UBND và AMD", "ủy ban uỷ ban nhân dân và <en>a m d</en>"},
      {"kênh VTV, số ĐT", "kênh <en>v t v</en>, số đê tê"},
      {"Tổ chức OECD và IEEE", "tổ chức <en>o e c d</en> và <en>i e e e</en>"},
      {"viết HTML", "viết <en>h t m l</en>"},
      {"Giá USD và CEO", "giá <en>u s d</en> và <en>c e o</en>"},
      {"Lệnh WHERE id NOT IN", "lệnh <en>where</en> id <en>not</en> <en>in</en>"},
      {"Muối CaCO3", "muối xê a xê ô ba"},
      {"CaCO₃ → CaO", "xê a xê ô ba đến xê a ô"},
      {"Tôi yêu NAM", "tôi yêu <en>n a m</en>"},
  });
}

// The capitals of a code glued to a digit are spelled in the letter names of
// the code's other letters, never left raw: in English, or in Vietnamese when
// its other letters stand one by one.
TEST(NormalizeCapitalsCodes, CodeLettersAreSpelled) {
  expect_normalized({
      {"Căn hộ 2PN 2WC", "căn hộ hai <en>p n</en> hai <en>w c</en>"},
      {"Camera chính 200MP", "camera chính hai trăm <en>m p</en>"},
      {"Sony WH-1000XM5", "sony <en>w h</en> một nghìn <en>x m</en> năm"},
      {"mã 230915KJ9PQR",
       "mã hai trăm ba mươi nghìn chín trăm mười lăm <en>k j</en> chín <en>p q r</en>"},
      {"Căn hộ 2PN/2WC", "căn hộ hai <en>p n</en> trên hai <en>w c</en>"},
      {"Casio fx-580VN X", "casio fx năm trăm tám mươi <en>v n</en> ích"},
      {"ký hiệu 1C24TAA", "ký hiệu một xê hai mươi bốn tê a a"},
      {"tai nghe 520BT", "tai nghe năm trăm hai mươi <en>b t</en>"},
      {"quay 4K 30FPS", "quay bốn ca ba mươi <en>f p s</en>"},
      {"Đặt 2ĐT", "đặt hai đê tê"},
      {"được 10ĐIỂM", "được mười điểm"},
      {"khu 4ROOMS", "khu bốn <en>rooms</en>"},
      // Capitals that open a code before digits with small letters after them.
      {"Xe SH350i mới", "xe ét hát ba trăm năm mươi i mới"},
      {"Xe AB125 và SH150i", "xe a bê một hai năm và ét hát một trăm năm mươi i"},
      {"Chỉ số CO2e", "chỉ số xê ô hai e"},
      // Codes the acronym step reads whole are read as before, and so are
      // one letter after a number and letters going on in small ones.
      {"mã AB12CD", "mã a bê một hai xê đê"},
      {"Xiaomi 14T Pro", "xiaomi mười bốn tê pro"},
      {"Dynamic AMOLED 2X", "dynamic <en>amoled</en> hai ích"},
      {"mạng 5GHz", "mạng năm gi ga héc"},
  });
}

// A Roman-looking run joined by "-" to another part of a code, or holding
// L, C, D or M before a product's name or number, is letters; after a word
// that ranks or classes, a single I, V or X is a number, a fraction's too.
TEST(NormalizeCapitalsCodes, RomanLookingNamesAndRankedNumerals) {
  expect_normalized({
      {"Chuột MX Master", "chuột <en>m x</en> master"},
      {"Bàn phím MX Keys", "bàn phím <en>m x</en> keys"},
      {"độ phủ màu 100% DCI-P3", "độ phủ màu một trăm phần trăm <en>d c i</en> pê ba"},
      {"Mazda CX-5 mới", "mazda <en>c x</en> năm mới"},
      {"Lexus LX 570", "lexus <en>l x</en> năm trăm bảy mươi"},
      {"Xe CX 5", "xe <en>c x</en> năm"},
      {"Cáp DVI-D", "cáp <en>d v i</en> đê"},
      {"Cổng DVI-D và DVI-I", "cổng <en>d v i</en> đê và <en>d v i</en> i"},
      // Numerals of I, V and X alone are grades, joined to a code or not.
      {"Giá xăng RON 95-III", "giá xăng <en>r o n</en> chín mươi lăm ba"},
      {"dầu DO 0,05S-II", "dầu <en>d o</en> không phẩy không năm ét hai"},
      // A range of numerals, a numbering word, a regnal number stay numbers.
      {"thế kỷ XIX-XX", "thế kỷ mười chín hai mươi"},
      {"thế kỷ XX-XXI", "thế kỷ hai mươi hai mươi mốt"},
      {"Chương LX 5", "chương sáu mươi năm"},
      {"Phụ lục II-A", "phụ lục hai a"},
      {"vua Louis XIV", "vua louis mười bốn"},
      {"Louis XIV Versailles", "louis mười bốn versailles"},
      {"thế kỷ XX Nam Bộ", "thế kỷ hai mươi nam bộ"},
      {"Mức lương tối thiểu vùng I", "mức lương tối thiểu vùng một"},
      {"dưới mức báo động I", "dưới mức báo động một"},
      {"Thế chiến I", "thế chiến một"},
      {"Khu vực I, II, III", "khu vực một, hai, ba"},
      {"Quân khu V", "quân khu năm"},
      {"hạng V", "hạng năm"},
      {"nhóm I và loại X", "nhóm một và loại mười"},
      {"cấp độ V", "cấp độ năm"},
      {"tiểu đường tuýp I", "tiểu đường tuýp một"},
      {"Thương binh hạng I/4", "thương binh hạng một trên bốn"},
      {"mục I/2", "mục một trên hai"},
      {"điểm A/4", "điểm a trên bốn"},
      // A letter of a name after such a word, and abbreviations after one.
      {"Giải V-League", "giải vê league"},
      {"nhóm MC", "nhóm <en>m c</en>"},
      {"loại C", "loại xê"},
      {"tia X", "tia ích"},
  });
}

}  // namespace
}  // namespace vyr::vi_normalizer
