#!/usr/bin/env bash
# From a fresh machine to the game tested in a phone-shaped headless chromium: the web build
# (tools/web/build_web.sh), chromium and the test's package, the test server's and the SVG
# minifier's unit tests, the download size of the folder (failing above 1.0 MB for a first
# visit), then the browser test. Ends with "N passed, N failed".
# Usage: tools/web/test_web.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cd "$root"
echo "== web build and browser test"

# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
# Any node 18 or later will do; Debian's comes with its npm as a separate package.
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then ensure_packages nodejs npm; fi
[ -n "${CHROMIUM:-}" ] || ensure_packages chromium

"$root/tools/web/build_web.sh"
if [ ! -d "$root/node_modules/playwright-core" ]; then
  echo "web-test: npm ci"
  npm ci --no-audit --no-fund >/dev/null
fi

node --test "$root/tests/web/static_server.test.mjs" "$root/tests/web/minify_svg.test.mjs"
node "$root/tools/web/dist_size.mjs" "$root/build/web/dist" --limit 1000000
node "$root/tests/web/run_web_test.mjs" "$root/build/web/dist" --scenario game \
  --shots "$root/build/web-test"
