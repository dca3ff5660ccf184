#!/usr/bin/env python3
"""The mutation runner's generation on a small C++ fixture: the expected mutants are listed,
comments, strings, includes and skipped lines are left alone."""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
spec = importlib.util.spec_from_file_location("mutate", os.path.join(HERE, "..", "..", "tools", "mutate.py"))
mutate = importlib.util.module_from_spec(spec)
spec.loader.exec_module(mutate)

FIXTURE = r'''#include <vector>
// if (a < b) call(); true 3
void f() {
  if (a == count) pay(450);
  log("a < b && c || !d, 7 true");
  /* x >= y
     sleep(2); */ ready = !paused && visible;
  timer -= float(engine().time().deltaTime);
  co_await hd::WaitForSeconds(0.5);
  double now = engine().time().time + 1e-7;
  auto t = R"(raw < 5 "quoted" )";
  std::vector<int> v;
  if (shown) panel->setActive(true);
  if (a) b(); else c();
  return compute(x);
  settle(1'000);
  if (menu && menu->panel) menu->panel->show();
  if (entry && *entry) use(*entry);
  if (instance == this) instance = nullptr;
}
'''

EXPECTED = {
    (4, "cmp", "== -> !="), (4, "cmp", "== -> <="), (4, "cmp", "== -> >="),
    (4, "const", "450 -> 451"), (4, "const", "450 -> 449"), (4, "call", "removed call"),
    (5, "call", "removed call"),
    (7, "bool", "removed !"), (7, "bool", "&& -> ||"),
    (8, "time", "deltaTime -> unscaledDeltaTime"),
    (9, "time", "WaitForSeconds -> WaitForSecondsRealtime"), (9, "call", "removed call"),
    (10, "time", "time -> unscaledTime"),
    (13, "literal", "true -> false"), (13, "call", "removed call"), (16, "call", "removed call"),
    (17, "call", "removed call"), (18, "call", "removed call"),  # a null guard's && is left alone
    (19, "cmp", "== -> !="),  # pointers are not ordered
}


def listed(mutants):
    return {(m.line, m.kind, m.what) for m in mutants}


def check(cond, message, failures):
    if not cond:
        failures.append(message)


def main():
    lines = FIXTURE.split("\n")
    failures = []
    got = listed(mutate.generate(lines))
    check(got == EXPECTED, f"missing {sorted(EXPECTED - got)}, unexpected {sorted(got - EXPECTED)}", failures)

    by_line = {(m.line, m.what): m.mutated for m in mutate.generate(lines)}
    check(by_line[(4, "== -> >=")] == "  if (a >= count) pay(450);", "the operator is replaced in place", failures)
    check(by_line[(13, "removed call")] == "  if (shown) {}", "a guarded call leaves its guard", failures)
    check(by_line[(5, "removed call")] == "  {}", "a bare call is removed", failures)
    check(by_line[(10, "time -> unscaledTime")] == "  double now = engine().time().unscaledTime + 1e-7;",
          "time() the call stays, its member swaps", failures)

    some = listed(mutate.generate(lines, first=7, last=8, kinds=("bool", "time")))
    check(some == {(7, "bool", "removed !"), (7, "bool", "&& -> ||"), (8, "time", "deltaTime -> unscaledDeltaTime")},
          f"line range and kinds select: {sorted(some)}", failures)

    skipped = listed(mutate.generate(lines, skips=[("*", "pay(450)"), ("bool", "ready =")]))
    check(not any(line in (4, 7) for line, _, _ in skipped), "skip-list entries drop their lines' kinds", failures)
    check(skipped == EXPECTED - {e for e in EXPECTED if e[0] in (4, 7)}, "the skip list drops nothing else", failures)

    narrow = listed(mutate.generate(lines, skips=[("cmp/>=", "a == count")]))
    check(narrow == EXPECTED - {(4, "cmp", "== -> >=")}, "cmp/>= drops only the mutant that writes >=", failures)

    for message in failures:
        print("FAIL:", message)
    print("mutant generation: " + ("ok" if not failures else f"{len(failures)} checks failed"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
