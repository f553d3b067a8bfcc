"""A tiny RGBA canvas with anti-aliased shapes and a PNG writer (zlib only, no imaging library)."""
import math
import struct
import zlib


class Canvas:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.px = bytearray(width * height * 4)

    def blend(self, x, y, rgba, coverage):
        """Source-over blend of one pixel with `coverage` (0..1) of colour `rgba` (0..255 each)."""
        if coverage <= 0 or x < 0 or y < 0 or x >= self.width or y >= self.height:
            return
        a = rgba[3] / 255.0 * min(coverage, 1.0)
        i = (y * self.width + x) * 4
        da = self.px[i + 3] / 255.0
        oa = a + da * (1 - a)
        if oa <= 0:
            return
        for c in range(3):
            sc = rgba[c]
            dc = self.px[i + c]
            self.px[i + c] = int(round((sc * a + dc * da * (1 - a)) / oa))
        self.px[i + 3] = int(round(oa * 255))

    def shape(self, x0, y0, x1, y1, distance, rgba):
        """Fills where the signed distance (negative inside) of pixel centres is below 0, with a
        one-pixel soft edge."""
        for y in range(max(0, int(y0) - 1), min(self.height, int(math.ceil(y1)) + 1)):
            for x in range(max(0, int(x0) - 1), min(self.width, int(math.ceil(x1)) + 1)):
                d = distance(x + 0.5, y + 0.5)
                self.blend(x, y, rgba, 0.5 - d)

    def round_rect(self, x, y, w, h, r, rgba):
        cx, cy = x + w / 2.0, y + h / 2.0
        hx, hy = w / 2.0 - r, h / 2.0 - r

        def dist(px, py):
            qx = abs(px - cx) - hx
            qy = abs(py - cy) - hy
            outside = math.hypot(max(qx, 0), max(qy, 0))
            return outside + min(max(qx, qy), 0) - r

        self.shape(x, y, x + w, y + h, dist, rgba)

    def circle(self, cx, cy, r, rgba):
        self.shape(cx - r, cy - r, cx + r, cy + r, lambda px, py: math.hypot(px - cx, py - cy) - r, rgba)

    def ring(self, cx, cy, r, thickness, rgba):
        self.shape(cx - r, cy - r, cx + r, cy + r,
                   lambda px, py: abs(math.hypot(px - cx, py - cy) - r + thickness / 2.0) - thickness / 2.0, rgba)

    def polygon(self, points, rgba, samples=4):
        """Even-odd fill of a polygon by supersampling."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        n = len(points)
        for y in range(max(0, int(min(ys))), min(self.height, int(math.ceil(max(ys))) + 1)):
            for x in range(max(0, int(min(xs))), min(self.width, int(math.ceil(max(xs))) + 1)):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        px = x + (sx + 0.5) / samples
                        py = y + (sy + 0.5) / samples
                        inside = False
                        j = n - 1
                        for i in range(n):
                            xi, yi = points[i]
                            xj, yj = points[j]
                            if (yi > py) != (yj > py) and px < (xj - xi) * (py - yi) / (yj - yi) + xi:
                                inside = not inside
                            j = i
                        hits += inside
                self.blend(x, y, rgba, hits / float(samples * samples))

    def line(self, x0, y0, x1, y1, thickness, rgba):
        def dist(px, py):
            dx, dy = x1 - x0, y1 - y0
            t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / float(dx * dx + dy * dy)))
            return math.hypot(px - (x0 + t * dx), py - (y0 + t * dy)) - thickness / 2.0

        pad = thickness
        self.shape(min(x0, x1) - pad, min(y0, y1) - pad, max(x0, x1) + pad, max(y0, y1) + pad, dist, rgba)

    def blit(self, other, ox, oy):
        for y in range(other.height):
            row = (y * other.width) * 4
            dst = ((oy + y) * self.width + ox) * 4
            self.px[dst:dst + other.width * 4] = other.px[row:row + other.width * 4]

    def png(self):
        raw = bytearray()
        stride = self.width * 4
        for y in range(self.height):
            raw.append(0)
            raw += self.px[y * stride:(y + 1) * stride]

        def chunk(tag, data):
            return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
                chunk(b"IEND", b""))
