#!/usr/bin/env bash
# Runs a command in a real X window system (Xvfb) with its own session bus and accessibility bus,
# as a desktop with a screen reader gives a program. Everything ends when the command ends or after
# ZOLV_A11Y_TIMEOUT seconds (default 120).
set -euo pipefail
if [ -z "${ZOLV_A11Y_INNER:-}" ]; then
  for tool in Xvfb dbus-run-session dbus-send /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 77
    fi
  done
  export ZOLV_A11Y_INNER=1
  exec timeout -k 10 "${ZOLV_A11Y_TIMEOUT:-120}" dbus-run-session -- "$0" "$@"
fi

work="$(mktemp -d)"
pids=()
cleanup() {
  # The launcher first: it talks to the X server while it stops.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT
# The accessibility bus puts its socket under the runtime folder: one of its own for each run.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The server picks a free display itself and names it once it takes connections, so runs side
# by side never race for one.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ ! -s "$work/display" ]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$work/display")"

/usr/libexec/at-spi-bus-launcher --launch-immediately &
pids+=($!)
# The launcher answers on the session bus once the accessibility bus is up.
for _ in $(seq 50); do
  if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    break
  fi
  sleep 0.1
done
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset QT_QPA_PLATFORMTHEME
"$@"
