#pragma once
// Shop: the hub's shop screen, a page of ball skins and a page of flipper skins. It marks the skins
// the player record owns, sells skins for coins and equips owned ones, all through the run keeper
// on its own entity.

#include "climb/cheer.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/operation_call.h"
#include "engine/ui/group.h"

#include <cstdint>
#include <string>
#include <vector>

namespace climb {
class Counter;
class Playermanager;
} // namespace climb

namespace lc {

class item;
class Skinning;
struct Dataplayer;

class Shop : public engine::Behaviour {
public:
    engine::Ref<engine::ControlGroup> canvas; // the screen's own group, taken at start
    engine::Ref<engine::Entity> windowball;   // the ball page
    engine::Ref<engine::Entity> windowflip;   // the flipper page
    engine::Ref<climb::Playermanager> Saver;  // the keeper on the shop's own entity, taken at start
    std::vector<engine::Ref<item>> balls;     // the ball items, by slot
    std::vector<engine::Ref<item>> flips;     // the flipper items, by slot
    engine::Ref<climb::Counter> count;        // coin displays refreshed after a purchase
    engine::Ref<climb::Counter> counttwo;
    engine::Ref<engine::Text> notice;  // says why a purchase was refused, for a few seconds
    engine::Ref<Skinning> displayball; // preview of the equipped ball skin
    engine::Ref<Skinning> displayflip; // preview of the equipped flipper skin
    engine::Ref<climb::Cheer> cheer;   // the purchase's flourish (none: quiet)
    engine::OperationCalls uiflip;     // the main menu's refreshflipui, whose picture follows

    void start() override;
    // Clears the notice once it has been read.
    void frame(float dt) override;

    // Buys slot `id` of the ball list (type false) or the flipper list (true) for `payment` coins.
    void Buy(std::int32_t payment, std::int32_t id, bool type);
    // Sets the slot's owned flag on the keeper.
    void transac(std::int32_t id, bool type);
    void Equipball(const std::string& name);
    void Equipflip(const std::string& name);
    // false: the ball page; true: the flipper page.
    void Showrevert(bool show);
    // Shows or hides the screen.
    void show(bool showing);

    // The slots of each list that the player record knows (0 and up, below this count).
    static constexpr std::int32_t kBallSlots = 6;
    static constexpr std::int32_t kFlipSlots = 7;
    // Whether the record owns a slot (slot 0 is the template's, so it answers false).
    static bool owned(const Dataplayer& record, std::int32_t id, bool type);
    // What the notice says when `missing` coins are wanting.
    static std::string notEnough(std::int32_t missing);
    static constexpr float kNoticeSeconds = 2.5f;

private:
    float noticeLeft_ = 0; // seconds the notice still shows
    // The keeper takes the record now in the file, so a save never writes back an older copy.
    void freshKeeper(const Dataplayer& record);
};

} // namespace lc
