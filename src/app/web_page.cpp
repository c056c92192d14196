#include "app/web_page.h"

#include "app/headless.h"
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <string>

namespace app::web {

namespace {

// The main loop only passes a pointer along; the frame function lives as long as the page.
void callFrame(void* arg) {
    auto* frame = static_cast<std::function<bool()>*>(arg);
    if ((*frame)()) return;
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.lcStopped) Module.lcStopped();
    });
}

// Often enough for a status line and a test that waits on the height; rarely enough to cost nothing.
constexpr long long kSummaryEvery = 6;

} // namespace

void runForever(std::function<bool()> frame) {
    auto* kept = new std::function<bool()>(std::move(frame));
    // 0 frames per second: follow the page's animation frames (the display's refresh rate).
    emscripten_set_main_loop_arg(callFrame, kept, 0, 1);
    __builtin_unreachable();
}

int paceFrames(double frameSeconds, int paced) {
    // Animation frames come at the display's rate, 60 a second on most phones.
    const int every = std::clamp(static_cast<int>(std::lround(frameSeconds * 60.0)), 1, 4);
    if (every != paced) emscripten_set_main_loop_timing(EM_TIMING_RAF, every);
    return every;
}

void PageHaptics::buzz(platform::Buzz kind) {
    EM_ASM(
        {
            if (Module.lcBuzz) Module.lcBuzz($0 ? 'death' : 'launch');
        },
        kind == platform::Buzz::Death ? 1 : 0);
}

bool pageHidden() {
    EmscriptenVisibilityChangeEvent status{};
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS && status.hidden;
}

void reportFrame(engine::Engine& engine, long long frame, long long picture, double workMs, bool pressed) {
    const auto& input = engine.input();
    EM_ASM(
        {
            if (Module.lcFrame) Module.lcFrame($0, $1, $2, $3);
        },
        static_cast<double>(frame), workMs, pressed ? 1 : 0, input.pointerHeld ? 1 : 0);
    if (picture % kSummaryEvery != 1) return;
    engine::SummaryFields fields;
    fields.emplace_back("scene", engine.scene().name());
    fields.emplace_back("frames", std::to_string(frame));
    addSceneSummary(engine, fields);
    // The poses' hash shows whether anything moved: a paused climb keeps it.
    char hash[32];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash(engine)));
    fields.emplace_back("state", hash);
    std::string line;
    for (auto& [k, v] : fields) {
        if (!line.empty()) line += ' ';
        line += k + "=" + v;
    }
    EM_ASM(
        {
            if (Module.lcSummary) Module.lcSummary(UTF8ToString($0));
        },
        line.c_str());
}

} // namespace app::web
