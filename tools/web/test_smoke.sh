#!/usr/bin/env bash
# From a fresh machine to a tested smoke page: the web prefix, the smoke build, the browser
# test's package and chromium, then the server's unit tests and the page test in chromium.
# Usage: tools/web/test_smoke.sh
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build_dir=${WEB_BUILD_DIR:-$root/build}
cd "$root"

"$root/tools/web/build_smoke.sh"

# shellcheck source=tools/web/ensure_packages.sh
. "$root/tools/web/ensure_packages.sh"
[ -n "${CHROMIUM:-}" ] || ensure_packages chromium
if [ ! -d "$root/node_modules/playwright-core" ]; then
  echo "web-test: npm ci"
  npm ci --no-audit --no-fund >/dev/null
fi

node --test "$root/tests/web/static_server.test.mjs"
node "$root/tests/web/run_web_test.mjs" "$build_dir/web-smoke" --shots "$build_dir/web-test"
