"""The score format's reader: durations and bars, chord tones over the harmony, voicings, phrases,
ties, loops that must be whole, seeded humanising, and every shipped score reading cleanly."""
import json
import os
import sys
import unittest

ROOT = os.environ.get("VELMOR_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "sounds"))
from score import PPQ, Score, ScoreError  # noqa: E402

NAMES = "C C# D D# E F F# G G# A A# B".split()


def name(key):
    return NAMES[key % 12] + str(key // 12 - 1)


def read(text, title="t"):
    return Score(title, text)


class ScoreFormatTest(unittest.TestCase):
    def test_durations_bars_and_the_errors_that_name_the_line(self):
        s = read("meter 3/4\nvoice v program 0\nplay v | c4:4 d4:8. e4:16 f4:8t g4 a4 |")
        starts = [n[0] for n in s.voices["v"].notes]
        self.assertEqual(starts, [0, PPQ, PPQ * 7 // 4, PPQ * 2, PPQ * 2 + PPQ // 3, PPQ * 2 + 2 * PPQ // 3])
        self.assertEqual(s.length_ticks(), 3 * PPQ)
        cases = {
            "play v | c4:4 d4:4 | e4:2 |": "t:3: play: a bar of 2 quarter notes",
            "play v | c4:1 | d4:4": "the last bar is not closed",
            "play v h4:4": "unknown note h4",
            "play v c4:3": "bad duration :3",
            "play w c4": "unknown voice w",
            "play v @1": "has no harmony",
        }
        for line, message in cases.items():
            with self.subTest(line=line):
                with self.assertRaises(ScoreError) as e:
                    read("meter 4/4\nvoice v program 0\n" + line)
                self.assertIn(message, str(e.exception))

    def test_chord_tones_follow_the_harmony_of_the_moment(self):
        s = read("voice bass program 32 octave 2\nvoice mid program 0 octave 4\n"
                 "chords p | C | Am7 | Dm G7/B |\nharmony p\n"
                 "play bass | @1:1 | @1:1 | @1:2 @1:2 |\n"
                 "play mid | @3:4 @5 @7 @8 | @3:4 @5 @7 @5- | @3:2 @7+:2 |")
        self.assertEqual([name(n[2]) for n in s.voices["bass"].notes], ["C2", "A2", "D2", "B2"])
        self.assertEqual([name(n[2]) for n in s.voices["mid"].notes],
                         ["E4", "G4", "C5", "C5", "C5", "E5", "G5", "E4", "F4", "F6"])

    def test_a_chord_is_voiced_near_the_centre(self):
        s = read("voice low program 0 center c4\nvoice high program 0 center c5\n"
                 "chords p | C | Fmaj7 |\nharmony p\nplay low %:1 %:1\nplay high %:1")
        low = s.voices["low"].notes
        self.assertEqual([name(n[2]) for n in low[:3]], ["G3", "C4", "E4"])
        self.assertEqual(sorted(n[2] % 12 for n in low[3:]), [0, 4, 5, 9])
        self.assertEqual([name(n[2]) for n in s.voices["high"].notes], ["G4", "C5", "E5"])

    def test_phrases_transpose_repeat_hold_and_mark(self):
        s = read("voice v program 0 velocity 80\ndef m | c5:2 d5:2 |\n"
                 "play v m+2*2 [c4 e4]:4 _:2 g4:4' a4:8> b4:8?/-12 !f c5:1")
        notes = s.voices["v"].notes
        self.assertEqual([(n[0], name(n[2])) for n in notes[:4]],
                         [(0, "D5"), (2 * PPQ, "E5"), (4 * PPQ, "D5"), (6 * PPQ, "E5")])
        self.assertEqual([n[1] for n in notes[4:6]], [3 * PPQ, 3 * PPQ])   # held by '_'
        self.assertEqual(notes[6][1], PPQ // 2)                           # staccato
        self.assertEqual((notes[7][3], notes[8][3], notes[8][4]), (98, 50, -12.0))
        self.assertEqual(notes[9][3], 96)

    def test_a_loop_must_be_whole_with_every_voice_to_its_end(self):
        base = "kind loop\nvoice a program 0\nvoice b program 0\nchords p | C |\n"
        self.assertEqual(read(base + "harmony p\nplay a c4:1\nplay b e4:1").length_ticks(), 4 * PPQ)
        for body, message in (("harmony p\nplay a c4:1\nplay b e4:2", "voice b stops at bar 0.5 of 1"),
                              ("harmony p\nplay a c4:1 c4:4\nplay b e4:1 e4:4", "whole bars"),
                              ("harmony p p\nplay a c4:1\nplay b e4:1", "the harmony lasts 2 bars of 1")):
            with self.subTest(message=message):
                with self.assertRaises(ScoreError) as e:
                    read(base + body)
                self.assertIn(message, str(e.exception))

    def test_humanising_is_seeded_and_never_moves_a_note_before_the_start(self):
        text = "humanize 8 10\nvoice v kit 0\nplay v kick:8 hat hat hat snare hat hat hat"
        first, again = read(text, "same"), read(text, "same")
        self.assertEqual(first.voices["v"].notes, again.voices["v"].notes)
        self.assertNotEqual(first.voices["v"].notes, read(text, "other").voices["v"].notes)
        self.assertGreaterEqual(first.voices["v"].notes[0][0], 0)
        self.assertEqual(first.voices["v"].channel, 9)

    def test_comments_stop_at_white_space_and_lines_continue(self):
        s = read("# a comment\nvoice v program 0   # trailing\nplay v f#4:4 bb3\n   c#5 # the end")
        self.assertEqual([name(n[2]) for n in s.voices["v"].notes], ["F#4", "A#3", "C#5"])

    def test_every_sound_of_the_table_has_a_score_that_reads(self):
        with open(os.path.join(ROOT, "content", "resources", "Table", "SoundInfo.json"), encoding="utf-8") as f:
            table = json.load(f)
        folder = os.path.join(ROOT, "content", "sound-src")
        self.assertEqual(sorted(e["ID"] for e in table),
                         sorted(f[:-6] for f in os.listdir(folder) if f.endswith(".score")))
        for entry in table:
            with self.subTest(sound=entry["ID"]):
                with open(os.path.join(folder, entry["ID"] + ".score"), encoding="utf-8") as f:
                    score = Score(entry["ID"], f.read())
                self.assertEqual(score.kind, "loop" if entry["Type"] == 1 else "effect")
                self.assertTrue(any(v.notes for v in score.voices.values()))


if __name__ == "__main__":
    unittest.main()
