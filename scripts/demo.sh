#!/usr/bin/env bash
# Runs the program against a simulated bus: telvane-sim serves demo/bus.txt
# on a pseudo-terminal, the program offers that terminal as an extra port,
# and the simulator stops when the program exits. It needs only those two
# of the build (`make demo` builds them, and nothing else, first).
#   scripts/demo.sh [BUILD_DIR] [program arguments...]
set -euo pipefail

build=${1:-build}
[ $# -gt 0 ] && shift
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "$build" && pwd)
link="$build/ttyDEMO"
log="$build/demo-sim.log"

for program in telvane telvane-sim; do
  if [ ! -x "$build/$program" ]; then
    echo "$build/$program is not built: make demo, or cmake --build $build --target telvane telvane-sim" >&2
    exit 1
  fi
done

sim_pid=""
app_pid=""
# shellcheck disable=SC2317  # run by the trap
stop() {
  # Both run in the background, where an interrupt from the terminal does
  # not reach them: they are stopped here, the program first.
  if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
    kill -TERM "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
  fi
  if [ -n "$sim_pid" ] && kill -0 "$sim_pid" 2>/dev/null; then
    kill -TERM "$sim_pid" 2>/dev/null || true
    wait "$sim_pid" 2>/dev/null || true
  fi
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

"$build/telvane-sim" --bus "$root/demo/bus.txt" --link-file "$link" >"$log" 2>&1 &
sim_pid=$!

# The simulator makes the link just before it starts serving.
for _ in $(seq 100); do
  [ -L "$link" ] && break
  if ! kill -0 "$sim_pid" 2>/dev/null; then
    echo "telvane-sim did not start:" >&2
    cat "$log" >&2
    exit 1
  fi
  sleep 0.1
done
if [ ! -L "$link" ]; then
  echo "telvane-sim gave no terminal within 10 s" >&2
  exit 1
fi

echo "Simulated bus on $link ($(head -n 1 "$log")); its log: $log"
echo "On its port page, Modbus 9600 8-N-2 finds the Modbus instruments of demo/bus.txt, Kelvo 9600 the others."
TELVANE_EXTRA_PORTS="$link" "$build/telvane" "$@" &
app_pid=$!
status=0
wait "$app_pid" || status=$?
app_pid=""
exit "$status"
