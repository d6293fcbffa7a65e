"""The X server's picture of the display, read with xwd, and PNG files of it."""
import struct
import subprocess
import time
import zlib


class Picture:
    """Rows of 8-bit red, green and blue."""

    def __init__(self, width, height, rows):
        self.width = width
        self.height = height
        self.rows = rows

    def pixel(self, x, y):
        r, g, b = self.rows[y][3 * x:3 * x + 3]
        return (r << 16) | (g << 8) | b

    def crop(self, left, top, width, height):
        return Picture(width, height, [row[3 * left:3 * (left + width)] for row in self.rows[top:top + height]])

    def differing_rows(self, other):
        """How many rows differ from another picture of the same size."""
        return sum(1 for a, b in zip(self.rows, other.rows) if a != b)

    def same(self, other):
        return self.rows == other.rows

    def colours(self):
        return {self.pixel(x, y) for y in range(self.height) for x in range(self.width)}

    def save_png(self, path):
        raw = b"".join(b"\0" + row for row in self.rows)

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n")
            out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            out.write(chunk(b"IDAT", zlib.compress(raw, 6)))
            out.write(chunk(b"IEND", b""))


def parse_xwd(data):
    """A ZPixmap dump of a true-colour window with 8 bits a colour, as xwd writes it."""
    fields = struct.unpack(">25I", data[:100])
    header_size, _, pixmap_format, _, width, height = fields[:6]
    byte_order, bits_per_pixel, bytes_per_line = fields[7], fields[11], fields[12]
    colour_entries = fields[19]
    step = bits_per_pixel // 8
    if pixmap_format != 2 or step not in (3, 4) or bytes_per_line < width * step:
        raise ValueError(f"unexpected xwd picture: format {pixmap_format}, {bits_per_pixel} bits a pixel")
    # Blue comes first in memory on a little-endian server, last on a big-endian one.
    first, third = (2, 0) if byte_order == 0 else (step - 3, step - 1)
    start = header_size + colour_entries * 12
    rows = []
    for y in range(height):
        row = data[start + y * bytes_per_line:start + y * bytes_per_line + width * step]
        rgb = bytearray(3 * width)
        rgb[0::3] = row[first::step]
        rgb[1::3] = row[1 if byte_order == 0 else step - 2::step]
        rgb[2::3] = row[third::step]
        rows.append(bytes(rgb))
    return Picture(width, height, rows)


def grab(env, window="-root"):
    """The display now (or one window of it, by id)."""
    where = ["-root"] if window == "-root" else ["-id", str(window)]
    for _ in range(5):
        # A window that is being mapped or unmapped cannot be dumped for a moment.
        dump = subprocess.run(["xwd", "-silent"] + where, env=env, capture_output=True)
        if dump.returncode == 0:
            return parse_xwd(dump.stdout)
        time.sleep(0.1)
    raise RuntimeError(f"xwd failed: {dump.stderr.decode(errors='replace').strip()}")
