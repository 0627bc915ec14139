#!/usr/bin/env python3
"""The tests' https server: serves the files of a folder on 127.0.0.1 and misbehaves on request.

usage: servidor_https.py FOLDER CERT KEY SECONDS
Prints "PORT <n>" once it listens; ends by itself after SECONDS, or when its standard input closes.
Paths: /NAME serves the file; /stall/NAME sends the headers and half the body, then nothing;
/quiet/NAME sends nothing at all before its headers; /cut/NAME announces the whole length, sends
half and closes; /404/NAME answers 404; /endless/NAME sends the file over and over without a
length, never ending; /huge/NAME announces 50 GB and then sends like endless; /drip/NAME
announces the whole length and sends 40 bytes every half second.
"""
import http.server
import os
import ssl
import sys
import threading
import time

folder, cert, key, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
stop = threading.Event()


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        parts = self.path.strip("/").split("/", 1)
        mode, name = (parts[0], parts[1]) if len(parts) == 2 else ("", parts[0])
        path = os.path.join(folder, os.path.basename(name))
        if mode == "404" or not os.path.isfile(path):
            self.send_response(404)
            self.send_header("Content-Length", "9")
            self.end_headers()
            self.wfile.write(b"not found")
            return
        if mode == "quiet":
            stop.wait(seconds)
            return
        with open(path, "rb") as f:
            body = f.read()
        if mode in ("endless", "huge"):
            self.send_response(200)
            if mode == "huge":
                self.send_header("Content-Length", str(50 * 1024 ** 3))
            self.send_header("Connection", "close")
            self.end_headers()
            self.close_connection = True
            try:
                while not stop.is_set():
                    self.wfile.write(body or b"x")
            except OSError:
                pass
            return
        if mode == "drip":
            self.send_response(200)
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                for start in range(0, len(body), 40):
                    self.wfile.write(body[start:start + 40])
                    self.wfile.flush()
                    if stop.wait(0.5):
                        break
            except OSError:
                pass
            self.close_connection = True
            return
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if mode in ("stall", "cut"):
            self.wfile.write(body[: len(body) // 2])
            self.wfile.flush()
            if mode == "stall":
                stop.wait(seconds)
            self.close_connection = True
            return
        self.wfile.write(body)


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True


server = Server(("127.0.0.1", 0), Handler)
context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
context.load_cert_chain(cert, key)
server.socket = context.wrap_socket(server.socket, server_side=True)
threading.Thread(target=server.serve_forever, daemon=True).start()
print("PORT", server.server_address[1], flush=True)


def watch_stdin():
    sys.stdin.read()
    stop.set()


threading.Thread(target=watch_stdin, daemon=True).start()
stop.wait(seconds)
stop.set()
os._exit(0)
