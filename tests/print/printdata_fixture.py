#!/usr/bin/env python3
"""Independent encoder for the print data file and the standalone profile
file, written from the format description alone (standard library only).

Writes <outdir>/fixture.data and <outdir>/fixture.profile. tst_printdata
loads both and compares every field with the values below, so a wrong key,
offset or field order in the C++ reader cannot hide behind a symmetric
round trip.
"""

import struct
import sys
from pathlib import Path

PRINTDATAGUID = bytes([0x0B, 0x82, 0x6D, 0x18, 0x99, 0xCD, 0xE1, 0xBD,
                       0x7B, 0xD7, 0x00, 0xB7, 0x7F, 0x53, 0xBC, 0x0C])
XORPREKEY = bytes([0x3F, 0xFC, 0x2A, 0x4E, 0xF4, 0xEA, 0x11, 0x06,
                   0xA5, 0x77, 0x22, 0xB5, 0x86, 0xFB, 0x65, 0xF0])
PROFILEGUID = bytes([0x19, 0x39, 0x18, 0x4F, 0x85, 0xF7, 0xC4, 0x73,
                     0x15, 0x00, 0xF1, 0xD2, 0x21, 0x8C, 0x0F, 0xAA])

# The profile both files carry. The category name has a character outside
# Latin-1 so that UTF-16 and UTF-8 lengths differ.
CATEGORY = "Fine \u4e2d PLA"
DOUBLES = {b"layer_height": 0.2, b"print_speed": 60.0, b"wall_count": 3.0}
BOOLS = {b"support_enable": True, b"raft_enable": False}
STRINGS = {b"start_gcode": b"G28\nG1 Z5", b"material_name": b"PLA"}


def category_hex(name):
    return "".join("%04X" % ord(ch) for ch in name).encode("ascii")


def records():
    strings = dict(STRINGS)
    strings[b"category_name_hex"] = category_hex(CATEGORY)
    out = b""
    for key in sorted(DOUBLES):
        out += struct.pack("<i", len(key)) + key + b"\0" + b"\x01" + struct.pack("<d", DOUBLES[key]) + b"\0"
    for key in sorted(BOOLS):
        out += struct.pack("<i", len(key)) + key + b"\0" + b"\x02" + bytes([1 if BOOLS[key] else 0]) + b"\0"
    for key in sorted(strings):
        value = strings[key]
        out += struct.pack("<i", len(key)) + key + b"\0" + b"\x03" + struct.pack("<i", len(value)) + value + b"\0"
    return out, len(DOUBLES) + len(BOOLS) + len(strings)


def profile_buffer():
    body, count = records()
    units = CATEGORY.encode("utf-16-le")
    inner = struct.pack("<i", count) + struct.pack("<i", len(units) // 2) + units + b"\0" + body
    return struct.pack("<i", len(inner) + 4) + inner


def printer_section():
    name = b"KWQ One"
    fields = struct.pack("<5f", 220.0, 220.0, 250.0, 93.0, 0.6)
    fields += b"\x01"  # heated bed
    fields += struct.pack("<2f", 99.5, 101.25)
    fields += struct.pack("<i", 2)
    fields += struct.pack("<2f", 18.0, -1.5)
    fields += struct.pack("<3i", 7, 9, 115200)
    inner = struct.pack("<i", len(name)) + name + b"\0" + fields
    return struct.pack("<i", len(inner) + 4) + inner


def material_section(name, values):
    inner = struct.pack("<i", len(name)) + name + b"\0" + struct.pack("<7f", *values)
    return struct.pack("<i", len(inner) + 4) + inner


MATERIALS = [
    (b"PLA White", (1.75, 1240.0, 120.0, 25.0, 3000.0, 20000.0, 98.0)),
    (b"PETG", (2.85, 1270.0, 160.0, 32.0, 4200.0, 31000.0, 102.0)),
]
SNAPSHOT = b"\x89PNG\r\n\x1a\nsnapshot-bytes"
ALPHA = b"\x89PNG\r\n\x1a\nalpha"


def print_data_key(size):
    key = bytearray(32)
    for i in range(16):
        key[2 * i] = PRINTDATAGUID[i]
        key[2 * i + 1] = XORPREKEY[i]
    size_bytes = struct.pack("<q", size)
    for q in range(4):
        for j in range(8):
            key[8 * q + j] = (key[8 * q + j] + size_bytes[j]) % 256
    return key


def profile_key(size):
    key = bytearray(32)
    for i in range(16):
        key[2 * i] = PROFILEGUID[i]
        key[2 * i + 1] = PROFILEGUID[15 - i]
    size_bytes = struct.pack("<i", size)
    for j in range(32):
        key[j] = (key[j] + size_bytes[j % 4]) % 256
    return key


def xor_from(data, start, key):
    out = bytearray(data)
    for i in range(start, len(out)):
        out[i] ^= key[(i - start) % 32]
    return bytes(out)


def print_data_file():
    body = profile_buffer() + printer_section() + struct.pack("<i", len(MATERIALS))
    for name, values in MATERIALS:
        body += material_section(name, values)
    body += struct.pack("<i", len(SNAPSHOT) + 4) + SNAPSHOT
    body += struct.pack("<i", len(ALPHA) + 4) + ALPHA
    total = 32 + 4 + len(body)
    plain = b"CUTW - PRINTDATA" + PRINTDATAGUID + struct.pack("<i", total) + body
    return xor_from(plain, 32, print_data_key(total))


def profile_file():
    body, count = records()
    name = CATEGORY.encode("utf-8")
    plain = b"CTUW - PROFILE" + PROFILEGUID + struct.pack("<i", count) + struct.pack("<i", len(name)) + name + b"\0" + body
    return xor_from(plain, 30, profile_key(len(plain)))


def main():
    outdir = Path(sys.argv[1])
    outdir.mkdir(parents=True, exist_ok=True)
    (outdir / "fixture.data").write_bytes(print_data_file())
    (outdir / "fixture.profile").write_bytes(profile_file())


if __name__ == "__main__":
    main()
