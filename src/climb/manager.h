#pragma once
// Manager: the stage chain of a run. It picks stage templates by difficulty and connection code,
// places them mirrored at random on the newest goal, keeps at most six, and every 47th stage entry
// shifts the whole world back to the origin.

#include "core/vec.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/loader.h"

#include <array>
#include <cstdint>
#include <map>
#include <vector>

namespace climb {

class ball;

class Manager : public engine::Behaviour {
public:
    using Group = std::vector<engine::TemplateRef>;

    Group Stages1, Stages2, Stages3, Stages4, Stages5; // difficulty groups 1..5
    Group StagesG;                                     // one of these joins Stages1 at every run start
    std::array<Group*, 5> listing{};                   // Stages1..Stages5, the same lists
    std::vector<engine::Ref<engine::Entity>> goals;    // the goal window, oldest first
    std::vector<engine::Ref<engine::Entity>> loaded;   // placed stages still alive, oldest first
    engine::Ref<engine::Entity> spawned;               // the stage placed last
    engine::Ref<engine::Entity> ball;                  // the ball entity
    engine::Ref<climb::ball> sball;                    // its ball behaviour, looked up at start
    std::array<std::int32_t, 2> scalex{-1, 1};         // the horizontal scales a new stage can get
    std::int32_t pass = 0;                             // placements counted, stops at 6
    std::int32_t delay = 0;                            // stage entries since the last world shift (0..46)
    engine::Ref<engine::Entity> Trash;                 // moved 10 units above every new stage's base

    void start() override;

    // Difficulty level 1..5 for the current height.
    std::int32_t Leveling();
    // A random template of groups 1..diff whose entry code is xd; null when none matches.
    engine::TemplateRef Randomizing(std::int32_t diff, std::int32_t xd);
    // Places a clone of tospawn with its origin at location, mirrored at random.
    void Generation(const engine::TemplateRef& tospawn, core::Vec3 location);
    // Advances the chain by one stage; next (the entered stage's goal) is not used.
    void nextstage(engine::Entity* next = nullptr);
    // Moves the whole world by -Shifty.
    void Shiftworld(core::Vec3 Shifty);

private:
    // The entry code of the stage that may follow a placed stage: its exit code.
    std::int32_t entryCodeAfter(engine::Entity* placed) const;
    // The entry code of a template, read from its content once.
    std::int32_t entryCode(const engine::Template& t);

    std::map<const engine::Template*, std::int32_t> entryCodes_;
    std::vector<engine::TemplateRef> candidates_; // reused by Randomizing
};

} // namespace climb
