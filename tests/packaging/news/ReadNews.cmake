cmake_minimum_required(VERSION 3.20)
# Reads the NEWS file named by NEWS as the build does and writes what the package is made from to
# OUT: the releases, then the software centre's list and the Debian changelog.
#   cmake -DNEWS=FILE -DOUT=FILE -DSOURCE_DIR=DIR -P ReadNews.cmake
include(${SOURCE_DIR}/packaging/News.cmake)
delvix_read_news(${NEWS})
list(JOIN DELVIX_RELEASES " " releases)
delvix_metainfo_releases(xml)
delvix_debian_changelog(delvix "A Packager <packager@example.org>" changelog)
file(WRITE ${OUT} "releases: ${releases}\n${xml}\n${changelog}")
