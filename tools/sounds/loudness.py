"""Programme loudness (ITU-R BS.1770-4: K-weighting, 400 ms blocks, absolute and relative gates)
and a peak limiter, on numpy arrays of float samples shaped (frames, channels)."""
import math

import numpy as np

BLOCK = 0.4
STEP = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0


def _biquad_shelf(rate):
    # High shelf of the head's acoustic effect: +4 dB above about 1.5 kHz.
    a_gain, w0, q = 10 ** (4.0 / 40), 2 * math.pi * 1500.0 / rate, 1 / math.sqrt(2)
    alpha, c, s = math.sin(w0) / (2 * q), math.cos(w0), math.sqrt(a_gain)
    b = [a_gain * ((a_gain + 1) + (a_gain - 1) * c + 2 * s * alpha),
         -2 * a_gain * ((a_gain - 1) + (a_gain + 1) * c),
         a_gain * ((a_gain + 1) + (a_gain - 1) * c - 2 * s * alpha)]
    a = [(a_gain + 1) - (a_gain - 1) * c + 2 * s * alpha,
         2 * ((a_gain - 1) - (a_gain + 1) * c),
         (a_gain + 1) - (a_gain - 1) * c - 2 * s * alpha]
    return b, a


def _biquad_highpass(rate):
    # The revised low-frequency B-curve: a second-order high pass at 38 Hz.
    w0, q = 2 * math.pi * 38.0 / rate, 0.5
    alpha, c = math.sin(w0) / (2 * q), math.cos(w0)
    return [(1 + c) / 2, -(1 + c), (1 + c) / 2], [1 + alpha, -2 * c, 1 - alpha]


def _impulse_response(rate, seconds=1.0):
    """The K-weighting cascade's impulse response; it has died away well within a second."""
    n = int(rate * seconds)
    signal = [0.0] * n
    signal[0] = 1.0
    for b, a in (_biquad_shelf(rate), _biquad_highpass(rate)):
        b = [x / a[0] for x in b]
        a = [x / a[0] for x in a]
        out = [0.0] * n
        x1 = x2 = y1 = y2 = 0.0
        for i, x in enumerate(signal):
            y = b[0] * x + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
            out[i] = y
            x2, x1, y2, y1 = x1, x, y1, y
        signal = out
    return np.array(signal)


_RESPONSES = {}


def k_weight(samples, rate):
    if rate not in _RESPONSES:
        _RESPONSES[rate] = _impulse_response(rate)
    h = _RESPONSES[rate]
    n = samples.shape[0] + h.size - 1
    size = 1 << (n - 1).bit_length()
    hf = np.fft.rfft(h, size)
    out = np.empty_like(samples)
    for ch in range(samples.shape[1]):
        out[:, ch] = np.fft.irfft(np.fft.rfft(samples[:, ch], size) * hf, size)[:samples.shape[0]]
    return out


def integrated(samples, rate):
    """Integrated loudness in LUFS. A clip shorter than one block is measured as one block."""
    z = k_weight(samples, rate) ** 2
    block = int(round(BLOCK * rate))
    step = int(round(STEP * rate))
    if z.shape[0] <= block:
        powers = np.array([z.mean(axis=0).sum()])
    else:
        cumulative = np.vstack([np.zeros((1, z.shape[1])), np.cumsum(z, axis=0)])
        starts = np.arange(0, z.shape[0] - block + 1, step)
        powers = ((cumulative[starts + block] - cumulative[starts]) / block).sum(axis=1)
    with np.errstate(divide="ignore"):
        levels = -0.691 + 10 * np.log10(powers)
    gated = powers[levels > ABSOLUTE_GATE]
    if gated.size == 0:
        return float("-inf")
    relative = -0.691 + 10 * np.log10(gated.mean()) + RELATIVE_GATE
    gated = powers[(levels > ABSOLUTE_GATE) & (levels > relative)]
    return float(-0.691 + 10 * np.log10(gated.mean()))


def peak_db(samples):
    peak = float(np.max(np.abs(samples))) if samples.size else 0.0
    return 20 * math.log10(peak) if peak > 0 else float("-inf")


def limit(samples, rate, ceiling_db, wrap=False):
    """Brings peaks down to the ceiling with a smooth gain (1.5 ms attack, looked ahead), leaving
    the rest untouched. With wrap the signal is treated as a cycle, so a loop stays seamless."""
    ceiling = 10 ** (ceiling_db / 20)
    level = np.max(np.abs(samples), axis=1)
    if level.max() <= ceiling:
        return samples, False
    w = max(1, int(rate * 0.0015))
    need = np.minimum(1.0, ceiling / np.maximum(level, 1e-12))
    pad = (lambda a, n: np.concatenate([a[-n:], a, a[:n]])) if wrap else \
        (lambda a, n: np.concatenate([np.ones(n), a, np.ones(n)]))
    windows = np.lib.stride_tricks.sliding_window_view(pad(need, w), 2 * w + 1)
    held = windows.min(axis=1)
    cumulative = np.concatenate([[0.0], np.cumsum(pad(held, w))])
    # The mean of the held minima around a sample never exceeds what that sample needs.
    gain = (cumulative[2 * w + 1:] - cumulative[:-(2 * w + 1)]) / (2 * w + 1)
    return samples * gain[:, None], True
