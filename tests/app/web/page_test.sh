#!/usr/bin/env bash
# The browser build's test: builds the page (scripts/web), then plays it in
# headless Chromium against the desktop build's own headless reports.
#
#   page_test.sh DRAGRACE SHOTS_FOLDER
#
# Skips (exit 77, with the reason) only where the toolchain or the browser
# cannot be installed on this machine.
set -euo pipefail
here=$(cd "$(dirname "$0")/../../.." && pwd)
desktop=$1
shots=$2

if ! "$here/scripts/install-packages" chromium node-ws >/dev/null; then
  echo "page test skipped: Chromium cannot be installed here (apt-get failed)"
  exit 77
fi
mkdir -p "$shots"
log="$shots/web-build.log"
status=0
"$here/scripts/web" >"$log" 2>&1 || status=$?
if [ "$status" -eq 3 ]; then
  echo "page test skipped: $(tail -1 "$log")"
  exit 77
elif [ "$status" -ne 0 ]; then
  tail -40 "$log"
  echo "page test: the browser build failed (exit $status); the whole log is $log"
  exit 1
fi
grep '^web: ' "$log" | tail -9
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
exec node "$here/tests/app/web/page_test.mjs" --desktop "$desktop" --page "$here/build/web" --shots "$shots"
