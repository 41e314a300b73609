#!/usr/bin/env bash
# Builds the R package's tarball as a user would (r/configure puts the core's
# sources into it, R CMD build packs it) and checks the tarball with
# R CMD check --no-manual, which installs it once and runs the testthat suites
# (against waldci-batch and its fixtures) and every Rd page's examples.
# Fails on any error, warning or note, on a failed or skipped test, on a
# shared library without the hardening the project's binaries have, and on
# Rd pages or a NAMESPACE that roxygen2 would now write otherwise.
# Usage: check-package.sh REPOSITORY WALDCI_BATCH
set -euo pipefail
repository=$1 tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$repository/r/configure" >"$work/configure.log"
cd "$work"
# Dependencies are looked up in an empty repository of packages here, not
# on the network.
mkdir -p repository/src/contrib
: >repository/src/contrib/PACKAGES
echo "options(repos = c(CRAN = 'file://$work/repository'))" >profile.R
export R_PROFILE_USER=$work/profile.R
if ! R CMD build --no-build-vignettes "$repository/r" >build.log 2>&1; then
  cat build.log
  exit 1
fi
tarball=$(echo waldci_*.tar.gz)

export WALDCI_BATCH=$tool WALDCI_FIXTURES=$repository/tests/tools/fixtures
export MAKEFLAGS="-j${WALDCI_R_JOBS:-4}"
status=0
R CMD check --no-manual "$tarball" >check.log 2>&1 || status=$?
cat check.log

failed=0
# The Rd pages and the NAMESPACE as roxygen2 makes them from the comments
# in R/, made again in a copy.
mkdir documented
cp -r "$repository/r/DESCRIPTION" "$repository/r/NAMESPACE" "$repository/r/R" \
  "$repository/r/man" documented/
Rscript -e 'roxygen2::roxygenise("documented", load_code = roxygen2::load_source)' \
  >roxygen.log 2>&1 || { cat roxygen.log; failed=1; }
if ! diff -ru "$repository/r/man" documented/man || \
   ! diff -u "$repository/r/NAMESPACE" documented/NAMESPACE; then
  echo "r/man or r/NAMESPACE differ from what roxygen2 writes: run" \
    "Rscript -e 'roxygen2::roxygenise(\"r\", load_code = roxygen2::load_source)'"
  failed=1
fi
if [ "$status" -ne 0 ] || ! grep -qx "Status: OK" check.log; then
  echo "R CMD check did not end with Status: OK"
  failed=1
fi
tests=waldci.Rcheck/tests/testthat.Rout
[ -f "$tests" ] || tests=waldci.Rcheck/tests/testthat.Rout.fail
if [ -f "$tests" ]; then
  summary=$(grep -E '^\[ FAIL [0-9]+ \| WARN [0-9]+ \| SKIP [0-9]+ \| PASS [0-9]+ \]' "$tests" | tail -1)
  echo "testthat: ${summary:-no summary}"
  if ! grep -Eq '^\[ FAIL 0 \| WARN 0 \| SKIP 0 \|' <<<"$summary"; then
    cat "$tests"
    failed=1
  fi
else
  echo "testthat did not run"
  failed=1
fi
# The hardening of the project's programs, checked as theirs are.
"$repository/tests/packaging/check-hardening.sh" waldci.Rcheck/waldci/libs/waldci.so \
  R_init_waldci || failed=1
exit $failed
