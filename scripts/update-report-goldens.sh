#!/usr/bin/env bash
# Writes the golden files of the text reports (tests/fixtures/reports/) anew
# from the report writers, then shows what changed. Review every changed line
# by hand against the report formats before committing the files: the tests
# compare the reports with them byte for byte.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
LAYRIX_UPDATE_REPORT_GOLDENS=1 build/tests/test_reports --gtest_filter='ReportGolden.*:ReportChain.*' >/dev/null
git status --short tests/fixtures/reports
git diff --stat tests/fixtures/reports
