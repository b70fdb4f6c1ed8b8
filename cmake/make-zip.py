#!/usr/bin/env python3
"""Writes a zip whose bytes follow from its files alone: entries in the order given, each dated
SOURCE_DATE_EPOCH (in UTC; a zip's dates have no zone), with fixed permissions and no owner.

Usage: make-zip.py ZIP SOURCE_DATE_EPOCH FILE=NAME...
"""
import os
import sys
import time
import zipfile

out, epoch, entries = sys.argv[1], int(sys.argv[2]), sys.argv[3:]
# A zip cannot hold a date before 1980.
date = time.gmtime(max(epoch, 315532800))[:6]
with zipfile.ZipFile(out + '.part', 'w') as archive:
    for entry in entries:
        source, name = entry.rsplit('=', 1)
        info = zipfile.ZipInfo(name, date)
        info.compress_type = zipfile.ZIP_DEFLATED
        info.create_system = 3  # Unix, whose permissions follow
        mode = 0o755 if name.endswith('.exe') else 0o644
        info.external_attr = (0o100000 | mode) << 16
        with open(source, 'rb') as data:
            archive.writestr(info, data.read(), compresslevel=9)
os.replace(out + '.part', out)
