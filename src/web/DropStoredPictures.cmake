# cmake -DFOLDER=<the page's Data folder> -P DropStoredPictures.cmake: removes the pictures stored
# for the desktop's first frame (*.pixels): the page decodes the PNGs, and a visitor should not
# download the stored copies, several times their size, too.
file(GLOB stored "${FOLDER}/*.pixels")
if(stored)
  file(REMOVE ${stored})
endif()
