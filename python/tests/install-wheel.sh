#!/bin/sh
# Builds the waldci wheel from the extension of a build tree and installs it
# into a fresh virtual environment that sees the system's packages.
# Usage: install-wheel.sh PYTHON PACKAGE_DIR BUILD_DIR OUT_DIR
# leaves the wheel in OUT_DIR/wheel and the environment in OUT_DIR/venv.
set -eu
python=$1 package=$2 build=$3 out=$4
rm -rf "$out/wheel" "$out/venv" "$out/setuptools"
WALDCI_CMAKE_BUILD_DIR=$build WALDCI_BUILD_BASE=$out/setuptools \
  "$python" -m pip wheel --quiet --no-build-isolation --no-deps --no-index -w "$out/wheel" "$package"
"$python" -m venv --system-site-packages "$out/venv"
# numpy and pandas come from the system, as the wheel's requirements say.
"$out/venv/bin/python" -m pip install --quiet --no-index "$out"/wheel/waldci-*.whl
"$out/venv/bin/python" -c 'import waldci; print("installed", waldci.__version__, "in", waldci.__file__)'
