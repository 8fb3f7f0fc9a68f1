#!/usr/bin/env python3
"""The reviewed corpus: real sentences and the readings approved for them.

Every file tests/corpus/<genre>.tsv holds one sentence a line, with columns
separated by a tab:

    sentence <TAB> approved reading
    sentence <TAB> approved reading <TAB> fault family <TAB> right reading

The second form is a known fault: the approved reading is what the normaliser
gives now, which is wrong, and the right reading is what it must give. A line
with the sentence alone has not been reviewed yet.

    python scripts/corpus.py check [GENRE...]    # every line against its approved reading
    python scripts/corpus.py approve LINE...     # record the current readings after review
    python scripts/corpus.py approve LINE --fault FAMILY --right "..."
    python scripts/corpus.py stats               # known faults by family

LINE is GENRE (every line of a file), GENRE:N or GENRE:N-M (1-based line
numbers). `check` exits 1 if any line's reading differs from its approved
reading, if a known fault now gives its right reading (it must be approved),
if a line is not reviewed yet, or if `normalize_batch` disagrees with
`normalize`. It runs against the installed package.
"""

from __future__ import annotations

import argparse
import collections
import dataclasses
import pathlib
import sys

CORPUS_DIR = pathlib.Path(__file__).resolve().parent.parent / "tests" / "corpus"


@dataclasses.dataclass
class Line:
    genre: str
    number: int
    sentence: str
    approved: str | None = None
    family: str | None = None
    right: str | None = None

    @property
    def name(self) -> str:
        return f"{self.genre}:{self.number}"

    def to_tsv(self) -> str:
        fields = [self.sentence]
        if self.approved is not None:
            fields.append(self.approved)
            if self.family is not None:
                fields += [self.family, self.right or ""]
        return "\t".join(fields)


class CorpusError(Exception):
    pass


def parse_line(genre: str, number: int, text: str) -> Line:
    fields = text.split("\t")
    where = f"{genre}:{number}"
    if not fields[0].strip():
        raise CorpusError(f"{where}: empty sentence")
    if len(fields) == 1:
        return Line(genre, number, fields[0])
    if len(fields) == 2:
        return Line(genre, number, fields[0], fields[1])
    if len(fields) == 4 and fields[2] and fields[3]:
        return Line(genre, number, fields[0], fields[1], fields[2], fields[3])
    raise CorpusError(f"{where}: expected 1, 2 or 4 tab-separated fields, found {len(fields)}")


def genre_path(corpus_dir: pathlib.Path, genre: str) -> pathlib.Path:
    return corpus_dir / f"{genre}.tsv"


def read_genre(corpus_dir: pathlib.Path, genre: str) -> list[Line]:
    text = genre_path(corpus_dir, genre).read_text(encoding="utf-8")
    return [parse_line(genre, i, t) for i, t in enumerate(text.splitlines(), 1)]


def write_genre(corpus_dir: pathlib.Path, genre: str, lines: list[Line]) -> None:
    path = genre_path(corpus_dir, genre)
    tmp = path.with_suffix(".tsv.tmp")
    tmp.write_text("".join(line.to_tsv() + "\n" for line in lines), encoding="utf-8")
    tmp.replace(path)


def genres(corpus_dir: pathlib.Path) -> list[str]:
    return sorted(p.stem for p in corpus_dir.glob("*.tsv"))


def read_corpus(corpus_dir: pathlib.Path) -> list[Line]:
    return [line for g in genres(corpus_dir) for line in read_genre(corpus_dir, g)]


def current_readings(lines: list[Line]) -> tuple[list[str], list[str]]:
    """The readings of single calls and of one batch over the same lines."""
    import vyr_g2p

    normalizer = vyr_g2p.Normalizer()
    sentences = [line.sentence for line in lines]
    return [normalizer.normalize(s) for s in sentences], normalizer.normalize_batch(sentences)


@dataclasses.dataclass
class Finding:
    kind: str  # "changed", "fixed", "unreviewed", "batch"
    line: Line
    actual: str
    batch: str | None = None

    def report(self) -> str:
        line = self.line
        head = f"{line.name}  {self.kind}"
        if line.family:
            head += f" (known fault: {line.family})"
        rows = [head, f"  input:    {line.sentence}"]
        if line.approved is not None:
            rows.append(f"  approved: {line.approved}")
        if line.right is not None and self.kind != "fixed":
            rows.append(f"  right:    {line.right}")
        rows.append(f"  actual:   {self.actual}")
        if self.batch is not None:
            rows.append(f"  batch:    {self.batch}")
        return "\n".join(rows)


def findings(lines: list[Line], actual: list[str], batch: list[str]) -> list[Finding]:
    out = []
    for line, single, batched in zip(lines, actual, batch):
        if single != batched:
            out.append(Finding("batch", line, single, batched))
        if line.approved is None:
            out.append(Finding("unreviewed", line, single))
        elif single != line.approved:
            fixed = line.family is not None and single == line.right
            out.append(Finding("fixed" if fixed else "changed", line, single))
    return out


def check(corpus_dir: pathlib.Path = CORPUS_DIR, only: list[str] | None = None,
          out=sys.stdout) -> int:
    lines = read_corpus(corpus_dir)
    if only:
        unknown = set(only) - set(genres(corpus_dir))
        if unknown:
            raise CorpusError(f"no such genre: {', '.join(sorted(unknown))}")
        lines = [line for line in lines if line.genre in only]
    actual, batch = current_readings(lines)
    found = findings(lines, actual, batch)
    for f in found:
        print(f.report(), file=out)
    counts = collections.Counter(f.kind for f in found)
    summary = ", ".join(f"{counts[k]} {k}" for k in ("changed", "fixed", "unreviewed", "batch"))
    print(f"corpus: {len(lines)} lines, {summary}", file=out)
    if found:
        print("review each line; approve the better ones with "
              "`python scripts/corpus.py approve GENRE:N`", file=out)
    return 1 if found else 0


def parse_selector(selector: str, corpus_dir: pathlib.Path) -> tuple[str, range | None]:
    genre, _, numbers = selector.partition(":")
    if not genre_path(corpus_dir, genre).exists():
        raise CorpusError(f"{selector}: no file {genre}.tsv in {corpus_dir}")
    if not numbers:
        return genre, None
    first, _, last = numbers.partition("-")
    try:
        lo, hi = int(first), int(last or first)
    except ValueError:
        raise CorpusError(f"{selector}: expected GENRE, GENRE:N or GENRE:N-M") from None
    if lo < 1 or hi < lo:
        raise CorpusError(f"{selector}: bad line range")
    return genre, range(lo, hi + 1)


def approve(selectors: list[str], family: str | None, right: str | None,
            corpus_dir: pathlib.Path = CORPUS_DIR, out=sys.stdout) -> int:
    if (family is None) != (right is None):
        raise CorpusError("--fault and --right go together")
    chosen: dict[str, set[int] | None] = {}
    for selector in selectors:
        genre, numbers = parse_selector(selector, corpus_dir)
        if numbers is None or chosen.get(genre, set()) is None:
            chosen[genre] = None
        else:
            chosen.setdefault(genre, set()).update(numbers)
    if family is not None and (len(chosen) != 1 or any(v is None or len(v) != 1
                                                       for v in chosen.values())):
        raise CorpusError("--fault marks one line at a time")
    for genre, numbers in chosen.items():
        lines = read_genre(corpus_dir, genre)
        if numbers is not None and max(numbers) > len(lines):
            raise CorpusError(f"{genre}: has {len(lines)} lines, not {max(numbers)}")
        picked = [ln for ln in lines if numbers is None or ln.number in numbers]
        readings, _ = current_readings(picked)
        for line, reading in zip(picked, readings):
            approve_line(line, reading, family, right, out)
        write_genre(corpus_dir, genre, lines)
    return 0


def approve_line(line: Line, reading: str, family: str | None, right: str | None, out) -> None:
    if family is not None:
        if any(c in text for text in (family, right) for c in "\t\n"):
            raise CorpusError("a family or right reading holds a tab or a line break")
        if reading == right:
            raise CorpusError(f"{line.name}: gives its right reading already; approve it plainly")
        line.family, line.right = family, right
    elif line.family is not None and reading == line.right:
        print(f"{line.name}: fixed, no longer a known fault ({line.family})", file=out)
        line.family = line.right = None
    if line.approved != reading:
        print(f"{line.name}: approved: {reading}", file=out)
    line.approved = reading


def stats(corpus_dir: pathlib.Path = CORPUS_DIR, out=sys.stdout) -> int:
    lines = read_corpus(corpus_dir)
    by_genre = collections.Counter(line.genre for line in lines)
    faults = collections.Counter(line.family for line in lines if line.family)
    unreviewed = sum(line.approved is None for line in lines)
    print("lines by genre:", file=out)
    for genre in sorted(by_genre):
        print(f"  {genre:24} {by_genre[genre]:5}", file=out)
    print("known faults by family:", file=out)
    for family, n in sorted(faults.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {family:24} {n:5}", file=out)
    if unreviewed:
        print(f"unreviewed lines: {unreviewed}", file=out)
    print(f"corpus: {len(lines)} lines, {sum(faults.values())} known faults", file=out)
    return 0


def main(argv: list[str] | None = None) -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--dir", type=pathlib.Path, default=CORPUS_DIR, help=argparse.SUPPRESS)
    verbs = parser.add_subparsers(dest="verb", required=True)
    p = verbs.add_parser("check", help="compare every line with its approved reading")
    p.add_argument("genres", nargs="*", metavar="GENRE", help="only these files")
    p = verbs.add_parser("approve", help="record the current readings of lines after review")
    p.add_argument("lines", nargs="+", metavar="LINE", help="GENRE, GENRE:N or GENRE:N-M")
    p.add_argument("--fault", metavar="FAMILY", help="mark the line a known fault of FAMILY")
    p.add_argument("--right", metavar="READING", help="the reading the line must have")
    verbs.add_parser("stats", help="known faults by family")
    args = parser.parse_args(argv)
    try:
        if args.verb == "check":
            return check(args.dir, args.genres)
        if args.verb == "approve":
            return approve(args.lines, args.fault, args.right, args.dir)
        return stats(args.dir)
    except (CorpusError, OSError) as e:
        print(f"corpus.py: {e}", file=sys.stderr)
        return 2


if __name__ == "__main__":
    sys.exit(main())
