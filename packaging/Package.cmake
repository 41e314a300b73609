# The Debian package: `cpack` in the build tree writes waldci_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR "")
set(CPACK_PACKAGE_NAME waldci)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "waldci maintainers")
set(CPACK_PACKAGE_CONTACT "waldci maintainers <maintainers@users.noreply.c-seed-0f5dcf22.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "confidence interval of a population proportion")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop calculator for the confidence interval of a population
proportion by the normal approximation to the binomial distribution: type the
sample size and the number of observed cases, choose 90 %, 95 % or 99 %, and
read the sample proportion, the reliability and the interval in percent.

waldci-batch does the same calculation, with the same digits, for every row
of a CSV file.")
set(CPACK_PACKAGE_DIRECTORY "${PROJECT_BINARY_DIR}/package")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the two programs link, with the versions dpkg-shlibdeps finds.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The windows are laid out for Liberation Sans; other faces only stand in.
# Qt reaches a Wayland desktop through its Wayland plug-in, and falls back to
# X11 (XWayland) without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, qt6-wayland")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
