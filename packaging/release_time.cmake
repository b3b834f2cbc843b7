# The time of a release, for what the build stamps with a time (the package's files, the web
# font), so that the same sources give the same bytes at any time:
#   SERIES_RELEASE_TIME       the time of the newest entry of packaging/changelog, in seconds
#                             since 1970
#   SERIES_SOURCE_DATE_EPOCH  the caller's SOURCE_DATE_EPOCH where one is set, else that time
set(release_changelog ${CMAKE_CURRENT_LIST_DIR}/changelog)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${release_changelog})
file(STRINGS ${release_changelog} trailer_lines REGEX "^ -- ")
list(GET trailer_lines 0 newest_trailer)
string(REGEX REPLACE "^ -- [^<]*<[^>]*>  " "" released "${newest_trailer}")
execute_process(COMMAND date -u -d "${released}" +%s OUTPUT_VARIABLE SERIES_RELEASE_TIME
                OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT SERIES_RELEASE_TIME MATCHES "^[0-9]+$")
    message(FATAL_ERROR "packaging/changelog: no date in \"${newest_trailer}\"")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(SERIES_SOURCE_DATE_EPOCH $ENV{SOURCE_DATE_EPOCH})
else()
    set(SERIES_SOURCE_DATE_EPOCH ${SERIES_RELEASE_TIME})
endif()
