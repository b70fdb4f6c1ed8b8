#!/usr/bin/python3
"""Runs the window_pictures program and holds each picture it writes against its reviewed reference,
pixel for pixel: Wine on Xvfb draws the same pixels from run to run and from prefix to prefix with
the same Debian packages, so any difference is a change of the windows' look. Where a picture
differs, a -diff.png next to it shows the differing pixels in red over a faded copy.

Usage: compare_pictures.py [--renew] [--suffix SUFFIX] REFERENCE-DIR ACTUAL-DIR -- COMMAND...
       COMMAND is run with ACTUAL-DIR appended and writes ACTUAL-DIR/<state>.png; the reference of
       each is REFERENCE-DIR/<state>SUFFIX.png (no suffix for 96 dpi, "@120dpi" and "@144dpi", "@2x" for 192 dpi).
       --renew writes the pictures as the new references instead: look at each before committing.
"""
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

SIGNATURE = b'\x89PNG\r\n\x1a\n'


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG, not interlaced."""
    data = path.read_bytes()
    if data[:8] != SIGNATURE:
        raise ValueError(f'{path}: not a PNG')
    pos, idat, header = 8, bytearray(), None
    while pos < len(data):
        length, kind = struct.unpack_from('>I4s', data, pos)
        if kind == b'IHDR':
            header = struct.unpack_from('>IIBBBBB', data, pos + 8)
        elif kind == b'IDAT':
            idat += data[pos + 8:pos + 8 + length]
        elif kind == b'IEND':
            break
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if depth != 8 or colour_type not in (2, 6) or interlace:
        raise ValueError(f'{path}: not an 8-bit RGB or RGBA PNG')
    channels = 3 if colour_type == 2 else 4
    raw = zlib.decompress(bytes(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(channels, stride):
                line[i] = (line[i] + line[i - channels]) & 0xFF
        elif kind == 2:
            line = bytearray((a + b) & 0xFF for a, b in zip(line, previous))
        elif kind in (3, 4):
            for i in range(stride):
                left = line[i - channels] if i >= channels else 0
                up = previous[i]
                if kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 0xFF
                else:
                    corner = previous[i - channels] if i >= channels else 0
                    estimate = left + up - corner
                    pa, pb, pc = abs(estimate - left), abs(estimate - up), abs(estimate - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        elif kind != 0:
            raise ValueError(f'{path}: unknown row filter {kind}')
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(b for x in range(width) for b in line[x * 4:x * 4 + 3]))
    return width, height, rows


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    raw = b''.join(b'\x00' + row for row in rows)
    path.write_bytes(SIGNATURE + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0)) +
                     chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def difference(actual, reference):
    """None when the pictures are alike, else (what differs, its diff picture's rows)."""
    (width, height, rows), (ref_width, ref_height, ref_rows) = actual, reference
    if (width, height) != (ref_width, ref_height):
        return f'{width} x {height} pixels, the reference {ref_width} x {ref_height}', None
    if rows == ref_rows:
        return None
    count, left, top, right, bottom = 0, width, height, -1, -1
    diff_rows = []
    for y, (row, ref_row) in enumerate(zip(rows, ref_rows)):
        line = bytearray(b // 3 + 170 for b in row)  # faded, so that the red stands out
        for x in range(width):
            if row[x * 3:x * 3 + 3] != ref_row[x * 3:x * 3 + 3]:
                count += 1
                left, top, right, bottom = min(left, x), min(top, y), max(right, x), max(bottom, y)
                line[x * 3:x * 3 + 3] = b'\xff\x00\x00'
        diff_rows.append(bytes(line))
    return f'{count} pixels differ, within x {left}..{right}, y {top}..{bottom}', diff_rows


def main():
    arguments = sys.argv[1:]
    renew = arguments[:1] == ['--renew']
    if renew:
        arguments = arguments[1:]
    suffix = ''
    if arguments[:1] == ['--suffix'] and len(arguments) > 1:
        suffix, arguments = arguments[1], arguments[2:]
    if len(arguments) < 4 or arguments[2] != '--':
        sys.exit(__doc__)
    reference_dir, actual_dir = pathlib.Path(arguments[0]), pathlib.Path(arguments[1])
    command = arguments[3:]

    shutil.rmtree(actual_dir, ignore_errors=True)
    actual_dir.mkdir(parents=True)
    status = subprocess.run(command + [str(actual_dir)]).returncode
    pictures = sorted(p for p in actual_dir.glob('*.png'))
    if status != 0 or not pictures:
        sys.exit(f'FAIL: {" ".join(command)} ended with status {status} and wrote {len(pictures)} pictures')

    failed = 0
    for picture in pictures:
        reference = reference_dir / f'{picture.stem}{suffix}.png'
        actual = read_png(picture)
        if renew:
            write_png(reference, *actual)
            print(f'renewed {reference}')
            continue
        if not reference.is_file():
            print(f'FAIL: {picture.stem}: no reference {reference} (renew_window_pictures makes it)')
            failed += 1
            continue
        found = difference(actual, read_png(reference))
        if found is None:
            print(f'ok: {picture.stem}{suffix}')
            continue
        what, diff_rows = found
        failed += 1
        print(f'FAIL: {picture.stem}{suffix}: {what}\n  drawn:     {picture}\n  reference: {reference}')
        if diff_rows is not None:
            diff = picture.with_name(f'{picture.stem}-diff.png')
            write_png(diff, actual[0], actual[1], diff_rows)
            print(f'  diff:      {diff}')
    if not renew:
        expected = {p.name.removesuffix(f'{suffix}.png') for p in reference_dir.glob(f'*{suffix}.png')
                    if suffix or '@' not in p.name}
        for missing in sorted(expected - {p.stem for p in pictures}):
            print(f'FAIL: {missing}: has a reference but was not drawn')
            failed += 1
    sys.exit(1 if failed else 0)


if __name__ == '__main__':
    main()
