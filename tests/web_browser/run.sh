#!/bin/sh
# Runs the browser tests against the web build; exit 77 (skipped) when it or its tools are absent.
repo="$1"
web_build="$2"
tests="$repo/hosts/web/tests"
for need in "$web_build/diffcase.wasm" "$web_build/index.html" "$tests/node_modules/playwright-core"; do
  [ -e "$need" ] || { echo "web_browser: skipped, no $need (make web)"; exit 77; }
done
command -v node >/dev/null 2>&1 || { echo "web_browser: skipped, no node"; exit 77; }
[ -x "${CHROMIUM:-/usr/bin/chromium}" ] || { echo "web_browser: skipped, no chromium"; exit 77; }
cd "$tests" && DIFFCASE_WEB_BUILD="$web_build" exec node --test --test-concurrency=1 web.test.mjs
