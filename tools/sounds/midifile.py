"""Writes a score as a Standard MIDI File (type 1, one track per voice) with mido."""
import mido

from score import PPQ

BEND_RANGE = 12          # semitones, set on every channel so glides can fall an octave
BEND_STEP_TICKS = 10     # how finely a glide is drawn


def write(score, path, end_ticks):
    midi = mido.MidiFile(type=1, ticks_per_beat=PPQ)
    conductor = mido.MidiTrack()
    conductor.append(mido.MetaMessage("set_tempo", tempo=int(round(60_000_000 / score.tempo)), time=0))
    conductor.append(mido.MetaMessage("time_signature", numerator=score.beats, denominator=score.beat_unit, time=0))
    conductor.append(mido.MetaMessage("end_of_track", time=end_ticks))
    midi.tracks.append(conductor)
    for voice in score.voices.values():
        midi.tracks.append(_track(voice, end_ticks))
    midi.save(path)


def _track(voice, end_ticks):
    ch = voice.channel
    events = []   # (tick, order, message): note-offs sort before note-ons at the same tick
    setup = [
        mido.Message("control_change", channel=ch, control=0, value=0 if voice.drums else voice.bank),
        mido.Message("program_change", channel=ch, program=voice.program),
        mido.Message("control_change", channel=ch, control=7, value=voice.volume),
        mido.Message("control_change", channel=ch, control=10, value=voice.pan),
        mido.Message("control_change", channel=ch, control=91, value=voice.reverb),
        mido.Message("control_change", channel=ch, control=93, value=voice.chorus),
        # Pitch-bend range (registered parameter 0).
        mido.Message("control_change", channel=ch, control=101, value=0),
        mido.Message("control_change", channel=ch, control=100, value=0),
        mido.Message("control_change", channel=ch, control=6, value=BEND_RANGE),
        mido.Message("control_change", channel=ch, control=38, value=0),
    ]
    for m in setup:
        events.append((0, 0, m))
    for start, length, key, velocity, glide in voice.notes:
        sounding = length if voice.drums or glide else max(1, int(length * voice.legato))
        end = start + sounding
        events.append((start, 2, mido.Message("note_on", channel=ch, note=key, velocity=velocity)))
        events.append((end, 1, mido.Message("note_off", channel=ch, note=key, velocity=0)))
        if glide:
            events.append((start, 1, _bend(ch, 0.0)))
            steps = max(1, length // BEND_STEP_TICKS)
            for i in range(1, steps + 1):
                events.append((start + length * i // steps, 1, _bend(ch, glide * i / steps)))
            events.append((end + 1, 1, _bend(ch, 0.0)))
    events.sort(key=lambda e: (e[0], e[1]))
    track = mido.MidiTrack()
    now = 0
    for tick, _, message in events:
        track.append(message.copy(time=tick - now))
        now = tick
    track.append(mido.MetaMessage("end_of_track", time=max(0, end_ticks - now)))
    return track


def _bend(channel, semitones):
    value = int(round(semitones / BEND_RANGE * 8191))
    return mido.Message("pitchwheel", channel=channel, pitch=max(-8192, min(8191, value)))
