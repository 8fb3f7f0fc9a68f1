"""Hostile inputs finish: each family below took seconds at 10^4 characters and
would take minutes or hours at these sizes if any pass were quadratic. No
timing is asserted; a hang shows as the suite's timeout. A call may instead
stop with PanicException (the backtracking limit), never with anything else.
"""

from __future__ import annotations

import pytest

import vyr_g2p

N = 200_000

NORMALIZE_FAMILIES = {
    "unclosed (": "(" * N,
    "unclosed [": "[" * N,
    "unclosed <en>": "<en>a " * (N // 6),
    "unclosed <En>, closed after a line break": "<En>a " * (N // 6) + "\n</eN>",
    "unclosed markers": "__start_en__ " * (N // 13),
    "unclosed markers, closed after a line break": "__Start_En__ " * (N // 13) + "\n__end_en__",
    "digits": "7" * N,
    "dots": "." * N,
    "commas": "," * N,
    "dashes": "-" * N,
    "1-1-1-": "1-" * (N // 2),
    "1/1/1/": "1/" * (N // 2),
    "1/1-1/1-": "1/1-" * (N // 4),
    "1h-1h-1h-": "1h-" * (N // 3),
    "1 - 1 - 1": "1 - " * (N // 4),
    "quý quý quý": "quý " * (N // 4),
    "quý 1/quý 1/": "quý 1/" * (N // 6),
    "scores": "thắng 1-1 " * (N // 10),
    "zero-padded days": "ngày 01 " * (N // 8),
    "date word, long white space, a pair": "ngày" + " " * N + "15/8",
    "1.1.1.": "1." * (N // 2),
    "1.1.1. then a currency sign": "1." * (N // 2) + "1 x 2$",
    "1,1,1, then a percent sign": "1," * (N // 2) + "1 x 2%",
    "2x2x2x": "2x" * (N // 2),
    "ascii word then à": "a" * N + "à",
    "capitals": "ABCD " * (N // 5),
    "digit groups": "123 " * (N // 4),
    "currency sign and digits": "$" + "1" * N,
    "a.a.a.": "a." * (N // 2),
    "a-a-a-": "a-" * (N // 2),
    "a/a/a/": "a/" * (N // 2),
    "a@a@a@": "a@" * (N // 2),
    "/./././": "/." * (N // 2),
    "a.b.c--": "a.b.c--" * (N // 7),
    "+84 +84 +84": "+84 " * (N // 4),
    "(+(+(+": "(+" * (N // 2),
    "0 12 12 12": "0" + " 12" * (N // 3),
    "1900-1900-": "1900-" * (N // 5),
    "digit groups then a unit": "1" + " 000" * (N // 4) + " kg",
    "digit groups then a decimal point": "1" + " 000" * (N // 4) + ".5",
    "1m1m1m": "1m" * (N // 2),
    "a1.1.1.": "a" + "1." * (N // 2),
    "superscript digits": "\u00b9" * N,
    "word/unit": "đồng/m2" * (N // 7),
    "number over unit over unit": "5/10kg/" * (N // 7),
    "capitals with marks": "x " + "ĐÔNG NAM " * (N // 9),
    "capital syllables, a marked word last": "x " + "NAM " * (N // 4) + "Á",
    "glued capitals with marks": "x " + "XĂNGĐÔNG" * (N // 12),
    "TP-TP-": "TP-" * (N // 3),
    "TPBank": "TPBank" * (N // 6),
    "a-TP-a-TP-": "a-TP-" * (N // 5),
    "TP.HCM-Long-": "TP.HCM-Long-" * (N // 12),
    "numbering words and numerals": "thế kỷ X " * (N // 10),
    "Roman-looking abbreviations": "CV MC " * (N // 6),
    "double quotes": '"' * N,
    "single quotes": "'" * N,
    "curly quotes": "\u201c\u201d" * (N // 2),
    "primes": "\u2032\u2033" * (N // 2),
    "1\"1\"1\"": '1"' * (N // 2),
    "1'1'1'": "1'" * (N // 2),
    "digits then a quote": "1" * N + '"',
    "quoted numbers": '"a 1" ' * (N // 6),
    "opened quotes then a number": "'a " * (N // 3) + "1'",
    "minutes and seconds": "1'2\" " * (N // 5),
    "equals then minus letters": "=-a" * (N // 3),
    "spaces then minus letter": "=" + " " * N + "-a",
    "signs with decompositions": "\u2103\U0001d412\u338f" * (N // 3),
    "address query beyond ASCII": "https://x.vn/?q=" + "phở+" * (N // 8),
    "groups of four digits": "1234 " * (N // 5),
    "years in groups of four": "2019 " * (N // 5),
    "licence plates": "51B-123.45 " * (N // 11),
    "pairs before a count": "ngày 1-2 lần " * (N // 13),
    "x between quantities": "1 gói x " * (N // 8),
    "list bullets": "\n-3 quả" * (N // 7),
    "signs of an expression": "1 + 1 - " * (N // 8),
}


def _normalize_or_panic(normalizer, text):
    try:
        return normalizer.normalize(text)
    except BaseException as exc:  # PanicException derives from BaseException
        if type(exc).__name__ != "PanicException":
            raise
        return None


@pytest.mark.parametrize("name", sorted(NORMALIZE_FAMILIES))
def test_hostile_normalize_finishes(name):
    _normalize_or_panic(vyr_g2p.Normalizer(), NORMALIZE_FAMILIES[name])


def test_ordinary_long_text_never_hits_the_backtracking_limit():
    sentence = ("Ngày 12/5/2024, giá vàng tăng 1.5% lên 75,3 triệu đồng/lượng; "
                "xem https://vnexpress.net/kinh-te hoặc gọi 0912 345 678. ")
    text = sentence * (10_000_000 // len(sentence.encode()) + 1)
    out = vyr_g2p.Normalizer().normalize(text)
    assert "phần trăm" in out


@pytest.mark.parametrize("text", ["a" * N, "à" * (N // 2), "<en>a " * (N // 6),
                                  "<en>a " * (N // 6) + "\n</en>"],
                         ids=["ascii word", "vietnamese word", "unclosed <en>",
                              "closed on the next line"])
def test_hostile_phonemize_finishes(make_dictionary, text):
    g2p = vyr_g2p.G2P(make_dictionary({"a": "a"}))
    g2p.phonemize(text)
