#!/usr/bin/env python3
"""The layers as the build holds them: every header of a layer compiles with that layer's own
include paths, and a layer cannot include a header of a layer that is not below it, that header
not being found. Compiles the probes of cmake/LayerCheck.cmake with their commands in the build's
compile_commands.json, two at a time.

Usage: layers_test.py BUILD_FOLDER
"""
import concurrent.futures
import json
import os
import re
import shlex
import subprocess
import sys


def main():
    build = os.path.abspath(sys.argv[1])
    probes = os.path.join(build, "layer_check")
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = [e for e in json.load(f) if e["file"].startswith(probes + os.sep)]
    headers = [e for e in entries if os.sep + "headers" + os.sep in e["file"]]
    reaches = [e for e in entries if os.sep + "reach" + os.sep in e["file"]]
    if not headers or not reaches:
        sys.exit(f"no layer probes in {build}/compile_commands.json")

    with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(compile_probe, entries))
    by_file = dict(zip((e["file"] for e in entries), results))

    failures = []
    for e in headers:
        ok, output = by_file[e["file"]]
        if not ok:
            failures.append(f"{name(e)}: does not compile with its own layer's include paths:\n{output}")
    for e in reaches:
        ok, output = by_file[e["file"]]
        header = included(e["file"])
        if ok:
            failures.append(f"{name(e)}: reaches {header}, a header of a layer that is not below it")
        elif not re.search(re.escape(header) + r".*(file not found|No such file)", output):
            failures.append(f"{name(e)}: failed for another reason than {header} not being found:\n{output}")

    for f in failures:
        print("FAIL:", f)
    print(f"{len(headers)} headers compiled in their own layers, {len(reaches)} includes of layers "
          f"not below refused")
    print(f"{len(entries) - len(failures)} passed, {len(failures)} failed")
    sys.exit(1 if failures else 0)


def compile_probe(entry):
    """Compiles a probe for its syntax only: (compiled, compiler output)."""
    args = entry.get("arguments") or shlex.split(entry["command"])
    if args and os.path.basename(args[0]) in ("ccache", "sccache"):
        args = args[1:]
    out = []
    skip = False
    for a in args:
        if skip:
            skip = False
            continue
        if a == "-o":
            skip = True
            continue
        if a in ("-MD", "-MMD") or a.startswith("-MF") or a.startswith("-MT") or a == "-c":
            if a in ("-MF", "-MT"):
                skip = True
            continue
        out.append(a)
    result = subprocess.run(out + ["-fsyntax-only"], cwd=entry["directory"], capture_output=True, text=True)
    return result.returncode == 0, result.stdout + result.stderr


def included(probe):
    with open(probe, encoding="utf-8") as f:
        return re.search(r'#include "([^"]+)"', f.read()).group(1)


def name(entry):
    return os.path.relpath(entry["file"], os.path.dirname(os.path.dirname(os.path.dirname(entry["file"]))))


if __name__ == "__main__":
    main()
