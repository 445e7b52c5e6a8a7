#!/usr/bin/env python3
"""Serves one folder, the page's site, on 127.0.0.1: its files only, never a listing of a folder,
and each compressible file gzipped once for every browser that accepts it.
    scripts/serve-site.py <site folder> <port>      (port 0 takes a free one)
"""
import gzip
import http.server
import os
import sys
import threading
import urllib.parse

# Files that shrink when gzipped; the audio (Ogg Opus) is compressed already.
COMPRESSIBLE = {".html", ".js", ".json", ".wasm", ".ttf", ".txt", ".wav", ".rec"}
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".json": "application/json",
    ".wasm": "application/wasm",
    ".ttf": "font/ttf",
    ".txt": "text/plain; charset=utf-8",
    ".wav": "audio/wav",
    ".opus": "audio/ogg",
    ".rec": "application/octet-stream",
}
# The largest file served: nothing in the site comes near it.
MAX_FILE_BYTES = 64 * 1024 * 1024


# (path, size, mtime) -> the file gzipped, made once a version of a file.
packed_files = {}
packed_lock = threading.Lock()


def gzipped(full, status, body):
    key = (full, status.st_size, status.st_mtime_ns)
    with packed_lock:
        packed = packed_files.get(key)
        if packed is None:
            packed = gzip.compress(body, 9, mtime=0)
            packed_files[key] = packed
    return packed


def pack_site(site):
    """Gzips the site's files before the first request, which then waits for none."""
    for folder, _, names in os.walk(site):
        for name in names:
            full = os.path.join(folder, name)
            if os.path.splitext(name)[1].lower() not in COMPRESSIBLE or not os.path.isfile(full):
                continue
            status = os.stat(full)
            if status.st_size > MAX_FILE_BYTES:
                continue
            with open(full, "rb") as source:
                gzipped(full, status, source.read())


class SiteHandler(http.server.BaseHTTPRequestHandler):
    site = ""
    # Connections are kept for the page's next files, and the body never waits for the client to
    # acknowledge the headers (Nagle's algorithm against a delayed ACK costs about 40 ms a file).
    protocol_version = "HTTP/1.1"
    disable_nagle_algorithm = True

    def file_for(self):
        """The file under the site the request names, or None."""
        path = urllib.parse.unquote(self.path.split("?", 1)[0].split("#", 1)[0])
        if path.endswith("/"):
            path += "index.html"
        parts = [part for part in path.split("/") if part]
        if any(part.startswith(".") or "\\" in part or "\0" in part for part in parts):
            return None
        # Only names below the site (no "..", no hidden names), as the site lays them out; a link
        # inside it is followed, as static servers do.
        full = os.path.join(self.site, *parts)
        if not os.path.isfile(full):
            return None
        return full

    def answer(self, with_body):
        full = self.file_for()
        if full is None:
            self.send_error(404, "Not found")
            return
        extension = os.path.splitext(full)[1].lower()
        status = os.stat(full)
        if status.st_size > MAX_FILE_BYTES:
            self.send_error(403, "Too large")
            return
        with open(full, "rb") as source:
            body = source.read()
        encoded = False
        accepted = self.headers.get("Accept-Encoding", "")
        if extension in COMPRESSIBLE and "gzip" in accepted:
            body = gzipped(full, status, body)
            encoded = True
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        if encoded:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if with_body:
            self.wfile.write(body)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def log_message(self, format, *args):
        sys.stderr.write("%s\n" % (format % args))


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: serve-site.py <site folder> <port>")
    SiteHandler.site = os.path.realpath(sys.argv[1])
    pack_site(SiteHandler.site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), SiteHandler)
    server.daemon_threads = True
    # The line the tests read the port from.
    print("Serving the page on 127.0.0.1 port %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
