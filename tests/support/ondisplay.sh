#!/bin/sh
# Starts a window test program, which needs an X display with a window manager: without one it
# fails at once and says where the display comes from.
if [ -z "${DISPLAY:-}" ]; then
    echo "$(basename "$1"): no DISPLAY: this window test runs on the test X display with a window manager" \
        "that scripts/test.sh provides (for ctest alone: bash scripts/with-display.sh ctest ...)" >&2
    exit 1
fi
exec "$@"
