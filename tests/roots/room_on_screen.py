#!/usr/bin/env python3
"""Whether an X screen's image (xwd -root, on standard input) shows the room: a screen mostly of
the room's black, with lit pixels on it (the balls, the border), not a blank or a grey screen.
Prints what it found; exits 0 when the room is there."""
import struct
import sys

data = sys.stdin.buffer.read()
# The XWD header: 25 big-endian 32-bit fields, then the window's name, then the colour map.
fields = struct.unpack(">25I", data[:100])
header_size, version, pixmap_format, depth, width, height = fields[:6]
bits_per_pixel, bytes_per_line, ncolors = fields[11], fields[12], fields[19]
if version != 7 or pixmap_format != 2 or bits_per_pixel != 32:
    sys.exit(f"room_on_screen: not a 32-bit ZPixmap XWD image ({version}, {pixmap_format}, "
             f"{bits_per_pixel} bits)")
pixels = data[header_size + 12 * ncolors:]
black = lit = 0
for y in range(height):
    row = pixels[y * bytes_per_line:y * bytes_per_line + 4 * width]
    for x in range(0, 4 * width, 4):
        if row[x:x + 3] == b"\0\0\0":
            black += 1
        else:
            lit += 1
total = width * height
print(f"room_on_screen: {width}x{height}, {black} black pixels, {lit} lit")
sys.exit(0 if black > total // 2 and lit >= 10 else 1)
