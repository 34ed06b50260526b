#!/usr/bin/env python3
"""A stand-in for the cloud service's print-log endpoint, for the tests.

HTTPS on 127.0.0.1 with the certificate and key it is given. For every
request it recomputes the signature from the query and the body, and
appends what it received to <control>/requests.jsonl: the page, the query,
the body, the body's keys, whether the signature matched and when it came
(monotonic seconds). It answers as
<control>/reply.json says, read again for every request:

  {"mode": "accept", "log_accept": n, "sum_accept": n, "sync": {...},
   "delay": s}
      code 200 after s seconds; an upload's first n log (sum) entries
      confirmed with their lengths (all when n is absent); a sync answered
      with the keys of "sync" besides the code
  {"mode": "raw", "status": 200, "body": "..."}   that body as it stands
  {"mode": "silent"}                               no answer at all
  {"mode": "stream", "bytes": n}                   a body of n bytes, in pieces

It prints "PORT <n>" once it listens.
"""

import argparse
import base64
import hashlib
import http.server
import json
import os
import ssl
import sys
import threading
import time
import urllib.parse


def sign(query, body, page):
    digest = hashlib.sha256()
    for key in ("hash", "localtime", "eth0addr", "mlan0addr"):
        digest.update(query.get(key, "").encode("latin-1"))

    def ends(text):
        data = text.encode("latin-1")
        digest.update(data[:10])
        digest.update(data[-6:])

    if page.startswith("send"):
        for prefix in ("log", "sum"):
            i = 1
            while prefix + str(i) in body:
                ends(body[prefix + str(i)])
                i += 1
    else:
        for key in ("log_task", "summary_task", "log_tag", "summary_tag"):
            if body.get(key):
                ends(body[key])
    return base64.b64encode(digest.digest()).decode("ascii")


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def control(self):
        try:
            with open(os.path.join(self.server.control_dir, "reply.json")) as f:
                return json.load(f)
        except (OSError, ValueError):
            return {"mode": "accept"}

    def answer(self, status, payload):
        data = payload.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        page = url.path.rsplit("/", 1)[-1]
        raw = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        try:
            body = json.loads(raw.decode("utf-8"))
        except ValueError:
            body = {}
        record = {
            "path": url.path,
            "page": page,
            "query": query,
            "body": body,
            "keys": sorted(body.keys()),
            "content_type": self.headers.get("Content-Type", ""),
            "sig_ok": body.get("signature") == sign(query, body, page),
            "time": time.monotonic(),
        }
        with self.server.lock:
            with open(os.path.join(self.server.control_dir, "requests.jsonl"), "a") as f:
                f.write(json.dumps(record) + "\n")

        ctl = self.control()
        mode = ctl.get("mode", "accept")
        if mode == "silent":
            time.sleep(3600)
            return
        if mode == "raw":
            self.answer(int(ctl.get("status", 200)), ctl.get("body", ""))
            return
        if mode == "stream":
            total = int(ctl.get("bytes", 0))
            self.send_response(200)
            self.send_header("Content-Type", "application/json")
            self.send_header("Content-Length", str(total))
            self.end_headers()
            piece = b'{"code":200,"pad":"' + b"x" * 65536
            sent = 0
            try:
                while sent < total:
                    chunk = piece[: total - sent]
                    self.wfile.write(chunk)
                    sent += len(chunk)
            except OSError:
                pass
            return
        time.sleep(float(ctl.get("delay", 0)))
        reply = {"code": 200}
        if page.startswith("send"):
            for prefix, limit_key in (("log", "log_accept"), ("sum", "sum_accept")):
                limit = ctl.get(limit_key)
                i = 1
                while prefix + str(i) in body:
                    if limit is None or i <= limit:
                        reply["%s%d_len" % (prefix, i)] = len(body[prefix + str(i)])
                    i += 1
        else:
            reply.update(ctl.get("sync", {}))
        self.answer(200, json.dumps(reply))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert", required=True)
    parser.add_argument("--key", required=True)
    parser.add_argument("--control", required=True)
    args = parser.parse_args()

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.control_dir = args.control
    server.lock = threading.Lock()
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(args.cert, args.key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print("PORT %d" % server.server_address[1], flush=True)
    server.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
