#!/usr/bin/env python3
"""Mutation runner: plants one small fault at a time in a source file, rebuilds, runs the
tests and lists the faults that no test noticed (the survivors).

    python3 tools/mutate.py gameplay/Level_Manager.cpp --list
    python3 tools/mutate.py gameplay/Level_Manager.cpp --lines 38-46 --tests "-R scenarios"

The file is always put back as it was (a copy is kept in build/mutate/ until then)."""
import argparse
import os
import re
import shlex
import shutil
import signal
import subprocess
import sys
import time
from dataclasses import dataclass

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
KINDS = ("cmp", "bool", "const", "time", "literal", "call")
DEFAULT_TESTS = "-E 'autoplay|desktop_window|GoldenImage'"
DEFAULT_SKIP_FILE = os.path.join(ROOT, "tools", "mutate_skip.txt")

# Relational operators move across their boundary; == also widens to either side.
CMP_SWAPS = {"<": ["<="], "<=": ["<"], ">": [">="], ">=": [">"],
             "==": ["!=", "<=", ">="], "!=": ["=="]}
# Scaled frame time against real time, both ways.
TIME_SWAPS = [(r"\bunscaledDeltaTime\b", "deltaTime"), (r"\bdeltaTime\b", "unscaledDeltaTime"),
              (r"\bWaitForSecondsRealtime\b", "WaitForSeconds"),
              (r"\bWaitForSeconds\b", "WaitForSecondsRealtime"),
              (r"\bunscaledTime\b", "time"), (r"(?<=\.)time\b(?!\s*\()", "unscaledTime")]
BARE_CALL = re.compile(r"^(co_await\s+)?[A-Za-z_][\w:]*(\s*(\.|->)\s*[A-Za-z_]\w*|\(\))*\s*\(.*\)\s*;$")
NOT_CALLS = {"return", "co_return", "if", "while", "for", "switch", "case", "delete", "throw",
             "sizeof", "static_assert", "using", "typedef"}


@dataclass
class Mutant:
    line: int      # 1-based
    kind: str
    what: str      # e.g. "== -> >="
    original: str  # the whole line, as it is
    mutated: str   # the whole line, mutated


def mask_code(lines):
    """Each line with its comments, string and character literals blanked (same length), and
    whether the line is a preprocessor line. Block comments and raw strings may span lines."""
    masked, in_block, raw_end = [], False, None
    for text in lines:
        out, i, n = [], 0, len(text)
        while i < n:
            if raw_end is not None:
                j = text.find(raw_end, i)
                if j < 0:
                    out.append(" " * (n - i)); i = n; break
                out.append(" " * (j + len(raw_end) - i)); i = j + len(raw_end); raw_end = None
                continue
            if in_block:
                j = text.find("*/", i)
                if j < 0:
                    out.append(" " * (n - i)); i = n; break
                out.append(" " * (j + 2 - i)); i = j + 2; in_block = False
                continue
            c = text[i]
            if text.startswith("//", i):
                out.append(" " * (n - i)); i = n
            elif text.startswith("/*", i):
                in_block = True; out.append("  "); i += 2
            elif c == "R" and text.startswith('R"', i) and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
                k = text.find("(", i)
                raw_end = ")" + text[i + 2:k] + '"'
                out.append(" " * (k + 1 - i)); i = k + 1
            elif c in "\"'":
                if c == "'" and i > 0 and text[i - 1].isalnum():  # digit separator 1'000
                    out.append(c); i += 1; continue
                j = i + 1
                while j < n and text[j] != c:
                    j += 2 if text[j] == "\\" else 1
                out.append(" " * (min(j + 1, n) - i)); i = j + 1
            else:
                out.append(c); i += 1
        masked.append("".join(out))
    return masked


def line_mutations(code):
    """(start, end, replacement, kind, label) for every mutation site in one masked line."""
    sites = []
    for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", code):
        pointers = re.search(r"\b(this|nullptr)\s*$", code[:m.start()]) or re.match(r"\s*(this|nullptr)\b", code[m.end():])
        for new in CMP_SWAPS[m.group(1)]:
            if pointers and new in ("<=", ">="):
                continue  # addresses have no order worth testing
            sites.append((m.start(), m.end(), new, "cmp", f"{m.group(1)} -> {new}"))
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s)", code):
        if null_guard(code, m.start(), m.end()):
            continue  # p && p->x: the || differs only by following a null pointer
        new = "||" if m.group(1) == "&&" else "&&"
        sites.append((m.start(), m.end(), new, "bool", f"{m.group(1)} -> {new}"))
    for m in re.finditer(r"!(?!=)", code):
        sites.append((m.start(), m.end(), "", "bool", "removed !"))
    for m in re.finditer(r"(?<![\w.'])(?<![eE][-+])(\d+)(?![\w.'])", code):
        n = int(m.group(1))
        for new in (n + 1, n - 1):
            sites.append((m.start(), m.end(), str(new), "const", f"{n} -> {new}"))
    for pattern, new in TIME_SWAPS:
        for m in re.finditer(pattern, code):
            sites.append((m.start(), m.end(), new, "time", f"{m.group(0)} -> {new}"))
    for m in re.finditer(r"\b(true|false)\b", code):
        new = "false" if m.group(1) == "true" else "true"
        sites.append((m.start(), m.end(), new, "literal", f"{m.group(1)} -> {new}"))
    start = len(code) - len(code.lstrip())
    stmt = code.strip()
    if stmt.startswith("if (") and not stmt.endswith("{"):  # if (...) call();
        close = closing_paren(stmt, 3)
        if close is not None:
            body = stmt[close + 1:].lstrip()
            start, stmt = start + len(stmt) - len(body), body
    if (BARE_CALL.match(stmt) and ";" not in stmt[:-1] and balanced(stmt)
            and stmt.split("(")[0].split()[0] not in NOT_CALLS):
        sites.append((start, start + len(stmt), "{}", "call", "removed call"))
    return sites


def closing_paren(text, open_at):
    depth = 0
    for i in range(open_at, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return i
    return None


def null_guard(code, start, end):
    """`p && p->x`, `p && p.x` or `p && *p`: the && only keeps a null p from being followed."""
    left = re.search(r"(\w[\w:]*)\s*$", code[:start])
    return (code[start:end] == "&&" and left is not None
            and re.match(r"\*{0}\b|{0}\s*(->|\.)".format(re.escape(left.group(1))), code[end:].lstrip()) is not None)


def balanced(stmt):
    depth = 0
    for c in stmt:
        depth += {"(": 1, ")": -1}.get(c, 0)
        if depth < 0:
            return False
    return depth == 0


def load_skips(path, source):
    """Skip-list entries for this file: (kind, substring of the original line)."""
    skips = []
    if not path or not os.path.exists(path):
        return skips
    for raw in open(path, encoding="utf-8"):
        if not raw.strip() or raw.lstrip().startswith("#"):
            continue
        parts = raw.rstrip("\n").split(None, 2)
        if len(parts) == 3 and os.path.normpath(parts[0]) == os.path.normpath(source):
            skips.append((parts[1], parts[2].strip()))
    return skips


def skipped(entry, kind, label):
    """A skip entry's kind: '*', a kind, or kind/TO for only the mutants that write TO."""
    want, _, to = entry.partition("/")
    return want in ("*", kind) and (not to or label.endswith("-> " + to))


def generate(lines, first=1, last=None, kinds=KINDS, skips=()):
    """Every mutant of the file's lines first..last, in line order."""
    mutants = []
    masked = mask_code(lines)
    for number, (text, code) in enumerate(zip(lines, masked), start=1):
        if number < first or (last is not None and number > last) or code.lstrip().startswith("#"):
            continue
        for start, end, new, kind, label in line_mutations(code):
            if kind not in kinds:
                continue
            if any(skipped(k, kind, label) and s in text for k, s in skips):
                continue
            mutants.append(Mutant(number, kind, label, text, text[:start] + new + text[end:]))
    return mutants


def survivors_in(log, rel):
    """(line, kind, what) of the survivors an earlier run printed for this file."""
    found = set()
    pattern = re.compile(r"^\[\d+/\d+\] (\S+):(\d+) (\w+) (.+): SURVIVED")
    for text in open(log, encoding="utf-8"):
        m = pattern.match(text)
        if m and m.group(1) == rel:
            found.add((int(m.group(2)), m.group(3), m.group(4)))
    return found


def run(cmd, timeout):
    """Exit code of a command, or None when it ran out of time."""
    try:
        proc = subprocess.Popen(shlex.split(cmd), cwd=ROOT, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        return proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        return None
    except BaseException:
        os.killpg(proc.pid, signal.SIGKILL)
        proc.wait()
        raise


def parse_lines(spec):
    a, _, b = spec.partition("-")
    return int(a), int(b or a)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("source", help="file to mutate, relative to the source tree")
    ap.add_argument("--list", action="store_true", help="show the mutants, run nothing")
    ap.add_argument("--lines", help="A-B: only these lines")
    ap.add_argument("--only", help="comma-separated kinds: " + ",".join(KINDS))
    ap.add_argument("--max", type=int, help="stop after N mutants")
    ap.add_argument("--again", metavar="LOG", help="only the survivors of an earlier run's output")
    ap.add_argument("--jobs", type=int, default=4, help="build jobs (4)")
    ap.add_argument("--timeout", type=float, default=300, help="seconds per test run (300)")
    ap.add_argument("--tests", default=DEFAULT_TESTS, help=f"ctest arguments ({DEFAULT_TESTS})")
    ap.add_argument("--scenarios-first", action="store_true",
                    help="run the scenario scripts first, the full tests only on mutants they miss")
    ap.add_argument("--targets", default="hearthday hearthday_tests", help="what to rebuild")
    ap.add_argument("--skip-file", default=DEFAULT_SKIP_FILE, help="equivalent mutants to leave out")
    args = ap.parse_args(argv)

    rel = os.path.relpath(os.path.abspath(args.source), ROOT)
    path = os.path.join(ROOT, rel)
    with open(path, encoding="utf-8") as f:
        original = f.read()
    lines = original.split("\n")
    first, last = parse_lines(args.lines) if args.lines else (1, None)
    kinds = tuple(args.only.split(",")) if args.only else KINDS
    unknown = set(kinds) - set(KINDS)
    if unknown:
        ap.error("unknown kind: " + ", ".join(sorted(unknown)))
    mutants = generate(lines, first, last, kinds, load_skips(args.skip_file, rel))
    if args.again:
        again = survivors_in(args.again, rel)
        mutants = [m for m in mutants if (m.line, m.kind, m.what) in again]
    mutants = mutants[:args.max]

    if args.list:
        for m in mutants:
            print(f"{rel}:{m.line}  {m.kind:7} {m.what}\n    - {m.original.strip()}\n    + {m.mutated.strip()}")
        print(f"{len(mutants)} mutants")
        return 0

    backup_dir = os.path.join(ROOT, "build", "mutate")
    backup = os.path.join(backup_dir, rel.replace(os.sep, "__") + ".orig")
    if os.path.exists(backup):
        sys.exit(f"{backup} exists: an earlier run did not finish; put it back over {rel} first")
    build = f"cmake --build --preset default -j{args.jobs} --target {args.targets}"
    tests = f"ctest --preset default -j4 --stop-on-failure {args.tests}"
    # The scenario scripts need only the game rebuilt: a quicker first look at each mutant.
    quick_build = f"cmake --build --preset default -j{args.jobs} --target hearthday"
    quick_tests = "ctest --preset default -R '^scenarios$'"
    if run(build, None) != 0 or run(tests, args.timeout) != 0:
        sys.exit("the unmutated tree does not build or its tests fail: fix that first")

    os.makedirs(backup_dir, exist_ok=True)
    shutil.copy2(path, backup)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(130))
    results = []
    try:
        for i, m in enumerate(mutants, start=1):
            started = time.monotonic()
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines[:m.line - 1] + [m.mutated] + lines[m.line:]))
            outcome = None
            if args.scenarios_first:
                if run(quick_build, None) != 0:
                    outcome = "not viable"
                elif run(quick_tests, args.timeout) != 0:
                    outcome = "killed"
            if outcome is None:
                if run(build, None) != 0:
                    outcome = "not viable"
                else:
                    rc = run(tests, args.timeout)
                    outcome = "timeout" if rc is None else "killed" if rc != 0 else "SURVIVED"
            results.append((m, outcome))
            print(f"[{i}/{len(mutants)}] {rel}:{m.line} {m.kind} {m.what}: {outcome}"
                  f" ({time.monotonic() - started:.0f} s)", flush=True)
    finally:
        with open(path, "w", encoding="utf-8") as f:
            f.write(original)
        os.remove(backup)
        run(build, None)
        report(rel, results)  # what was run so far, also when stopped
    return 1 if any(o == "SURVIVED" for _, o in results) else 0


def report(rel, results):
    outcomes = ("killed", "timeout", "SURVIVED", "not viable")
    print(f"\n{'kind':8}" + "".join(f"{o:>12}" for o in outcomes))
    for kind in KINDS + ("all",):
        row = [o for m, o in results if kind in ("all", m.kind)]
        if row:
            print(f"{kind:8}" + "".join(f"{row.count(o):>12}" for o in outcomes))
    survivors = [m for m, o in results if o == "SURVIVED"]
    if survivors:
        print("\nSurvivors:")
    for m in survivors:
        print(f"{rel}:{m.line}  {m.kind} {m.what}\n    - {m.original.strip()}\n    + {m.mutated.strip()}")


if __name__ == "__main__":
    sys.exit(main())
