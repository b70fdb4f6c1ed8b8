#!/usr/bin/env python3
"""Writes a Windows .ico from RGBA PNGs: each size as a 256-colour and as a 16-colour image.

Standard library only. Usage: make_ico.py OUT.ico IN-16.png IN-32.png IN-48.png
"""
import struct
import sys
import zlib

# The 16 colours every Windows display has; 16-colour icons are drawn in them.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
       (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def read_png(path):
    data = open(path, 'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n', path
    pos, idat, width, height = 8, b'', 0, 0
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b'IHDR':
            width, height, depth, colour, _, _, interlace = struct.unpack('>IIBBBBB', body)
            assert depth == 8 and colour in (2, 6) and interlace == 0, f'{path}: 8-bit RGB(A) only'
            channels = 4 if colour == 6 else 3
        elif kind == b'IDAT':
            idat += body
        pos += 12 + length
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b, c = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) + ((line[x * channels + 3],) if channels == 4 else (255,))
                     for x in range(width)])
        previous = line
    return width, height, rows


def median_cut(colours, count):
    boxes = [list(colours)]
    while len(boxes) < count:
        boxes.sort(key=lambda box: max(max(c[i] for c in box) - min(c[i] for c in box) for i in range(3)))
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        axis = max(range(3), key=lambda i: max(c[i] for c in box) - min(c[i] for c in box))
        box.sort(key=lambda c: c[axis])
        boxes += [box[:len(box) // 2], box[len(box) // 2:]]
    return [tuple(sum(c[i] for c in box) // len(box) for i in range(3)) for box in boxes if box]


def nearest(palette, colour):
    return min(range(len(palette)), key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))


def icon_image(width, height, rows, bits):
    opaque = [p[:3] for row in rows for p in row if p[3] >= 128]
    if bits == 4:
        palette = VGA
    else:
        unique = sorted(set(opaque))
        palette = unique if len(unique) <= 256 else median_cut(opaque, 256)
    palette = (palette + [(0, 0, 0)] * (2 ** bits))[:2 ** bits]
    lookup = {}
    xor_rows, and_rows = [], []
    for row in reversed(rows):  # bottom-up
        indices = [lookup.setdefault(p[:3], nearest(palette, p[:3])) if p[3] >= 128 else 0 for p in row]
        if bits == 8:
            line = bytes(indices)
        else:
            line = bytes((indices[x] << 4) | (indices[x + 1] if x + 1 < width else 0) for x in range(0, width, 2))
        xor_rows.append(line + b'\0' * (-len(line) % 4))
        mask = 0
        for p in row:
            mask = (mask << 1) | (1 if p[3] < 128 else 0)
        mask <<= -width % 8
        line = mask.to_bytes((width + 7) // 8, 'big')
        and_rows.append(line + b'\0' * (-len(line) % 4))
    pixels = b''.join(xor_rows) + b''.join(and_rows)
    header = struct.pack('<IiiHHIIiiII', 40, width, height * 2, 1, bits, 0, len(pixels), 0, 0, 2 ** bits, 0)
    return header + b''.join(struct.pack('<BBBB', b, g, r, 0) for r, g, b in palette) + pixels


def main(out, *pngs):
    images = []
    for path in pngs:
        width, height, rows = read_png(path)
        for bits in (8, 4):
            images.append((width, height, bits, icon_image(width, height, rows, bits)))
    directory = struct.pack('<HHH', 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries, blobs = b'', b''
    for width, height, bits, blob in images:
        entries += struct.pack('<BBBBHHII', width % 256, height % 256, 16 if bits == 4 else 0, 0, 1, bits, len(blob),
                               offset + len(blobs))
        blobs += blob
    open(out, 'wb').write(directory + entries + blobs)


if __name__ == '__main__':
    main(*sys.argv[1:])
