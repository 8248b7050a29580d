#!/usr/bin/env python3
"""Puts a brotli (.br) and a gzip (.gz) copy beside every file of the built site that compresses.

Usage: compress.py SITE_FOLDER
A static server that serves such copies (nginx's gzip_static and brotli_static, most hosts of static
sites) then sends the wasm, the scripts and the texts compressed. Pictures, sounds already small
and the WOFF2 font are compressed in their own format and are left as they are; a copy that saves
less than a tenth is not kept.
"""
import gzip
import os
import sys

import brotli

COMPRESSIBLE = ('.wasm', '.js', '.html', '.css', '.webmanifest', '.txt', '.json', '.wav')


def main():
    site = sys.argv[1]
    for root, dirs, names in os.walk(site):
        for name in names:
            path = os.path.join(root, name)
            for old in ('.br', '.gz'):
                if name.endswith(old):
                    os.remove(path)
                    break
            else:
                continue
    for root, dirs, names in os.walk(site):
        for name in sorted(names):
            if not name.endswith(COMPRESSIBLE):
                continue
            path = os.path.join(root, name)
            with open(path, 'rb') as f:
                data = f.read()
            for suffix, packed in (('.br', brotli.compress(data, quality=11)),
                                   ('.gz', gzip.compress(data, compresslevel=9, mtime=0))):
                if len(packed) <= 0.9 * len(data):
                    with open(path + suffix, 'wb') as out:
                        out.write(packed)


if __name__ == '__main__':
    main()
