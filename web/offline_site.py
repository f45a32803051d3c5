#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the site's service worker: its template with the site's files and their version.

The version is a digest of the worker and of every file's name and content, so any
change to the site names a new cache and the browsers that keep the site fetch the new
version in full.

usage: offline_site.py TEMPLATE OUT SITE_DIR FILE...
"""
import hashlib
import json
import os
import sys


def main():
    template, out, site, files = sys.argv[1], sys.argv[2], sys.argv[3], sorted(sys.argv[4:])
    with open(template, encoding="utf-8") as f:
        worker = f.read()
    digest = hashlib.sha256(worker.encode())
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            content = f.read()
        digest.update(name.encode() + b"\0" + len(content).to_bytes(8, "little") + content)
    # The site's root is the page too: "./" as well as "index.html".
    listed = json.dumps(["./"] + files)
    worker = worker.replace('"@VERSION@"', json.dumps(digest.hexdigest()[:16])).replace('"@FILES@"', listed)
    with open(out, "w", encoding="utf-8") as f:
        f.write(worker)


if __name__ == "__main__":
    main()
