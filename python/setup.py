"""Builds the waldci package: the extension through the project's CMake
build, over calc/, engine/ and csv/ of this repository, and the Python front
as it is. pip builds in this folder, so the repository is found beside it:

    pip install --no-build-isolation ./python

WALDCI_CMAKE_BUILD_DIR names a configured build tree of the repository
(with WALDCI_BUILD_PYTHON=ON) whose extension to take instead of building
one of its own; WALDCI_BUILD_BASE moves setuptools' own build folder.
"""
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

HERE = Path(__file__).resolve().parent
REPOSITORY = HERE.parent


def project_version():
    cmake = REPOSITORY / "CMakeLists.txt"
    if not cmake.is_file():
        sys.exit(f"waldci: build from the repository: {cmake} is missing")
    return re.search(r"project\(waldci VERSION ([0-9.]+)", cmake.read_text()).group(1)


class CMakeBuild(build_ext):
    """Builds the extension target with CMake and puts it where setuptools
    packs it."""

    def build_extension(self, ext):
        given = os.environ.get("WALDCI_CMAKE_BUILD_DIR")
        if given:
            build_dir = Path(given).resolve()
        else:
            build_dir = Path(self.build_temp).resolve() / "cmake"
            configure = ["cmake", "-S", str(REPOSITORY), "-B", str(build_dir),
                         "-DCMAKE_BUILD_TYPE=Release", "-DWALDCI_BUILD_GUI=OFF",
                         "-DWALDCI_BUILD_TESTS=OFF", "-DWALDCI_BUILD_PYTHON=ON",
                         f"-DPython_EXECUTABLE={sys.executable}"]
            if shutil.which("ninja"):
                configure += ["-G", "Ninja"]
            subprocess.run(configure, check=True)
        subprocess.run(["cmake", "--build", str(build_dir), "--target", "waldci_python"],
                       check=True)
        built = Path((build_dir / "python" / "extension-path.txt").read_text().strip())
        target = Path(self.get_ext_fullpath(ext.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


options = {}
if os.environ.get("WALDCI_BUILD_BASE"):
    base = os.environ["WALDCI_BUILD_BASE"]
    options = {"build": {"build_base": base}, "egg_info": {"egg_base": base}}

setup(
    version=project_version(),
    ext_modules=[Extension("waldci._waldci", sources=[])],
    cmdclass={"build_ext": CMakeBuild},
    options=options,
)
