"""The reviewed corpus: every sentence of tests/corpus reads as approved, and
the tool that keeps it (scripts/corpus.py) reports every kind of change."""

from __future__ import annotations

import importlib.util
import io
import pathlib
import sys

import pytest

ROOT = pathlib.Path(__file__).resolve().parents[2]


def _load_tool():
    spec = importlib.util.spec_from_file_location("corpus_tool", ROOT / "scripts" / "corpus.py")
    module = importlib.util.module_from_spec(spec)
    sys.modules[spec.name] = module  # dataclasses look their module up by name
    spec.loader.exec_module(module)
    return module


corpus = _load_tool()


def test_every_sentence_reads_as_approved():
    assert corpus.genres(corpus.CORPUS_DIR), f"no corpus in {corpus.CORPUS_DIR}"
    out = io.StringIO()
    status = corpus.check(out=out)
    assert status == 0, "\n" + out.getvalue()


def test_stats_ends_with_the_totals():
    out = io.StringIO()
    corpus.stats(out=out)
    lines = corpus.read_corpus(corpus.CORPUS_DIR)
    faults = sum(line.family is not None for line in lines)
    assert out.getvalue().splitlines()[-1] == f"corpus: {len(lines)} lines, {faults} known faults"


# The tool on a corpus of its own. «Giá 15.000đ.» reads «giá mười lăm nghìn đồng.».
PRICE = "Giá 15.000đ."
PRICE_READING = "giá mười lăm nghìn đồng."


def write(tmp_path, *rows):
    (tmp_path / "shop.tsv").write_text("".join("\t".join(r) + "\n" for r in rows), encoding="utf-8")
    return tmp_path


def run_check(corpus_dir):
    out = io.StringIO()
    return corpus.check(corpus_dir, out=out), out.getvalue()


@pytest.mark.parametrize(
    "row, kind",
    [
        ((PRICE, PRICE_READING), None),
        ((PRICE,), "unreviewed"),
        ((PRICE, "giá mười lăm đồng."), "changed"),
        ((PRICE, "giá mười lăm đồng.", "money", "giá mười năm nghìn đồng."), "changed"),
        ((PRICE, "giá mười lăm đồng.", "money", PRICE_READING), "fixed"),
    ],
)
def test_check_reports_each_kind_of_change(tmp_path, row, kind):
    status, report = run_check(write(tmp_path, row))
    if kind is None:
        assert status == 0, report
        return
    assert status == 1
    assert f"shop:1  {kind}" in report
    assert f"input:    {PRICE}" in report and f"actual:   {PRICE_READING}" in report


def test_approve_records_the_reading_and_clears_a_fixed_fault(tmp_path):
    write(tmp_path, (PRICE,), (PRICE, "old", "money", PRICE_READING))
    corpus.approve(["shop"], None, None, tmp_path, out=io.StringIO())
    lines = corpus.read_genre(tmp_path, "shop")
    assert [(ln.approved, ln.family) for ln in lines] == [(PRICE_READING, None)] * 2
    assert run_check(tmp_path)[0] == 0


def test_a_fault_keeps_its_mark_until_its_right_reading_comes(tmp_path):
    write(tmp_path, (PRICE,))
    corpus.approve(["shop:1"], "money", "giá mười năm nghìn đồng.", tmp_path, out=io.StringIO())
    (line,) = corpus.read_genre(tmp_path, "shop")
    assert (line.approved, line.family, line.right) == (
        PRICE_READING, "money", "giá mười năm nghìn đồng.")
    assert run_check(tmp_path)[0] == 0
    corpus.approve(["shop:1"], None, None, tmp_path, out=io.StringIO())
    assert corpus.read_genre(tmp_path, "shop")[0].family == "money"


@pytest.mark.parametrize(
    "rows, call, message",
    [
        ([(PRICE, "a", "b")], lambda d: corpus.read_genre(d, "shop"), "1, 2 or 4"),
        ([(PRICE,)], lambda d: corpus.approve(["shop:2"], None, None, d), "has 1 lines"),
        ([(PRICE,)], lambda d: corpus.approve(["news"], None, None, d), "no file news.tsv"),
        ([(PRICE,), (PRICE,)], lambda d: corpus.approve(["shop"], "f", "r", d), "one line"),
        ([(PRICE,)], lambda d: corpus.approve(["shop:1"], "f", None, d), "go together"),
        ([(PRICE,)], lambda d: corpus.approve(["shop:1"], "f", PRICE_READING, d), "already"),
    ],
)
def test_refused_requests(tmp_path, rows, call, message):
    write(tmp_path, *rows)
    with pytest.raises(corpus.CorpusError, match=message):
        call(tmp_path)
