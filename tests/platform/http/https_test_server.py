#!/usr/bin/env python3
"""A small HTTPS server on 127.0.0.1 for tests.

Usage: https_test_server.py FOLDER

Makes a throwaway certificate for 127.0.0.1 in FOLDER (cert.pem, key.pem)
unless one is there, listens on a free port and prints that port on one line.
Every request reads FOLDER/routes.json anew, so a test may change the routes
while the server runs:

  {"/path?query": {"status": 200, "body": "file in FOLDER", "announce": 1234,
                   "chunk": 1024, "pause_ms": 10, "delay_ms": 0,
                   "location": "https://...", "endless": false,
                   "chunked": false}}

"announce" is the Content-Length sent (the body's length when absent; -1
sends none: the body ends when the connection closes); a larger value gives
a cut-off transfer, a smaller one a body longer than its length. The body
goes out in pieces of "chunk" bytes with "pause_ms" between them, over and
over without end when "endless" is set, and in HTTP/1.1 chunked framing
(beside any Content-Length) when "chunked" is set. A path without a route
gets 404.
Each request line is appended to FOLDER/requests.log. The server ends when
its standard input closes, so it never outlives the test that started it.
"""
import http.server
import json
import os
import ssl
import subprocess
import sys
import threading
import time

folder = sys.argv[1]
cert = os.path.join(folder, "cert.pem")
key = os.path.join(folder, "key.pem")
if not os.path.exists(cert):
    subprocess.run(
        ["openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
         "-keyout", key, "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1",
         "-addext", "subjectAltName=IP:127.0.0.1", "-addext", "basicConstraints=critical,CA:TRUE"],
        check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def do_GET(self):
        with open(os.path.join(folder, "requests.log"), "a") as log:
            log.write(self.requestline + "\n")
        try:
            with open(os.path.join(folder, "routes.json")) as f:
                routes = json.load(f)
        except OSError:
            routes = {}
        route = routes.get(self.path)
        if route is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        body = b""
        if "body" in route:
            with open(os.path.join(folder, route["body"]), "rb") as f:
                body = f.read()
        time.sleep(route.get("delay_ms", 0) / 1000)
        chunked = route.get("chunked", False)
        if chunked:
            self.protocol_version = "HTTP/1.1"
        self.send_response(route.get("status", 200))
        announce = route.get("announce", len(body))
        if announce >= 0:
            self.send_header("Content-Length", str(announce))
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
        if "location" in route:
            self.send_header("Location", route["location"])
        self.end_headers()
        self.close_connection = True
        chunk = route.get("chunk") or len(body) or 1
        try:
            while True:
                for at in range(0, len(body), chunk):
                    piece = body[at:at + chunk]
                    if chunked:
                        piece = b"%x\r\n%s\r\n" % (len(piece), piece)
                    self.wfile.write(piece)
                    self.wfile.flush()
                    time.sleep(route.get("pause_ms", 0) / 1000)
                if not route.get("endless", False) or not body:
                    break
            if chunked:
                self.wfile.write(b"0\r\n\r\n")
                self.wfile.flush()
        except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
            pass


server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
server.daemon_threads = True
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
print(server.server_address[1], flush=True)


def end_with_parent():
    sys.stdin.read()
    os._exit(0)


threading.Thread(target=end_with_parent, daemon=True).start()
server.serve_forever()
