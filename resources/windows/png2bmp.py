#!/usr/bin/env python3
"""Turns one of the program's PNG pictures into a BMP that gdi32 can load from the exe.

gdi32 reads only BMP. An opaque picture becomes a 24-bit BMP; one with transparency a 32-bit BMP
with premultiplied alpha, which GdiAlphaBlend draws over whatever lies beneath it (the emblem's
corners let the logo show through, as on Linux). Only the standard library is used, so the build
needs nothing beyond python3.

Usage: png2bmp.py INPUT.png OUTPUT.bmp
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise SystemExit(f'{path}: not a PNG')
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        length, kind = struct.unpack_from('>I4s', data, pos)
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace != 0:
        raise SystemExit(f'{path}: only 8-bit RGB or RGBA, not interlaced (got depth {depth}, type {colour_type})')
    channels = 4 if colour_type == 6 else 3
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows, previous, offset = [], bytearray(stride), 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + stride])
        offset += 1 + stride
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                estimate = left + up - corner
                pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + predictor) & 0xFF
            elif kind != 0:
                raise SystemExit(f'{path}: unknown row filter {kind}')
        rows.append(line)
        previous = line
    return width, height, channels, rows


def write_bmp(path, width, height, channels, rows):
    opaque = channels == 3 or all(row[i] == 255 for row in rows for i in range(3, len(row), 4))
    bits = 24 if opaque else 32
    stride = (width * bits // 8 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # BMP rows run bottom-up
        line = bytearray()
        for x in range(width):
            red, green, blue = row[x * channels:x * channels + 3]
            if bits == 24:
                line += bytes((blue, green, red))
            else:
                alpha = row[x * channels + 3]
                line += bytes(((blue * alpha + 127) // 255, (green * alpha + 127) // 255,
                               (red * alpha + 127) // 255, alpha))
        pixels += line + bytes(stride - len(line))
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, bits, 0, len(pixels), 3780, 3780, 0, 0)
    header = struct.pack('<2sIHHI', b'BM', 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


if __name__ == '__main__':
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    write_bmp(sys.argv[2], *read_png(sys.argv[1]))
