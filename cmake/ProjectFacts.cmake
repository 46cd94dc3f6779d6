# What Konturin says about itself: its version and release date, its name, author, home page
# and contact. Stated here once; the programs, the about window, the Debian package, the desktop
# entry, the AppStream metadata, the manual pages and the Windows resource all read these.
# Included before project(), which takes its version from here.

set(KONTURIN_VERSION 1.1.0.0)
# YYYY-MM-DD. The metadata's release, the manual pages' date and the Debian changelog entry.
set(KONTURIN_RELEASE_DATE 2026-12-16)
set(KONTURIN_PRODUCT_NAME "Контурин")
set(KONTURIN_AUTHOR "Проект Контурин")
set(KONTURIN_COPYRIGHT_YEARS "2026")
set(KONTURIN_HOMEPAGE "https://konturin.example.org/")
set(KONTURIN_CONTACT "maintainers@konturin.example.org")
# The reverse-DNS name of the desktop entry and the metadata.
set(KONTURIN_APP_ID "org.example.konturin")

# konturin_facts_header(<target>): gives <target> "ProjectFacts.h", these values as C++
# constants.
function(konturin_facts_header target)
  set(dir "${PROJECT_BINARY_DIR}/generated")
  configure_file("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/ProjectFacts.h.in" "${dir}/ProjectFacts.h"
                 @ONLY)
  target_include_directories(${target} PRIVATE "${dir}")
endfunction()
