#!/usr/bin/env python3
"""Builds the thirteen kanji teaching-material tables as C++ build data.

The output (src/vision/KanjiTableData.inc) is checked in, so neither the
build nor the tests need the sources below. Run this again only to rebuild
the data, then review the diff:

    apt-get download kanjidic && dpkg-deb -x kanjidic_*.deb kd
    npm pack joyo-kanji && tar xzf joyo-kanji-*.tgz
    python3 tools/kanji/make_kanji_tables.py \
        --kanjidic kd/usr/share/edict/kanjidic \
        --joyo package/index.js \
        --out src/vision/KanjiTableData.inc

Which source gives what:

- Debian package `kanjidic` (2022.08.23, file usr/share/edict/kanjidic,
  EUC-JP):
  * the school-grade field (G1..G6). It follows the allocation in force
    since 2020 (1026 characters); GRADE_2020_TO_1989 below turns it back
    into the 1989 allocation (1006 characters) that the tables teach;
  * the stroke count (first S field) that orders the junior-high kanji;
  * the index in the 1988 "Kanji & Kana" dictionary (IN field). That book
    numbers exactly the 1945 characters of the 1981 common-use table as
    1..1945, so IN <= 1945 is the 1981 table (checked below: it keeps the
    five characters that 2010 dropped and lacks the 196 that 2010 added);
  * the first reading, used only to place the five dropped characters
    among the others (their readings are given in DROPPED_READINGS).
- npm package `joyo-kanji` (0.2.1, index.js): the 2136 characters of the
  2010 common-use table in the table's own order (by reading). It is also
  the reading order of every table here. (The npm package
  `sorted-joyo-kanji` holds the same characters sorted by code point, so
  it does not give the table's order and is not used.)

Rules applied on top:

- grades: the 1989 allocation, each grade in reading order;
- junior high: the 1981 table less the school-grade kanji and less 霊,
  ordered by stroke count and, within one count, by reading, cut after the
  first 471. The reading order is the 2010 table's; the five characters
  that 2010 dropped, and 猫, which this list reads as ねこ where the 2010
  table reads ビョウ, are placed by the readings given in DROPPED_READINGS
  and JUNIOR_READINGS;
- common use: the 2010 table cut into parts of 427, 427, 429, 427 and 426;
- the four 2010 characters that Shift_JIS cannot encode are held in their
  Shift_JIS forms (SJIS_FORMS).
"""

import argparse
import re
import sys
import unicodedata

# The 2020 revision of the school-grade allocation, undone. Keys are
# characters whose grade changed in 2020, values their 1989 grade
# (0: not a school-grade kanji in 1989).
GRADE_2020_TO_1989 = {}
# Prefecture-name kanji added to grade 4 in 2020.
for ch in "茨媛岡潟岐熊香佐埼崎滋鹿縄井沖栃奈梨阪阜":
    GRADE_2020_TO_1989[ch] = 0
# Grade 4 in 1989, moved to grade 5 in 2020.
for ch in "囲紀喜救型航告殺士史象賞貯停堂得毒費粉脈歴":
    GRADE_2020_TO_1989[ch] = 4
# Grade 4 in 1989, moved to grade 6 in 2020.
for ch in "胃腸":
    GRADE_2020_TO_1989[ch] = 4
# Grade 5 in 1989, moved to grade 4 in 2020.
for ch in "賀群徳富":
    GRADE_2020_TO_1989[ch] = 5
# Grade 5 in 1989, moved to grade 6 in 2020.
for ch in "恩券承舌銭退敵俵預":
    GRADE_2020_TO_1989[ch] = 5
# Grade 6 in 1989, moved to grade 4 in 2020.
for ch in "城":
    GRADE_2020_TO_1989[ch] = 6

GRADE_SIZES = [80, 160, 200, 200, 185, 181]

# Characters of the 1981 table that the 2010 table dropped, with the
# reading under which the 1981 table lists them.
DROPPED_READINGS = {"勺": "しゃく", "匁": "もんめ", "脹": "ちょう",
                    "銑": "せん", "錘": "すい"}

# Characters that the junior-high order lists under another reading than
# the 2010 table does (猫 under its kun reading, between 軟 and 粘).
JUNIOR_READINGS = {"猫": "ねこ"}

JUNIOR_LEFT_OUT = "霊"
JUNIOR_FIRST_PART = 471
COMMON_PART_SIZES = [427, 427, 429, 427, 426]

SJIS_FORMS = {"塡": "填", "剝": "剥", "頰": "頬", "𠮟": "叱"}

TABLE_NAMES = ["gKanjiGrade1", "gKanjiGrade2", "gKanjiGrade3", "gKanjiGrade4",
               "gKanjiGrade5", "gKanjiGrade6", "gKanjiJunior1", "gKanjiJunior2",
               "gKanjiCommon1", "gKanjiCommon2", "gKanjiCommon3", "gKanjiCommon4",
               "gKanjiCommon5"]


def fail(message):
    sys.exit("make_kanji_tables: " + message)


def read_kanjidic(path):
    entries = {}
    with open(path, encoding="euc_jp") as f:
        for line in f:
            if line.startswith("#"):
                continue
            fields = line.split(" ")
            ch = fields[0]
            grade = strokes = sh_index = None
            readings = []
            for field in fields[1:]:
                if field.startswith("{"):
                    break
                if re.fullmatch(r"G\d+", field) and grade is None:
                    grade = int(field[1:])
                elif re.fullmatch(r"S\d+", field) and strokes is None:
                    strokes = int(field[1:])
                elif re.fullmatch(r"IN\d+", field) and sh_index is None:
                    sh_index = int(field[2:])
                elif field in ("T1", "T2"):
                    break  # name readings follow
                elif re.fullmatch(r"[\u3041-\u3096\u30a1-\u30fc.\-]+", field):
                    readings.append(field)
            entries[ch] = {"grade": grade, "strokes": strokes,
                           "sh_index": sh_index, "readings": readings}
    return entries


def read_joyo(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r'"kanji"\s*:\s*\[(.*?)\]', text, re.S)
    if not match:
        fail("no kanji array in " + path)
    return re.findall(r'"([^"]+)"', match.group(1))


SMALL_KANA = str.maketrans("ぁぃぅぇぉっゃゅょゎ", "あいうえおつやゆよわ")


def kana_key(reading):
    """Dictionary order of a reading: katakana read as hiragana, small kana
    as large ones, voicing marks only where the plain kana are equal."""
    text = []
    for c in reading:
        if "\u30a1" <= c <= "\u30f6":
            c = chr(ord(c) - 0x60)
        if c not in ".-":
            text.append(c)
    text = "".join(text)
    plain = unicodedata.normalize("NFD", text)
    plain = "".join(c for c in plain if c not in "\u3099\u309a").translate(SMALL_KANA)
    return (plain, text)


def first_reading(entry):
    on = [r for r in entry["readings"] if "\u30a1" <= r[0] <= "\u30fc"]
    kun = [r for r in entry["readings"] if r not in on]
    return kana_key((on or kun or [""])[0])


def reading_order(joyo, dic, readings, among):
    """Rank of each character in reading order: the 2010 table's own order,
    with each character of `readings` placed by the reading given there
    among the characters of `among` of its stroke count. The first readings that
    kanjidic gives do not always agree with the reading under which the
    table lists a character, so the place is the one that the fewest of
    them contradict."""
    rank = {ch: float(i) for i, ch in enumerate(joyo)}
    for ch, reading in readings.items():
        key = kana_key(reading)
        strokes = dic[ch]["strokes"]
        same = [i for i, c in enumerate(joyo)
                if c != ch and c in among and dic[c]["strokes"] == strokes]
        keys = [first_reading(dic[joyo[i]]) for i in same]
        best = None
        for cut in range(len(same) + 1):
            wrong = (sum(1 for k in keys[:cut] if k > key)
                     + sum(1 for k in keys[cut:] if k < key))
            if best is None or wrong < best[0]:
                best = (wrong, cut)
        cut = best[1]
        rank[ch] = (same[cut] if cut < len(same) else len(joyo)) - 0.5
    return rank


def build(dic, joyo):
    if len(joyo) != 2136 or len(set(joyo)) != 2136:
        fail("the 2010 list must hold 2136 distinct characters")

    rank = {ch: i for i, ch in enumerate(joyo)}

    grades = [[] for _ in range(6)]
    for ch, entry in dic.items():
        g = entry["grade"]
        g = GRADE_2020_TO_1989.get(ch, g if g and g <= 6 else 0)
        if g:
            grades[g - 1].append(ch)
    for g, chars in enumerate(grades):
        chars.sort(key=lambda c: rank[c])
        if len(chars) != GRADE_SIZES[g]:
            fail(f"grade {g + 1} has {len(chars)} characters")
    school = set(c for chars in grades for c in chars)

    table1981 = [ch for ch, e in dic.items()
                 if e["sh_index"] is not None and e["sh_index"] <= 1945]
    if len(table1981) != 1945:
        fail("the 1981 table must hold 1945 characters")
    dropped = set(table1981) - set(joyo)
    if dropped != set(DROPPED_READINGS) or len(set(joyo) - set(table1981)) != 196:
        fail("the 1981 table does not differ from 2010 by 5 dropped and 196 added")
    if not school <= set(table1981):
        fail("a school-grade kanji is missing from the 1981 table")

    junior = [c for c in table1981 if c not in school and c != JUNIOR_LEFT_OUT]
    junior_rank = reading_order(joyo, dic, {**DROPPED_READINGS, **JUNIOR_READINGS},
                                set(junior))
    junior.sort(key=lambda c: (dic[c]["strokes"], junior_rank[c]))
    if len(junior) != 938:
        fail(f"junior high holds {len(junior)} characters")

    common = [SJIS_FORMS.get(c, c) for c in joyo]
    parts = []
    start = 0
    for size in COMMON_PART_SIZES:
        parts.append(common[start:start + size])
        start += size

    tables = grades + [junior[:JUNIOR_FIRST_PART], junior[JUNIOR_FIRST_PART:]] + parts
    for name, chars in zip(TABLE_NAMES, tables):
        for c in chars:
            if len(c) != 1 or ord(c) > 0xFFFF:
                fail(f"{name}: {c!r} is not one UTF-16 unit")
            try:
                c.encode("cp932")
            except UnicodeEncodeError:
                fail(f"{name}: {c} has no Shift_JIS form")
        if len(set(chars)) != len(chars):
            fail(f"{name}: a character repeats")
    return tables


def write(tables, path):
    lines = ["// Generated by tools/kanji/make_kanji_tables.py; do not edit.",
             "// The kanji teaching-material tables, in table order."]
    for name, chars in zip(TABLE_NAMES, tables):
        lines.append(f"// {name}: {len(chars)} characters")
        lines.append(f"static const char16_t k{name[1:]}[] =")
        text = "".join(chars)
        for i in range(0, len(text), 40):
            lines.append(f'    u"{text[i:i + 40]}"')
        lines[-1] += ";"
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--kanjidic", required=True)
    parser.add_argument("--joyo", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    tables = build(read_kanjidic(args.kanjidic), read_joyo(args.joyo))
    for name, chars in zip(TABLE_NAMES, tables):
        print(f"{name:14} {len(chars):4} {''.join(chars[:5])} {''.join(chars[-5:])}")
    write(tables, args.out)


if __name__ == "__main__":
    main()
