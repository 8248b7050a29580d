#!/usr/bin/env python3
"""Writes the CP932 tables of src/text/Cp932.cpp, asking glibc's iconv about every byte, every
pair of bytes and every character of the Basic Multilingual Plane, so the game reads and writes
exactly the bytes glibc's CP932 does, also where no iconv with CP932 is at hand (the browser).

Usage: make_cp932_tables.py OUTPUT.inc
"""
import ctypes
import ctypes.util
import errno
import sys

NONE = 0xFFFF  # no character: CP932 maps nothing to U+FFFF (checked below)


class Iconv:
    def __init__(self, to, frm):
        libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
        self.open = libc.iconv_open
        self.open.restype = ctypes.c_void_p
        self.open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
        self.conv = libc.iconv
        self.conv.restype = ctypes.c_size_t
        self.conv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                              ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
        self.cd = self.open(to.encode(), frm.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"glibc's iconv cannot convert from {frm} to {to}")

    def __call__(self, data):
        """(converted bytes, None) for input converted whole, else (None, errno)."""
        self.conv(self.cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        outbuf = ctypes.create_string_buffer(16)
        outptr = ctypes.c_char_p(ctypes.addressof(outbuf))
        outleft = ctypes.c_size_t(16)
        r = self.conv(self.cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr), ctypes.byref(outleft))
        if r == ctypes.c_size_t(-1).value:
            return None, ctypes.get_errno()
        flushed = self.conv(self.cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft))
        if flushed == ctypes.c_size_t(-1).value:
            return None, ctypes.get_errno()
        return outbuf.raw[:16 - outleft.value], None


def one_unit(utf16le):
    """The one UTF-16 unit a conversion gave, or None when it gave another number of them."""
    if utf16le is None or len(utf16le) != 2:
        return None
    return int.from_bytes(utf16le, "little")


def main():
    decode = Iconv("UTF-16LE", "CP932")
    encode = Iconv("CP932", "UTF-16LE")

    single = [NONE] * 256
    leads = []
    for b in range(256):
        out, err = decode(bytes([b]))
        if out is not None:
            unit = one_unit(out)
            assert unit is not None and unit != NONE, f"byte {b:#x} decodes to {out!r}"
            single[b] = unit
        elif err == errno.EINVAL:  # incomplete: the byte starts a pair
            leads.append(b)

    pairs = {}
    for lead in leads:
        row = [NONE] * 256
        for trail in range(256):
            out, _ = decode(bytes([lead, trail]))
            if out is not None:
                unit = one_unit(out)
                assert unit is not None and unit != NONE, f"{lead:#x} {trail:#x} decodes to {out!r}"
                row[trail] = unit
        pairs[lead] = row

    codes = []
    for unit in range(0x10000):
        if 0xD800 <= unit <= 0xDFFF:
            continue
        out, _ = encode(unit.to_bytes(2, "little"))
        if out is None:
            continue
        assert 1 <= len(out) <= 2, f"U+{unit:04X} encodes to {out!r}"
        codes.append((unit, int.from_bytes(out, "big")))

    lines = ["// Made by tools/cp932_tables/make_cp932_tables.py from glibc's iconv; do not edit.",
             "// kSingle: the character of each byte on its own (0xFFFF: none). kLeadRow: the row of",
             "// kPairs for a byte that starts a pair (-1: none). kEncode: each encodable character and its",
             "// bytes (a value below 0x100 is one byte), sorted by character."]
    lines.append("inline constexpr char16_t kSingle[256] = {")
    lines += wrap(f"0x{u:04X}" for u in single)
    lines.append("};")
    row_of = {lead: i for i, lead in enumerate(leads)}
    lines.append("inline constexpr short kLeadRow[256] = {")
    lines += wrap(str(row_of.get(b, -1)) for b in range(256))
    lines.append("};")
    lines.append(f"inline constexpr char16_t kPairs[{len(leads)}][256] = {{")
    for lead in leads:
        lines.append(f"  {{  // lead byte 0x{lead:02X}")
        lines += wrap((f"0x{u:04X}" for u in pairs[lead]), indent="    ")
        lines.append("  },")
    lines.append("};")
    lines.append("struct EncodeEntry {\n  char16_t unit;\n  unsigned short bytes;\n};")
    lines.append(f"inline constexpr EncodeEntry kEncode[{len(codes)}] = {{")
    lines += wrap((f"{{0x{u:04X}, 0x{b:04X}}}" for u, b in codes), per_line=6)
    lines.append("};")
    with open(sys.argv[1], "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


def wrap(items, per_line=12, indent="  "):
    items = list(items)
    return [indent + ", ".join(items[i:i + per_line]) + "," for i in range(0, len(items), per_line)]


if __name__ == "__main__":
    main()
