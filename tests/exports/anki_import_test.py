"""pelworth-sheet --format anki read back as Anki's text import reads it: header lines, then
one note a line, tab-separated fields in double quotes where needed, read here by Python's csv
module. The answers are checked against the JSON Lines of the same sheet. PELWORTH_SHEET names
the program."""

import csv
import io
import json
import os
import random
import re
import subprocess
import unicodedata
import unittest
from pathlib import Path

SHEET = os.environ["PELWORTH_SHEET"]
GOLDEN = Path(__file__).resolve().parent.parent / "golden"

HEADERS = [
    "#separator:tab",
    "#html:true",
    "#guid column:1",
    "#tags column:4",
    "#deck column:5",
]
DEFAULT_TITLE = "１次方程式 練習プリント"

# Titles that break a careless writer of each format the sheet is exported to.
HOSTILE_TITLES = [
    "a{b}:c#d~e=f",
    "]]>",
    "tab\there",
    'a "quoted" title',
    "two\nlines",
    '\\"); x(); //',
    '"\t"\n"',
]


def sheet(*args):
    return subprocess.run([SHEET, *args], check=True, capture_output=True, text=True).stdout


def notes_of(text):
    """The header lines and the notes (lists of fields) of an export, read by the csv module."""
    lines = text.splitlines(keepends=True)
    headers = [line.rstrip("\n") for line in lines if line.startswith("#")]
    body = "".join(line for line in lines if not line.startswith("#"))
    return headers, list(csv.reader(io.StringIO(body, newline=""), delimiter="\t"))


def anki_field_columns(headers, column_count, field_names):
    """The column (1-based, 0 for none) that fills each field of the chosen note type, by Anki's
    rules: named columns (a #columns: header) go to the fields of the same name; without names
    the columns go to the fields in order, those the headers give to the GUID, the tags, the
    deck or the note type left out."""
    meta = dict(line[1:].split(":", 1) for line in headers)
    if "columns" in meta:
        names = meta["columns"].split("\t")
        return [names.index(field) + 1 if field in names else 0 for field in field_names]
    taken = {int(meta[key]) for key in ("guid column", "tags column", "deck column",
                                        "notetype column") if key in meta}
    free = [column for column in range(1, column_count + 1) if column not in taken]
    return (free + [0] * len(field_names))[: len(field_names)]


def is_deck_id(deck):
    """Whether Anki reads a deck cell as a deck's id: what Rust parses as an i64."""
    return re.fullmatch(r"[+-]?[0-9]+", deck) is not None and -2**63 <= int(deck) < 2**63


def json_lines(*args):
    return [json.loads(line) for line in sheet(*args, "--format", "json").splitlines()]


def one_line(title):
    """A title as every document shows it: a control character becomes a space."""
    return re.sub(r"[\x00-\x1f\x7f]", " ", title)


def anki_deck_name(cell):
    """The name Anki gives a deck it makes for a deck cell: each "::" part in NFC, without ASCII
    control characters, without white space or ':' at either end, "blank" when nothing is
    left. Anki looks a cell up as it is written, so a cell that is not its own tidied name
    makes a new deck ("name+", …) at every note."""
    def part(text):
        text = re.sub(r"[\x00-\x1f\x7f]", "", unicodedata.normalize("NFC", text))
        return re.sub(r"^[\s:]+|[\s:]+$", "", text) or "blank"

    return "::".join(part(text) for text in cell.split("::"))


class AnkiExportTest(unittest.TestCase):
    def test_every_note_holds_its_problem_and_answer(self):
        cases = [
            ("every level, two versions, steps", ["--level", "1-18", "--count", "2", "--seed", "11",
                                                  "--versions", "2", "--steps"]),
            ("answers only", ["--level", "15-18", "--count", "3", "--seed", "4", "--answers"]),
            ("no key", ["--level", "random", "--count", "20", "--seed", "9"]),
        ]
        for name, args in cases:
            with self.subTest(name):
                text = sheet(*args, "--format", "anki")
                headers, notes = notes_of(text)
                problems = json_lines(*args)
                self.assertEqual(headers, HEADERS)
                self.assertTrue(text.startswith("#separator:tab\n"))
                # One note a line, and no tab but those between the five fields.
                body = [line for line in text.splitlines() if not line.startswith("#")]
                self.assertEqual(len(body), len(problems))
                self.assertTrue(all(line.count("\t") == 4 for line in body))
                for note, problem in zip(notes, problems):
                    guid, front, back, tags, deck = note
                    self.assertRegex(front, r"^\\\(.*=.*\\\)$")
                    self.assertTrue(back.startswith(f"\\(x={problem['x']}\\)"), back)
                    self.assertEqual(tags, f"pelworth level-{problem['level']}")
                    version = problem.get("version")
                    self.assertEqual(deck, DEFAULT_TITLE + (f"::{version}" if version else ""))
                    steps = problem.get("steps", [])
                    self.assertEqual(back.count("<br>"), len(steps))
                    for step in steps:
                        self.assertIn(step["do"], back)
                self.assertEqual(len({note[0] for note in notes}), len(notes), "a GUID repeats")

    def test_the_fields_go_to_the_front_and_back_of_any_language(self):
        args = ["--level", "15", "--count", "2", "--seed", "8", "--answers"]
        headers, notes = notes_of(sheet(*args, "--format", "anki"))
        # The basic note type as English, Japanese and German collections name its fields.
        for fields in (["Front", "Back"], ["表面", "裏面"], ["Vorderseite", "Rückseite"]):
            with self.subTest(fields=fields):
                front, back = anki_field_columns(headers, len(notes[0]), fields)
                self.assertEqual((front, back), (2, 3))
                self.assertRegex(notes[0][front - 1], r"^\\\(.*=.*\\\)$")
                self.assertTrue(notes[0][back - 1].startswith("\\(x="))

    def test_a_numeric_title_names_a_deck(self):
        for title in ["2026", "1", "+7", "-3", "007"]:
            with self.subTest(title=title):
                _, notes = notes_of(sheet("--level", "1", "--count", "1", "--seed", "1",
                                          "--title", title, "--format", "anki"))
                deck = notes[0][4]
                self.assertFalse(is_deck_id(deck), deck)
                self.assertEqual(deck, f"{title}（レベル 1）")
        # With versions the deck is title::A, which is no number.
        _, notes = notes_of(sheet("--level", "1", "--count", "1", "--seed", "1", "--versions",
                                  "2", "--title", "2026", "--format", "anki"))
        self.assertEqual([note[4] for note in notes], ["2026::A", "2026::B"])

    def test_replayed_values_name_their_notes_by_their_problems(self):
        def notes_from(values):
            result = subprocess.run([SHEET, "--level", "1,9", "--count", "2", "--uniforms", "-",
                                     "--format", "anki"], input=values, check=True,
                                    capture_output=True, text=True)
            return notes_of(result.stdout)[1]

        def values(seed):
            draw = random.Random(seed)
            return "".join(f"{draw.random():.6f}\n" for _ in range(2000))

        first = notes_from(values(1))
        second = notes_from(values(2))
        # Two streams through standard input: another problem never takes a note's GUID.
        by_guid = {note[0]: note[1] for note in first}
        for guid, front, *_ in second:
            self.assertEqual(by_guid.get(guid, front), front)
        self.assertFalse({note[0] for note in first} & {note[0] for note in second})
        # The same values again give the same GUIDs, so a second import updates them.
        self.assertEqual(notes_from(values(1)), first)

    def test_a_guid_stays_short_however_long_the_list_of_levels(self):
        for count in (40, 4000):
            with self.subTest(levels=count):
                levels = ",".join(["1"] * count)
                _, notes = notes_of(sheet("--level", levels, "--count", "1", "--seed", "5",
                                          "--format", "anki"))
                self.assertEqual(len(notes), count)
                self.assertLessEqual(max(len(note[0]) for note in notes), 64)
                self.assertEqual(len({note[0] for note in notes}), count)

    def test_the_same_problem_keeps_its_guid(self):
        def guids(*args):
            return [note[0] for note in notes_of(sheet(*args, "--format", "anki"))[1]]

        base = ["--level", "1,15,17", "--count", "2"]
        first = guids(*base, "--seed", "3", "--steps")
        # Imported again, with another key or title, the notes are found again...
        self.assertEqual(guids(*base, "--seed", "3", "--title", "Week 1"), first)
        # ... and version B of seed 3 is the sheet of seed 4, so its notes are that sheet's.
        versions = guids(*base, "--seed", "3", "--versions", "2")
        self.assertEqual(versions[: len(first)], first)
        self.assertEqual(versions[len(first):], guids(*base, "--seed", "4"))
        # Another sheet of the same seed holds other problems, which must not overwrite these.
        for other in (["--level", "1,15", "--count", "2"], ["--level", "1,15,17", "--count", "3"]):
            with self.subTest(other=other):
                self.assertFalse(set(guids(*other, "--seed", "3")) & set(first))

    def test_a_hostile_title_names_the_deck_unchanged(self):
        for title in HOSTILE_TITLES:
            with self.subTest(title=title):
                text = sheet("--level", "1", "--count", "2", "--seed", "1", "--title", title,
                             "--format", "anki")
                headers, notes = notes_of(text)
                self.assertEqual(headers, HEADERS)
                self.assertEqual(len(notes), 2)
                for note in notes:
                    self.assertEqual(len(note), 5)
                    self.assertEqual(note[4], one_line(title))
                # Written back by the csv module, the notes are the same text: the quoting
                # is the one a CSV reader expects.
                again = io.StringIO()
                csv.writer(again, delimiter="\t", lineterminator="\n").writerows(notes)
                self.assertEqual(again.getvalue(), "".join(
                    line for line in text.splitlines(keepends=True) if not line.startswith("#")))

    def test_the_deck_is_written_as_anki_names_it(self):
        nfd = unicodedata.normalize("NFD", "がっこう café Ångström 한국어 Việt ḍ̇ Ελλάδα ひらがなカタカナ")
        # Every letter of Latin, Greek, kana and some Hangul that decomposes, taken apart.
        ranges = [(0xC0, 0x250), (0x1E00, 0x1F00), (0x386, 0x3CF), (0x3041, 0x30FF),
                  (0xAC00, 0xAD00)]
        letters = "".join(chr(code) for first, last in ranges for code in range(first, last))
        every = unicodedata.normalize("NFD", letters.replace(":", ""))
        cases = [
            ("期末テスト\u3000", "期末テスト"),
            (" Week 1 ", "Week 1"),
            (":a:", "a"),
            ("a::", "a::blank"),
            ("a :: b", "a::b"),
            ("::", "blank::blank"),
            ("\u00a0x\u2003", "x"),
            ("\u212b", "\u00c5"),
            (nfd, unicodedata.normalize("NFC", nfd)),
            (every, unicodedata.normalize("NFC", every)),
        ]
        for title, deck in cases:
            for versions in ("1", "2"):
                with self.subTest(title=title, versions=versions):
                    _, notes = notes_of(sheet("--level", "1", "--count", "1", "--seed", "1",
                                              "--versions", versions, "--title", title,
                                              "--format", "anki"))
                    decks = [note[4] for note in notes]
                    # What Anki makes of each cell is the cell itself: one deck, found again.
                    self.assertEqual([anki_deck_name(cell) for cell in decks], decks)
                    expected = [deck] if versions == "1" else [f"{deck}::A", f"{deck}::B"]
                    self.assertEqual(decks, expected)

    def test_the_golden_sheet_is_unchanged(self):
        # After an intended change, write it again with this command and "> file" (not
        # --output, which the recorded command would name).
        text = sheet("--level", "1,15,17", "--count", "1", "--seed", "3", "--steps",
                     "--format", "anki")
        self.assertEqual(text, (GOLDEN / "sheet.anki.txt").read_text(encoding="utf-8"))


if __name__ == "__main__":
    unittest.main()
