#!/usr/bin/env python3
"""Makes the service worker of the built site: its template with the site's files and a version.

Usage: offline.py SITE_FOLDER TEMPLATE
Every file the site serves is listed (the service worker, hidden files and compressed copies left
out); the version is a digest of their names and bytes, so any change of the site makes a new one.
"""
import hashlib
import json
import os
import sys


def main():
    site, template = sys.argv[1], sys.argv[2]
    files = []
    for root, dirs, names in os.walk(site):
        dirs[:] = sorted(d for d in dirs if not d.startswith('.'))
        for name in sorted(names):
            if name.startswith('.') or name == 'sw.js' or name.endswith(('.gz', '.br')):
                continue
            files.append(os.path.relpath(os.path.join(root, name), site).replace(os.sep, '/'))
    digest = hashlib.sha256()
    for f in files:
        digest.update(f.encode() + b'\0')
        with open(os.path.join(site, f), 'rb') as data:
            digest.update(hashlib.sha256(data.read()).digest())
    # The page itself is asked for as the folder ("./") as well as by its name.
    listed = ['./'] + files
    with open(template, encoding='utf-8') as t:
        text = t.read()
    text = text.replace('@VERSION@', digest.hexdigest()[:16]).replace('@FILES@', json.dumps(listed, ensure_ascii=False))
    with open(os.path.join(site, 'sw.js'), 'w', encoding='utf-8') as out:
        out.write(text)


if __name__ == '__main__':
    main()
