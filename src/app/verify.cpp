#include "app/verify.h"

#include "app/frame_clock.h"
#include "app/headless.h"
#include "app/identity.h"
#include "app/replay_session.h"
#include "climb/playermanager.h"
#include "core/numeric.h"
#include "engine/engine.h"
#include "engine/load_error.h"
#include "engine/scene.h"

#include <algorithm>
#include <cinttypes>

namespace app {

namespace {

std::string hashHex(std::uint64_t v) {
    char b[20];
    std::snprintf(b, sizeof b, "%016" PRIx64, v);
    return b;
}

std::string field(const engine::SummaryFields& fields, const std::string& name, const std::string& none) {
    for (const auto& [k, v] : fields)
        if (k == name) return v;
    return none;
}

void traceFrame(std::FILE* out, long long frame, engine::Engine& engine) {
    for (auto& e : engine.scene().entities()) {
        if (!e->alive()) continue;
        const auto& t = e->transform();
        const core::Vec3 p = t.localPosition();
        // Nine digits tell any two floats apart, and every C library prints them alike.
        std::fprintf(out, "%lld %s %.9g %.9g %.9g %d\n", frame, e->name().c_str(), static_cast<double>(p.x),
                     static_cast<double>(p.y), static_cast<double>(t.localRotation()),
                     e->activeInHierarchy() ? 1 : 0);
    }
}

// A forged file may claim frames of any length; the game plays only whole frames of 1/60 s.
bool fixedFrames(const RunFile& run) {
    if (run.initial.dt != FrameClock::kFrameSeconds) return false;
    return std::all_of(run.changes.begin(), run.changes.end(),
                       [](const auto& c) { return c.second.dt == FrameClock::kFrameSeconds; });
}

} // namespace

Verdict verifyRun(const std::filesystem::path& file, const std::filesystem::path& contentDir,
                  std::FILE* trace) {
    Verdict v;
    std::string error;
    auto run = RunFile::load(file, error);
    if (!run) {
        // The reason without the file's name, which the caller says.
        const std::string named = file.string() + ": ";
        v.line = error.rfind(named, 0) == 0 ? error.substr(named.size()) : error;
        return v;
    }
    v.run = *run;
    if (!run->matches(simulationIdentity(), contentIdentity(contentDir), error)) {
        v.line = error;
        return v;
    }
    if (!fixedFrames(*run)) {
        v.line = "its frames are not all 1/60 s long, as the game plays them";
        return v;
    }
    try {
        ReplaySession session(*run, contentDir, false);
        engine::Ref<climb::Playermanager> keeper;
        bool looked = false;
        int height = 0;
        while (session.step()) {
            engine::Engine& e = session.engine();
            if (!looked) {
                looked = true;
                keeper = e.scene().findComponent<climb::Playermanager>();
            }
            if (keeper) height = std::max(height, core::roundHalfEven(keeper->metering));
            if (trace) traceFrame(trace, session.frame(), e);
            if (session.parted()) break; // no use playing a forged run to its end
        }
        if (const auto& p = session.parted()) {
            v.line = "the replay parts from the recording by frame " + std::to_string(p->frame) + " (state " +
                     hashHex(p->replayed) + ", the file says " + hashHex(p->recorded) + ")";
            return v;
        }
        if (session.frame() != run->frames) {
            v.line = "the game quit after " + std::to_string(session.frame()) + " of its " +
                     std::to_string(run->frames) + " frames";
            return v;
        }
        const RunResult end = summarize(session.engine(), session.frame());
        if (!run->summary.empty() && end.line != run->summary) {
            v.line = "the replay ends otherwise than the file says (" + end.line + ")";
            return v;
        }
        if (height != run->height) {
            v.line = "it claims a height of " + std::to_string(run->height) + ", the replay reached " +
                     std::to_string(height);
            return v;
        }
        v.proven = true;
        v.line = "scene=" + run->scene + " height=" + std::to_string(height) +
                 " coins=" + field(end.fields, "coins", "0") + " frames=" + std::to_string(run->frames);
        // What a board checks beyond the replay: how long it took to play and for whom.
        if (run->wallMs >= 0) v.line += " wall=" + std::to_string(run->wallMs) + "ms";
        if (!run->account.empty()) v.line += " account=" + run->account;
    } catch (const engine::LoadError& e) {
        v.line = std::string("its scene cannot be played here: ") + e.what();
    }
    return v;
}

} // namespace app
