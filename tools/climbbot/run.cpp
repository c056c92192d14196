/*
 * Plays the game headless with the bot at the key and records what came of it. Each step looks at
 * the scene, lets the policy decide, passes the decision through the hands that may delay it, sets
 * the space key and advances the engine by one fixed frame. Afterwards the scene is read again for
 * height, coins and the stage the ball is in; a new stage closes the visit to the one before as
 * climbed, a death closes it as not climbed. A death also ends the run and opens the next one in
 * the same session, so a seed's frames are shared among its runs.
 */
#include "climbbot/run.h"

#include "climb/ball.h"
#include "climb/manager.h"
#include "climb/playermanager.h"
#include "climb/stage.h"
#include "core/log.h"
#include "gadgets/ballheat.h"
#include "gadgets/propulseur.h"
#include "state/savesystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace climbbot {

namespace {
// The sight, the policy, the hands and the engine all get this same step, so it does not depend on
// how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;

// Turns the reaction into what the policy may plan with: its usual length and its spread, not the
// delay drawn for a single press.
PolicyRules rulesFor(const Reaction& r) {
    PolicyRules rules;
    rules.lead = r.expected(); // a player knows how long he takes, not how long this press will take
    rules.spread = r.spread(); // and aims so that most of his presses land in time
    rules.lastChance = !r.on();
    return rules;
}
} // namespace

// Adds the bools as 0 or 1. A run cut off alive adds nothing.
int SeedOutcome::deaths() const {
    int n = 0;
    for (const RunOutcome& r : runs)
        n += r.died;
    return n;
}

Session::Session(const PlayConfig& config, std::uint64_t seed)
    : config_(config), policy_(rulesFor(config.reaction)),
      hands_(config.reaction, seed, static_cast<float>(kFrame)) {
    core::log::setLevel(core::LogLevel::Off);
    outcome_.seed = seed;
    // Process id and seed together keep apart bots running side by side and seeds played within
    // one process. Ids are used again over time, so a folder left by an earlier process is cleared
    // first.
    dir_ = std::filesystem::temp_directory_path() /
           ("lc-climbbot-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    app::GameRecipe recipe;
    recipe.options.headless = true;
    recipe.options.dataDir = dir_.string();
    recipe.options.seed = seed;
    recipe.contentDir = config_.contentDir;
    recipe.assetsDir = config_.assetsDir;
    game_ = std::make_unique<app::GameSetup>(recipe);
    // A fresh save for every seed, so earlier seeds leave nothing behind that could change a run.
    lc::Savesystem::SaveDataplayer(lc::Dataplayer{});
    // A plain pointer into what game_ owns, valid only as long as game_ is.
    engine_ = &game_->engine();
    begin();
}

// The game goes first, so that it no longer exists when its data folder is deleted. The error code
// form keeps a failed delete from throwing out of the destructor.
Session::~Session() {
    game_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Looked up at each call rather than kept, as begin() opens the scene anew for every run.
climb::Manager* Session::manager() {
    return engine_->scene().findComponent<climb::Manager>();
}

climb::Playermanager* Session::keeper() {
    return engine_->scene().findComponent<climb::Playermanager>();
}

// A scene without a ball counts as dead too.
bool Session::dead() const {
    const climb::ball* b = engine_->scene().findComponent<climb::ball>();
    return !b || !b->alive;
}

// Everything belonging to one run is set back here, while frame_, the outcome and the template
// names carry on through the session. runStart_ marks where this run begins on the running frame
// count.
void Session::begin() {
    engine_->openScene(config_.scene);
    engine_->input() = engine::InputState{};
    engine_->frame(0.0);
    eyes_.forget();
    policy_.reset();
    hands_.reset();
    run_ = RunOutcome{};
    runStart_ = frame_;
    current_ = nullptr;
    open_ = true;
    if (climb::Manager* m = manager()) {
        // A negative startDelay keeps the delay the scene came with. lastDelay_ is set here so
        // that the last run's value cannot count as a shift in this one.
        if (config_.startDelay >= 0) m->delay = config_.startDelay;
        lastDelay_ = m->delay;
        // Filled on the first run only. It leads from the name a placed stage carries to its
        // template's name, which is how track() knows the stage it sees.
        if (templateOf_.empty()) {
            auto note = [&](const climb::Manager::Group& g, int group) {
                for (const engine::TemplateRef& t : g) {
                    if (!t) continue;
                    templateOf_[t->root.value("name", t->name)] = t->name;
                    auto& list = groups_[t->name];
                    // Groups are noted one after another, so looking at the last entry is enough
                    // to list a group once even if it holds the template several times. One in
                    // Stages1 twice and in StagesG ends up with {1, 0}.
                    if (list.empty() || list.back() != group) list.push_back(group);
                }
            };
            // The run start has appended its pick from StagesG to Stages1: that one is not the
            // scene's own.
            for (int i = 0; i < 5; ++i) {
                const climb::Manager::Group* g = m->listing[static_cast<size_t>(i)];
                if (!g) continue;
                climb::Manager::Group own = *g;
                // `own` is a copy, so the list the game plays from keeps its pick.
                if (i == 0 && !m->StagesG.empty() && !own.empty()) own.pop_back();
                note(own, i + 1);
            }
            note(m->StagesG, 0);
        }
    }
    track();
}

bool Session::step() {
    const Sight s = eyes_.look(*engine_, static_cast<float>(kFrame));
    // Remembered from the last frame in which the ball lived, because closeRun() reports on a
    // death only after the engine has moved on.
    if (s.alive) {
        lavaGap_ = s.ball.y - s.lavaTop;
        lastBall_ = s.ball;
        const climb::ball* b = engine_->scene().findComponent<climb::ball>();
        const engine::Entity* up = b ? b->entity().parent() : nullptr;
        lastHolder_ = up ? up->name() + (up->parent() ? " in " + up->parent()->name() : "") : "nothing";
    }
    const bool decided = policy_.decide(s, static_cast<float>(kFrame));
    const bool hold = hands_.pass(decided, frame_);
    if (frame_ < config_.trace) describe(s, hold);
    engine::InputState& in = engine_->input();
    in.advance(false, {});
    if (hold)
        in.keys.insert("space");
    else
        in.keys.erase("space");
    // Only the engine's frame is timed, not the bot's looking and deciding.
    const auto t0 = std::chrono::steady_clock::now();
    engine_->frame(kFrame);
    lastFrame_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    ++frame_;
    // Runs before the check for death, so a stage entered in the very frame the ball dies still
    // closes the one below it as climbed.
    track();
    watchHeldBall();
    if (open_ && dead()) {
        // The death must be recorded before restart(), whose own closeRun(false) then finds the
        // run closed and does nothing.
        closeRun(true);
        restart();
    }
    return hold;
}

// Counts frames in a row, and any frame that does not fit starts the count again. The message is
// printed when the count is exactly 30, so once per hold however long it lasts.
void Session::watchHeldBall() {
    climb::ball* b = engine_->scene().findComponent<climb::ball>();
    if (!b || !b->alive) {
        unlisted_ = 0;
        return;
    }
    engine::Entity* up = b->entity().parent();
    auto* p = up ? up->getComponent<gadgets::propulseur>() : nullptr;
    auto* heat = b->ballheat ? b->ballheat->getComponent<gadgets::Ballheat>() : nullptr;
    bool listed = false;
    if (heat)
        for (const auto& h : heat->Heated)
            listed = listed || h.get() == up;
    if (!p || !p->load || listed) {
        unlisted_ = 0;
        return;
    }
    // Half a second in a thruster the radius does not list: a hold could never throw the ball.
    if (++unlisted_ == 30)
        std::fprintf(stderr,
                     "seed %llu frame %lld: the ball is held by '%s', which the radius does not list\n",
                     static_cast<unsigned long long>(outcome_.seed), frame_, up->name().c_str());
}

void Session::describe(const Sight& s, bool hold) const {
    std::fprintf(stderr, "%lld %s ball (%.2f %.2f) v (%.2f %.2f) lava %.2f%s\n", frame_,
                 hold ? "HOLD" : "    ", s.ball.x, s.ball.y, s.velocity.x, s.velocity.y, s.lavaTop,
                 s.alive ? "" : " dead");
    std::fprintf(stderr, "    view (%.2f %.2f) half (%.2f %.2f); %zu catchers, %zu solids, %zu levers\n",
                 s.viewCenter.x, s.viewCenter.y, s.viewHalf.x, s.viewHalf.y, s.catchers.size(),
                 s.solids.size(), s.levers.size());
    for (const Catcher& c : s.catchers)
        std::fprintf(stderr, "    catcher (%.2f %.2f)%s%s\n", c.position.x, c.position.y,
                     c.holding ? " holding" : "", c.inRadius ? " listed" : "");
    // For each catcher holding the ball, the flight it would get if thrown this frame, from the
    // catcher's present rotation and power. The flight's end is printed as the number of its enum
    // value.
    for (const Catcher& c : s.catchers) {
        if (!c.holding) continue;
        const Flight f = predictFlight(s, c.position, upOf(c.rotation) * c.power, c.id);
        std::fprintf(stderr, "    in (%.2f %.2f) rot %.1f spin %.1f: flight end %d at (%.2f %.2f) t %.2f\n",
                     c.position.x, c.position.y, c.rotation, c.spin, static_cast<int>(f.end), f.at.x, f.at.y,
                     f.time);
    }
}

void Session::track() {
    climb::Manager* m = manager();
    climb::Playermanager* k = keeper();
    if (!m || !k || !open_) return;
    // Figures are taken only while the ball lives, so a finished run keeps those of its last
    // living frame. Height is the highest reached and does not fall when the ball does.
    if (!dead()) {
        run_.height = std::max(run_.height, k->metering);
        run_.stages = k->stageEntries();
        run_.coins = k->c;
    }
    // A shift is seen as the delay going from 46 to 0 between two calls, so this has to run every
    // frame: a skipped call could miss the step.
    if (lastDelay_ == 46 && m->delay == 0) ++run_.shifts;
    lastDelay_ = m->delay;
    const engine::Entity* now = nullptr;
    // The stage is the parent of the first goal, provided it has a stage component. When none is
    // found the current visit simply goes on.
    if (!m->goals.empty() && m->goals.front()) {
        const engine::Entity* g = m->goals.front().get();
        if (g->parent() && g->parent()->getComponent<climb::stage>()) now = g->parent();
    }
    if (now && now != current_) {
        if (current_) {
            // Must come before visit_ is overwritten below, as both the record and the name in
            // below_ are read from it.
            closeVisit(true);
            below_ = visit_.stage + (visit_.mirrored ? " mirrored" : "");
        }
        current_ = now;
        const auto it = templateOf_.find(now->name());
        // A negative x scale marks a mirrored stage. A stage whose name is not in the map is
        // recorded under its own name.
        visit_ = StageVisit{it != templateOf_.end() ? it->second : now->name(),
                            now->transform().localScale().x < 0.0f, false, 0, frame_};
        visitStart_ = frame_;
    }
}

void Session::closeVisit(bool climbed) {
    visit_.climbed = climbed;
    visit_.frames = frame_ - visitStart_;
    outcome_.visits.push_back(visit_);
}

// Does nothing on a run already closed, so restart() and finish() may call it at any time. If the
// run ends alive, the visit under way is dropped: it was neither climbed nor lost, and counting it
// as an entry would lower the stage's share.
void Session::closeRun(bool died) {
    if (!open_) return;
    open_ = false;
    run_.died = died;
    run_.frames = frame_ - runStart_;
    if (current_) {
        if (died) {
            run_.diedIn = visit_.stage;
            run_.diedMirrored = visit_.mirrored;
            // The gap is from the last living frame: a ball at height 10 over lava at 9 has a gap
            // of 1 and counts as a lava death, at 12 it does not.
            run_.diedInLava = lavaGap_ < 1.5f;
            // Where in the stage, unmirrored, and how long it had been there: what to look at.
            const core::Vec2 at = current_->transform().inverseTransformPoint(lastBall_);
            std::fprintf(
                stderr,
                "seed %llu frame %lld: died in %s%s at (%.2f %.2f) after %.1f s there (%s), held by %s\n",
                static_cast<unsigned long long>(outcome_.seed), frame_, visit_.stage.c_str(),
                visit_.mirrored ? " mirrored" : "", at.x, at.y, (frame_ - visitStart_) * kFrame,
                run_.diedInLava ? "lava" : "fire or side", lastHolder_.c_str());
            std::fprintf(stderr, "    below: %s\n", below_.c_str());
            closeVisit(false);
        }
        current_ = nullptr;
    }
    outcome_.runs.push_back(run_);
}

// Called on a living ball, this records the run as ended alive before the next one opens.
void Session::restart() {
    closeRun(false);
    begin();
}

SeedOutcome Session::finish() {
    closeRun(false);
    return outcome_;
}

// Plays a fixed number of frames, not of runs. A death on the last frame has already opened a new
// run, which finish() then records as alive with 0 frames.
SeedOutcome play(const PlayConfig& config, std::uint64_t seed) {
    Session s(config, seed);
    for (long long f = 0; f < config.frames; ++f)
        s.step();
    return s.finish();
}

} // namespace climbbot
