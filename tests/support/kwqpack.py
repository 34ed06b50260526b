#!/usr/bin/env python3
"""Make update packages and installer data payloads for the tests, whole
or with one fault each.

  kwqpack.py package OUT --version A.B.C.D --installer FILE [--data FILE]
                         [--fault cut-installer|cut-data|extra-byte|zero-n]
  kwqpack.py payload OUT --version A.B.C.D --programs DIR [--zoneinfo DIR]
                         [--fault cut-section5|zero-section5|archive-count0]
  kwqpack.py batch JOBS   one job per line of the file JOBS: a JSON array
                          of the arguments of one of the commands above

A package is the tag "KELVO - KWQ - PACKAGE", its kind identifier, the
version (major, minor, build, revision, signed 32-bit), the installer's
length and bytes and the payload's length and bytes (signed 64-bit lengths,
little-endian). A payload is the tag "KELVO - KWQ - DATA", its identifier,
the version, the nine programs found in DIR under their names (each an 8-byte
length and the bytes) and an archive of the zoneinfo tree: a 4-byte count,
then one record per folder (tag 00 00 01 00, name) and file (tag 00 00 00
01, name, 8-byte size, bytes), folders before what they hold, names
"/relative/path" in Latin-1.
"""

import argparse
import json
import os
import struct
import sys

PACKAGE_TAG = b"KELVO - KWQ - PACKAGE"
PACKAGE_GUID = bytes.fromhex("d449d8fc148140dc8b051b7adb23f64f")
DATA_TAG = b"KELVO - KWQ - DATA"
DATA_GUID = bytes.fromhex("26aaeae5cdfc429fb42965bf553d3346")
PROGRAMS = ["KWQUI", "KWQUI_portrait", "KWQLoader", "KWQServer", "KWQFileDaemon",
            "KWQUpdater", "KWQMonitor", "KWQTimeSync", "KWQRestore"]
FILE_TAG = b"\x00\x00\x00\x01"
DIR_TAG = b"\x00\x00\x01\x00"


def version(text):
    parts = [int(p) for p in text.split(".")]
    if len(parts) != 4:
        raise argparse.ArgumentTypeError("a version is four numbers")
    return struct.pack("<4i", *parts)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def package(args):
    installer = read(args.installer)
    data = read(args.data) if args.data else b""
    n = 0 if args.fault == "zero-n" else len(installer)
    out = PACKAGE_TAG + PACKAGE_GUID + args.version + struct.pack("<q", n) + installer
    if args.fault == "cut-installer":
        return out[:-1]
    out += struct.pack("<q", len(data)) + data
    if args.fault == "cut-data":
        return out[:-1]
    if args.fault == "extra-byte":
        out += b"\x00"
    return out


def archive(root, fault):
    records = []
    if root:
        for here, dirs, files in os.walk(root):
            dirs.sort()
            rel = os.path.relpath(here, root)
            if rel != ".":
                name = ("/" + rel).encode("latin-1")
                records.append(DIR_TAG + struct.pack("<i", len(name)) + name)
            for f in sorted(files):
                name = ("/" + os.path.relpath(os.path.join(here, f), root)).encode("latin-1")
                body = read(os.path.join(here, f))
                records.append(FILE_TAG + struct.pack("<i", len(name)) + name + struct.pack("<q", len(body)) + body)
    count = 0 if fault == "archive-count0" else len(records)
    return struct.pack("<i", count) + b"".join(records)


def payload(args):
    out = DATA_TAG + DATA_GUID + args.version
    for index, name in enumerate(PROGRAMS, start=1):
        body = read(os.path.join(args.programs, name))
        if index == 5 and args.fault == "zero-section5":
            out += struct.pack("<q", 0)
            continue
        out += struct.pack("<q", len(body)) + body
        if index == 5 and args.fault == "cut-section5":
            return out[:-1]
    return out + archive(args.zoneinfo, args.fault)


def make_parser():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="kind", required=True)
    p = sub.add_parser("package")
    p.add_argument("out")
    p.add_argument("--version", type=version, required=True)
    p.add_argument("--installer", required=True)
    p.add_argument("--data")
    p.add_argument("--fault", choices=["cut-installer", "cut-data", "extra-byte", "zero-n"])
    d = sub.add_parser("payload")
    d.add_argument("out")
    d.add_argument("--version", type=version, required=True)
    d.add_argument("--programs", required=True)
    d.add_argument("--zoneinfo")
    d.add_argument("--fault", choices=["cut-section5", "zero-section5", "archive-count0"])
    b = sub.add_parser("batch")
    b.add_argument("jobs")
    return parser


def run(parser, argv):
    args = parser.parse_args(argv)
    if args.kind == "batch":
        with open(args.jobs) as f:
            for line in f:
                if line.strip():
                    run(parser, json.loads(line))
        return
    data = package(args) if args.kind == "package" else payload(args)
    with open(args.out, "wb") as f:
        f.write(data)


def main():
    run(make_parser(), sys.argv[1:])
    return 0


if __name__ == "__main__":
    sys.exit(main())
