# cmake --install: the program, its Data folder, what a desktop needs to list and show it, the
# manual page and the copyright and changelog files. cpack -G DEB makes the Debian package from
# the same rules (see ./package).

# Installed, the program carries the package's name, as Debian names programs; the build tree's
# program keeps its own name. Stripped when installing with --strip (cpack does).
install(PROGRAMS $<TARGET_FILE:NumabeTokagesan> DESTINATION ${NUMABE_PROGRAM_DIR} RENAME ${NUMABE_PROGRAM_NAME})
if(CMAKE_STRIP)
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      set(program \"${NUMABE_PROGRAM_DIR}/${NUMABE_PROGRAM_NAME}\")
      if(NOT IS_ABSOLUTE \"\${program}\")
        set(program \"\${CMAKE_INSTALL_PREFIX}/\${program}\")
      endif()
      execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${program}\" COMMAND_ERROR_IS_FATAL ANY)
    endif()")
endif()

set(numabe_file_mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(numabe_dir_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(DIRECTORY ${CMAKE_BINARY_DIR}/Data DESTINATION ${NUMABE_SHARE_DIR}
  FILE_PERMISSIONS ${numabe_file_mode} DIRECTORY_PERMISSIONS ${numabe_dir_mode} PATTERN ".made" EXCLUDE)
install(FILES dist/${NUMABE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${NUMABE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
  FILE_PERMISSIONS ${numabe_file_mode} DIRECTORY_PERMISSIONS ${numabe_dir_mode})

# The manual page (its heading names this version) and the changelog are installed compressed as
# Debian wants them (gzip -9n: no name or time stamp inside, so the same text always gives the same
# file). They are compressed when CMake configures, and again whenever their text changes.
function(numabe_gzip source output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  execute_process(COMMAND gzip -9nc ${source} OUTPUT_FILE ${output} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
set(numabe_dist_made ${CMAKE_BINARY_DIR}/dist)
file(MAKE_DIRECTORY ${numabe_dist_made})
configure_file(dist/${NUMABE_PROGRAM_NAME}.6 ${numabe_dist_made}/${NUMABE_PROGRAM_NAME}.6 @ONLY)
numabe_gzip(${numabe_dist_made}/${NUMABE_PROGRAM_NAME}.6 ${numabe_dist_made}/${NUMABE_PROGRAM_NAME}.6.gz)
numabe_gzip(${CMAKE_SOURCE_DIR}/dist/changelog ${numabe_dist_made}/changelog.gz)
install(FILES ${numabe_dist_made}/${NUMABE_PROGRAM_NAME}.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
set(numabe_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${NUMABE_PROGRAM_NAME})
install(FILES dist/copyright ${numabe_dist_made}/changelog.gz DESTINATION ${numabe_doc_dir})
if(NUMABE_GAMES_LAYOUT)
  # What lintian is told to let pass in the package, each with its reason.
  install(FILES dist/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${NUMABE_PROGRAM_NAME})
endif()

# The changelog's newest entry names the version being packaged.
file(STRINGS dist/changelog numabe_changelog_top LIMIT_COUNT 1)
if(NOT numabe_changelog_top MATCHES "^${NUMABE_PROGRAM_NAME} \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "dist/changelog begins with \"${numabe_changelog_top}\": its newest entry must be version ${PROJECT_VERSION}")
endif()

# The Debian package: numabe-tokagesan_<version>_<arch>.deb. Its dependencies are the libraries the
# program links (found by dpkg-shlibdeps) and what it loads at run time: the sound and speech
# libraries, the Japanese voice of the speech engine, the font of the window's texts, and Qt's X11
# platform plugin, without which no window opens (libqt6gui6 only recommends it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${NUMABE_PROGRAM_NAME})
set(CPACK_PACKAGE_VENDOR "ゆうぐれ木箱堂")
set(NUMABE_MAINTAINER "ゆうぐれ木箱堂 <numabe-tokagesan@yuugurekibakodo.jp>" CACHE STRING "Maintainer of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${NUMABE_MAINTAINER})
# The first line of the Description field, the rest follows it.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "puzzle game that teaches Japanese proverbs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A board of leaves carries hiragana. Click a leaf next to the empty one and
the snail crawls there and eats its kana. Eat the kana in the right order to
spell the hidden proverbs (kotowaza): each one is then shown in its written
form and spoken aloud.
.
Boards grow from 3 x 3 to 9 x 9 leaves as questions are solved. Two levels,
hints, an undo, the best score, a collection of the proverbs met and a list
of the player's own proverbs to add.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# dpkg-shlibdeps sees only linked libraries; SDL2, SDL2_mixer, espeak-ng (src/sound/SoundLibraries.h)
# and libzip (src/qt/ZipLibrary.h) are loaded with dlopen, so they are named here, with the least
# versions that have every function the game looks up (after the libraries' symbols and shlibs files).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, fonts-noto-cjk, qt6-qpa-plugins, libespeak-ng1 (>= 1.51+dfsg), libsdl2-2.0-0 (>= 2.0.12), libsdl2-mixer-2.0-0 (>= 2.6.0), libzip4 (>= 1.0)")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_STRIP_FILES ON)
# Debian links its programs with every relocation resolved at start, so that their table can be
# made read-only (the compiler already makes position-independent programs).
if(NUMABE_GAMES_LAYOUT)
  target_link_options(NumabeTokagesan PRIVATE -Wl,-z,relro,-z,now)
endif()
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${numabe_dir_mode})
include(CPack)
