// assetgen ASSETS_DIR: draws every sprite and synthesises every sound the game's content uses.

#include "pictures.h"
#include "piece_art.h"
#include "piece_sounds.h"
#include "sounds.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen ASSETS_DIR\n");
        return 2;
    }
    int failed = assetgen::drawPictures(argv[1]) + assetgen::makeSounds(argv[1]) +
                 assetgen::drawPiecePictures(argv[1]) + assetgen::makePieceSounds(argv[1]);
    return failed == 0 ? 0 : 1;
}
