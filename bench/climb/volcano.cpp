#include "volcano.h"

#include "climb/manager.h"
#include "core/log.h"
#include "state/savesystem.h"

#include <cstdio>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace bench {

Volcano::Volcano() {
    core::log::setLevel(core::LogLevel::Off);
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("lc-bench-climb-" + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    app::GameRecipe recipe;
    recipe.options.headless = true;
    recipe.options.dataDir = dir_.string();
    recipe.options.seed = 7;
    recipe.contentDir = LC_CONTENT_DIR;
    recipe.assetsDir = LC_ASSETS_DIR;
    recipe.savesInBackground = true; // as the game saves
    game_ = std::make_unique<app::GameSetup>(recipe);
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
    engine_ = &game_->engine();
    reopen();
}

Volcano::~Volcano() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

climb::Manager* Volcano::manager() {
    return engine_->scene().findComponent<climb::Manager>();
}

void Volcano::reopen() {
    engine_->openScene("Volcano");
    engine_->frame(0.0);
}

double residentMegabytes() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace bench
