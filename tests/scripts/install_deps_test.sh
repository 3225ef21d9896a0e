#!/usr/bin/env bash
# The install script against stand-ins for dpkg, apt, sudo and id: what it
# asks apt for, in which order, and with which rights and environment.
set -uo pipefail

script="$1"
stubs="$(mktemp -d)"
trap 'rm -rf "$stubs"' EXIT

# dpkg-query: installed are the packages named in $INSTALLED.
cat > "$stubs/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for p in $INSTALLED; do [ "$p" = "${@: -1}" ] && { echo "install ok installed"; exit 0; }; done
exit 1
STUB
# apt-get: records its arguments and whether it runs non-interactively.
cat > "$stubs/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $* frontend=${DEBIAN_FRONTEND:-}" >> "$LOG"
STUB
# sudo: like the real one, it keeps nothing of the caller's environment.
cat > "$stubs/sudo" <<'STUB'
#!/usr/bin/env bash
echo "sudo" >> "$LOG"
exec env -i PATH="$PATH" LOG="$LOG" "$@"
STUB
cat > "$stubs/id" <<'STUB'
#!/usr/bin/env bash
echo "$FAKE_UID"
STUB
chmod +x "$stubs"/*

base="cmake g++ make pkgconf qt6-base-dev qt6-serialport-dev libgtest-dev libbenchmark-dev libmodbus-dev qt6-translations-l10n clang-format clang-tidy ninja-build lld"
failures=0

# uid, installed packages, option, expected log
check() {
  local what="$1" uid="$2" installed="$3" option="$4" expected="$5"
  local log="$stubs/log"
  : > "$log"
  if ! PATH="$stubs:$PATH" LOG="$log" INSTALLED="$installed" FAKE_UID="$uid" \
       bash "$script" $option > /dev/null; then
    echo "FAIL: $what: the script failed"; failures=$((failures + 1)); return
  fi
  if [ "$(cat "$log")" != "$expected" ]; then
    echo "FAIL: $what"; echo "  expected: $expected"; echo "  got:      $(cat "$log")"
    failures=$((failures + 1))
  fi
}

check "a user installs through sudo, non-interactively, after an update" 1000 \
  "${base/qt6-base-dev /}" "" \
  "sudo
apt-get update -qq frontend=noninteractive
sudo
apt-get install -y -qq --no-install-recommends qt6-base-dev frontend=noninteractive"

check "root installs without sudo" 0 "" "" \
  "apt-get update -qq frontend=noninteractive
apt-get install -y -qq --no-install-recommends $base frontend=noninteractive"

check "nothing missing asks apt for nothing" 1000 "$base" "" ""

check "the clang option adds the compiler and its runtimes" 0 "$base" --clang \
  "apt-get update -qq frontend=noninteractive
apt-get install -y -qq --no-install-recommends clang libclang-rt-14-dev frontend=noninteractive"

exit $((failures > 0))
