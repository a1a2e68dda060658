# The online endpoints of this build and the HTTP back end.
# The defaults lie in the reserved .invalid domain, so nothing is ever reached until real
# endpoints are chosen.
set(HALVROST_LATEST_RELEASE_URL "https://releases.halvrost.invalid/latest.json" CACHE STRING
    "HTTPS URL of the latest-release document")
set(HALVROST_NEWS_URL "https://releases.halvrost.invalid/news.json" CACHE STRING "HTTPS URL of the news document")
set(HALVROST_RELEASE_PAGE_URL "https://releases.halvrost.invalid/latest" CACHE STRING
    "HTTPS URL of the latest release's web page")
set(HALVROST_RELEASE_DOWNLOAD_PREFIX "https://releases.halvrost.invalid/download/" CACHE STRING
    "URL prefix of every release package and checksum list; ends with /")
set_property(SOURCE online_endpoints.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             HALVROST_LATEST_RELEASE_URL="${HALVROST_LATEST_RELEASE_URL}"
             HALVROST_NEWS_URL="${HALVROST_NEWS_URL}"
             HALVROST_RELEASE_PAGE_URL="${HALVROST_RELEASE_PAGE_URL}"
             HALVROST_RELEASE_DOWNLOAD_PREFIX="${HALVROST_RELEASE_DOWNLOAD_PREFIX}")

# libcurl is loaded by the first online transfer (curl_api.cpp), so only its headers are used here:
# linking it would make every start of the programs load it and the libraries it needs.
find_package(CURL REQUIRED)
target_include_directories(halvrost_update PRIVATE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)

# The ending of this build's package asset in a release: ".zip" packages are zip archives, any
# other ending a gzip-compressed tar (which keeps the program's execute bit).
set(HALVROST_UPDATE_ASSET_SUFFIX "-linux-x86_64.tar.gz" CACHE STRING "Ending of this build's release package name")
set_property(SOURCE update_assets.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             HALVROST_UPDATE_ASSET_SUFFIX="${HALVROST_UPDATE_ASSET_SUFFIX}")
