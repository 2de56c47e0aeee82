# Read by cpack before it makes a package. Without dpkg-shlibdeps (from dpkg-dev) and file,
# CPack's Debian generator quietly leaves out every library dependency, and the package then
# installs on a machine that lacks Qt and cannot start there: stop with the reason instead.
if(CPACK_GENERATOR STREQUAL "DEB" AND CPACK_DEBIAN_PACKAGE_SHLIBDEPS)
  find_program(KELMAR_DPKG_SHLIBDEPS dpkg-shlibdeps)
  find_program(KELMAR_FILE file)
  set(missing "")
  if(NOT KELMAR_DPKG_SHLIBDEPS)
    list(APPEND missing "dpkg-shlibdeps (package dpkg-dev)")
  endif()
  if(NOT KELMAR_FILE)
    list(APPEND missing "file (package file)")
  endif()
  if(missing)
    list(JOIN missing " and " missing)
    message(FATAL_ERROR "The package's library dependencies cannot be computed: ${missing} "
                        "is missing. Install it (apt-get install dpkg-dev file) and run cpack again.")
  endif()
endif()
