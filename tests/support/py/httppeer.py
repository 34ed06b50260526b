#!/usr/bin/env python3
"""A scripted HTTP peer for the daemons' tests (standard library only).

Listens on 127.0.0.1 at a free port and prints "port <n>" as its first line
on standard output. Each request line is appended to the record file, one
line each, as soon as it arrives. Every GET is answered with the bytes of
the reply file as they stand at that moment (status 200, with their
length); with --blackhole it is accepted and never answered; with
--stream N it is answered with N bytes of "x" written 64 KiB at a time, and
"sent <bytes>" is recorded once the peer has taken them all or gone. Runs
until it is ended.

    httppeer.py --record FILE (--reply FILE | --blackhole | --stream N)
"""

import argparse
import http.server
import sys
import threading


def make_handler(args, lock):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            with lock, open(args.record, "a", encoding="latin-1") as record:
                record.write(self.requestline + "\n")
            if args.blackhole:
                threading.Event().wait()
                return
            if args.stream:
                self.stream(args.stream)
                return
            with open(args.reply, "rb") as reply:
                body = reply.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.write(body)

        def stream(self, size):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(size))
            self.send_header("Connection", "close")
            self.end_headers()
            piece = b"x" * 65536
            sent = 0
            try:
                while sent < size:
                    chunk = piece[: min(len(piece), size - sent)]
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except OSError:
                pass
            with lock, open(args.record, "a", encoding="latin-1") as record:
                record.write("sent %d\n" % sent)

        def log_message(self, *unused):
            pass

    return Handler


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--record", required=True)
    parser.add_argument("--reply")
    parser.add_argument("--blackhole", action="store_true")
    parser.add_argument("--stream", type=int, default=0)
    args = parser.parse_args()
    if not args.blackhole and not args.reply and not args.stream:
        parser.error("--reply, --blackhole or --stream is needed")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), make_handler(args, threading.Lock()))
    server.daemon_threads = True
    print("port %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
