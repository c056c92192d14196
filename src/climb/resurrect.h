#pragma once
// resurrect: the revive offer shown after a death. The player pays coins (the price doubles with
// each paid revive), watches a rewarded video, or declines and gets the game-over screen. A revive
// puts the ball in a fresh turning launcher at the top of the stage last entered, with the lava
// restarted 25 units below.

#include "climb/cheer.h"
#include "engine/behaviour.h"
#include "engine/fields.h"
#include "engine/ui/controls.h"
#include "platform/rewarded_video.h"

#include <cstdint>
#include <string>

namespace climb {

class Counter;
class Lava;
class Manager;
class Playermanager;

class resurrect : public engine::Behaviour, public platform::AdListener {
public:
    std::int32_t payment = 100; // price of the next paid revive, in coins
    std::string myPlacementId = "Rewarded_Android";
    engine::TemplateRef gameover;          // shown when the player declines
    engine::Ref<engine::Text> uiprice;     // shows payment
    engine::Ref<Playermanager> Saver;      // the run keeper
    engine::Ref<Counter> count;            // the stored coin total on the offer
    engine::Ref<engine::Text> record;      // the stored normal record
    engine::Ref<engine::Text> current;     // the height of the death
    engine::Ref<engine::Entity> ball;      // the ball
    engine::Ref<engine::Entity> campub;    // the video control, hidden once a video was watched
    engine::Ref<engine::Entity> notenough; // the message line (a Text)
    engine::Ref<engine::Entity> Newrecord; // the new-record mark
    engine::TemplateRef prop;              // the launcher placed at the respawn point
    engine::Ref<Lava> lava;                // the run's lava
    engine::Ref<engine::Entity> propy;     // the launcher of the last revive (state)
    engine::Ref<Manager> mana;             // the stage chain; its goal window gives the respawn point
    engine::Ref<Cheer> cheer;              // the revive's flourish (none: quiet)

    void start() override;

    // Shows the offer after a death; br: the death set a new normal record.
    void resu(bool br);
    // The paid revive.
    void Pay();
    // Asks for a rewarded video; acts only for myPlacementId.
    void LoadRewardedAd(const std::string& placementId);
    // Declines: the game-over screen, and no more offers this run.
    void Skip();

    // The advertising service's events.
    void onInitializationComplete() override;
    void onInitializationFailed(platform::AdError error, const std::string& message) override;
    void onAdLoaded(const std::string& placement) override;
    void onAdFailedToLoad(const std::string& placement, platform::AdError error,
                          const std::string& message) override;
    void onShowFailure(const std::string& placement, platform::AdError error,
                       const std::string& message) override;
    void onShowStart(const std::string& placement) override;
    void onShowClick(const std::string& placement) override;
    void onShowComplete(const std::string& placement, platform::ShowCompletion completion) override;

    static constexpr const char* kNotEnough = "You have not enough purple stones.";
    static constexpr const char* kAdFailed = "Ad could not load.";
    static constexpr float kLavaBelow = 25.0f; // how far under the respawn point the lava restarts

private:
    // What start does; also run by the first resu, since a hidden offer has not started yet.
    void prepare();
    void Respawn();
    void say(const std::string& message);
    void showPrice();
    void refreshCount();
    platform::RewardedVideo* video();
    bool showing() const;

    bool prepared_ = false;
};

} // namespace climb
