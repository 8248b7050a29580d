#!/usr/bin/env python3
"""Makes the page's font: Noto Sans CJK JP cut down to the glyphs the game shows, as WOFF2.

Usage: font_subset.py OUT_FOLDER SOURCE_FOLDER...
It holds the kana, ASCII and the Japanese punctuation, and every other character the game's sources
hold (the catalogue's written forms and readings, the meanings, every text of the game and its
page), read from the sources now rather than kept as a list. A proverb of the player's own that
needs another glyph falls back, glyph by glyph, to the device's Japanese font.
"""
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

FONTS = {
    'game-regular.woff2': '/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc',
    'game-bold.woff2': '/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc',
}
JAPANESE = 0  # the collection's first font is Noto Sans CJK JP
SOURCES = ('.cpp', '.h', '.js', '.html', '.css', '.txt')


def characters(folders):
    chars = set(range(0x20, 0x7f))               # ASCII
    chars |= set(range(0x3000, 0x3040))          # Japanese punctuation and the ideographic space
    chars |= set(range(0x3041, 0x3100))          # hiragana and katakana
    chars |= set(range(0xff01, 0xff5f))          # full-width forms
    for folder in folders:
        for root, dirs, names in os.walk(folder):
            dirs.sort()
            for name in sorted(names):
                if not name.endswith(SOURCES):
                    continue
                with open(os.path.join(root, name), encoding='utf-8', errors='ignore') as source:
                    chars |= {ord(c) for c in source.read() if ord(c) > 0x7f}
    return chars


def main():
    out, folders = sys.argv[1], sys.argv[2:]
    os.makedirs(out, exist_ok=True)
    chars = characters(folders)
    for name, collection in FONTS.items():
        font = TTCollection(collection).fonts[JAPANESE]
        options = subset.Options()
        options.flavor = 'woff2'
        options.layout_features = ['*']  # vertical forms and the proportional kana stay usable
        options.name_IDs = ['*']
        options.notdef_outline = True
        subsetter = subset.Subsetter(options)
        subsetter.populate(unicodes=chars)
        subsetter.subset(font)
        subset.save_font(font, os.path.join(out, name), options)


if __name__ == '__main__':
    main()
