"""The score format of the game's music and effects, and its reader.

A score is a text file, one statement a line (a line that starts with white space continues the
statement above; '#' after white space starts a comment):

    tempo 116                  quarter notes a minute
    meter 4/4                  bar length, checked at every '|'
    kind loop | effect         a loop is folded into a seamless cycle; an effect is trimmed
    tail 3                     seconds rendered past the last note (ring-out, reverb)
    max 1.5                    an effect's longest kept length in seconds (faded out there)
    humanize 6 4               velocity and onset jitter (seeded, so renders repeat exactly)
    reverb-room 0.6            the synthesiser's reverb (room size, damping, width, level)

    voice NAME program P [bank B] [volume V] [pan P] [reverb R] [chorus C] [velocity V]
               [octave O] [center NOTE] [legato F]
    voice NAME kit K ...       a drum voice (MIDI channel 10, drum kit K)

    chords NAME | C | Am | Dm G | G7/B |     a chord progression (even split inside a bar)
    harmony ITEM...            appends chords (names or inline bars) to the piece's harmony
    def NAME | e5:8 g5 c6:4 ... |           a phrase
    play VOICE ITEM...         appends phrases (NAME, NAME+2 transposed, NAME*4 repeated)
                               or inline notes to a voice

Notes: a pitch (c5, f#4, bb3), a drum name (kick, snare, hat ...), a chord tone of the harmony
at that moment (@1 @3 @5 @7, @2 @4 @6 for the 9th, 11th, 13th, @8 the octave; '+' / '-' shift
by an octave), '%' (the whole chord, voiced near the voice's centre), 'r' (a rest) or '_'
(holds the notes before it longer); '[a b c]' sounds several at once. A duration follows a colon
(:1 :2 :4 :8 :16 :32, '.' dotted, 't' triplet) and stays until changed. After it: '>' accent,
'?' ghost note, "'" staccato, '/N' glide N semitones over the note. '!mf' or '!72' sets the
loudness of the notes that follow.
"""
import random
import re

PPQ = 480  # ticks per quarter note

NOTE_NAMES = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}

# General MIDI percussion keys by name.
DRUMS = {
    "kick": 36, "kick2": 35, "side": 37, "snare": 38, "clap": 39, "snare2": 40,
    "tom6": 41, "hat": 42, "tom5": 43, "phat": 44, "tom4": 45, "ohat": 46, "tom3": 47,
    "tom2": 48, "crash": 49, "tom1": 50, "ride": 51, "china": 52, "bell": 53, "tamb": 54,
    "splash": 55, "cowbell": 56, "crash2": 57, "vibraslap": 58, "ride2": 59,
    "bongo": 60, "bongolo": 61, "conga": 62, "congaopen": 63, "congalo": 64,
    "timbale": 65, "timbalelo": 66, "agogo": 67, "agogolo": 68, "cabasa": 69, "shaker": 70,
    "whistle": 71, "whistlelong": 72, "guiro": 73, "guirolong": 74, "clave": 75,
    "wood": 76, "woodlo": 77, "cuica": 78, "cuicalo": 79, "trimute": 80, "tri": 81,
}

DYNAMICS = {"ppp": 24, "pp": 36, "p": 50, "mp": 64, "mf": 80, "f": 96, "ff": 110, "fff": 124}

# Chord qualities: intervals of the root, third, fifth and seventh (None: no seventh).
QUALITIES = {
    "": (0, 4, 7, None), "m": (0, 3, 7, None), "7": (0, 4, 7, 10), "maj7": (0, 4, 7, 11),
    "m7": (0, 3, 7, 10), "dim": (0, 3, 6, None), "m7b5": (0, 3, 6, 10), "dim7": (0, 3, 6, 9),
    "aug": (0, 4, 8, None), "sus4": (0, 5, 7, None), "sus2": (0, 2, 7, None),
    "7sus4": (0, 5, 7, 10), "6": (0, 4, 7, 9), "m6": (0, 3, 7, 9), "add9": (0, 4, 7, None),
    "9": (0, 4, 7, 10), "maj9": (0, 4, 7, 11), "m9": (0, 3, 7, 10),
}
CHORD_RE = re.compile(r"^([A-G])(#|b)?(maj9|maj7|m7b5|m9|m7|m6|dim7|dim|aug|sus4|sus2|7sus4|add9|9|7|6|m)?"
                      r"(?:/([A-G])(#|b)?)?$")
PITCH_RE = re.compile(r"^([a-g])(#|b)?(-?\d)$")
TOKEN_RE = re.compile(r"\[[^\]]*\]\S*|\S+")
ITEM_RE = re.compile(r"^([A-Za-z_][\w]*)([+-]\d+)?(?:\*(\d+))?$")


class ScoreError(Exception):
    pass


def pitch_number(text):
    """MIDI key of a pitch name such as c5, f#4 or bb3 (c4 is middle C, 60)."""
    m = PITCH_RE.match(text)
    if not m:
        return None
    key = NOTE_NAMES[m.group(1)] + {"#": 1, "b": -1, None: 0}[m.group(2)]
    return 12 * (int(m.group(3)) + 1) + key


class Chord:
    def __init__(self, symbol):
        m = CHORD_RE.match(symbol)
        if not m:
            raise ScoreError(f"unknown chord {symbol!r}")
        self.symbol = symbol
        self.root = (NOTE_NAMES[m.group(1).lower()] + {"#": 1, "b": -1, None: 0}[m.group(2)]) % 12
        self.quality = m.group(3) or ""
        self.intervals = QUALITIES[self.quality]
        self.bass = self.root if not m.group(4) else \
            (NOTE_NAMES[m.group(4).lower()] + {"#": 1, "b": -1, None: 0}[m.group(5)]) % 12

    def tone(self, degree):
        """Semitones above the root of a chord degree (1 3 5 7, 2 4 6 as 9 11 13, 8)."""
        third, fifth, seventh = self.intervals[1], self.intervals[2], self.intervals[3]
        minor = third == 3
        return {1: 0, 3: third, 5: fifth, 8: 12,
                7: seventh if seventh is not None else 12,
                2: 14 if self.quality != "dim" else 13,
                4: 17, 6: 20 if minor and self.quality not in ("m6",) else 21}[degree]

    def pitches(self):
        tones = [0, self.intervals[1], self.intervals[2]]
        if self.intervals[3] is not None:
            tones.append(self.intervals[3])
        if self.quality in ("add9", "9", "maj9", "m9"):
            tones.append(14)
        return tones


class Voice:
    def __init__(self, name, channel, args):
        self.name = name
        self.channel = channel
        self.drums = False
        self.program = 0
        self.bank = 0
        self.volume = 100
        self.pan = 64
        self.reverb = 40
        self.chorus = 0
        self.velocity = 90
        self.octave = 3
        self.center = 64
        self.legato = 0.92
        self.notes = []   # (start tick, length ticks, key, velocity, glide semitones)
        self.cursor = 0
        i = 0
        while i < len(args):
            key = args[i]
            if i + 1 >= len(args):
                raise ScoreError(f"voice {name}: {key} needs a value")
            value = args[i + 1]
            if key == "program":
                self.program = int(value)
            elif key == "kit":
                self.drums = True
                self.program = int(value)
                self.bank = 128
            elif key == "bank":
                self.bank = int(value)
            elif key in ("volume", "pan", "reverb", "chorus", "velocity", "octave"):
                setattr(self, key, int(value))
            elif key == "center":
                self.center = pitch_number(value)
                if self.center is None:
                    raise ScoreError(f"voice {name}: bad centre {value}")
            elif key == "legato":
                self.legato = float(value)
            else:
                raise ScoreError(f"voice {name}: unknown setting {key}")
            i += 2


class Score:
    """One piece: its settings, voices, harmony and every note, in ticks."""

    def __init__(self, name, text):
        self.name = name
        self.tempo = 120.0
        self.beats = 4
        self.beat_unit = 4
        self.kind = "effect"
        self.tail = 2.0
        self.max_seconds = None
        self.humanize = (0, 0)
        self.reverb_room = (0.5, 0.3, 0.8, 0.6)
        self.voices = {}
        self.defs = {}
        self.chord_defs = {}
        self.harmony = []   # (start tick, end tick, Chord)
        self.harmony_end = 0
        self._parse(text)
        if self.kind == "loop":
            self._check_loop()
        self._humanize()

    # -- sizes
    def bar_ticks(self):
        return self.beats * PPQ * 4 // self.beat_unit

    def length_ticks(self):
        return max((v.cursor for v in self.voices.values()), default=0)

    def seconds(self, ticks):
        return ticks * 60.0 / (self.tempo * PPQ)

    # -- reading
    def _statements(self, text):
        statement = None
        for number, raw in enumerate(text.splitlines(), 1):
            line = re.sub(r"(^|\s)#.*$", "", raw).rstrip()
            if not line.strip():
                continue
            if raw[0] in " \t" and statement is not None:
                statement[1] += " " + line.strip()
            else:
                if statement is not None:
                    yield statement
                statement = [number, line.strip()]
        if statement is not None:
            yield statement

    def _parse(self, text):
        for number, line in self._statements(text):
            try:
                self._statement(line)
            except (ScoreError, ValueError, KeyError) as e:
                raise ScoreError(f"{self.name}:{number}: {e}") from None

    def _statement(self, line):
        word, _, rest = line.partition(" ")
        args = rest.split()
        if word == "tempo":
            self.tempo = float(args[0])
        elif word == "meter":
            beats, unit = args[0].split("/")
            self.beats, self.beat_unit = int(beats), int(unit)
        elif word == "kind":
            if args[0] not in ("loop", "effect"):
                raise ScoreError(f"unknown kind {args[0]}")
            self.kind = args[0]
        elif word == "tail":
            self.tail = float(args[0])
        elif word == "max":
            self.max_seconds = float(args[0])
        elif word == "humanize":
            self.humanize = (int(args[0]), int(args[1]))
        elif word == "reverb-room":
            self.reverb_room = tuple(float(a) for a in args)
            if len(self.reverb_room) != 4:
                raise ScoreError("reverb-room takes room size, damping, width and level")
        elif word == "voice":
            name = args[0]
            if name in self.voices:
                raise ScoreError(f"voice {name} declared twice")
            drums = "kit" in args[1:]
            channel = 9 if drums else self._free_channel()
            self.voices[name] = Voice(name, channel, args[1:])
        elif word == "def":
            self.defs[args[0]] = rest.split(None, 1)[1] if len(args) > 1 else ""
        elif word == "chords":
            self.chord_defs[args[0]] = self._chord_bars(rest.split(None, 1)[1])
        elif word == "harmony":
            self._append_harmony(args)
        elif word == "play":
            voice = self.voices.get(args[0])
            if voice is None:
                raise ScoreError(f"unknown voice {args[0]}")
            self._play(voice, rest.split(None, 1)[1] if len(args) > 1 else "")
        else:
            raise ScoreError(f"unknown statement {word}")

    def _free_channel(self):
        used = {v.channel for v in self.voices.values()}
        for c in range(16):
            if c != 9 and c not in used:
                return c
        raise ScoreError("more than 15 melodic voices")

    # -- harmony
    def _chord_bars(self, text):
        """A progression as a list of bars, each a list of (chord, ticks or None)."""
        bars = []
        for bar in text.split("|"):
            symbols = bar.split()
            if not symbols:
                continue
            items = []
            for s in symbols:
                symbol, _, dur = s.partition(":")
                items.append((Chord(symbol), self._duration(dur) if dur else None))
            bars.append(items)
        return bars

    def _append_harmony(self, args):
        for item in args:
            m = ITEM_RE.match(item)
            if not m or m.group(1) not in self.chord_defs:
                raise ScoreError(f"unknown chords {item}")
            if m.group(2):
                raise ScoreError("chords are not transposed")
            for _ in range(int(m.group(3) or 1)):
                for bar in self.chord_defs[m.group(1)]:
                    fixed = sum(t for _, t in bar if t)
                    free = [c for c, t in bar if not t]
                    share = (self.bar_ticks() - fixed) // len(free) if free else 0
                    if fixed + share * len(free) != self.bar_ticks():
                        raise ScoreError(f"chord bar {[c.symbol for c, _ in bar]} does not fill the bar")
                    for chord, ticks in bar:
                        length = ticks or share
                        self.harmony.append((self.harmony_end, self.harmony_end + length, chord))
                        self.harmony_end += length

    def chord_at(self, tick):
        for start, end, chord in self.harmony:
            if start <= tick < end:
                return chord
        raise ScoreError(f"a chord tone at tick {tick} has no harmony")

    # -- notes
    def _duration(self, text):
        m = re.match(r"^(1|2|4|8|16|32|64)(\.?)(t?)$", text)
        if not m:
            raise ScoreError(f"bad duration :{text}")
        ticks = PPQ * 4 // int(m.group(1))
        if m.group(2):
            ticks = ticks * 3 // 2
        if m.group(3):
            ticks = ticks * 2 // 3
        return ticks

    def _play(self, voice, text):
        inline = []   # notes written in the play statement itself read as one sequence
        for token in TOKEN_RE.findall(text):
            m = ITEM_RE.match(token)
            if m and m.group(1) in self.defs:
                if inline:
                    self._sequence(voice, " ".join(inline), 0, "play")
                    inline = []
                for _ in range(int(m.group(3) or 1)):
                    self._sequence(voice, self.defs[m.group(1)], int(m.group(2) or 0), m.group(1))
            else:
                inline.append(token)
        if inline:
            self._sequence(voice, " ".join(inline), 0, "play")

    def _sequence(self, voice, text, transpose, where):
        duration = PPQ
        velocity = voice.velocity
        bar_start = voice.cursor
        last = []   # indexes of the notes of the previous token, for '_'
        seen_bar = False
        for token in TOKEN_RE.findall(text):
            if token == "|":
                if seen_bar and voice.cursor - bar_start != self.bar_ticks():
                    beats = (voice.cursor - bar_start) / PPQ
                    raise ScoreError(f"{where}: a bar of {beats:g} quarter notes")
                seen_bar = True
                bar_start = voice.cursor
                continue
            if token.startswith("!"):
                value = token[1:]
                velocity = DYNAMICS[value] if value in DYNAMICS else int(value)
                continue
            m = re.match(r"^(\[[^\]]*\]|[^:>?'/]+)(?::([0-9.t]+))?([>?']*)(?:/(-?[0-9.]+))?([>?']*)$", token)
            if not m:
                raise ScoreError(f"{where}: cannot read {token!r}")
            body, dur, marks, glide = m.group(1), m.group(2), (m.group(3) or "") + (m.group(5) or ""), m.group(4)
            if dur:
                duration = self._duration(dur)
            if body == "_":
                for i in last:
                    start, length, key, vel, gl = voice.notes[i]
                    voice.notes[i] = (start, length + duration, key, vel, gl)
                voice.cursor += duration
                continue
            if body == "r":
                last = []
                voice.cursor += duration
                continue
            keys = self._keys(voice, body, transpose)
            vel = velocity + (18 if ">" in marks else 0) - (30 if "?" in marks else 0)
            vel = max(1, min(127, vel))
            length = duration // 2 if "'" in marks else duration
            last = []
            for key in keys:
                if not 0 <= key <= 127:
                    raise ScoreError(f"{where}: {token} is out of range")
                last.append(len(voice.notes))
                voice.notes.append((voice.cursor, length, key, vel, float(glide) if glide else 0.0))
            voice.cursor += duration
        if seen_bar and voice.cursor != bar_start:
            raise ScoreError(f"{where}: the last bar is not closed")

    def _keys(self, voice, body, transpose):
        if body.startswith("["):
            keys = []
            for part in body[1:-1].split():
                keys.extend(self._keys(voice, part, transpose))
            return keys
        if voice.drums:
            if body not in DRUMS:
                raise ScoreError(f"unknown drum {body}")
            return [DRUMS[body]]
        if body == "%":
            return self._voicing(voice, self.chord_at(voice.cursor), transpose)
        if body.startswith("@"):
            m = re.match(r"^@([1-8])([+-]*)$", body)
            if not m:
                raise ScoreError(f"bad chord tone {body}")
            chord = self.chord_at(voice.cursor)
            degree = int(m.group(1))
            shift = 12 * (m.group(2).count("+") - m.group(2).count("-"))
            if degree == 1:   # the bass of a slash chord, else the root
                return [12 * (voice.octave + 1) + chord.bass + shift + transpose]
            return [12 * (voice.octave + 1) + chord.root + chord.tone(degree) + shift + transpose]
        key = pitch_number(body)
        if key is None:
            raise ScoreError(f"unknown note {body}")
        return [key + transpose]

    def _voicing(self, voice, chord, transpose):
        """The chord's inversion whose mean pitch lies nearest the voice's centre."""
        tones = chord.pitches()
        best = None
        for octave in range(1, 8):
            base = 12 * octave + chord.root
            for inversion in range(len(tones)):
                keys = sorted(base + t + (12 if i < inversion else 0) for i, t in enumerate(tones))
                distance = abs(sum(keys) / len(keys) - voice.center)
                if best is None or distance < best[0]:
                    best = (distance, keys)
        return [k + transpose for k in best[1]]

    def _check_loop(self):
        """A loop is whole bars, every voice plays to its end and the harmony covers it exactly."""
        length = self.length_ticks()
        if length == 0 or length % self.bar_ticks():
            raise ScoreError(f"{self.name}: a loop must be whole bars")
        for voice in self.voices.values():
            if voice.cursor != length:
                raise ScoreError(f"{self.name}: voice {voice.name} stops at bar {voice.cursor / self.bar_ticks():g} "
                                 f"of {length // self.bar_ticks()}")
        if self.harmony and self.harmony_end != length:
            raise ScoreError(f"{self.name}: the harmony lasts {self.harmony_end / self.bar_ticks():g} bars "
                             f"of {length // self.bar_ticks()}")

    def _humanize(self):
        """Small seeded variations of loudness and onset so repeated notes do not sound machine-made."""
        vel_jitter, tick_jitter = self.humanize
        if not vel_jitter and not tick_jitter:
            return
        rng = random.Random(self.name)
        for voice in self.voices.values():
            out = []
            for start, length, key, vel, glide in voice.notes:
                dv = rng.randint(-vel_jitter, vel_jitter) if vel_jitter else 0
                dt = rng.randint(-tick_jitter, tick_jitter) if tick_jitter else 0
                if start == 0:
                    dt = max(dt, 0)
                out.append((start + dt, length, key, max(1, min(127, vel + dv)), glide))
            voice.notes = out
