// contactsheet OUT_DIR [--content-dir DIR]: draws every screen and every gadget family of the game,
// headless through the software renderer, into one picture per aspect ratio (9:16, 9:19.5 and 3:4),
// so a change of look is reviewed at a glance. Writes OUT_DIR/contact-9x16.png and the others.

#include "app/game_setup.h"
#include "engine/render/frame_painter.h"
#include "engine/render/screenshot.h"
#include "shots.h"
#include "state/dataplayer.h"
#include "state/datasettings.h"
#include "state/savesystem.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#ifndef LC_CONTENT_DIR
#define LC_CONTENT_DIR "content"
#endif
#ifndef LC_ASSETS_DIR
#define LC_ASSETS_DIR "assets"
#endif

namespace {

namespace fs = std::filesystem;

struct Aspect {
    const char* name;
    int width, height; // the screen a shot is drawn at; the sheet shows it at half size
};

constexpr int kColumns = 5, kLabel = 30, kGap = 12;

// One shot drawn at width x height in a game of its own; null on failure (error says why).
SDL_Surface* take(const contactsheet::Shot& shot, int width, int height, const fs::path& content,
                  const fs::path& data, std::string& error) {
    fs::remove_all(data);
    fs::create_directories(data);
    lc::Savesystem::setDirectory(data.string());
    lc::Dataplayer player;
    player.tutocomplete = true;
    player.newed2 = false;
    player.coins = 1250;
    player.record = 140;
    lc::Savesystem::SaveDataplayer(player);
    lc::Savesystem::SaveDatasettings(lc::Datasettings{});
    app::GameRecipe recipe;
    recipe.options.headless = true;
    recipe.options.dataDir = data.string();
    recipe.options.seed = 7;
    recipe.options.width = width;
    recipe.options.height = height;
    recipe.contentDir = content;
    recipe.assetsDir = LC_ASSETS_DIR;
    app::GameSetup game(recipe);
    engine::Engine& eng = game.engine();
    eng.input().screen = {static_cast<float>(width), static_cast<float>(height)};
    eng.openScene(shot.scene);
    std::uint64_t frame = 0;
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            ++frame;
            game.services().pump(frame);
            eng.input().advance(false, {});
            const int f = static_cast<int>(frame);
            if (shot.holdFrames > 0 && f >= shot.holdFrom && f < shot.holdFrom + shot.holdFrames)
                eng.input().keys.insert("space");
            else
                eng.input().keys.erase("space");
            eng.frame(1.0 / 60.0);
        }
    };
    for (const contactsheet::Step& st : shot.steps) {
        step(st.frames);
        if (st.then) st.then(eng);
    }
    step(1);
    return engine::paintPicture(
        width, height,
        [&](SDL_Renderer* r, SDL_Surface* s) {
            engine::FramePainter painter(r, s);
            painter.paint(eng, width, height);
        },
        error);
}

void label(SDL_Surface* sheet, TTF_Font* font, const std::string& words, int x, int y) {
    if (!font) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, words.c_str(), SDL_Color{235, 235, 245, 255});
    if (!t) return;
    SDL_Rect at{x, y, t->w, t->h};
    SDL_BlitSurface(t, nullptr, sheet, &at);
    SDL_FreeSurface(t);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: contactsheet OUT_DIR [--content-dir DIR]\n");
        return 2;
    }
    const fs::path out = argv[1];
    fs::path content = LC_CONTENT_DIR;
    for (int i = 2; i + 1 < argc; i += 2)
        if (std::string(argv[i]) == "--content-dir") content = argv[i + 1];
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "contactsheet: cannot make %s: %s\n", out.string().c_str(),
                     ec.message().c_str());
        return 1;
    }
    const fs::path data =
        fs::temp_directory_path() / ("lavaclimb-contactsheet-" + std::to_string(::getpid()));
    TTF_Init();
    TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", 18);
    if (!font) std::fprintf(stderr, "contactsheet: no DejaVu Sans Bold font: the sheets have no titles\n");
    const Aspect aspects[] = {{"9x16", 540, 960}, {"9x19.5", 540, 1170}, {"3x4", 720, 960}};
    const auto shots = contactsheet::allShots();
    int failed = 0;
    for (const Aspect& a : aspects) {
        const int cw = a.width / 2, ch = a.height / 2;
        const int rows = (static_cast<int>(shots.size()) + kColumns - 1) / kColumns;
        SDL_Surface* sheet =
            SDL_CreateRGBSurfaceWithFormat(0, kColumns * (cw + kGap) + kGap,
                                           rows * (ch + kLabel + kGap) + kGap, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(sheet, nullptr, SDL_MapRGB(sheet->format, 24, 24, 32));
        for (std::size_t i = 0; i < shots.size(); ++i) {
            std::string error;
            SDL_Surface* shot = take(shots[i], a.width, a.height, content, data, error);
            const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
            const int x = kGap + col * (cw + kGap), y = kGap + row * (ch + kLabel + kGap);
            label(sheet, font, shots[i].title, x, y + 4);
            if (!shot) {
                std::fprintf(stderr, "contactsheet: %s: %s\n", shots[i].title.c_str(), error.c_str());
                ++failed;
                continue;
            }
            SDL_Surface* same = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(shot);
            SDL_Rect at{x, y + kLabel, cw, ch};
            if (!same || SDL_SoftStretchLinear(same, nullptr, sheet, &at) != 0)
                SDL_BlitScaled(same, nullptr, sheet, &at);
            SDL_FreeSurface(same);
        }
        const fs::path file = out / (std::string("contact-") + a.name + ".png");
        std::string error;
        if (!engine::savePng(sheet, file, error)) {
            std::fprintf(stderr, "contactsheet: %s\n", error.c_str());
            ++failed;
        } else {
            std::printf("%s\n", file.string().c_str());
        }
        SDL_FreeSurface(sheet);
    }
    if (font) TTF_CloseFont(font);
    fs::remove_all(data, ec);
    return failed == 0 ? 0 : 1;
}
