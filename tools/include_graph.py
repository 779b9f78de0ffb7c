#!/usr/bin/python3
"""Prints the folder-level include graph of src/ and checks its layering.

Every folder of src/ stands on a layer; a file may include files of its own
folder and of folders on lower layers only. An include that points to the
same layer or a higher one, a folder the layering does not know, or a cycle
among the folders makes the check fail (exit status 1) after the graph and
each offending include (file and line) are printed. A report's computation
(reports/<name>/compute.*) must not reach the shell through any chain of
includes: pure computation knows nothing of the console.

Usage (from the repository root):
    tools/include_graph.py [SRC_DIR]
"""

import os
import re
import sys

# Bottom up. A folder's generated/ subfolder belongs to the folder.
LAYERS = [
    ["terminal", "timeangle"],
    ["ephem"],
    ["catalog"],
    ["shell"],
    ["reports/*", "cli"],
    ["charts", "batch"],
    ["main", "catalog/tool"],
]

# Folders the files named here must never reach, even through other files.
PURE = [(re.compile(r"^reports/[^/]+/compute\.(h|cpp)$"), "shell")]

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def folder_of(path):
    """The folder a file of src/ belongs to ('main' for src/main.cpp)."""
    folder = os.path.dirname(path)
    if os.path.basename(folder) == "generated":
        folder = os.path.dirname(folder)
    return folder or os.path.splitext(os.path.basename(path))[0]


def layer_of(folder):
    for rank, names in enumerate(LAYERS):
        for name in names:
            if name == folder:
                return rank
            if name.endswith("/*") and os.path.dirname(folder) == name[:-2] and folder != name[:-2]:
                return rank
    return None


def sources(src):
    for root, _, files in os.walk(src):
        for name in sorted(files):
            if name.endswith((".h", ".cpp")):
                yield os.path.relpath(os.path.join(root, name), src)


def includes(src, path):
    """(line number, included file relative to src) of each quoted include."""
    with open(os.path.join(src, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(1)
            beside = os.path.normpath(os.path.join(os.path.dirname(path), target))
            if not os.path.exists(os.path.join(src, target)) and os.path.exists(os.path.join(src, beside)):
                target = beside
            yield number, os.path.normpath(target)


def reached(graph, start):
    """Every file of src/ that `start` includes, directly or through others."""
    seen = set()
    todo = [start]
    while todo:
        for target in graph.get(todo.pop(), ()):
            if target not in seen:
                seen.add(target)
                todo.append(target)
    return seen


def find_cycle(edges):
    """A list of folders that include each other round, or None."""
    state = {}
    stack = []

    def visit(node):
        state[node] = "open"
        stack.append(node)
        for nxt in sorted(edges.get(node, ())):
            if state.get(nxt) == "open":
                return stack[stack.index(nxt):] + [nxt]
            if nxt not in state:
                found = visit(nxt)
                if found:
                    return found
        stack.pop()
        state[node] = "done"
        return None

    for node in sorted(edges):
        if node not in state:
            found = visit(node)
            if found:
                return found
    return None


def main():
    src = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "src")
    edges = {}
    counts = {}
    faults = []
    folders = set()
    files = {}
    for path in sources(src):
        here = folder_of(path)
        folders.add(here)
        files[path] = set()
        for number, target in includes(src, path):
            if not os.path.exists(os.path.join(src, target)):
                continue  # not a file of src/ (a library's header)
            files[path].add(target)
            there = folder_of(target)
            if there == here:
                continue
            edges.setdefault(here, set()).add(there)
            counts[(here, there)] = counts.get((here, there), 0) + 1
            low, high = layer_of(there), layer_of(here)
            if low is None or high is None:
                continue  # reported once per folder below
            if low == high:
                faults.append(f"{path}:{number}: {here} includes {there}, a folder beside it")
            elif low > high:
                faults.append(f"{path}:{number}: {here} includes {there}, a folder above it")
    for folder in sorted(folders):
        if layer_of(folder) is None:
            faults.append(f"src/{folder}/: a folder the layering does not place")

    for path in sorted(files):
        for pattern, banned in PURE:
            if pattern.match(path):
                for target in sorted(reached(files, path)):
                    if folder_of(target) == banned:
                        faults.append(f"{path}: reaches {target}, but a computation must not use {banned}/")

    for rank, names in enumerate(LAYERS):
        members = sorted(f for f in folders if layer_of(f) == rank)
        print(f"layer {rank}: {' '.join(members)}")
        for folder in members:
            for there in sorted(edges.get(folder, ()), key=lambda t: (layer_of(t) or 0, t)):
                print(f"  {folder} -> {there} ({counts[(folder, there)]})")
    cycle = find_cycle(edges)
    if cycle:
        faults.append("cycle: " + " -> ".join(cycle))
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
