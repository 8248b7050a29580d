# Where cmake --install puts the game. Two layouts:
#   the usual one        PREFIX/bin/numabe-tokagesan    PREFIX/share/numabe-tokagesan/Data
#   Debian's for games   PREFIX/games/numabe-tokagesan  PREFIX/share/games/numabe-tokagesan/Data
# (NUMABE_GAMES_LAYOUT=ON, used for the Debian package). The program finds its Data folder through
# NUMABE_SHARE_FROM_BIN, the path from its own folder to the folder holding Data, so an installed
# tree can be moved as a whole. The desktop entry, the metainfo and the icon carry the
# application's id in their names.
option(NUMABE_GAMES_LAYOUT "Install as Debian installs games: the program in games/, its data in share/games/" OFF)

set(NUMABE_PROGRAM_NAME numabe-tokagesan)
set(NUMABE_APP_ID jp.yuugurekibakodo.NumabeTokagesan)
if(NUMABE_GAMES_LAYOUT)
  set(NUMABE_PROGRAM_DIR games)
  set(NUMABE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/games/numabe-tokagesan)
else()
  set(NUMABE_PROGRAM_DIR ${CMAKE_INSTALL_BINDIR})
  set(NUMABE_SHARE_DIR ${CMAKE_INSTALL_DATADIR}/numabe-tokagesan)
endif()

cmake_path(ABSOLUTE_PATH NUMABE_PROGRAM_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE program_dir_full)
cmake_path(ABSOLUTE_PATH NUMABE_SHARE_DIR BASE_DIRECTORY ${CMAKE_INSTALL_PREFIX} OUTPUT_VARIABLE share_dir_full)
file(RELATIVE_PATH NUMABE_SHARE_FROM_BIN ${program_dir_full} ${share_dir_full})
unset(program_dir_full)
unset(share_dir_full)
