#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and .clang-tidy.
#
#   check-style.sh format [--fix]           every source, whole
#   check-style.sh tidy BUILD_DIR [JOBS]    the sources changed since the base
#
# clang-tidy reads the sources a change touches, against a base that exists
# wherever the check runs: where this branch left main, or, on main itself
# (and so in CI), the commit before, so that each commit is checked where it
# lands. TELVANE_STYLE_BASE overrides the base ("all" checks every source).
# A header that changed brings in its own source.
set -euo pipefail
cd "$(dirname "$0")/.."

what="${1:-}"
shift || true

base="${TELVANE_STYLE_BASE:-}"
if [ -z "$base" ]; then
  for ref in main origin/main; do
    if git rev-parse -q --verify "$ref^{commit}" > /dev/null; then
      base="$(git merge-base HEAD "$ref")"
      break
    fi
  done
  # On main the branch point is HEAD itself: the commit before is the base.
  if [ "$base" = "$(git rev-parse HEAD)" ] || [ -z "$base" ]; then
    base="$(git rev-parse -q --verify 'HEAD~1^{commit}' || true)"
  fi
fi

sources() { git ls-files -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; }
# Sources changed since the base, committed or not, that still exist.
changed() {
  if [ "$base" = all ]; then
    sources
  else
    { git diff --name-only "$base" -- '*.cpp' '*.h'; git ls-files --others --exclude-standard -- '*.cpp' '*.h'; } |
      sort -u | while read -r f; do [ -f "$f" ] && echo "$f"; done
  fi
}

case "$what" in
format)
  # Hand-laid tables are fenced with `// clang-format off/on`.
  if [ "${1:-}" = --fix ]; then sources | xargs -r -P "$(nproc)" -n 20 clang-format -i; exit 0; fi
  if ! sources | xargs -r -P "$(nproc)" -n 20 clang-format --dry-run -Werror; then
    echo "check-style: these lines do not follow .clang-format; 'make format' sets them" >&2
    exit 1
  fi
  ;;
tidy)
  build="${1:?build directory}"
  if [ -z "$base" ]; then
    echo "check-style: no commit to compare with (a clone of one commit); nothing checked by clang-tidy"
    exit 0
  fi
  jobs="${2:-$(nproc)}"
  # The program's sources only (the tests' macros are not held to it). A
  # changed header brings in its own source; the sources that include it
  # are checked when they change, which keeps the check short.
  files=$(changed | grep '^src/' || true)
  [ -n "$files" ] || exit 0
  units=$(for f in $files; do
    case "$f" in
      *.cpp) echo "$f" ;;
      *.h) if [ -f "${f%.h}.cpp" ]; then echo "${f%.h}.cpp"; fi ;;
    esac
  done | sort -u)
  [ -n "$units" ] || exit 0
  # Each source is read without the build's precompiled header, which may be
  # gcc's and which clang cannot take; a source that leans on the header
  # for something it does not include fails here.
  db="$(mktemp -d)"
  trap 'rm -rf "$db"' EXIT
  # A unity build (TELVANE_UNITY) compiles its groups, unity/<target>_<n>.cpp:
  # each of their sources gets the group's command, less the warning option
  # only gcc's groups take.
  sed -E -e 's# -Winvalid-pch##g' -e 's# -Wno-subobject-linkage##g' -e 's# -fpch-preprocess##g' \
    -e 's# -include [^ "]*cmake_pch\.hxx##g' -e 's# -Xclang -include-pch -Xclang [^ "]*##g' \
    -e 's# -Xclang -include -Xclang [^ "]*cmake_pch\.hxx##g' \
    "$build/compile_commands.json" | awk '
    function swap(text, from, to,    at, out) {
      out = ""
      while ((at = index(text, from)) > 0) {
        out = out substr(text, 1, at - 1) to
        text = substr(text, at + length(from))
      }
      return out text
    }
    function emit(entry) { printf "%s%s", (count++ ? ",\n" : "[\n"), entry }
    /^\{$/ { entry = $0; group = ""; next }
    /^\},?$/ {
      entry = entry "\n}"
      if (group == "") { emit(entry); next }
      while ((getline line < group) > 0)
        if (line ~ /^#include ".*\.cpp"$/) { sub(/^#include "/, "", line); sub(/"$/, "", line); emit(swap(entry, group, line)) }
      close(group)
      next
    }
    /^  "file": ".*\/unity\/[^"]*\.cpp"/ { group = $0; sub(/^  "file": "/, "", group); sub(/".*$/, "", group) }
    /^ / { entry = entry "\n" $0 }
    END { print (count ? "\n]" : "[]") }
    ' > "$db/compile_commands.json"
  echo "$units" | xargs -r -P "$jobs" -n 1 clang-tidy -p "$db" --quiet --warnings-as-errors='*' 2>/dev/null
  ;;
*)
  echo "usage: check-style.sh format [--fix] | tidy BUILD_DIR [JOBS]" >&2
  exit 2
  ;;
esac
