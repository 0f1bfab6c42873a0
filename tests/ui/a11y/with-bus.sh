#!/usr/bin/env bash
# Runs a command in a real X window system (Xvfb) with its own session bus and accessibility bus,
# as a desktop with a screen reader gives a program. Everything ends when the command ends or after
# ZOLV_A11Y_TIMEOUT seconds (default 120).
set -euo pipefail
if [ -z "${ZOLV_A11Y_INNER:-}" ]; then
  for tool in xvfb-run xauth dbus-run-session /usr/libexec/at-spi-bus-launcher; do
    if ! command -v "$tool" >/dev/null; then
      echo "skipped: $tool is missing (scripts/install-deps.sh installs it)" >&2
      exit 77
    fi
  done
  export ZOLV_A11Y_INNER=1
  exec timeout -k 10 "${ZOLV_A11Y_TIMEOUT:-120}" \
    xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" dbus-run-session -- "$0" "$@"
fi

/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill "$launcher" 2>/dev/null || true' EXIT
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
