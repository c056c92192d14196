#include "volcano.h"

#include "app/game.h"
#include "climb/manager.h"
#include "core/log.h"
#include "engine/resources.h"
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
    options_.headless = true;
    options_.dataDir = dir_.string();
    options_.seed = 7;
    engine::Resources::setRoot(LC_ASSETS_DIR);
    platform_ = std::make_unique<app::PlatformSetup>(options_);
    lc::Savesystem::setDirectory(dir_.string());
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
    app::registerAll(registry_, platform_->context());
    engine::EngineConfig config;
    config.contentDir = LC_CONTENT_DIR;
    config.seed = 7;
    engine_ = std::make_unique<engine::Engine>(registry_, config);
    platform_->attach(*engine_);
    engine_->services().provide<platform::Services>(platform_->services());
    reopen();
}

Volcano::~Volcano() {
    engine_.reset();
    platform_.reset();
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
