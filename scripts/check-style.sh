#!/usr/bin/env bash
# Checks the C++ sources against .clang-format and .clang-tidy.
#
#   check-style.sh format [--fix]           lines changed since the base
#   check-style.sh tidy BUILD_DIR [JOBS]    files changed since the base
#
# The base is where this branch left main (TELVANE_STYLE_BASE overrides it;
# "all" checks every file whole). Only what changed since then is checked:
# older code keeps its layout until it is touched, and the check stays a
# matter of seconds (tidy: of a minute or so). A header that changed brings in its own
# source for tidy.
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
fi
if [ -z "$base" ]; then
  echo "check-style: no main branch to compare with; nothing checked (TELVANE_STYLE_BASE=all checks every file)"
  exit 0
fi

sources() { git ls-files -- '*.cpp' '*.h'; }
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
  if [ "$base" = all ]; then
    if [ "${1:-}" = --fix ]; then sources | xargs -r -P "$(nproc)" -n 20 clang-format -i; exit 0; fi
    sources | xargs -r -P "$(nproc)" -n 20 clang-format --dry-run -Werror
    exit
  fi
  # The lines changed since the base, committed or not; a file moved since
  # then brings only the lines that changed in it, not the whole file.
  changes() { git diff -M -U0 --no-color --src-prefix=a/ --dst-prefix=b/ --diff-filter=d "$base" -- '*.cpp' '*.h'; }
  # A source not yet added to git is new: all of it is checked.
  untracked=$(git ls-files --others --exclude-standard -- '*.cpp' '*.h')
  if [ "${1:-}" = --fix ]; then
    changes | clang-format-diff -p1 -binary clang-format -i
    [ -z "$untracked" ] || clang-format -i $untracked
    exit 0
  fi
  status=0
  out="$(changes | clang-format-diff -p1 -binary clang-format)"
  [ -z "$out" ] || { echo "$out"; status=1; }
  [ -z "$untracked" ] || clang-format --dry-run -Werror $untracked || status=1
  [ "$status" = 0 ] || echo "check-style: these lines do not follow .clang-format; 'make format' sets them" >&2
  exit "$status"
  ;;
tidy)
  build="${1:?build directory}"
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
  sed -E -e 's# -Winvalid-pch##g' -e 's# -fpch-preprocess##g' \
    -e 's# -include [^ "]*cmake_pch\.hxx##g' -e 's# -Xclang -include-pch -Xclang [^ "]*##g' \
    -e 's# -Xclang -include -Xclang [^ "]*cmake_pch\.hxx##g' \
    "$build/compile_commands.json" > "$db/compile_commands.json"
  echo "$units" | xargs -r -P "$jobs" -n 1 clang-tidy -p "$db" --quiet --warnings-as-errors='*' 2>/dev/null
  ;;
*)
  echo "usage: check-style.sh format [--fix] | tidy BUILD_DIR [JOBS]" >&2
  exit 2
  ;;
esac
