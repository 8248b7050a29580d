#!/usr/bin/env bash
# Runs the browser tests (tests/web/*.test.mjs) on the page in build-web/web with Debian's chromium,
# driven by puppeteer-core as the committed package-lock.json gives it (npm ci when it is missing).
# Screenshots go to build-web/shots.
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/setup.sh
numabe_install "${numabe_packages_web_test[@]}"
# npm comes with some node packages and not with Debian's: its own package only where it is missing.
command -v npm >/dev/null 2>&1 || numabe_install npm
if [ ! -f node_modules/puppeteer-core/package.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test tests/web/
