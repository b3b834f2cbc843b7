# Runs packaging/check-package --source-tarball on a small package built here, beside the
# tarball of its version and an older one: the check takes the one of the package's version,
# and fails with a message where there is only the older one.
cmake_minimum_required(VERSION 3.22)
find_program(DPKG_DEB dpkg-deb REQUIRED)

set(work "${CMAKE_CURRENT_BINARY_DIR}/check-package-test")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/tree/DEBIAN")
file(WRITE "${work}/tree/DEBIAN/control"
     "Package: headache-series\nVersion: 1.2.0\nArchitecture: all\n"
     "Maintainer: Test <test@example.org>\nDescription: test\n")
execute_process(COMMAND "${DPKG_DEB}" --root-owner-group --build "${work}/tree"
                        "${work}/headache-series_1.2.0_all.deb"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-deb could not build the test package")
endif()

file(WRITE "${work}/headache-series-1.10.0.tar.gz" "")  # stale, and sorting after the right one
execute_process(COMMAND "${SCRIPT}" --source-tarball "${work}/headache-series_1.2.0_all.deb"
                RESULT_VARIABLE status OUTPUT_VARIABLE tarball ERROR_VARIABLE message)
if(status EQUAL 0 OR NOT message MATCHES "no source tarball of its version 1[.]2[.]0")
    message(FATAL_ERROR "with only a stale tarball: status ${status}, ${tarball}${message}")
endif()

file(WRITE "${work}/headache-series-1.2.0.tar.gz" "")
execute_process(COMMAND "${SCRIPT}" --source-tarball "${work}/headache-series_1.2.0_all.deb"
                RESULT_VARIABLE status OUTPUT_VARIABLE tarball ERROR_VARIABLE message)
string(STRIP "${tarball}" tarball)
if(NOT status EQUAL 0 OR NOT tarball STREQUAL "${work}/headache-series-1.2.0.tar.gz")
    message(FATAL_ERROR "beside a stale tarball: status ${status}, took '${tarball}' ${message}")
endif()
