"""The chain from a score to a committed MP3: FluidSynth renders the score (float, 44.1 kHz); a
loop has its ring-out folded onto its start, an effect is mixed to mono and trimmed; both are
brought to their loudness under a peak ceiling, encoded with lame and measured again decoded."""
import io
import os
import subprocess
import tempfile
import wave

import numpy as np

import loudness
import midifile
from score import PPQ, Score

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
SOURCES = os.path.join(ROOT, "content", "sound-src")
SOUNDFONT = "/usr/share/sounds/sf2/FluidR3_GM.sf2"

RATE = 44100
MUSIC_LUFS = -16.0
EFFECT_LUFS = -12.0
CEILING_DB = -1.5
DECODED_CEILING_DB = -1.0
SYNTH_GAIN = 0.5
FADE_OUT = 0.04       # seconds faded at a trimmed end
CUT_FADE = 0.08       # seconds faded where an effect is cut at its longest length
LEAD_IN = 0.002       # seconds kept before an effect's first sound
SILENCE_DB = -48.0    # below the clip's peak: where trimming stops


def render_score(score, workdir):
    """The synthesiser's stereo float output of the whole score and its tail."""
    end = score.length_ticks() + int(score.tail * score.tempo / 60.0 * PPQ)
    mid = os.path.join(workdir, score.name + ".mid")
    raw = os.path.join(workdir, score.name + ".raw")
    midifile.write(score, mid, end)
    room, damp, width, level = score.reverb_room
    subprocess.run([
        "fluidsynth", "-n", "-i", "-q", "-F", raw, "-T", "raw", "-O", "float", "-E", "little",
        "-r", str(RATE), "-g", str(SYNTH_GAIN), "-R", "1", "-C", "1",
        "-o", "synth.polyphony=512", "-o", "synth.cpu-cores=1",
        "-o", f"synth.reverb.room-size={room}", "-o", f"synth.reverb.damp={damp}",
        "-o", f"synth.reverb.width={width}", "-o", f"synth.reverb.level={level}",
        SOUNDFONT, mid], check=True, stdout=subprocess.DEVNULL)
    return np.fromfile(raw, dtype="<f4").astype(np.float64).reshape(-1, 2)


def fold_loop(samples, frames):
    """One cycle of a loop: what rings past its end is added onto its start, as it would be heard
    when the cycle repeats."""
    cycle = np.zeros((frames, samples.shape[1]))
    body = samples[:frames]
    cycle[:body.shape[0]] += body
    rest = samples[frames:]
    while rest.shape[0]:
        part = rest[:frames]
        cycle[:part.shape[0]] += part
        rest = rest[frames:]
    return cycle


def trim_effect(samples, max_seconds):
    mono = samples.mean(axis=1, keepdims=True)
    level = np.abs(mono[:, 0])
    threshold = level.max() * 10 ** (SILENCE_DB / 20)
    loud = np.nonzero(level > threshold)[0]
    start = max(0, loud[0] - int(LEAD_IN * RATE))
    end = loud[-1] + 1
    fade = int(FADE_OUT * RATE)
    if max_seconds is not None and end - start > max_seconds * RATE:
        end = start + int(max_seconds * RATE)
        fade = int(CUT_FADE * RATE)
    clip = mono[start:end].copy()
    fade = min(fade, clip.shape[0])
    clip[clip.shape[0] - fade:, 0] *= np.linspace(1.0, 0.0, fade)
    return clip


def as_played(samples):
    """A mono clip as the mixer plays it: the same on both channels."""
    return np.repeat(samples, 2, axis=1) if samples.shape[1] == 1 else samples


def normalise(samples, target, loop):
    limited = False
    for _ in range(8):
        measured = loudness.integrated(as_played(samples), RATE)
        if abs(measured - target) < 0.02 and loudness.peak_db(samples) <= CEILING_DB + 1e-9:
            break
        samples = samples * 10 ** ((target - measured) / 20)
        samples, clipped = loudness.limit(samples, RATE, CEILING_DB, wrap=loop)
        limited = limited or clipped
    return samples, limited


def encode(samples, path, loop):
    pcm = np.clip(np.round(samples * 32767.0), -32768, 32767).astype("<i2")
    source = path + ".wav"
    with wave.open(source, "wb") as w:
        w.setnchannels(samples.shape[1])
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())
    mode = ["-m", "j", "-b", "96"] if loop else ["-m", "m", "-b", "64"]
    try:
        subprocess.run(["lame", *mode, "--cbr", "-q", "2", "--resample", "44.1", "--noreplaygain", "--silent",
                        source, path], check=True)
    finally:
        os.remove(source)


def decode(path):
    """Decoded samples of an MP3 (lame's decoder, encoder delay and padding removed)."""
    out = subprocess.run(["lame", "--decode", "--silent", path, "-"], check=True, stdout=subprocess.PIPE).stdout
    with wave.open(io.BytesIO(out)) as w:
        channels = w.getnchannels()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return data.reshape(-1, channels)


def make(name, out_dir):
    """Renders one sound into out_dir; returns its report line's values."""
    with open(os.path.join(SOURCES, name + ".score"), encoding="utf-8") as f:
        score = Score(name, f.read())
    loop = score.kind == "loop"
    with tempfile.TemporaryDirectory() as work:
        rendered = render_score(score, work)
    if loop:
        frames = int(round(score.seconds(score.length_ticks()) * RATE))
        samples = fold_loop(rendered, frames)
    else:
        samples = trim_effect(rendered, score.max_seconds)
    target = MUSIC_LUFS if loop else EFFECT_LUFS
    samples, limited = normalise(samples, target, loop)
    path = os.path.join(out_dir, name + ".mp3")
    # The encoder's low pass takes a little off the top and sharp attacks can overshoot once
    # decoded: measure what decodes, make up the loudness and pull the ceiling in where needed.
    ceiling = CEILING_DB
    for _ in range(6):
        encode(samples, path, loop)
        decoded = decode(path)
        error = target - loudness.integrated(as_played(decoded), RATE)
        over = loudness.peak_db(decoded) - DECODED_CEILING_DB
        if abs(error) < 0.05 and over <= 0:
            break
        if over > 0:
            ceiling -= over + 0.1
        samples, clipped = loudness.limit(samples * 10 ** (error / 20), RATE, ceiling, wrap=loop)
        limited = limited or clipped
    report = {"name": name, "kind": score.kind, "seconds": decoded.shape[0] / RATE,
              "lufs": loudness.integrated(as_played(decoded), RATE), "peak": loudness.peak_db(decoded),
              "bytes": os.path.getsize(path), "limited": limited}
    if loop:
        steps = np.abs(np.diff(decoded, axis=0)).max(axis=1)
        report["seam"] = float(np.abs(decoded[0] - decoded[-1]).max() / np.percentile(steps, 99.9))
    return report
