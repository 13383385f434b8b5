#!/usr/bin/env python3
"""Checks that no source includes a header of a floor above its own.

The floors are the build's own libraries: a file of a library may include headers of that
library and of the libraries it links, directly or through others, and nothing else of the
project. What links what is read from CMake's file API, so the check follows the build.

    scripts/check_layers.py BUILD_DIR            checks, exit 1 on an upward include
    scripts/check_layers.py BUILD_DIR --graph    also prints the folder include graph as DOT
"""
import collections
import json
import os
import re
import subprocess
import sys

TOP = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def codemodel(build):
    query = os.path.join(build, ".cmake", "api", "v1", "query", "codemodel-v2")
    if not os.path.exists(query):
        os.makedirs(os.path.dirname(query), exist_ok=True)
        open(query, "w").close()
    subprocess.run(["cmake", build], check=True, stdout=subprocess.DEVNULL)
    reply = os.path.join(build, ".cmake", "api", "v1", "reply")
    index = sorted(f for f in os.listdir(reply) if f.startswith("index-"))[-1]
    with open(os.path.join(reply, index)) as f:
        model_file = json.load(f)["reply"]["codemodel-v2"]["jsonFile"]
    with open(os.path.join(reply, model_file)) as f:
        model = json.load(f)
    targets = {}
    for entry in model["configurations"][0]["targets"]:
        with open(os.path.join(reply, entry["jsonFile"])) as f:
            targets[entry["id"]] = json.load(f)
    return targets


def libraries(targets):
    """Each project library: its name, its source files, the ids of the targets it links."""
    found = {}
    for tid, target in targets.items():
        if target["type"] != "STATIC_LIBRARY":
            continue
        # Generated sources (the protocols' glue) are the build's, not the project's.
        sources = [s["path"] for s in target.get("sources", [])
                   if not os.path.isabs(s["path"]) and not s.get("isGenerated")
                   and not s["path"].startswith(("tests/", "bench/", "fuzz/"))]
        if sources:
            found[tid] = (target["name"], sources, [d["id"] for d in target.get("dependencies", [])])
    return found


def below(tid, libs):
    seen, todo = set(), [tid]
    while todo:
        for dep in libs.get(todo.pop(), (None, [], []))[2]:
            if dep in libs and dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else os.path.join(TOP, "build")
    libs = libraries(codemodel(build))
    owner = {path: tid for tid, (_, sources, _) in libs.items() for path in sources}
    upward, edges = [], collections.Counter()
    for tid, (name, sources, _) in libs.items():
        allowed = {tid} | below(tid, libs)
        for path in sources:
            with open(os.path.join(TOP, path), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                if included not in owner:
                    continue  # a file of no library: compiled-in data, or not the project's
                edges[(os.path.dirname(path), os.path.dirname(included))] += 1
                if owner[included] not in allowed:
                    upward.append(f"{path}: includes {included} of {libs[owner[included]][0]}, "
                                  f"which {name} does not link")
    if "--graph" in sys.argv:
        print("digraph includes {")
        for (source, target), count in sorted(edges.items()):
            if source != target:
                print(f'  "{source}" -> "{target}" [label={count}];')
        print("}")
    for line in upward:
        print(line, file=sys.stderr)
    print(f"layers: {len(libs)} libraries, {sum(edges.values())} includes, "
          f"{len(upward)} reaching up")
    return 1 if upward else 0


if __name__ == "__main__":
    sys.exit(main())
